// The use of an item from its slot or from a shortcut key: most items are
// used by the use request, a list of classes opens a window, asks a question
// or waits a few frames first.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "model/events/TreasureBox.h"
#include "model/house/HouseData.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "world/Character.h"
#include "world/PlayerSeams.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kUsePack = 253;  // the target pack of a use request
constexpr int kQuickUsePack = 6;
// The shortcut slots run from 0 to 6; UseItemAccel refuses others.
constexpr int kQuickUseSlots = 7;
// Shared by the scroll and the ring question; both send the item's serial with it.
constexpr UINT kScrollConfirmReply = 1329;
constexpr UINT kTreasureChoiceCode = 4371, kTreasureWheelCode = 4439;
constexpr UINT kCrystalWindowCode = 4428, kDeferredBoxCode = 4477;
constexpr int kCrystalEquipSlot = 17, kCoatEquipSlot = 9;
constexpr int kCrystalUpperLevelOffset = 46, kCrystalLevelOffset = 128;

const char kScrollQuestion[] = "有一定概率覆盖掉原被动技能，\n是否确认使用该卷轴？";

enum EUseAction {
  USE_SEND,      // the use request
  USE_NOTHING,   // nothing more
  USE_WND,       // a window code to the root
  USE_WND_SEND,  // a window code, then the use request
  USE_DEFERRED,  // one or two deferred codes
  USE_CUSTOM,    // a step of its own
};
// What a row's window code carries as data: nothing (0), the item's serial, or the address of the
// slot.
enum EUseData { DATA_NONE, DATA_SERIAL, DATA_SELF };

using FUseStep = void (*)(CCtrlGoodIcon& icon, tagGood& good);

// One rule for using a class of items. Which fields count depends on eAction: the codes serve the
// window and deferred actions, the step only USE_CUSTOM.
struct SUseRow {
  int nStdMode;
  int nShapeLo, nShapeHi;  // inclusive; lo > hi: any sub-type
  EUseAction eAction;
  UINT nCode;
  intptr_t nType;
  EUseData eData;
  // Sent with the same data and the same wait as the first code.
  UINT nCode2;  // a second deferred code (0: none)
  intptr_t nType2;
  int nFrames;
  // Must be set for USE_CUSTOM, as RunUseRow calls it without a null test.
  FUseStep pfnStep;
};

intptr_t UseData(EUseData kind, CCtrlGoodIcon& icon, const tagGood& good) {
  switch (kind) {
    case DATA_SERIAL:
      return static_cast<intptr_t>(good.GetSerial());
    case DATA_SELF:
      return reinterpret_cast<intptr_t>(&icon);
    default:
      return 0;
  }
}

void AskScroll(CCtrlGoodIcon& icon, tagGood& good) {
  icon.m_bSkipNextUp = 0;
  CMsgBoxMgr::PopSimpleComfirm(kScrollQuestion, kScrollConfirmReply, good.GetSerial(), 0, 0, 4, 5);
}

void AskMoney(CCtrlGoodIcon& icon, tagGood& good) {
  // The serial and the slot go along with the box, so the answer can be tied to this item.
  CMsgBoxMgr::PopEditBox("要放入多少钱？", 1607, good.GetSerial(), reinterpret_cast<intptr_t>(&icon), true, 7, 0, 0, 0);
}

void AskRing(CCtrlGoodIcon&, tagGood& good) {
  CMsgBoxMgr::PopSimpleComfirm(
      "    "
      "订婚戒指是彼此之间对于爱情的承诺,佩带之\n后,这份爱意将烙印至你们的身体与心灵,"
      "您确认\n要戴上这枚戒指作出这份承诺吗?",
      kScrollConfirmReply, good.GetSerial(), 0, 0, 4, 5);
}

// The card box: nothing while a card's prizes have arrived; else the first
// use sets the card's kind and asks which game to open, the next closes the
// card window (the server's close ends the play too).
void OpenTreasure(CCtrlGoodIcon& icon, tagGood& good) {
  if (g_TreasureBox.dataArrived) return;
  // cardActive works as a switch between uses: set when the question is asked, before any answer,
  // and cleared by the next use, which posts the choice code with type 0 to close.
  if (g_TreasureBox.cardActive) {
    PostWnd(kTreasureChoiceCode, 0, 0);
    g_TreasureBox.cardActive = 0;
    return;
  }
  g_TreasureBox.SetOpenMode(good.GetShape(), static_cast<int>(good.GetSerial()));
  g_TreasureBox.cardActive = 1;
  const intptr_t self = reinterpret_cast<intptr_t>(&icon);
  // Both choices carry type 1 and this slot; only the code tells the card game from the wheel.
  CMsgBoxMgr::PopItemBox("请选择：您要开启“神秘纸牌”还是开启“经验球幸运大转盘”？\n注：开启幸运大转盘无需消耗纸牌！",
                         kTreasureChoiceCode, 1, self, kTreasureWheelCode, 1, self, 30000, 769, 768);
}

void UpgradeFurniture(CCtrlGoodIcon& icon, tagGood& good) {
  // The upgrade manager is told of the item before the request goes out.
  CFurUpgradeMgr::SetUsedItem(&good);
  CCtrlGoodIcon::SendUse(good, icon.GetPack(), icon.GetIndex());
}

const tagGood* WornItem(int slot) {
  // Pack 4 holds the worn equipment. A missing pack and an empty slot both give null, so callers
  // need a single test.
  const tagGood* equipment = CCtrlGoodIcon::FindPackHead(4);
  return equipment && equipment[slot].GetSerial() ? &equipment[slot] : nullptr;
}

// The crystal regrouping window, for a worn crystal within the item's levels.
void RegroupCrystal(CCtrlGoodIcon&, tagGood& good) {
  const tagGood* crystal = WornItem(kCrystalEquipSlot);
  if (!crystal) {
    CMsgBoxMgr::PopSimpleAlert("请先把魔水晶装备到身上！", 0, 0, 0, 0);
    return;
  }
  const int lower = good.GetLevel();
  const int upper = good.GetWord(kCrystalUpperLevelOffset);
  const int level = crystal->GetByte(kCrystalLevelOffset);
  // An upper level of 0 switches off the whole test, the lower bound included. With 10 and 20,
  // levels 9 and 21 are refused while 10 and 20 pass.
  if (upper != 0 && (level < lower || level > upper)) {
    char name[GOOD_NAME_SIZE];
    good.GetName(name, sizeof name);
    char text[256];
    snprintf(text, sizeof text, "%s只能对%d级-%d级之间的魔水晶进行重组,您的魔水晶不在该范围内！", name, lower, upper);
    CMsgBoxMgr::PopSimpleAlert(text, 0, 0, 0, 0);
    return;
  }
  // Static, because its address is posted and must stay valid after this function returns. The
  // next use overwrites the same buffer.
  static BYTE record[16];
  std::memset(record, 0, sizeof record);
  const int sources[] = {42, 46, 50, 54};
  // Fills bytes 0, 2, 4 and 6; the odd bytes between them keep the zero from the memset.
  for (int i = 0; i < 4; i++) record[i * 2] = crystal->GetByte(sources[i]);
  record[8] = 4;
  const DWORD serial = good.GetSerial();
  // The serial takes the last four bytes, 12 to 15.
  std::memcpy(record + 12, &serial, sizeof serial);
  PostWnd(kCrystalWindowCode, 1, reinterpret_cast<intptr_t>(record));
}

void DyeCoat(CCtrlGoodIcon&, tagGood&) {
  // The coat is only checked for here; the posted codes do not carry it.
  if (!WornItem(kCoatEquipSlot)) {
    CMsgBoxMgr::PopSimpleAlert("请先把外套穿到身上,才可以使用染色剂", 0, 0, 0, 0);
    return;
  }
  PostWnd(4431, 1, 0);
  PostWnd(4360, 2, 0);
}

void TalkToItem(CCtrlGoodIcon& icon, tagGood& good) {
  // Set before the window code is posted, so the target is known when that code is handled.
  SetTalkTargetId(good.GetSerial());
  PostWnd(782, 23, reinterpret_cast<intptr_t>(&icon));
}

void TellLetter(CCtrlGoodIcon&, tagGood&) {
  CMsgBoxMgr::PopSimpleAlert(
      "年轻人： \n\t\t\t\t请将信函转交给位于飘渺山山峰之上，云端之中的古音。他性格孤僻暴躁，且不喜欢与陌生人打交道，"
      "常年孤身一人。好斗的他，喜欢与人挑战，来打发时间，年轻人，你可要小心哦。\n\t\t\t\t任务引导员“古音”地址：飘渺山  "
      "坐标（323，233）",
      0, 0, 0, 0);
}

void OpenHandbook(CCtrlGoodIcon&, tagGood&) { g_SeriesContentMgr.OpenBook(); }

constexpr int kUseShapeAnyLo = 1, kUseShapeAnyHi = 0;  // shape bounds of a row for any sub-type: lo 1 > hi 0

// First match wins: a class's sub-type rows come before its row for any other.
const SUseRow kUseRows[] = {
    {152, kUseShapeAnyLo, kUseShapeAnyHi, USE_CUSTOM, 0, 0, DATA_NONE, 0, 0, 0, AskScroll},
    {153, 1, 1, USE_WND_SEND, 812, 2, DATA_NONE, 0, 0, 0, nullptr},
    {160, kUseShapeAnyLo, kUseShapeAnyHi, USE_NOTHING, 0, 0, DATA_NONE, 0, 0, 0, nullptr},
    {165, 0, 0, USE_CUSTOM, 0, 0, DATA_NONE, 0, 0, 0, AskMoney},
    {165, 10, 10, USE_CUSTOM, 0, 0, DATA_NONE, 0, 0, 0, AskRing},
    {167, kUseShapeAnyLo, kUseShapeAnyHi, USE_WND, 886, 1, DATA_SERIAL, 0, 0, 0, nullptr},
    {170, 1, 2, USE_WND, 902, 1, DATA_SERIAL, 0, 0, 0, nullptr},
    {173, 2, 2, USE_WND, 4366, 1, DATA_NONE, 0, 0, 0, nullptr},
    {173, kUseShapeAnyLo, kUseShapeAnyHi, USE_NOTHING, 0, 0, DATA_NONE, 0, 0, 0, nullptr},
    {174, 4, 4, USE_NOTHING, 0, 0, DATA_NONE, 0, 0, 0, nullptr},
    {174, kUseShapeAnyLo, kUseShapeAnyHi, USE_CUSTOM, 0, 0, DATA_NONE, 0, 0, 0, OpenTreasure},
    {209, kUseShapeAnyLo, kUseShapeAnyHi, USE_CUSTOM, 0, 0, DATA_NONE, 0, 0, 0, UpgradeFurniture},
    {248, kUseShapeAnyLo, kUseShapeAnyHi, USE_WND, 883, 1, DATA_SELF, 0, 0, 0, nullptr},
    {268, 35, 35, USE_CUSTOM, 0, 0, DATA_NONE, 0, 0, 0, RegroupCrystal},
    {268, 36, 36, USE_CUSTOM, 0, 0, DATA_NONE, 0, 0, 0, DyeCoat},
    {268, 40, 40, USE_CUSTOM, 0, 0, DATA_NONE, 0, 0, 0, TalkToItem},
    {268, 529, 529, USE_WND, 942, 1, DATA_NONE, 0, 0, 0, nullptr},
    {268, 1562, 1562, USE_NOTHING, 0, 0, DATA_NONE, 0, 0, 0, nullptr},
    {268, 1689, 1689, USE_CUSTOM, 0, 0, DATA_NONE, 0, 0, 0, TellLetter},
    {268, 1811, 1811, USE_DEFERRED, kDeferredBoxCode, 2, DATA_NONE, 0, 0, 10, nullptr},
    {272, 7, 7, USE_WND, 901, 1, DATA_SERIAL, 0, 0, 0, nullptr},
    {272, 8, 8, USE_WND, 943, 1, DATA_SELF, 0, 0, 0, nullptr},
    {272, 9, 9, USE_WND, 944, 1, DATA_SELF, 0, 0, 0, nullptr},
    {274, 1, 1, USE_CUSTOM, 0, 0, DATA_NONE, 0, 0, 0, OpenHandbook},
    {276, kUseShapeAnyLo, kUseShapeAnyHi, USE_DEFERRED, 4438, 0, DATA_SERIAL, 4406, 1, 1, nullptr},
    {283, kUseShapeAnyLo, kUseShapeAnyHi, USE_DEFERRED, 4406, 0, DATA_SERIAL, 4438, 1, 1, nullptr},
    {284, kUseShapeAnyLo, kUseShapeAnyHi, USE_WND_SEND, 4440, 1, DATA_NONE, 0, 0, 0, nullptr},
    {286, 1, 4, USE_DEFERRED, 4475, 1, DATA_SERIAL, 0, 0, 1, nullptr},
};

// Class 173 with sub-type 2 opens a window, with sub-type 5 it falls to the next row and does
// nothing. Class 165 with sub-type 3 matches no row and gives null.
const SUseRow* FindUseRow(int stdMode, int shape) {
  for (const SUseRow& row : kUseRows) {
    if (row.nStdMode != stdMode) continue;
    // The reversed bounds are tested first, as no sub-type could lie between 1 and 0.
    if (row.nShapeLo > row.nShapeHi || (shape >= row.nShapeLo && shape <= row.nShapeHi)) return &row;
  }
  return nullptr;
}

void RunUseRow(const SUseRow* row, CCtrlGoodIcon& icon, tagGood& good) {
  // No row is the normal case, not an error: the item is simply used by request.
  if (!row) {
    CCtrlGoodIcon::SendUse(good, icon.GetPack(), icon.GetIndex());
    return;
  }
  const intptr_t data = UseData(row->eData, icon, good);
  switch (row->eAction) {
    case USE_SEND:
      CCtrlGoodIcon::SendUse(good, icon.GetPack(), icon.GetIndex());
      break;
    case USE_NOTHING:
      break;
    case USE_WND:
      PostWnd(row->nCode, row->nType, data);
      break;
    case USE_WND_SEND:
      PostWnd(row->nCode, row->nType, data);
      CCtrlGoodIcon::SendUse(good, icon.GetPack(), icon.GetIndex());
      break;
    case USE_DEFERRED:
      CSelfHelper::PushFrameMsg(row->nCode, row->nType, data, nullptr, row->nFrames);
      // Pushed after the first code with an equal wait. Classes 276 and 283 use the same two codes
      // in opposite order.
      if (row->nCode2) CSelfHelper::PushFrameMsg(row->nCode2, row->nType2, data, nullptr, row->nFrames);
      break;
    case USE_CUSTOM:
      row->pfnStep(icon, good);
      break;
  }
}

}  // namespace

// Uses the slot's item: checks the player, the lock and the hand, then lets the class's row
// decide. False means it stopped before that point.
bool CCtrlGoodIcon::UseItem() {
  if (!g_pCharacter || g_pCharacter->m_bInGreeting || IsLocked()) return false;
  tagGood* good = GetGood();
  if (!good) return false;
  const int hold = g_pCharacter->m_nHoldMode;
  if (hold == 1 || hold == 3) {
    // In hold modes 1 and 3 only the item taken from this very slot may be used; anything else in
    // the hand stops the use.
    if (g_pCharacter->m_nHoldPack != m_nPack || g_pCharacter->m_nHoldSlot != m_nSlot) return false;
    TackMouse();  // the held item is put back into this slot first
  }
  // The serial is tested only after TackMouse, since the slot may stand empty while its item is in
  // the hand.
  if (!good->GetSerial() || SubmitPending(*g_pCharacter)) return false;
  if (IsUsableGood(good)) RunUseRow(FindUseRow(good->GetStdMode(), good->GetShape()), *this, *good);
  CHouseMiscMgr::UpdateMappedItems();
  // Also true for an item that is not usable, so it does not prove that a request was sent.
  return true;
}

// Use by shortcut key. There is no slot control to hand to the row steps, so kUseRows is not
// consulted and the two special classes are treated here.
void CCtrlGoodIcon::UseItemAccel(int slot) {
  if (!g_pCharacter || SubmitPending(*g_pCharacter) || slot < 0 || slot >= kQuickUseSlots || g_pCharacter->m_bInGreeting) return;
  tagGood* pack = FindPackHead(kQuickUsePack);
  // The pack may have fewer slots than there are keys, so its real size is tested as well.
  if (!pack || slot >= FindPackMax(kQuickUsePack)) return;
  tagGood& good = pack[slot];
  if (!IsUsableGood(&good)) return;
  if (good.GetStdMode() == 152) {
    // Open boxes are cleared first, so that pressing the key again does not pile up questions.
    CMsgBoxMgr::ClearAllExistMsgBox();
    CMsgBoxMgr::PopSimpleComfirm(kScrollQuestion, kScrollConfirmReply, good.GetSerial(), 0, 0, 4, 5);
    return;
  }
  if (good.GetStdMode() == 268 && good.GetShape() == 1811) {
    // Posted at once here, while the row for the same item in kUseRows waits 10 frames.
    PostWnd(kDeferredBoxCode, 2, 0);
    return;
  }
  // An item tied to a skill starts that skill with the item's serial, and no use request is sent
  // from here.
  if (const int skill = g_pCharacter->m_MagicData.GetItemSkill(good)) {
    g_pCharacter->m_MagicData.PushMagicAttack(skill, 0, static_cast<int>(good.GetSerial()));
    return;
  }
  SendUse(good, kQuickUsePack, slot);
}

void CCtrlGoodIcon::SendUse(tagGood& good, int pack, int slot, DWORD extra) {
  // The pack and slot say where the item lies, kUsePack marks the operation as a use, and extra
  // carries the amount when a whole stack is used.
  PlayerSeams().SendGoodOperate(&good, pack, slot, kUsePack, 0, 0, extra, 0);
}
