// Buying from a shop's shelf into a basket: what the player may spend, how
// much of a stack it pays for, and whether the bought records will fit into
// its packs. Money sums are 64-bit, so that no basket total or voucher sum
// wraps.
#include <algorithm>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "controls/ItemBasket.h"
#include "data/Good.h"
#include "data/StringMgr.h"
#include "engine/game/MsgBoxMgr.h"
#include "model/shop/ExchangeState.h"
#include "world/Character.h"

namespace {

constexpr int kBuyShopList = 18;
constexpr int kTradeListPack = 13;
constexpr int kTradeRoadClass = 257, kTradeRoadShape = 1;
constexpr int kVoucherClass = 191;
constexpr int kWholeBag = 47, kSecondBag = 7;
constexpr int kSecondBagClasses = 351;  // item classes from here on go to pack 7

const char kCannotCarry[] = "您会背不动这些物品的，整理一下行囊吧";
const char kNoBagRoom[] = "您的包裹空间不够哟，整理一下行囊吧";

void BuyAlert(const char* text) { CMsgBoxMgr::PopSimpleAlert(text, 0, 0, 0, 0); }

int64_t UnitPrice(const tagGood& good) { return good.GetDword(GOOD_OFS_PRICE); }

// The packs a bought record goes to, with their free slots and the records
// already there or already counted in: a stackable record that joins one of
// them takes no slot.
class CBagRoom {
 public:
  CBagRoom() {
    for (int pack : {kWholeBag, kSecondBag}) {
      int slots = 0;
      const tagGood* head = CCtrlGoodIcon::FindPack(pack, slots);
      SPack& p = Of(pack);
      for (int i = 0; i < slots; i++) {
        if (head[i].GetSerial()) p.held.push_back(&head[i]);
        else p.free++;
      }
    }
  }
  // False when the record needs a slot and none is left.
  bool Take(const tagGood& good) {
    SPack& p = Of(good.GetStdMode() < kSecondBagClasses ? kWholeBag : kSecondBag);
    const bool joins = std::any_of(p.held.begin(), p.held.end(),
                                   [&](const tagGood* held) { return CCtrlGoodIcon::CanMerge(&good, held); });
    if (!joins) {
      if (p.free == 0) return false;
      p.free--;
    }
    p.held.push_back(&good);
    return true;
  }

 private:
  struct SPack {
    int free = 0;
    std::vector<const tagGood*> held;
  };
  SPack& Of(int pack) { return pack == kWholeBag ? m_Bag : m_Second; }
  SPack m_Bag, m_Second;
};

}  // namespace

SBasketTotals BasketTotalsOf(const CControl* window) {
  // The basket windows by their class records, tested in this order: the NPC
  // trade, the buyer at a pet stall, the pet trade. Records follow the
  // registered parents, so a pet stall buyer is not a pet trade window here.
  static const CTagClass* const kBasketClasses[] = {
      CTagClass::FindType("CNpcTradeWndS"),
      CTagClass::FindType("COPetSaleWndS"),
      CTagClass::FindType("CPetTradeWndQ"),
  };
  SBasketTotals totals;
  if (!window) return totals;
  for (const CTagClass* record : kBasketClasses) {
    if (!record || !window->IsKindOf(record)) continue;
    if (const auto* basket = dynamic_cast<const IItemBasket*>(window)) {
      totals.money = basket->GetBasketMoney();
      totals.count = basket->GetBasketCount();
    }
    break;
  }
  return totals;
}

WORD& PlayerCarryAllowance() {
  static WORD allowance = 0xFFFF;
  return allowance;
}

bool CCtrlGoodIcon::IsTradeRode() {
  return PackHasItemClassShape(kTradeListPack, kTradeRoadClass, kTradeRoadShape) ||
         PackHasItemClassShape(kBuyShopList, kTradeRoadClass, kTradeRoadShape);
}

int64_t CCtrlGoodIcon::GetUserPackGold() {
  if (!IsTradeRode()) return g_pCharacter ? g_pCharacter->InfoU32(PLAYER_GOLD) : 0;
  int slots = 0;
  const tagGood* bag = FindPack(kWholeBag, slots);
  int64_t vouchers = 0;
  for (int i = 0; i < slots; i++) {
    if (!bag[i].GetSerial() || bag[i].GetStdMode() != kVoucherClass) continue;
    vouchers += static_cast<int64_t>(bag[i].GetCombat(0)) * 65536 + bag[i].GetCombat(1);
  }
  return vouchers;
}

int CCtrlGoodIcon::MostToBuy(const tagGood& good) const {
  const int amount = good.GetAmount();
  const int64_t price = UnitPrice(good);
  if (price == 0) return amount;
  const int64_t money = GetUserPackGold();
  const int64_t committed = BasketTotalsOf(GetParent()).money;
  const int64_t left = money > committed ? money - committed : 0;
  return static_cast<int>(std::min<int64_t>(amount, left / price));
}

bool CCtrlGoodIcon::PutOnShelf(int pack, const tagGood& item, bool shelfKept) {
  int slots = 0;
  tagGood* head = FindPack(pack, slots);
  for (int i = slots - 1; i >= 0; i--) {
    if (head[i].GetSerial() != item.GetSerial()) continue;
    if (shelfKept) return true;  // never counted off: adding would make goods
    JoinAmount(head[i], item);
    return true;
  }
  for (int i = 0; i < slots; i++) {
    if (head[i].GetSerial()) continue;
    head[i].CopyFrom(item);
    return true;
  }
  SExchangeState* state = GetExchangeState();
  if (pack != kBuyShopList || !state) return false;
  state->serviceList.emplace_back();
  state->serviceList.back().CopyFrom(item);
  return true;
}

namespace {

// The shop records that stayed whole when a copy was picked up.
std::vector<DWORD>& ShelfKeptSerials() {
  static std::vector<DWORD> serials;
  return serials;
}
constexpr size_t kMostShelfKept = 256;  // a shop's list is far shorter

}  // namespace

void CCtrlGoodIcon::NoteShelfKept(DWORD serial, bool kept) {
  std::vector<DWORD>& serials = ShelfKeptSerials();
  serials.erase(std::remove(serials.begin(), serials.end(), serial), serials.end());
  if (!kept || !serial) return;
  if (serials.size() >= kMostShelfKept) serials.erase(serials.begin());
  serials.push_back(serial);
}

void CCtrlGoodIcon::ForgetShelfKept() { ShelfKeptSerials().clear(); }

bool CCtrlGoodIcon::ShelfKeptHeldItem() {
  const CCharacter* me = g_pCharacter;
  const std::vector<DWORD>& serials = ShelfKeptSerials();
  return me && (me->m_nHoldMode == 1 || me->m_nHoldMode == 3) && me->m_nHoldPack == kBuyShopList &&
         std::find(serials.begin(), serials.end(), me->m_HandItem.GetSerial()) != serials.end();
}

bool CCtrlGoodIcon::ReturnItemToSeller(const tagGood& item) {
  return g_pCharacter && PutOnShelf(g_pCharacter->m_nHoldPack, item, ShelfKeptHeldItem());
}

bool CCtrlGoodIcon::SmartBuyItem() {
  CCharacter* me = g_pCharacter;
  if (!me || (me->m_nHoldMode != 1 && me->m_nHoldMode != 3)) return false;
  tagGood& hand = me->m_HandItem;
  const SBasketTotals basket = BasketTotalsOf(GetParent());
  const int64_t money = GetUserPackGold();
  const int64_t price = UnitPrice(hand);
  const char* noMoney = IsTradeRode() ? g_StringMgr.m_szNoVoucher : g_StringMgr.m_szNoMoney;
  auto giveBack = [&](const char* why) {
    BuyAlert(why);
    ReturnItemToSeller(hand);
    me->m_nHoldMode = 0;
    hand.Clear();
    return false;
  };

  if (!IsSplitableGood(&hand, false)) {
    if (PlayerCarryAllowance() < basket.count) return giveBack(kCannotCarry);
    if (money - price < basket.money) return giveBack(noMoney);
  } else if (price != 0) {
    const int wanted = std::max<int>(hand.GetAmount(), 1);
    const int64_t affordable = money > basket.money ? (money - basket.money) / price : 0;
    if (affordable < wanted) {
      const int bought = static_cast<int>(affordable);
      if (bought == 0) return giveBack(noMoney);
      BuyAlert(noMoney);
      tagGood rest;
      rest.CopyFrom(hand);
      rest.SetAmount(wanted - bought);
      ReturnItemToSeller(rest);
      hand.SetAmount(bought);
    }
  }

  CBagRoom room;
  int slots = 0;
  const tagGood* records = FindPack(m_nPack, slots);
  const int counted = std::min(GetCurNum(), slots);
  for (int i = 0; i < counted; i++) {
    if (records[i].GetSerial() && !room.Take(records[i])) return BuyAlert(kNoBagRoom), false;
  }
  if (!room.Take(hand)) return BuyAlert(kNoBagRoom), false;
  return true;
}
