/*
 * Turns mouse clicks on a pack slot's icon into item moves. CGoodIconEx keeps a pack and a slot
 * number, and GetExecutor picks the shared rule object for that pack, which works on the item held
 * by g_pCharacter. The hold mode decides the action: 0 picks up, 1 merges, swaps or puts down, and
 * 3 does the same for a split part, without the swap. Whole items move within one pack locally,
 * while moves between packs, merges and put-down split parts are sent as requests unless
 * SubmitPending reports one outstanding. A serial of 0 marks an empty slot.
 */
#include "controls/GoodIconEx.h"

#include <algorithm>

#include "controls/CtrlGoodIcon.h"
#include "controls/ItemTip.h"
#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/RootWindow.h"
#include "world/Character.h"
#include "world/PlayerSeams.h"

REGISTER_TAG_CLASS(CGoodIconEx, CControl, "CGoodIconEx", 1);
REGISTER_TAG_CLASS(IIconExecutor, CCtrlBaseTag, "IIconExecutor", 1);
REGISTER_TAG_CLASS(IEquipExecutor, IIconExecutor, "IEquipExecutor", 1);
REGISTER_TAG_CLASS(IPetEggExecutor, IEquipExecutor, "IPetEggExecutor", 1);
REGISTER_TAG_CLASS(IEquipExecutorEx, IPetEggExecutor, "IEquipExecutorEx", 1);

namespace {

constexpr int kExIconSize = 52;
constexpr int kExSharedPack = 9, kExSharedShortCount = 2, kExSharedCount = 39;

bool ExPackServed(int pack) {
  return (pack >= 1 && pack <= 7) || (pack >= 9 && pack <= 13) || pack == 15 || (pack >= 17 && pack <= 25);
}

int ExSentAmount(const tagGood& good, int forPet) {
  // A stack of 5 gives 5; a pet, or an amount of 0, gives the caller's fallback, which is 1 for a
  // move and 0 for a merge or split.
  if (good.IsPet()) return forPet;
  return good.GetAmount() ? good.GetAmount() : forPet;
}

// The equipment slot names of the empty tips.
const char* const kIconEquipSlotNames[] = {"装备衣服栏", "装备武器栏", "装备腰饰栏", "装备胸佩栏",
                                       "装备帽子栏", "装备手佩栏", "装备手佩栏", "装备宝贝栏",
                                       "装备宝贝栏", "装备外套栏", "装备外套栏", "装备帽子栏"};

// The paired equipment slots: an item of the first dropped on the second.
struct SPairedSlots {
  int nFrom, nTo;
};
const SPairedSlots kPairedSlots[] = {{4, 11}, {9, 10}};

}  // namespace

// ---- the plain executor -----------------------------------------------------------------

tagGood* IIconExecutor::PackHead(const CGoodIconEx& icon) {
  return ExPackServed(icon.m_nPack) ? CCtrlGoodIcon::FindPackHead(icon.m_nPack) : nullptr;
}

int IIconExecutor::PackMaxNum(const CGoodIconEx& icon) {
  if (!ExPackServed(icon.m_nPack)) return 0;
  if (icon.m_nPack == kExSharedPack) return kExSharedCount;  // never the short list here
  return CCtrlGoodIcon::FindPackMax(icon.m_nPack);
}

tagGood* IIconExecutor::GetGood(const CGoodIconEx& icon) {
  tagGood* head = PackHead(icon);
  // The result points at the slot itself, so writes change the pack. It is non-null for an empty
  // slot too, so callers test the serial.
  return head && icon.m_nSlot >= 0 && icon.m_nSlot < PackMaxNum(icon) ? head + icon.m_nSlot : nullptr;
}

bool IIconExecutor::IsStackable(const tagGood* good, bool amountTest) {
  if (!good) return false;
  const int stdMode = good->GetStdMode();
  const int looks = good->GetLooks();
  // These kinds pass before the serial and amount tests, so even a single one counts when the
  // amount is asked for.
  if ((stdMode == 21 && (looks == 15101 || looks == 15102)) || stdMode == 174 || stdMode == 175) return true;
  if (!good->GetSerial() || stdMode <= 250) return false;
  // An item of kind 260 with a serial and an amount of 1 can merge (amountTest false) but not be
  // split (true).
  return !amountTest || (!good->IsPet() && good->GetAmount() >= 2);
}

bool IIconExecutor::CanMerge(const tagGood* a, const tagGood* b) {
  return a && b && a->GetStdMode() == b->GetStdMode() && IsStackable(a, false) && IsStackable(b, false) &&
         a->GetShape() == b->GetShape() && a->GetLooks() == b->GetLooks() && a->GetLevel() == b->GetLevel();
}

bool IIconExecutor::IsLocked(CGoodIconEx& icon) {
  DebugPrint("IsLocked\n");
  const tagGood* good = GetGood(icon);
  // An empty or missing slot counts as unlocked, so an item can still be put down there.
  return good && good->GetSerial() && good->IsItem() && (good->GetDword(GOOD_OFS_CONSIGNMENT) & 1);
}

const char* IIconExecutor::GetEmptyTips(CGoodIconEx&) { return nullptr; }

bool IIconExecutor::TackMouse(CGoodIconEx& icon) {
  DebugPrint("TackMouse\n");
  tagGood* good = GetGood(icon);
  CCharacter* me = g_pCharacter;
  if (!me || !good || !good->GetSerial()) return false;
  CCtrlGoodIcon::HoldOnMouse(*me, *good, icon.m_nPack, icon.m_nSlot, 1);
  good->Clear();
  return true;
}

bool IIconExecutor::UnTackItem(CGoodIconEx& icon) {
  DebugPrint("UnTackItem\n");
  tagGood* good = GetGood(icon);
  CCharacter* me = g_pCharacter;
  if (!me || !good || good->GetSerial()) return false;
  if (me->m_nHoldPack == icon.m_nPack) {
    good->CopyFrom(me->m_HandItem);
    CCtrlGoodIcon::EmptyMouse(*me);
    return true;
  }
  if (CCtrlGoodIcon::SubmitPending(*me)) return true;
  PlayerSeams().SendGoodOperate(&me->m_HandItem, me->m_nHoldPack, me->m_nHoldSlot, icon.m_nPack, icon.m_nSlot,
                                ExSentAmount(me->m_HandItem, 1), 0, good->GetSerial());
  return true;  // the request took the item off the mouse; a refused one leaves it there
}

bool IIconExecutor::MergeItem(CGoodIconEx& icon) {
  DebugPrint("MergeItem\n");
  tagGood* good = GetGood(icon);
  CCharacter* me = g_pCharacter;
  if (!me || !good || !good->GetSerial()) return false;
  tagGood& hand = me->m_HandItem;
  if (CanMerge(good, &hand)) {
    // True although nothing was merged: it keeps OnLeftButtonUp from going on to UnTackItem while
    // a request is pending.
    if (CCtrlGoodIcon::SubmitPending(*me)) return true;
    PlayerSeams().SendCombineGood(good->GetSerial(), hand.GetSerial(),
                                  static_cast<WORD>(icon.m_nPack * 256 + me->m_nHoldPack),
                                  static_cast<WORD>(ExSentAmount(hand, 0)));
    me->m_SelfHelper.Submit(&hand, me->m_nHoldPack, 0, icon.m_nPack, 0);
    CCtrlGoodIcon::EmptyMouse(*me);
    return true;
  }
  if (me->m_nHoldPack == icon.m_nPack && me->m_nHoldMode == 1) {
    tagGood old;
    old.CopyFrom(*good);
    good->CopyFrom(hand);
    hand.CopyFrom(old);
    // The hand now holds this slot's former item, so its origin must follow; UseItem and the move
    // request read it.
    me->m_nHoldSlot = icon.m_nSlot;
    return true;
  }
  return false;
}

bool IIconExecutor::UnTackSplit(CGoodIconEx& icon) {
  DebugPrint("UnTackSplit\n");
  tagGood* good = GetGood(icon);
  CCharacter* me = g_pCharacter;
  if (!me || !good || good->GetSerial() || me->m_nHoldPack != icon.m_nPack) return false;
  if (CCtrlGoodIcon::SubmitPending(*me)) return true;
  PlayerSeams().SendCombineGood(me->m_HandItem.GetSerial(), 0, static_cast<WORD>(ExSentAmount(me->m_HandItem, 0)), 0);
  CCtrlGoodIcon::ReturnItems(0, 0);
  return true;
}

bool IIconExecutor::MergeSplit(CGoodIconEx& icon) {
  DebugPrint("MergeSplit\n");
  tagGood* good = GetGood(icon);
  CCharacter* me = g_pCharacter;
  if (!me || !good || !good->GetSerial()) return false;
  // Equal serials mean that the part came from this very stack, so the amounts are joined here
  // without a request.
  if (good->GetSerial() == me->m_HandItem.GetSerial()) {
    CCtrlGoodIcon::JoinAmount(*good, me->m_HandItem);
    CCtrlGoodIcon::EmptyMouse(*me);
    return true;
  }
  return MergeItem(icon);
}

bool IIconExecutor::CallSplitDialog(CGoodIconEx& icon) {
  DebugPrint("CallSplitDialog\n");
  tagGood* good = GetGood(icon);
  // Slot 5 of pack 1 is sent as 327681, the slot in the upper 16 bits and the pack in the lower.
  // The pointer refers to the slot itself, not to a copy.
  if (IsStackable(good, true)) PostWnd(827, icon.m_nSlot << 16 | icon.m_nPack, reinterpret_cast<intptr_t>(good));
  return false;
}

bool IIconExecutor::UseItem(CGoodIconEx& icon) {
  DebugPrint("UseItem\n");
  CCharacter* me = g_pCharacter;
  if (!me || me->m_bInGreeting || CCtrlGoodIcon::SubmitPending(*me)) return false;
  // The item is first put back where it came from, which fails unless that slot is empty, and is
  // then used from there, so the use request reads a filled slot.
  if (me->m_nHoldPack != icon.m_nPack || me->m_nHoldSlot != icon.m_nSlot || !UnTackItem(icon)) return false;
  tagGood* good = GetGood(icon);
  if (!good || !good->GetSerial()) return false;
  CCtrlGoodIcon::SendUse(*good, icon.m_nPack, icon.m_nSlot);
  good->Clear();
  return true;
}

// ---- the equipment executors ------------------------------------------------------------

const char* IEquipExecutor::GetEmptyTips(CGoodIconEx& icon) {
  const int slot = icon.m_nSlot;
  return slot >= 0 && slot < static_cast<int>(std::size(kIconEquipSlotNames)) ? kIconEquipSlotNames[slot] : "???";
}

bool IEquipExecutor::UnTackItem(CGoodIconEx& icon) {
  const CCharacter* me = g_pCharacter;
  if (!me) return false;
  const bool sameSlot = me->m_nHoldPack == icon.m_nPack && me->m_nHoldSlot == icon.m_nSlot;
  // An equipment slot takes items held from pack 1, or its own item back; anything else is
  // refused. The own-slot case is what lets UseItem return the item first.
  if (!sameSlot && me->m_nHoldPack != 1) return false;
  return IIconExecutor::UnTackItem(icon);
}

bool IEquipExecutorEx::UnTackItem(CGoodIconEx& icon) {
  CCharacter* me = g_pCharacter;
  tagGood* head = PackHead(icon);
  if (me && head && me->m_nHoldPack == icon.m_nPack) {
    for (const SPairedSlots& pair : kPairedSlots) {
      // An item held from slot 4 and dropped on 11 goes back into slot 4, and one from 9 dropped
      // on 10 goes back into 9, provided the first slot is still empty.
      if (me->m_nHoldSlot != pair.nFrom || icon.m_nSlot != pair.nTo || head[pair.nFrom].GetSerial()) continue;
      head[pair.nFrom].CopyFrom(me->m_HandItem);
      CCtrlGoodIcon::EmptyMouse(*me);
      return true;
    }
  }
  return IEquipExecutor::UnTackItem(icon);
}

const char* IPetEggExecutor::GetEmptyTips(CGoodIconEx&) {
  return "你想抚养或孵化\n宠物的话，请把\n宠物蛋放在这里\n，最多放2个哟";
}

// ---- the icon ---------------------------------------------------------------------------

IIconExecutor& CGoodIconEx::GetExecutor() const {
  switch (m_nPack) {
    case 3: {
      // One object of each kind serves all icons of its packs, since the icon is passed into each
      // call.
      static IPetEggExecutor* eggs = new IPetEggExecutor;
      return *eggs;
    }
    case 4: {
      static IEquipExecutorEx* equipment = new IEquipExecutorEx;
      return *equipment;
    }
    default: {
      static IIconExecutor* plain = new IIconExecutor;
      return *plain;
    }
  }
}

bool CGoodIconEx::Create(CControl* parent, int x, int y, int pack, int slot) {
  m_nPack = pack;
  m_nSlot = slot;
  if (const char* tip = GetExecutor().GetEmptyTips(*this)) SetTips(tip);
  // The given x and y are the centre: an x of 100 puts the left edge at 74.
  return CControl::Create(parent, x - kExIconSize / 2, y - kExIconSize / 2, kExIconSize, kExIconSize, 1, 0xFFFFFFFF,
                          nullptr);
}

bool CGoodIconEx::OnLeftButtonUp(int x, int y) {
  IIconExecutor& executor = GetExecutor();
  if (g_pCharacter && !executor.IsLocked(*this)) {
    switch (g_pCharacter->m_nHoldMode) {
      case 0:
        executor.TackMouse(*this);
        break;
      case 1:
        // MergeItem needs a filled slot and UnTackItem an empty one, so at most one of the two
        // acts on a click.
        if (!executor.MergeItem(*this)) executor.UnTackItem(*this);
        break;
      case 3:
        if (!executor.MergeSplit(*this)) executor.UnTackSplit(*this);
        break;
      default:
        break;
    }
  }
  return CControl::OnLeftButtonUp(x, y);
}

bool CGoodIconEx::OnLeftButtonDClick(int, int) {
  IIconExecutor& executor = GetExecutor();
  // The button-up of the first click has already picked the item up, so a double click finds it on
  // the mouse and not in the slot.
  if (g_pCharacter && !executor.IsLocked(*this) && g_pCharacter->m_nHoldMode == 1) executor.UseItem(*this);
  return true;
}

bool CGoodIconEx::OnRightButtonUp(int x, int y) {
  IIconExecutor& executor = GetExecutor();
  if (g_pCharacter && !executor.IsLocked(*this) && g_pCharacter->m_nHoldMode == 0) executor.CallSplitDialog(*this);
  return CControl::OnRightButtonUp(x, y);
}
