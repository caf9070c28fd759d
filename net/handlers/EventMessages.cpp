// The events and mini-games family from the server (the requests are in
// net/requests/EventRequests.cpp and model/requests/EventRequests.cpp): the couple's baby, the
// treasure box and its ranking, the fortune pig, the treasure grid, the
// hundred grid, the mass quiz, the blessing bulletin, the pet's extension,
// the soul absorption, ticket exchange, treasure catching and the activity
// bulletin.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "model/events/EventData.h"
#include "model/events/TreasureBox.h"
#include "model/house/HouseData.h"
#include "mainwnd/BlessBulletinWnd.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/handlers/HandlerHelpers.h"
#include "net/handlers/MsgTable.h"
#include "model/shop/ShopData.h"
#include "shop/TicketChange.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kBabyNameMax = 15;  // the name and its terminator fit the edit's 15 bytes
constexpr int kGridPointsNeeded = 500;
constexpr int kPointsCurrency = 2;
const char kNoMoney[] = "你的钱数不够！";
const char kGridClosed[] = "藏宝格游戏目前处于关闭状态，具体开放时间请您留意官方公告！";
const char kGridNoPoints[] = "您的点数余额不足5点，请到充值网页为您的账号充值后再来参加藏宝格游戏！";

// The two ends of a soul absorption's appear effect, by its kind.
struct SAbsorbSoul {
  int nKind;
  int nFromX, nFromY;
  int nEffect;
};
const SAbsorbSoul kAbsorbSouls[] = {{1, 200, 21, 3}, {2, 252, 37, 2}};

// What a treasure-box sub-operation does: the box it reads an element stream
// into, the flags it sets, the window it opens.
using BoxAction = void (*)(const SMsg& msg);

void ReadTreasureBox(const SMsg& msg) { g_TreasureBox.ReadData(msg.pPayload + MsgHeader::kSize, msg.BodyLength()); }

void OpenAutoUnlessOpen(UINT code) {
  if (!IsAutoWndOpen(code)) PostWnd(code, AUTO_TYPE_OPEN, 0);
}

struct SBoxOperation {
  int nSubOperation;
  BoxAction pfn;
};
const SBoxOperation kBoxOperations[] = {
    {1, [](const SMsg& m) { ReadTreasureBox(m); g_TreasureBox.dataArrived = 1; }},
    {20, [](const SMsg& m) { ReadTreasureBox(m); g_TreasureBox.dataArrived = 1; }},
    {2, [](const SMsg&) { PostWnd(AUTO_TREASURE_BOX, AUTO_TYPE_CLOSE, 0); g_TreasureBox.cardActive = 0; }},
    {3, [](const SMsg&) { g_TreasureBox.numberWon = g_TreasureBox.numberVerdict = 1; }},
    {4, [](const SMsg&) { g_TreasureBox.numberWon = 0; g_TreasureBox.numberVerdict = 1; }},
    {5, [](const SMsg&) { CMsgBoxMgr::PopSimpleAlert(kNoMoney, 0, 0, 0, 0); g_TreasureBox.numberWon = 0; }},
    {6, [](const SMsg&) { g_TreasureBox.numberTired = 1; OpenAutoUnlessOpen(AUTO_PIG_PLAY); }},
    {7, [](const SMsg&) { PostWnd(AUTO_PIG_PLAY, AUTO_TYPE_OPEN, 0); }},
    {10, [](const SMsg&) { PostWnd(AUTO_PIG_PLAY_LR, AUTO_TYPE_OPEN, 0); }},
    {11, [](const SMsg&) { g_TreasureBox.sideTired = 1; OpenAutoUnlessOpen(AUTO_PIG_PLAY_LR); }},
    {12, [](const SMsg&) { g_TreasureBox.sideWon = g_TreasureBox.sideVerdict = 1; }},
    {13, [](const SMsg&) { g_TreasureBox.sideWon = 0; g_TreasureBox.sideVerdict = 1; }},
    {22, [](const SMsg& m) { CTreasureBoxRecMgr::ReadData(m.pPayload + MsgHeader::kSize, m.BodyLength()); }},
    {23, ReadTreasureBox},
    {50, ReadTreasureBox},
    {53, [](const SMsg& m) {
       g_CapsuleBox.Clear();
       g_CapsuleBox.ReadData(m.pPayload + MsgHeader::kSize, m.BodyLength());
       g_CapsuleBox.dataArrived = 1;
       g_CapsuleBox.machineKind = m.head.param3;
       PostWnd(WND_NEW_EGG, reinterpret_cast<intptr_t>(m.pPayload + MsgHeader::kSize), m.BodyLength());
     }},
    {54, [](const SMsg& m) {
       g_CapsuleBox.capsuleCounts.clear();
       g_CapsuleBox.machineKind = m.head.param3;
       g_CapsuleBox.ParseCapsuleCounts(m.pPayload + MsgHeader::kSize, m.BodyLength());
     }},
    {200, [](const SMsg& m) {
       g_CapsuleBox.machineKind = m.head.param3;
       g_CapsuleBox.ParseCapsuleTexts(m.pPayload + MsgHeader::kSize, m.BodyLength());
     }},
};

CBabyInfo* BabyInfoOf() { return g_pGlobalData ? &g_pGlobalData->m_BabyInfo : nullptr; }

const BYTE* EventBody(const SMsg& msg) { return msg.pPayload + MsgHeader::kSize; }

// The player's current pet; none without a player or a pet.
tagGood* CurrentPet() { return g_pCharacter ? g_pCharacter->m_SelfHelper.FindCurPet() : nullptr; }

}  // namespace

// param2: the baby window opens; the body is the baby's record.
void CGameControl::MSG_OrvekBabyOpen(const SMsg& msg) {
  if (msg.head.param2) PostWnd(WND_BABY, 2, 0);
  if (CBabyInfo* baby = BabyInfoOf()) baby->SetData(EventBody(msg), msg.BodyLength());
}

void CGameControl::MSG_OrvekBabyNotice(const SMsg& msg) {
  if (CBabyInfo* baby = BabyInfoOf()) baby->SetOption(EventBody(msg), msg.BodyLength());
}

// recog, the byte at 7, param2 and param3.
void CGameControl::MSG_OrvekBabyMotherBuffNotice(const SMsg& msg) {
  if (CBabyInfo* baby = BabyInfoOf())
    baby->SetMotherBuff(msg.head.recog, static_cast<BYTE>(msg.head.param1 >> 8), msg.head.param2, msg.head.param3);
}

// recog: the baby's id; param2: the name window opens; the body: the name.
void CGameControl::MSG_OrvekBabyName(const SMsg& msg) {
  if (msg.head.param2) PostWnd(WND_BABY_NAME, 2, 0);
  const std::string name = msg.BodyText(kBabyNameMax);
  if (CBabyInfo* baby = BabyInfoOf()) baby->SetName(msg.head.recog, name.c_str(), static_cast<int>(name.size()));
}

std::vector<WORD> TreasureBoxSubTypes() {
  std::vector<WORD> subTypes;
  for (const SBoxOperation& op : kBoxOperations) subTypes.push_back(static_cast<WORD>(op.nSubOperation));
  return subTypes;
}

// param1: the sub-operation (1-200); param3: the capsule machine's kind.
void CGameControl::MSG_TreasureBox(const SMsg& msg) {
  for (const SBoxOperation& op : kBoxOperations) {
    if (op.nSubOperation == msg.head.param1) {
      op.pfn(msg);
      return;
    }
  }
}

void CGameControl::MSG_PigData(const SMsg& msg) { g_PigData.Update(EventBody(msg), msg.BodyLength()); }

// param1: the result kind; 0 (the turn ends) and 1 (a prize) are the grid's.
void CGameControl::MSG_GridResult(const SMsg& msg) {
  switch (msg.head.param1) {
    case 2: {
      const int points = g_pCharacter ? g_pCharacter->GetCurrencyAmount(kPointsCurrency) : 0;
      CMsgBoxMgr::PopSimpleAlert(points >= kGridPointsNeeded ? kGridClosed : kGridNoPoints, 0, 0, 0, 0);
      PostWnd(AUTO_TREASURE_GRID, AUTO_TYPE_CLOSE, 0);
      break;
    }
    case 3:
      PostWnd(AUTO_TREASURE_GRID, AUTO_TYPE_CLOSE, 0);
      break;
    case 4:
      // The pack windows read the pop's text within the message.
      PostWnd(AUTO_NEW_PACK, 9, reinterpret_cast<intptr_t>(&msg));
      PostWnd(AUTO_CHAR_PACK, 9, reinterpret_cast<intptr_t>(&msg));
      break;
    case 0:
    case 1:
      g_TreasureGridMgr.ParseData(msg.head.param1, EventBody(msg), msg.BodyLength());
      break;
    default:
      break;
  }
}

// param1: the sub-operation; the body follows the header.
void CGameControl::MSG_HundredGridResult(const SMsg& msg) {
  g_HundredGridMgr.ParseMsg(msg.head.param1, EventBody(msg), msg.BodyLength());
}

// param1: 0 opens the quiz (data: param3 * 65,536 + param2), 5 closes it;
// anything else is the open quiz's data.
void CGameControl::MSG_WanrenDati(const SMsg& msg) {
  const bool open = IsAutoWndOpen(AUTO_WANREN_DATI);
  switch (msg.head.param1) {
    case 0:
      if (!open) PostWnd(AUTO_WANREN_DATI, AUTO_TYPE_OPEN, static_cast<intptr_t>(msg.head.param3) * 65536 + msg.head.param2);
      break;
    case 5:
      if (open) PostWnd(AUTO_WANREN_DATI, AUTO_TYPE_CLOSE, 0);
      break;
    default:
      if (open) PostWnd(BC_WANREN_DATI, msg.nLength, reinterpret_cast<intptr_t>(msg.pPayload));
      break;
  }
}

// The offer is kept whole; the window opens ten frames later, created anew
// when one is open. An offer the window cannot answer is dropped.
void CGameControl::MSG_BlessBulletin(const SMsg& msg) {
  if (!g_pMainWnd) return;
  if (!CBlessBulletinWnd::SetBlessBulletin(msg.pPayload, msg.nLength)) return;
  CSelfHelper::PushFrameMsg(AUTO_BLESS_BULLETIN, AUTO_TYPE_OPEN, 0, nullptr, CBlessBulletinWnd::kOpenDelayFrames);
}

// The current pet's 65-byte extension, whole or as patches.
void CGameControl::MSG_EggPack_ExtInfo(const SMsg& msg) {
  PostWnd(WND_PET_APPEND, 1, 0);
  if (tagGood* pet = CurrentPet()) pet->SetExt(EventBody(msg));
}

void CGameControl::MSG_EggPack_ExtPartInfo(const SMsg& msg) {
  if (tagGood* pet = CurrentPet()) pet->ApplyExtPatch(EventBody(msg), msg.BodyLength());
}

// param1, param2: the tile; param3: the kind of effect.
void CGameControl::MSG_AbsorbSoul(const SMsg& msg) {
  for (const SAbsorbSoul& soul : kAbsorbSouls) {
    if (soul.nKind != msg.head.param3) continue;
    CDoodadAppearMgr::Add(soul.nFromX, soul.nFromY, msg.head.param1 * 64, msg.head.param2 * 32, soul.nEffect, 0);
    return;
  }
}

void CGameControl::MSG_TicketChange(const SMsg& msg) {
  PostWnd(AUTO_TICKET_CHANGE, AUTO_TYPE_OPEN, 0);
  PostWnd(AUTO_TICKET_CHANGE, 8, msg.head.recog);
  CTicketChangeMgr::ParseData(EventBody(msg), msg.BodyLength());
}

void CGameControl::MSG_CatchTreasure(const SMsg& msg) { PostWnd(AUTO_GUESS_DIGIT, 8, msg.head.recog); }

// The body as a terminated text, with the three header values.
void CGameControl::MSG_ActivityBulletin(const SMsg& msg) {
  if (!g_pGlobalData) return;
  const std::string text = msg.BodyText(SHARE_TEXT_SIZE - 1);
  g_pGlobalData->m_ActivityBulletin.PushActivity(text.c_str(), msg.head.param1, msg.head.param2, msg.head.param3);
}

namespace {

const CGameControl::SMsgHandler kEventRows[] = {
    MSG_HANDLER(256, MSG_HundredGridResult, MsgHeader::kSize),
    MSG_HANDLER(276, MSG_ActivityBulletin, MsgHeader::kSize),
    MSG_HANDLER(401, MSG_WanrenDati, MsgHeader::kSize),
    MSG_HANDLER(837, MSG_TreasureBox, MsgHeader::kSize),
    MSG_HANDLER(873, MSG_CatchTreasure, MsgHeader::kSize),
    MSG_HANDLER(875, MSG_EggPack_ExtInfo, MsgHeader::kSize + GOOD_EXT_SIZE),
    MSG_HANDLER(876, MSG_EggPack_ExtPartInfo, MsgHeader::kSize),
    MSG_HANDLER(909, MSG_OrvekBabyOpen, MsgHeader::kSize),
    MSG_HANDLER(910, MSG_OrvekBabyNotice, MsgHeader::kSize),
    MSG_HANDLER(911, MSG_OrvekBabyName, MsgHeader::kSize),
    MSG_HANDLER(913, MSG_OrvekBabyMotherBuffNotice, MsgHeader::kSize),
    MSG_HANDLER(1430, MSG_AbsorbSoul, MsgHeader::kSize),
    MSG_HANDLER(1443, MSG_TicketChange, MsgHeader::kSize),
    MSG_HANDLER(1714, MSG_PigData, MsgHeader::kSize),
    MSG_HANDLER(1799, MSG_GridResult, MsgHeader::kSize),
    MSG_HANDLER(2068, MSG_BlessBulletin, MsgHeader::kSize),
};

}  // namespace

const CGameControl::SMsgTable kEventMsgs = {kEventRows, sizeof kEventRows / sizeof kEventRows[0]};
