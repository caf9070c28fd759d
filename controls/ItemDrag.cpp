// The click-and-click drag of the item slots: a release over a slot picks its
// item up onto the mouse, the next release over a slot drops it there. Within
// one pack (and between the bag and its shortcut bar) records move locally;
// between packs the item request goes to the server.
#include <algorithm>

#include "controls/CtrlGoodIcon.h"
#include "controls/ItemTip.h"
#include "data/ClientGoodBuf.h"
#include "data/Good.h"
#include "data/TipsMgr.h"
#include "engine/game/GameData.h"
#include "engine/core/WindowCodes.h"
#include "model/house/HouseData.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "model/shop/ExchangeState.h"
#include "model/shop/TradeHelperNew.h"
#include "world/Character.h"
#include "world/PlayerSeams.h"

namespace {

constexpr int kDragBagPack = 1, kDragQuickPack = 6, kDragSecondPack = 7, kDragEquipPack = 4;
constexpr int kDragShelfPack = 18, kDragStallPack = 19;
// The restaurant's store (in groups of 48 slots), an employee's equipment and
// cookware.
constexpr int kDragKitchenStore = 48, kDragKitchenEquip = 49, kDragKitchenCookware = 50;
constexpr int kKitchenGroup = 48;
constexpr WORD kKitchenMove = 58, kKitchenEquip = 55, kKitchenUnequip = 56;
constexpr int kKitchenEquipSlots = 3;

constexpr int kQuickBarFirstSlot = 36;   // pack 6 slot i is bag slot 36 + i in a request
constexpr int kSecondPackClasses = 351;  // item classes from here on go to pack 7

// The shop's goods list and a stall's stock: the packs of goods on offer.
bool IsShelfPack(int pack) { return pack == kDragShelfPack || pack == kDragStallPack; }

bool HoldsItem(const CCharacter& me) { return me.m_nHoldMode == 1 || me.m_nHoldMode == 3; }

// Puts the held item back into its slot of the pack; false when that slot
// lies outside the pack.
bool BackToSourceSlot(CCharacter& me, int pack) {
  int slots = 0;
  tagGood* head = CCtrlGoodIcon::FindPack(pack, slots);
  if (!head || me.m_nHoldSlot < 0 || me.m_nHoldSlot >= slots) return false;
  head[me.m_nHoldSlot].CopyFrom(me.m_HandItem);
  CCtrlGoodIcon::EmptyMouse(me);
  return true;
}

int SentAmount(const tagGood& good) { return good.IsPet() ? 0 : good.GetAmount(); }

// The shop's goods and the NPC trade list carry the open shop with a move.
DWORD ShopExtra(int a, int b) {
  const bool shop = a == 8 || a == 9 || b == 8 || b == 9;
  return shop && g_pGameData ? static_cast<DWORD>(g_pGameData->m_nCurShopId) : 0;
}

bool BagAndQuickBar(int a, int b) {
  return (a == kDragBagPack && b == kDragQuickPack) || (a == kDragQuickPack && b == kDragBagPack);
}

void MapQuickBar(int& pack, int& slot) {
  if (pack != kDragQuickPack) return;
  pack = kDragBagPack;
  slot += kQuickBarFirstSlot;
}

// Packs that offer the split and the item menu, and packs whose items a
// double click uses.
const int kSplitPacks[] = {1, 2, 6, 7, 18, 39, 47};
const int kUsePacks[] = {1, 2, 3, 6, 7, 23, 47};

// Dropping a gem or a scroll of class 268 onto another item of the bag asks
// first; the answer (3114) goes to the slot. True when a question was asked
// (or the gem refused).
struct SBagDropQuestion {
  int nShape;  // of class 268
  intptr_t nType;
  const char* pszText;
};
const SBagDropQuestion kBagDropQuestions[] = {
    {454, 9, "是否取下此物上的属性？"},
    {463, 10, "是否清除此物上的孔？"},
};
constexpr int kGemClass = 272, kScrollClass = 268;
constexpr UINT kBagDropReply = 3114;

bool AskBagDrop(CCtrlGoodIcon& icon, const tagGood& hand, const tagGood& target) {
  const intptr_t self = reinterpret_cast<intptr_t>(&icon);
  if (hand.GetStdMode() == kGemClass && target.GetStdMode() != kGemClass) {
    const char* refusal = nullptr;
    if (!CCtrlGoodIcon::CheckJewelOperate(&target, CCtrlGoodIcon::kJewelInlay, refusal)) {
      CCtrlGoodIcon::ReturnItems(0, 0);
      if (refusal) CMsgBoxMgr::PopSimpleAlert(refusal, 0, 0, 0, 0);
      return true;
    }
    CMsgBoxMgr::PopSimpleComfirm("是否将这块宝石镶嵌上去？", kBagDropReply, 1, self, 0, 4, 5);
    return true;
  }
  if (hand.GetStdMode() != kScrollClass || target.GetStdMode() == kScrollClass) return false;
  for (const SBagDropQuestion& q : kBagDropQuestions) {
    if (hand.GetShape() != q.nShape) continue;
    CMsgBoxMgr::PopSimpleComfirm(q.pszText, kBagDropReply, q.nType, self, 0, 4, 5);
    return true;
  }
  return false;
}

// Packs whose slots only take their own kind of item.
const int kPlacedPacks[] = {3, 4, 33, 34, 39};

}  // namespace

bool CCtrlGoodIcon::CanSplitInPack(int pack) {
  return std::find(std::begin(kSplitPacks), std::end(kSplitPacks), pack) != std::end(kSplitPacks) ||
         (pack == kDragStallPack && GetPackMode(kDragStallPack) == 1);
}

bool CCtrlGoodIcon::CanUseInPack(int pack) {
  return std::find(std::begin(kUsePacks), std::end(kUsePacks), pack) != std::end(kUsePacks);
}

bool CCtrlGoodIcon::OnLeftButtonDown(int x, int y) {
  m_bPressedHere = 1;
  return CControl::OnLeftButtonDown(x, y);
}

bool CCtrlGoodIcon::OnLeftButtonUp(int x, int y) {
  // The press ends before the release acts: a window the release opens
  // takes the focus, which a held slot would keep.
  const BYTE held = m_bLeftHeld;
  m_bLeftHeld = 0;
  if (!m_bInert) {
    if (m_bSkipNextUp) {
      m_bSkipNextUp = 0;
    } else if (m_nOtherMode) {
      OtherDClickOper();
    } else if (m_bDropOnly) {
      if (GetParent()) GetParent()->Msg(519, 0, reinterpret_cast<intptr_t>(this));
    } else if (tagGood* good = g_pCharacter ? GetGood() : nullptr) {
      const bool holding = HoldsItem(*g_pCharacter);
      if (NoRefGood() && !holding && GetParent()) GetParent()->Msg(528, 0, reinterpret_cast<intptr_t>(this));
      if ((m_nPack == kDragShelfPack || (m_nPack == kDragStallPack && CanSplitInPack(m_nPack))) &&
          IsSplitableGood(good, true) && !holding) {
        // Buying from a shelf: the split window asks how many.
        PostWnd(827, m_nSlot << 16 | m_nPack, reinterpret_cast<intptr_t>(good));
        PostWnd(1317, MostToBuy(*good), 0);
      } else if (IsStoragePack(m_nPack)) {
        TackMouse();
        CHouseMiscMgr::UpdateMappedItems();
      } else {
        ReserveItem();
      }
    }
  }
  m_bLeftHeld = held;
  return CControl::OnLeftButtonUp(x, y);
}

bool CCtrlGoodIcon::OnLeftButtonDClick(int x, int y) {
  if (m_bInert) return CControl::OnLeftButtonDClick(x, y);
  m_bSkipNextUp = 1;
  if (m_nOtherMode) {
    OtherDClickOper();
  } else if (m_bPressedHere && CanUseInPack(m_nPack)) {
    UseItem();
  } else if (m_bPressedHere && m_nPack == kDragEquipPack) {
    ItemFromBodyToPkg();
  } else if (m_bPressedHere && m_nPack >= kDragKitchenStore && m_nPack <= kDragKitchenCookware) {
    DClickEquipEmployee();
  }
  return CControl::OnLeftButtonDClick(x, y);
}

void CCtrlGoodIcon::DClickEquipEmployee() {
  // The employee's equipment (49) and cookware (50) are one list of the
  // server's, the cookware after the three pieces of equipment.
  const int32_t employee = static_cast<int32_t>(PlayerSeams().GetShownEmployee());
  const WORD slot = static_cast<WORD>(m_nSlot + (m_nPack == kDragKitchenCookware ? kKitchenEquipSlots : 0));
  SendRestaurant(m_nPack == kDragKitchenStore ? kKitchenEquip : kKitchenUnequip, employee, slot, 0, 0);
}

bool CCtrlGoodIcon::OtherDClickOper() {
  const tagGood* good = GetGood();
  if (!good || !good->GetSerial()) return false;
  if (m_nOtherMode == 1 && GetParent()) {
    GetParent()->Msg(513, 3, reinterpret_cast<intptr_t>(this));
    return true;
  }
  // The new mall's grids: the wardrobe's goods (kind 5) only show; a
  // cut-price goods (kind 6) goes into the basket as a cut-price purchase.
  if (m_nOtherMode == kWardrobeSlotKind) return true;
  if (m_nOtherMode == kCutPriceSlotKind) {
    CTradeHelperNew::SetCutPricePurchase(true);
    CTradeHelperNew::ShelfToPushcart(static_cast<int>(good->GetSerial()), 0);
    return true;
  }
  return false;
}

bool CCtrlGoodIcon::ItemFromBodyToPkg() {
  CCharacter* me = g_pCharacter;
  const tagGood* good = GetGood();
  if (!me || !good || me->m_nHoldMode != 1) return false;
  // The first release put the worn item on the mouse: the server moves it to
  // the bag.
  PlayerSeams().SendGoodOperate(&me->m_HandItem, me->m_nHoldPack, me->m_nHoldSlot, kDragBagPack, m_nSlot, 1, 0,
                                good->GetSerial());
  return true;
}

bool CCtrlGoodIcon::TackMouse() {
  CCharacter* me = g_pCharacter;
  tagGood* good = GetGood();
  if (!me || !good) return false;
  if (IsLocked()) return true;
  if (HoldsItem(*me) || me->m_nHoldMode == 2) return UnTackMouse();
  if (!good->GetSerial()) {
    EmptyMouse(*me);
    return true;
  }
  if (IsShelfPack(m_nPack) && IsSplitableGood(good, true)) {
    SplitOnMouse(good, m_nPack, m_nSlot, good->GetAmount());  // the whole stack
    return true;
  }
  HoldOnMouse(*me, *good, m_nPack, m_nSlot, 1);
  if (m_nPack == kDragShelfPack) {
    // The shop's goods: a stackable kind stays on offer; of any other one
    // unit is taken.
    if (IsSplitableGood(good, false)) {
      NoteShelfKept(good->GetSerial(), true);
      return true;
    }
    me->m_HandItem.SetAmount(0);
    if (good->GetAmount() > 1) {
      good->SetAmount(good->GetAmount() - 1);
    } else {
      good->Clear();
    }
    return true;
  }
  good->Clear();
  return true;
}

bool CCtrlGoodIcon::UnTackMouse() {
  CCharacter* me = g_pCharacter;
  tagGood* target = GetGood();
  if (!me || !target || !HoldsItem(*me)) return false;
  tagGood& hand = me->m_HandItem;
  const int source = me->m_nHoldPack;
  const int pack = m_nPack;

  if (me->m_nHoldMode == 3) {
    if (SubmitPending(*me)) return false;
    if (source == 9 || pack == 9) {
      PlayerSeams().SendGoodOperate(&hand, source, me->m_nHoldSlot, pack, m_nSlot, hand.GetAmount(),
                                    ShopExtra(source, pack), target->GetSerial());
    } else if (!target->GetSerial() && (source == pack || BagAndQuickBar(source, pack))) {
      // A split into an empty slot of the same pack: the server makes the
      // new stack; the part goes back to its stack meanwhile.
      PlayerSeams().SendCombineGood(hand.GetSerial(), 0, static_cast<WORD>(SentAmount(hand)), 0);
      ReturnItems(0, 0);
    } else if (target->GetSerial() == hand.GetSerial()) {
      target->SetAmount(target->GetAmount() + hand.GetAmount());
      EmptyMouse(*me);
    } else if (!CanMerge(&hand, target)) {
      return false;  // the part stays on the mouse
    } else {
      // A refused request leaves the part on the mouse.
      MergeItem(nullptr);
    }
    return true;
  }

  if (IsShelfPack(source)) {
    // Shelf goods only move between the shelves; on a shelf they go back
    // onto their own record or into the first free slot.
    if (!IsShelfPack(pack)) return false;
    PutOnShelf(pack, hand, ShelfKeptHeldItem());
    EmptyMouse(*me);
    return true;
  }
  if (source == kDragBagPack && pack == kDragBagPack && target->GetSerial() && AskBagDrop(*this, hand, *target)) {
    return true;  // the item waits on the mouse for the answer
  }
  // The equipment gives items only to the bag and back to itself.
  if (source == kDragEquipPack && pack != kDragBagPack && pack != kDragEquipPack) return false;
  if (CanMerge(&hand, target) && source != 8 && source != 9 && pack != 8 && pack != 9) return MergeItem(nullptr);

  const bool local = source == pack || BagAndQuickBar(source, pack) || (!IsStoragePack(source) && source != 21);
  if (local && source >= kDragKitchenStore && source <= kDragKitchenCookware) {
    // The store's slots are moved by the server within one group of 48;
    // anything else goes back where it came from.
    const int from = me->m_nHoldSlot;
    if (source == kDragKitchenStore && from / kKitchenGroup == m_nSlot / kKitchenGroup && from != m_nSlot) {
      SendRestaurant(kKitchenMove, 0, static_cast<WORD>(from), static_cast<WORD>(m_nSlot), 0);
      return true;
    }
    return BackToSourceSlot(*me, source);
  }
  if (local) {
    const bool placed = std::find(std::begin(kPlacedPacks), std::end(kPlacedPacks), pack) != std::end(kPlacedPacks);
    if (placed && m_nSlot != me->m_nHoldSlot) return false;
    // Swap: the slot takes the held item, its old record goes on the mouse.
    tagGood old;
    old.CopyFrom(*target);
    target->CopyFrom(hand);
    target->SetFromPack(0);
    target->SetTagValue(0);
    if (old.GetSerial()) {
      HoldOnMouse(*me, old, pack, m_nSlot, 1);
    } else {
      EmptyMouse(*me);
    }
    return true;
  }

  if (SubmitPending(*me)) return false;
  const int32_t employee = static_cast<int32_t>(PlayerSeams().GetShownEmployee());
  if ((pack == kDragKitchenEquip || pack == kDragKitchenCookware) && source == kDragKitchenStore) {
    SendRestaurant(kKitchenEquip, employee, static_cast<WORD>(me->m_nHoldSlot), 0, 0);
    return true;
  }
  if (pack == kDragKitchenStore && (source == kDragKitchenEquip || source == kDragKitchenCookware)) {
    const int slot = me->m_nHoldSlot + (source == kDragKitchenCookware ? kKitchenEquipSlots : 0);
    SendRestaurant(kKitchenUnequip, employee, static_cast<WORD>(slot), 0, 0);
    return true;
  }
  int targetPack = pack;
  if (source != kDragBagPack && source != kDragSecondPack && hand.GetStdMode() != 250) {
    targetPack = hand.GetStdMode() < kSecondPackClasses ? kDragBagPack : kDragSecondPack;
  }
  PlayerSeams().SendGoodOperate(&hand, source, me->m_nHoldSlot, targetPack, m_nSlot, SentAmount(hand),
                                ShopExtra(source, pack), target->GetSerial());
  return true;
}

bool CCtrlGoodIcon::MergeItem(tagGood* target) {
  CCharacter* me = g_pCharacter;
  if (!me || SubmitPending(*me) || !HoldsItem(*me)) return false;
  if (!target) target = GetGood();
  if (!target) return false;
  tagGood& hand = me->m_HandItem;
  const int source = me->m_nHoldPack;
  int fromPack = source, fromSlot = me->m_nHoldSlot, toPack = m_nPack, toSlot = m_nSlot;
  MapQuickBar(fromPack, fromSlot);
  MapQuickBar(toPack, toSlot);
  if (target->GetSerial() == hand.GetSerial()) {
    JoinAmount(*target, hand);
    ClearItems(0, 0);
    EmptyMouse(*me);
    return true;
  }
  if (fromPack != toPack && source < 7) {
    PlayerSeams().SendGoodOperate(&hand, fromPack, fromSlot, toPack, toSlot, SentAmount(hand),
                                  ShopExtra(source, m_nPack), 0);
    return true;
  }
  PlayerSeams().SendCombineGood(target->GetSerial(), hand.GetSerial(), static_cast<WORD>(m_nPack * 256 + source),
                                static_cast<WORD>(SentAmount(hand)));
  me->m_SelfHelper.Submit(&hand, source, 0, m_nPack, 0);
  ReturnItems(0, 0);
  m_bPressedHere = 0;
  return true;
}

void CCtrlGoodIcon::SplitOnMouse(tagGood* good, int pack, int slot, int count) {
  CCharacter* me = g_pCharacter;
  if (!me || !good || !good->GetSerial()) return;
  if (count == 0) count = 1;
  const int amount = std::max<int>(good->GetAmount(), 1);
  if (count < 0 || count > amount) return;
  if (pack == kDragShelfPack) NoteShelfKept(good->GetSerial(), false);  // the record counts what is left
  // A part is held as a split; the whole stack as a plain item.
  HoldOnMouse(*me, *good, pack, slot, count < amount ? 3 : 1);
  me->m_HandItem.SetAmount(count);
  if (count < amount) {
    good->SetAmount(amount - count);
  } else {
    good->Clear();
  }
}

namespace {

constexpr int kDragDecoPack = 41, kDragGoodsBuffer = 40;
// Reserve packs where the held item and the slot's record swap.
const int kSwapReservePacks[] = {22, 24, 25, 41};
// The packs a compose window takes items from.
const int kComposeSources[] = {21, 1, 6, 2, 7, 47};

bool Listed(const int* first, const int* last, int value) { return std::find(first, last, value) != last; }

// Whether the held item may be put aside into the pack; a refusal leaves it
// on the mouse.
bool MayPutAside(const CCharacter& me, int pack) {
  const int source = me.m_nHoldPack;
  const bool split = me.m_nHoldMode == 3;
  if (split && pack != 13 && pack != 18 && pack != source) return false;
  if (source == kDragEquipPack || source == 33) return false;  // never into a reserve pack
  if (split && (pack == CGoodPacks::kOwnTradeOfferPack ||
                (pack == 10 && (CCtrlGoodIcon::GetPackMode(10) == 24 || CCtrlGoodIcon::GetPackMode(10) == 27)))) {
    return false;
  }
  if (CCtrlGoodIcon::ExceedReserveMax(pack)) return false;
  if (pack == 21 && !Listed(std::begin(kComposeSources), std::end(kComposeSources), source)) return false;
  return true;
}

// The item services of pack 24 by its mode: only bag items of the worn
// classes, and each service's own condition.
struct SServiceRule {
  int nMode;
  const char* pszNotBag;
  const char* pszWrongClass;
  bool (*pfnNeeded)(const tagGood& good);
  const char* pszNotNeeded;
};
constexpr int kServicePack = 24, kServiceClassesUpTo = 48;
constexpr BYTE kNamedFlag = 0x20;
const SServiceRule kServiceRules[] = {
    {1, "只能修理包裹中的物品", "此类物品无法修理", [](const tagGood& g) { return g.GetDura() < g.GetDuraMax(); },
     "该物品无需修理"},
    {3, "只能重命名包裹中的物品", "无法将该类物品进行命名",
     [](const tagGood& g) { return !(g.GetByte(GOOD_OFS_ITEM_FLAGS) & kNamedFlag); }, "该物品已经永久命名"},
};

// Classes that may not go into a sale list when the tips data says nothing.
bool UnsellableClass(const tagGood& good) {
  const int m = good.GetStdMode();
  return (m >= 101 && m <= 150) || m == 157 || m == 265 || m == 300 || m == 302 ||
         (m == 161 && good.GetShape() == 1);
}

// The rules of a reserve pack by its mode; a refusal may name the alert it
// shows (null: none).
bool PassesPackRules(const CCharacter& me, int pack, const char*& alert) {
  alert = nullptr;
  const tagGood& hand = me.m_HandItem;
  const int source = me.m_nHoldPack;
  const int mode = CCtrlGoodIcon::GetPackMode(pack);
  if (pack == 13) {
    if (mode == 9) return IsShelfPack(source);
    if (mode >= 14 && mode <= 16) return CCtrlGoodIcon::CheckJewelOperate(&hand, mode, alert);
    if (mode == 26) return source == kDragShelfPack;
  }
  if (pack == kServicePack) {
    for (const SServiceRule& rule : kServiceRules) {
      if (rule.nMode != mode) continue;
      if (source != kDragBagPack) alert = rule.pszNotBag;
      else if (!hand.IsItem() || hand.GetStdMode() > kServiceClassesUpTo) alert = rule.pszWrongClass;
      else if (!rule.pfnNeeded(hand)) alert = rule.pszNotNeeded;
      return !alert;
    }
  }
  if (pack == 10 && mode != 27) {
    const int sellable = g_TipsMgr.IsVenderable(&hand);
    if (sellable == 0 || (sellable == -1 && UnsellableClass(hand))) {
      alert = "此类物品无法放下";
      return false;
    }
  }
  return true;
}

// The NPC trade list's modes in which the held item and the slot's record
// swap, the item being offered to the NPC first.
bool SwapsInTradeList(int pack) {
  const int mode = CCtrlGoodIcon::GetPackMode(pack);
  return pack == 13 && (mode == 11 || (mode >= 18 && mode <= 21));
}

// Offers an item to the NPC whose menu is open.
void PutToExchange(const tagGood& good) {
  const SExchangeState* state = GetExchangeState();
  if (!g_pGameControl || !good.GetSerial()) return;
  g_pGameControl->SEND_Exchange_Put_Good(state ? static_cast<int32_t>(state->talkTargetId) : 0,
                                         static_cast<WORD>(CCtrlGoodIcon::GetPackMode(13)), good.GetSerial(),
                                         SentAmount(good));
}

}  // namespace

bool CCtrlGoodIcon::ReserveItem() {
  CCharacter* me = g_pCharacter;
  tagGood* good = GetGood();
  if (!me || !good || IsLocked() || me->m_nHoldMode == 2) return false;
  const int pack = m_nPack;
  int slots = 0;
  tagGood* head = FindPack(pack, slots);
  if (!head) return false;

  if (!HoldsItem(*me)) {
    if (!good->GetSerial()) return false;
    if (pack == CGoodPacks::kOwnTradeOfferPack) {
      // The offer gives the item back through the server, not onto the mouse.
      if (SubmitPending(*me)) return false;
      PlayerSeams().SendTradeTackout(good, good->m_nFromPack);
    } else {
      HoldOnMouse(*me, *good, good->m_nFromPack, good->m_nFromPos, 1);
    }
    if (IsCompactedPack(pack)) {
      for (int i = m_nSlot; i + 1 < slots; i++) head[i].CopyFrom(head[i + 1]);
      head[slots - 1].Clear();
    } else {
      good->Clear();
    }
    SetReserve(pack, GetReserve(pack) - 1);
    if (pack == kDragGoodsBuffer) g_ClientGoodBufMgr.Notify();
    return true;
  }

  if (!MayPutAside(*me, pack)) return false;
  tagGood& hand = me->m_HandItem;
  const char* alert = nullptr;
  if (!PassesPackRules(*me, pack, alert)) {
    if (alert) CMsgBoxMgr::PopSimpleAlert(alert, 0, 0, 0, 0);
    return false;
  }
  if (pack == kDragDecoPack && !PlayerSeams().IsDecoUsable(hand, m_nSlot)) {
    ReturnItems(0, 0);
    return false;
  }
  const int source = me->m_nHoldPack, sourceSlot = me->m_nHoldSlot;
  const bool swaps = Listed(std::begin(kSwapReservePacks), std::end(kSwapReservePacks), pack) || SwapsInTradeList(pack);
  if (swaps) {
    if (pack == 13) PutToExchange(hand);
    tagGood old;
    old.CopyFrom(*good);
    good->CopyFrom(hand);
    good->SetFromPack(source);
    good->SetFromPos(sourceSlot);
    if (old.GetSerial()) {
      HoldOnMouse(*me, old, old.m_nFromPack, old.m_nFromPos, old.IsItem() ? 1 : 0);
    } else {
      EmptyMouse(*me);
    }
    return true;
  }
  if (pack == 21 && !Composable(GetPackMode(21), hand.GetStdMode(), hand.GetShape())) {
    PostWnd(PET_COMPOSE_REFUSED, 0, 0);
    return false;
  }
  const int place = IsCompactedPack(pack) ? GetReserve(pack) : m_nSlot;
  if (place < 0 || place >= slots) return false;
  if (IsShelfPack(source) && GetPackMode(13) != 26 && !SmartBuyItem()) return false;
  tagGood& record = head[place];
  record.CopyFrom(hand);
  record.SetFromPack(source);
  record.SetFromPos(sourceSlot);
  SetReserve(pack, GetReserve(pack) + 1);
  EmptyMouse(*me);
  if (pack == CGoodPacks::kOwnTradeOfferPack && !SubmitPending(*me)) {
    PlayerSeams().SendTradeTackin(record);
    me->m_SelfHelper.Submit(&record, source, sourceSlot, CGoodPacks::kOwnTradeOfferPack, m_nSlot);
  }
  if (pack == 13 && source != kDragShelfPack) PutToExchange(record);
  if (pack == kDragGoodsBuffer) g_ClientGoodBufMgr.Notify();
  return true;
}
