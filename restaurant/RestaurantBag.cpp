/*
 * Finds, counts and uses what the player carries, and puts mall goods into the basket. The
 * searches share one walk over the two packs and differ in their visitor, which gets references to
 * the stored goods, so a found pointer leads to the item itself and not to a copy.
 */
#include "restaurant/RestaurantBag.h"

#include <initializer_list>

#include "controls/CtrlGoodIcon.h"
#include "engine/game/GlobalData.h"
#include "net/GameControl.h"

namespace {
constexpr int kStaffBagPack = 1, kStaffSecondPack = 6, kUseItemPack = 253;

// Each carried item in order until the visitor says stop.
template <typename Visit>
void WalkCarriedItems(Visit visit) {
  // A pack without a head is skipped; a visitor returning false ends the walk through both packs.
  for (int pack : {kStaffBagPack, kStaffSecondPack}) {
    tagGood* head = CCtrlGoodIcon::FindPackHead(pack);
    const int slots = CCtrlGoodIcon::FindPackMax(pack);
    for (int i = 0; head && i < slots; i++) {
      if (!visit(head[i], pack, i)) return;
    }
  }
}
}  // namespace

tagGood* FindRestaurantBagItem(int stdMode, int shape) {
  return FindCarriedItem([&](const tagGood& g) { return g.GetStdMode() == stdMode && g.GetShape() == shape; });
}

tagGood* FindCarriedItem(const RestaurantItemMatch& match, int* pack, int* slot) {
  tagGood* found = nullptr;
  WalkCarriedItems([&](tagGood& good, int p, int i) {
    if (!match(good)) return true;
    found = &good;
    // Pack and slot are written only on a match and otherwise keep the caller's values.
    if (pack) *pack = p;
    if (slot) *slot = i;
    return false;
  });
  return found;
}

int CountCarriedItems(const RestaurantItemMatch& match) {
  int count = 0;
  WalkCarriedItems([&](tagGood& good, int, int) {
    // Stacks of 3 and 5 count as 8.
    if (match(good)) count += good.GetAmount();
    return true;
  });
  return count;
}

bool UseCarriedItem(const RestaurantItemMatch& match) {
  int pack = 0, slot = 0;
  tagGood* item = FindCarriedItem(match, &pack, &slot);
  if (!item) return false;
  if (g_pGameControl) g_pGameControl->SEND_Good_Operate(item, pack, slot, kUseItemPack, 0);
  // True means that an item was found, not that its use succeeded.
  return true;
}

void BuyIntoBasket(const tagGood& display, int tagValue) {
  tagGood offer;
  offer.CopyFrom(display);
  offer.SetAmount(600);
  offer.SetTagValue(tagValue);
  if (g_pGlobalData) g_pGlobalData->m_TradeHelper.m_bRestaurantPurchase = 1;
  CTradeHelper::ShelfToPushcart(offer, 1);
}
