// Player shops and point shops (twin families that differ only in their
// types and windows), the mall's shelf types and recommendations, the data
// block flags, the premium-currency list and the password-token challenge.
// The requests are in model/requests/ShopRequests.cpp.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "chat/SelfDBlockData.h"
#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"
#include "platform/bytes/ByteReader.h"
#include "model/shop/ExchangeState.h"
#include "model/shop/ShopData.h"
#include "model/shop/TradeHelperNew.h"
#include "world/Character.h"

namespace {

// What differs between the player shop and the point shop.
struct SShopTwin {
  // Handed to InitMerData as the kind of a creation message: 0 for the player shop, 5 for the
  // point shop.
  int nCreateKind;      // the creation data's kind
  // ShopData takes modes 1 up to this value, so the player shop has parts 1 to 3 and the point
  // shop parts 1 and 2.
  WORD wLastPart;       // the last goods part the shop takes
  UINT nListWnd, nBillWnd, nDataWnd, nOperationWnd;
};
const SShopTwin kShopTwins[] = {
    {0, 3, 844, 845, 846, 1322},  // player shop
    {5, 2, 928, 929, 930, 1339},  // point shop
};
// The values index kShopTwins, so the order here and the order of its rows must stay the same.
enum EShopTwin { SHOP_PLAYER = 0, SHOP_POINT = 1 };

constexpr int kShopGoodsPack = 8;
// Bytes that ShopData skips to reach the goods entries: 88 in part 1, 214 in the later parts.
constexpr int kShopHeadSize = 88;
constexpr int kShopGoodsHeadSize = 214;
// kShopDataHead is both a part number and a kind for InitMerData, while kShopDataBill is only a
// kind. Part 3 of a player shop is goods data and goes in as kind 2, so it does not collide with
// the bill's 3.
constexpr int kShopDataHead = 1, kShopDataBill = 3;
constexpr int kShopGoodsKind = 2;
// The limits count bytes without the terminator; the buffers in MSG_Challenge_Code are one byte
// larger.
constexpr int kChallengeCodeLimit = 63;
constexpr int kChallengeTextLimit = 255;
constexpr int kYuanBaoKinds = 6;
constexpr UINT kShelfTypesWnd = 876, kYuanBaoWnd = 1318, kTokenWnd = 923;
constexpr int kTokenBoxReply = 1606, kTokenBoxType = 1627, kTokenInputLength = 8;
const char kChallengeFormat[] = "请在钥珀中输入括号内的挑战码(%s)\n并提交相关结果";

// Null as long as the global data does not exist. The shop functions below test for that and drop
// the message.
CShopMgr* ShopMgr() { return g_pGlobalData ? &g_pGlobalData->m_ShopMgr : nullptr; }

// Creation data and bills come with the header's values all zero.
bool ShopHeaderZero(const SMsg& msg) {
  return msg.head.recog == 0 && msg.head.param1 == 0 && msg.head.param2 == 0 && msg.head.param3 == 0;
}

// Points into the message itself, so it is good only during the dispatch and has to travel with
// BodyLength, which does not count the header.
const BYTE* BodyBytes(const SMsg& msg) { return msg.pPayload + MsgHeader::kSize; }

// Only fills the manager and posts no window code, unlike the other shop functions.
void ShopCreateInfo(const SMsg& msg, EShopTwin twin) {
  CShopMgr* shops = ShopMgr();
  if (shops && ShopHeaderZero(msg)) shops->InitMerData(kShopTwins[twin].nCreateKind, BodyBytes(msg), msg.BodyLength());
}

// Loads one part of a shop in a fixed order: the record into the manager, then the icon pack
// emptied, given its mode and filled, and the window told last, when both stores already hold the
// new part.
void ShopData(const SMsg& msg, EShopTwin twin) {
  CShopMgr* shops = ShopMgr();
  const WORD mode = msg.head.param1;
  // Mode 3 passes for the player shop but is dropped for the point shop, whose last part is 2.
  // Mode 0 is dropped for both.
  if (!shops || mode < kShopDataHead || mode > kShopTwins[twin].wLastPart) return;
  // Mode 1 gives kind 1 with an 88-byte head; modes 2 and 3 both give kind 2 with a 214-byte head.
  // The kind and the head length must be chosen by the same test, or the entries would be read
  // from the wrong offset.
  const int kind = mode == kShopDataHead ? kShopDataHead : kShopGoodsKind;
  const int head = mode == kShopDataHead ? kShopHeadSize : kShopGoodsHeadSize;
  shops->InitMerData(kind, BodyBytes(msg), msg.BodyLength());
  // Emptied first because the loop below writes only the slots the message has entries for; the
  // rest would otherwise keep goods of the part shown before.
  CCtrlGoodIcon::ClearItems(kShopGoodsPack, 0);
  // The item slots lock the goods by the view mode (Part of the slot rules).
  CCtrlGoodIcon::SetPackMode(kShopGoodsPack, mode);
  // After the record: entries of a skipped byte and an item image, one a slot.
  int slots = 0;
  // slots starts at 0, so if the pack yields no slots the loop does not run and goods is not
  // touched.
  tagGood* goods = CCtrlGoodIcon::FindPack(kShopGoodsPack, slots);
  ByteReader body = msg.Body();
  // A body shorter than the head is skipped to its end, which leaves no entries to read.
  body.Skip(std::min(head, body.Remaining()));
  // Stops at the last slot or at the last whole entry, whichever comes first; a cut-off entry at
  // the end is ignored. Entry i goes to slot i, since the skipped byte plays no part in the
  // placing.
  for (int i = 0; i < slots && body.Remaining() >= GOOD_IMAGE_SIZE + 1; i++) {
    body.Skip(1);
    goods[i].SetData(body.Span(GOOD_IMAGE_SIZE));
  }
  PostWnd(kShopTwins[twin].nDataWnd, mode, 0);
}

// param3 holds two bytes: the low one is the kind of operation, the high one must not be zero.
// 0x0105 is parsed as kind 5, while 0x0005 is dropped before anything is parsed or posted.
void ShopOperation(const SMsg& msg, EShopTwin twin) {
  CShopMgr* shops = ShopMgr();
  const BYTE kind = msg.head.param3 & 0xFF;
  if (!shops || (msg.head.param3 >> 8) == 0) return;
  shops->ParseOperation(kind, BodyBytes(msg), msg.BodyLength());
  PostWnd(kShopTwins[twin].nOperationWnd, kind, 0);
}

// Both families store the bill under the same kind; the twin decides only which window is told.
void ShopBill(const SMsg& msg, EShopTwin twin) {
  CShopMgr* shops = ShopMgr();
  if (!shops || !ShopHeaderZero(msg)) return;
  shops->InitMerData(kShopDataBill, BodyBytes(msg), msg.BodyLength());
  PostWnd(kShopTwins[twin].nBillWnd, 1, 0);
}

void ShopList(const SMsg& msg, EShopTwin twin) {
  CShopMgr* shops = ShopMgr();
  if (!shops) return;
  const DWORD bits = static_cast<DWORD>(msg.head.recog);
  float rate;
  // recog carries the bit pattern of a float, so the bits are copied and not converted: 0x3F800000
  // becomes 1.0, where a numeric cast would give 1065353216.
  std::memcpy(&rate, &bits, sizeof rate);
  shops->SetRate(rate);
  // Two bytes packed in one word: 0x0203 gives kind 3 and mode 2.
  const BYTE kind = msg.head.param2 & 0xFF, mode = msg.head.param2 >> 8;
  // The two lists take the same arguments but have separate loaders in the manager.
  if (twin == SHOP_PLAYER) {
    shops->InitShopList(msg.head.param1, msg.head.param3, kind, mode, BodyBytes(msg), msg.BodyLength());
  } else {
    shops->InitPointShopList(msg.head.param1, msg.head.param3, kind, mode, BodyBytes(msg), msg.BodyLength());
  }
  PostWnd(kShopTwins[twin].nListWnd, 1, 0);
}

}  // namespace

// The handler table needs one member function per message number, so these pairs only fix the twin
// and leave the work to the shared functions above.
void CGameControl::MSG_ShopCreateInfo(const SMsg& msg) { ShopCreateInfo(msg, SHOP_PLAYER); }
void CGameControl::MSG_PointShopCreateInfo(const SMsg& msg) { ShopCreateInfo(msg, SHOP_POINT); }
void CGameControl::MSG_ShopData(const SMsg& msg) { ShopData(msg, SHOP_PLAYER); }
void CGameControl::MSG_PointShopData(const SMsg& msg) { ShopData(msg, SHOP_POINT); }
void CGameControl::MSG_ShopOperation(const SMsg& msg) { ShopOperation(msg, SHOP_PLAYER); }
void CGameControl::MSG_PointShopOperation(const SMsg& msg) { ShopOperation(msg, SHOP_POINT); }
void CGameControl::MSG_ShopBill(const SMsg& msg) { ShopBill(msg, SHOP_PLAYER); }
void CGameControl::MSG_PointShopBill(const SMsg& msg) { ShopBill(msg, SHOP_POINT); }
void CGameControl::MSG_ShopList(const SMsg& msg) { ShopList(msg, SHOP_PLAYER); }
void CGameControl::MSG_PointShopList(const SMsg& msg) { ShopList(msg, SHOP_POINT); }

void CGameControl::MSG_ShoppingMallTypes(const SMsg& msg) {
  if (!g_pGlobalData) return;
  // The records are counted within the body, so the text part is never negative.
  constexpr int kRecord = GOOD_IMAGE_SIZE + 4;
  const int n = msg.BodyLength();
  // The smaller of the announced count and what fits: with 10 announced and room for 4, records is
  // 4. The two lengths passed on add up to n, and a count of 0 makes the whole body text.
  const int records = std::min<int>(msg.head.param3, n / kRecord);
  // Only one of the two helpers is filled, and the window code posted belongs to that helper.
  if (CTradeHelper::UseNewMall) {
    CTradeHelperNew::Self()->PrepareShelf(BodyBytes(msg), n - records * kRecord, records * kRecord);
    PostWnd(AUTO_SHOPPING_MALL_NEW, 1, 0);
    return;
  }
  g_pGlobalData->m_TradeHelper.PrepareShelf(BodyBytes(msg), n - records * kRecord, records * kRecord);
  PostWnd(kShelfTypesWnd, 1, 0);
}

void CGameControl::MSG_ShoppingMall_New_Commend(const SMsg& msg) {
  // An empty body leaves the earlier recommendations as they are.
  if (msg.BodyLength() > 0) CTradeHelperNew::Self()->SetCommend(BodyBytes(msg), msg.BodyLength());
}

void CGameControl::MSG_BlockBlock_Flag(const SMsg& msg) {
  // An empty body does not reset the flags; the stored ones stay.
  if (msg.BodyLength() > 0) CSelfDBlockData::Instance().SetData(BodyBytes(msg), msg.BodyLength());
}

void CGameControl::MSG_YuanBaoList(const SMsg& msg) {
  if (!g_pCharacter) return;
  CYuanBaoMgr& yuanBao = g_pCharacter->m_YuanBao;
  // The listing's fields are ended by zero bytes: the whole body is the text.
  ByteReader body = msg.Body();
  const int n = msg.BodyLength();
  const char* text = reinterpret_cast<const char*>(body.Span(n));
  // The string is built with its length, because a plain C string would end at the first zero byte
  // and lose the later fields.
  yuanBao.InitData(text ? std::string(text, n) : std::string());  // clears the type: it is set after
  // The remainder keeps the type within 0 to 5; a param1 of 8 becomes 2.
  yuanBao.SetType(msg.head.param1 % kYuanBaoKinds);
  PostWnd(kYuanBaoWnd, 0, 0);
}

void CGameControl::MSG_Challenge_Code(const SMsg& msg) {
  // The second-lowest byte of recog picks the form: 0x0100 asks for the edit box, 0x0000 passes
  // the body to the token window, and values above 1 do nothing.
  switch ((msg.head.recog >> 8) & 0xFF) {
    case 0:
      // The window copies what it keeps: the body lives only during dispatch.
      PostWnd(kTokenWnd, msg.BodyLength(), reinterpret_cast<intptr_t>(BodyBytes(msg)));
      break;
    case 1: {
      char code[kChallengeCodeLimit + 1];
      const std::string body = msg.BodyText(kChallengeCodeLimit);
      // The code is bounded before it goes into the prompt, so a long body cannot crowd out the
      // text that follows it.
      BoundedGbkCopy(code, sizeof code, body.c_str());
      char text[kChallengeTextLimit + 1];
      std::snprintf(text, sizeof text, kChallengeFormat, code);
      // snprintf limits by bytes, which can split a two-byte character; the text is ended again at
      // the position CutGbkString returns.
      text[CutGbkString(text, kChallengeTextLimit)] = '\0';
      CMsgBoxMgr::PopEditBox(text, kTokenBoxReply, kTokenBoxType, 0, false, kTokenInputLength, 0, 0, 0);
      break;
    }
    default: break;
  }
}

namespace {

// In the shop pairs the point shop's number is the player shop's plus two, as in 437 and 439.
// Swapping a pair would send data to the other family's windows.
const CGameControl::SMsgHandler kShopRows[] = {
    MSG_HANDLER(437, MSG_ShopCreateInfo, MsgHeader::kSize),
    MSG_HANDLER(439, MSG_PointShopCreateInfo, MsgHeader::kSize),
    MSG_HANDLER(653, MSG_ShoppingMallTypes, MsgHeader::kSize),
    MSG_HANDLER(693, MSG_ShopData, MsgHeader::kSize),
    MSG_HANDLER(695, MSG_PointShopData, MsgHeader::kSize),
    MSG_HANDLER(869, MSG_ShoppingMall_New_Commend, MsgHeader::kSize),
    MSG_HANDLER(897, MSG_Challenge_Code, MsgHeader::kSize),
    MSG_HANDLER(949, MSG_ShopOperation, MsgHeader::kSize),
    MSG_HANDLER(951, MSG_PointShopOperation, MsgHeader::kSize),
    MSG_HANDLER(1072, MSG_BlockBlock_Flag, MsgHeader::kSize),
    MSG_HANDLER(1205, MSG_ShopBill, MsgHeader::kSize),
    MSG_HANDLER(1207, MSG_PointShopBill, MsgHeader::kSize),
    MSG_HANDLER(1352, MSG_YuanBaoList, MsgHeader::kSize),
    MSG_HANDLER(1461, MSG_ShopList, MsgHeader::kSize),
    MSG_HANDLER(1463, MSG_PointShopList, MsgHeader::kSize),
};

}  // namespace

// The row count is computed from the array, so a new row needs no second edit.
const CGameControl::SMsgTable kShopMsgs = {kShopRows, sizeof kShopRows / sizeof kShopRows[0]};
