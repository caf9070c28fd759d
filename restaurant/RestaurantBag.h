// The restaurant's cards and stones as the player carries them: the first
// item of a class and shape in the bag (pack 1), then in the second pack
// (pack 6), slot by slot.
#pragma once

#include <functional>

#include "data/Good.h"

// The restaurant's items by class 268 and their shapes.
enum : int {
  RESTAURANT_ITEM_CLASS = 268,
  CARD_RENAME = 1599,
  CARD_WASH_POINTS = 1600,
  CARD_STONE = 1607,
  CARD_RETRAIN = 1617,
  CARD_SENIOR_RETRAIN = 1665,
  CARD_CHEF_EXP = 1719,
};

// The first such item, or null when the player carries none.
tagGood* FindRestaurantBagItem(int stdMode, int shape);
inline tagGood* FindRestaurantCard(int shape) { return FindRestaurantBagItem(RESTAURANT_ITEM_CLASS, shape); }

// Over the bag, then pack 6: the first matching item with its pack and slot,
// the amount of all matching items, and using the first (pack 253, slot 0);
// false when none is carried.
using RestaurantItemMatch = std::function<bool(const tagGood&)>;
tagGood* FindCarriedItem(const RestaurantItemMatch& match, int* pack = nullptr, int* slot = nullptr);
int CountCarriedItems(const RestaurantItemMatch& match);
bool UseCarriedItem(const RestaurantItemMatch& match);

// One of the mall's `display` goods into the mall's basket: a copy with the
// shelf amount 600 and the tag value `tagValue`, with the basket's window
// asked to open in its restaurant kind (917, type 2).
void BuyIntoBasket(const tagGood& display, int tagValue);
