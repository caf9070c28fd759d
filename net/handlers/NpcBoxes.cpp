// The rest of the NPC traffic: the NPC message box (one message that opens
// input boxes and many windows by an operation code), the answers to items
// put into NPC submission slots, the market list, engagements, weddings and
// votes, gifts, common lists, two item-service windows and the character
// list of the selection screen. The requests are in
// model/requests/NpcBoxRequests.cpp.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "data/ItemTemplates.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/SharedTables.h"
#include "engine/core/TextFields.h"
#include "model/house/HouseData.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"
#include "platform/bytes/ByteReader.h"
#include "model/shop/ExchangeState.h"
#include "model/shop/ShopData.h"
#include "model/social/NameLists.h"
#include "social/ServerLists.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kNpcBoxLimit = 1024;
constexpr int kNpcBoxReply = 1571;
constexpr int kEggSerialLimit = 40;
const char kEggSerialText[] = "请输入金蛋的序列号";
const char kNoFurnitureElementsText[] = "这个家具还没有风水属性呢，你可以通过家具升级来增加风水属性";
constexpr WORD kSubmitFailed = 65535;
constexpr int kNpcGoodsSlots = 18;
constexpr int kPutMatched = 10, kPutRefused = -1;
constexpr int kForgeStatus = 3;

// What an NPC box operation does.
enum ENpcBoxAction {
  BOX_POST,          // post code, type, data
  BOX_POST_V,        // post code, v, data
  BOX_POST_V_DATA,   // post code, type, v
  BOX_POST_V_OP,     // post code, v, the operation
  BOX_POST_TEXT,     // post code, type, the text
  BOX_POST_OP_12,    // post code, operation - 12, 0
  BOX_POST_BODY,     // post code, n, the body
  BOX_EDIT_DIGITS,   // an input box for digits
  BOX_EDIT_LIMIT,    // an input box of at most v bytes
  BOX_EDIT_EGG,      // the egg serial's input box
  BOX_SHARED_TEXT,   // post code, type, 0; the text into the shared buffer; post code, 3, 5
  BOX_PUPPET_BOARD,  // post code, 0, 0 (a new board); post code, 3, the body's seven values (zero-filled)
  BOX_PREMIUM_KIND,  // the premium-currency kind = data; post code, type, 0
  BOX_PREMIUM_PROTO, // clear, kind and protocol = data; post code, type, 0
  BOX_PLAYER_SEARCH, // the merit ranking keeps the body; post code, type, 0
  BOX_GIFTS,         // gifts: clear; post data, 0; parse; post code, 1
  BOX_FURNITURE_ELEMENTS,  // post code, type, 0 for a furniture with feng-shui elements, else an alert
};
struct SNpcBoxOp {
  BYTE first, last;  // the operations of the row
  ENpcBoxAction action;
  UINT code;
  intptr_t type, data;
  UINT alsoCode;  // operation 57 also posts this, 1, 0
};
const SNpcBoxOp kNpcBoxOps[] = {
    {1, 1, BOX_EDIT_DIGITS, 0, 0, 0, 0},          {2, 2, BOX_EDIT_LIMIT, 0, 0, 0, 0},
    {3, 3, BOX_POST, 789, 1, 0, 0},               {4, 4, BOX_POST, 789, 5, 0, 0},
    {5, 5, BOX_POST, 881, 1, 0, 0},               {6, 6, BOX_POST, 831, 2, 0, 0},
    {7, 7, BOX_EDIT_EGG, 0, 0, 0, 0},             {8, 8, BOX_POST, 834, 0, 0, 0},
    {9, 9, BOX_POST, 883, 1, 0, 0},               {32, 32, BOX_POST, 883, 1, 0, 0},
    {10, 10, BOX_POST, 835, 1, 0, 0},             {11, 11, BOX_POST, 838, 0, 1, 0},
    {12, 12, BOX_PREMIUM_KIND, 841, 1, 0, 0},     {27, 27, BOX_PREMIUM_KIND, 841, 1, 1, 0},
    {13, 13, BOX_PREMIUM_PROTO, 842, 1, 0, 0},    {28, 28, BOX_PREMIUM_PROTO, 842, 1, 1, 0},
    {14, 17, BOX_POST_OP_12, 834, 0, 0, 0},       {18, 18, BOX_POST, 843, 1, 0, 0},
    {19, 19, BOX_POST, 851, 1, 0, 0},             {20, 20, BOX_POST, 854, 1, 0, 0},
    {30, 30, BOX_POST, 854, 2, 0, 0},             {21, 21, BOX_POST, 856, 1, 0, 0},
    {22, 22, BOX_POST_BODY, 860, 0, 0, 0},        {23, 23, BOX_POST, 859, 0, 0, 0},
    {24, 24, BOX_SHARED_TEXT, 800, 1, 0, 0},      {25, 25, BOX_POST, 834, 6, 0, 0},
    {26, 26, BOX_POST_V, 867, 0, 0, 0},           {109, 109, BOX_POST, 867, 2, 0, 0},
    {29, 29, BOX_POST, 874, 1, 0, 0},             {31, 31, BOX_POST, 874, 1, 1, 0},
    {33, 33, BOX_POST, 884, 1, 0, 0},             {34, 34, BOX_POST, 890, 1, 0, 0},
    {36, 36, BOX_PUPPET_BOARD, 894, 0, 0, 0},  {35, 35, BOX_POST_V_OP, 893, 0, 0, 0},
    {37, 56, BOX_POST_V_OP, 893, 0, 0, 0},        {57, 57, BOX_POST_V_OP, 893, 0, 0, 2061},
    {58, 67, BOX_POST_V_OP, 893, 0, 0, 0},        {100, 100, BOX_PLAYER_SEARCH, 899, 1, 0, 0},
    {101, 101, BOX_POST, 898, 1, 0, 0},           {102, 102, BOX_POST_V_DATA, 907, 1, 0, 0},
    {104, 104, BOX_POST_V_DATA, 912, 1, 0, 0},    {103, 103, BOX_POST_TEXT, 903, 1, 0, 0},
    {105, 105, BOX_GIFTS, 4397, 0, 4398, 0},      {106, 106, BOX_GIFTS, 4398, 0, 4397, 0},
    {107, 107, BOX_POST, 4402, 1, 0, 0},          {108, 108, BOX_FURNITURE_ELEMENTS, 4403, 1, 0, 0},
    {110, 110, BOX_POST, 4470, 2, 0, 0},
    {112, 112, BOX_POST, 4478, 2, 0, 0},          {111, 111, BOX_POST, 927, 1, 0, 0},
};

std::string g_NpcBoxText;  // the last box's text, kept for the windows it opened

void EditBox(const char* text, bool digits, uint32_t limit) {
  CMsgBoxMgr::PopEditBox(text, kNpcBoxReply, 0, 0, digits, limit, 0, 0, 0);
}

tagGood* FindSerial(tagGood* first, int count, DWORD id) {
  tagGood* end = first + count;
  tagGood* found = std::find_if(first, end, [id](const tagGood& g) { return g.GetSerial() == id; });
  return found == end ? nullptr : found;
}

}  // namespace

void CGameControl::MSG_Npc_Msgbox(const SMsg& msg) {
  if (MsgTooLong(msg, kNpcBoxLimit)) return;
  const BYTE op = msg.head.param1 & 0xFF;
  const BYTE v = msg.head.param1 >> 8;
  const int n = msg.BodyLength();
  const BYTE* body = msg.pPayload + MsgHeader::kSize;
  const SNpcBoxOp* row = std::find_if(std::begin(kNpcBoxOps), std::end(kNpcBoxOps),
                                      [op](const SNpcBoxOp& r) { return op >= r.first && op <= r.last; });
  if (row == std::end(kNpcBoxOps)) return;
  g_NpcBoxText = msg.BodyText();
  const char* text = g_NpcBoxText.c_str();
  const intptr_t textData = reinterpret_cast<intptr_t>(text);
  CYuanBaoMgr* yuanBao = g_pCharacter ? &g_pCharacter->m_YuanBao : nullptr;
  switch (row->action) {
    case BOX_POST: PostWnd(row->code, row->type, row->data); break;
    case BOX_POST_V: PostWnd(row->code, v, row->data); break;
    case BOX_POST_V_DATA: PostWnd(row->code, row->type, v); break;
    case BOX_POST_V_OP: PostWnd(row->code, v, op); break;
    case BOX_POST_TEXT: PostWnd(row->code, row->type, textData); break;
    case BOX_POST_OP_12: PostWnd(row->code, op - 12, 0); break;
    case BOX_POST_BODY: PostWnd(row->code, n, reinterpret_cast<intptr_t>(body)); break;
    case BOX_EDIT_DIGITS: EditBox(text, true, 0); break;
    case BOX_EDIT_LIMIT: EditBox(text, false, v); break;
    case BOX_EDIT_EGG: EditBox(kEggSerialText, false, kEggSerialLimit); break;
    case BOX_SHARED_TEXT:
      PostWnd(row->code, row->type, 0);
      if (g_pShareText) {
        const int length = std::min<int>(static_cast<int>(g_NpcBoxText.size()), g_nShareTextSize - 1);
        std::memcpy(g_pShareText, text, length);
        g_pShareText[length] = '\0';
      }
      PostWnd(row->code, 3, 5);
      break;
    case BOX_PUPPET_BOARD: {
      // The board reads seven u32: a short body is zero-filled, and a new
      // board is opened so that the values always find one.
      static BYTE values[28];
      std::fill(std::begin(values), std::end(values), BYTE{0});
      std::memcpy(values, body, std::min<size_t>(static_cast<size_t>(n), sizeof values));
      PostWnd(row->code, 0, 0);
      PostWnd(row->code, 3, reinterpret_cast<intptr_t>(values));
      break;
    }
    case BOX_PREMIUM_KIND:
      if (yuanBao) yuanBao->SetType(static_cast<int>(row->data));
      PostWnd(row->code, row->type, 0);
      break;
    case BOX_PREMIUM_PROTO:
      if (yuanBao) {
        yuanBao->Clear();
        yuanBao->SetType(static_cast<int>(row->data));
        yuanBao->InitProto(static_cast<int>(row->data));
      }
      PostWnd(row->code, row->type, 0);
      break;
    case BOX_PLAYER_SEARCH:
      CPLayerSearchMgr::Instance().SetBuOuRankData(body, n);  // the merit ranking
      PostWnd(row->code, row->type, 0);
      break;
    case BOX_FURNITURE_ELEMENTS:
      if (CFurUpgradeMgr::HasElements()) {
        PostWnd(row->code, row->type, 0);
      } else {
        CMsgBoxMgr::PopSimpleAlert(kNoFurnitureElementsText, 0, 0, 0, 0);
      }
      break;
    case BOX_GIFTS:
      CGiftMgr::Instance().Clear();
      PostWnd(static_cast<UINT>(row->data), 0, 0);
      CGiftMgr::Instance().ParseData(body, n);
      PostWnd(row->code, 1, 0);
      break;
  }
  if (row->alsoCode) PostWnd(row->alsoCode, 1, 0);
}

void CGameControl::MSG_Exchange_Put_Result(const SMsg& msg) {
  if (!g_pCharacter) return;
  CCharacter& me = *g_pCharacter;
  const DWORD id = msg.head.param1 | static_cast<DWORD>(msg.head.param2) << 16;
  const int result = static_cast<int16_t>(msg.head.param3);
  if (me.m_SelfHelper.CheckStatus(kForgeStatus)) {
    const std::string list = msg.BodyText();
    int pos = 0;
    char name[128], text[256];
    if (GetSlashField(list.c_str(), pos, name) && GetSlashField(list.c_str(), pos, text)) {
      g_XmlItemMgr.AddForgeNeed(id, name, text);
    }
  }
  if (result == kPutMatched) {
    SExchangeState* state = GetExchangeState();
    if (msg.head.recog == 0) {
      if (state) std::erase_if(state->serviceList, [id](const tagGood& g) { return g.GetSerial() == id; });
      PostWnd(519, 0, 0);
    } else if (state) {
      tagGood* good = FindSerial(state->serviceList.data(), static_cast<int>(state->serviceList.size()), id);
      if (good) good->SetTagValue(msg.head.recog);
    }
    return;
  }
  if (result == kPutRefused) {
    CCtrlGoodIcon::ReturnItems(CGoodPacks::kBasketPack, id);
    return;
  }
  if (tagGood* good = FindSerial(me.m_Items + PACKS_NPC_TRADE, 32, id)) good->SetTagValue(msg.head.recog);
}

void CGameControl::MSG_Exchange_Submit_Result(const SMsg& msg) {
  if (msg.head.param3 == kSubmitFailed) {
    CCtrlGoodIcon::ReturnItems(CGoodPacks::kBasketPack, 0);
  } else {
    ByteReader body = msg.Body();
    while (body.Remaining() >= 6) {
      const DWORD id = body.U32();
      body.U16();
      CCtrlGoodIcon::ReturnItems(CGoodPacks::kBasketPack, id);
      CCtrlGoodIcon::ClearItems(CGoodPacks::kBasketPack, id);
    }
    PostWnd(782, 0, 0);
  }
  CHouseMiscMgr::UpdateMappedItems();
}

void CGameControl::MSG_Market_List(const SMsg& msg) {
  if (!g_pCharacter) return;
  CMarketMgr& market = g_pCharacter->m_Market;
  market.Reset(msg.head.param2);
  market.m_dwValueA = msg.head.param3;
  market.m_dwValueB = msg.head.param1;
  // A list with no dialogue open keeps the market's NPC.
  const SExchangeState* state = GetExchangeState();
  if (state && state->talkTargetId) market.m_dwMarketId = state->talkTargetId;
  // A record cut short at the end is still offered.
  ByteReader body = msg.Body();
  while (body.Remaining() > 0) {
    const int n = std::min(body.Remaining(), CMarketMgr::kRecordSize);
    market.SetData(body.Span(n), n);
  }
  PostWnd(836, 1, 0);
  PostWnd(1316, 0, 0);
}

void CGameControl::MSG_Engage_Oper(const SMsg& msg) {
  SExchangeState* state = GetExchangeState();
  const int n = msg.BodyLength();
  const BYTE* body = msg.pPayload + MsgHeader::kSize;
  static std::string text;  // the text a window was handed
  switch (msg.head.param1) {
    case 128:
      if (state) state->serviceList.clear();
      break;
    case 129:
      if (state) {
        state->talkTargetId = static_cast<DWORD>(msg.head.recog);
        ByteReader r = msg.Body();
        while (r.Remaining() >= GOOD_IMAGE_SIZE) {
          state->serviceList.emplace_back();
          state->serviceList.back().SetData(r.Span(GOOD_IMAGE_SIZE));
        }
      }
      break;
    case 130: PostWnd(781, 1, 3); break;
    case 256: CWeddingListMgr::Instance().Clear(); break;
    case 257: CWeddingListMgr::Instance().ParseData(body, n); break;
    case 258:
      text = msg.BodyText();
      PostWnd(913, 1, n > 0 ? reinterpret_cast<intptr_t>(text.c_str()) : 0);
      break;
    case 512:
      text = msg.BodyText();
      PostWnd(820, n > 0 ? reinterpret_cast<intptr_t>(text.c_str()) : 0, 4);
      break;
    case 768:
      CVoteMgr::Instance().Clear();
      CVoteMgr::Instance().ParseData(body, n);
      PostWnd(915, 1, 0);
      break;
    case 769: CVoteMgr::Instance().ParseData(body, n); break;
    case 770:
      CVoteMgr::Instance().Clear();
      PostWnd(915, 0, 0);
      break;
    case 771: CVoteMgr::Instance().SetText(body, n); break;
    default: break;
  }
}

void CGameControl::MSG_Common_List(const SMsg& msg) {
  CCommonListMgr::Instance().ParseData(msg.pPayload + MsgHeader::kSize, msg.BodyLength());
  PostWnd(916, 1, 0);
}

void CGameControl::MSG_Gift_Receiver(const SMsg&) { PostWnd(919, 1, 0); }

void CGameControl::MSG_BlessOil(const SMsg& msg) {
  PostWnd(4406, 7, static_cast<intptr_t>(msg.head.param1 | static_cast<DWORD>(msg.head.param2) << 16));
}

void CGameControl::MSG_ResetCard(const SMsg& msg) {
  PostWnd(4438, 7, static_cast<intptr_t>(msg.head.param1 | static_cast<DWORD>(msg.head.param2) << 16));
}

// ---- requests ------------------------------------------------------------------------

namespace {

const CGameControl::SMsgHandler kNpcRows[] = {
    MSG_HANDLER(292, MSG_Engage_Oper, MsgHeader::kSize),
    MSG_HANDLER(544, MSG_Char_List, MsgHeader::kSize),
    MSG_HANDLER(688, MSG_Exchange_Put_Result, MsgHeader::kSize),
    MSG_HANDLER(917, MSG_ResetCard, MsgHeader::kSize),
    MSG_HANDLER(1090, MSG_Market_List, MsgHeader::kSize),
    MSG_HANDLER(1424, MSG_Common_List, MsgHeader::kSize),
    MSG_HANDLER(1429, MSG_Gift_Receiver, MsgHeader::kSize),
    MSG_HANDLER(1732, MSG_BlessOil, MsgHeader::kSize),
    MSG_HANDLER(4233, MSG_Exchange_Submit_Result, MsgHeader::kSize),
    MSG_HANDLER(4627, MSG_Npc_Msgbox, MsgHeader::kSize),
};

}  // namespace

const CGameControl::SMsgTable kNpcMsgs = {kNpcRows, sizeof kNpcRows / sizeof kNpcRows[0]};
