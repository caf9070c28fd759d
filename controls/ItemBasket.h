// What the item slots ask of the windows that hold a shopping basket (the NPC
// trade, the other player's sale list, the pet trade): how much money and how
// many records the basket already holds. A basket window derives from
// IItemBasket beside its control class; the slots of its shelf and basket ask
// their parent.
#pragma once

#include <cstdint>

#include "platform/win32/Types.h"

class CControl;

class IItemBasket {
 public:
  virtual ~IItemBasket() = default;
  // The money the basket's records cost together.
  virtual int64_t GetBasketMoney() const = 0;
  // The number of records in the basket.
  virtual int GetBasketCount() const = 0;
};

// The totals of a window's basket when its class record is that of the NPC
// trade, the pet stall buyer or the pet trade window; 0 and 0 for any other.
struct SBasketTotals {
  int64_t money = 0;
  int count = 0;
};
SBasketTotals BasketTotalsOf(const CControl* window);

// How many more records the player can carry. The player's record does not
// place this value yet: until it does, it is 0xFFFF (no limit) and tests set
// it here.
WORD& PlayerCarryAllowance();
