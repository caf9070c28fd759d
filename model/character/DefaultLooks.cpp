/*
 * Fills a record's three colours from one table lookup, writing nothing when the lookup fails.
 */
#include "model/character/DefaultLooks.h"

#include "engine/game/CharSlot.h"

bool ApplyDefaultLooks(CharSlot& slot) {
  int a = 0, b = 0, c = 0;
  if (!GetDefaultLooks(slot.nLook, slot.nProfession, slot.nSex, a, b, c)) return false;
  slot.SetColorIndex(0, a);
  slot.SetColorIndex(1, c);
  slot.SetColorIndex(2, b);
  return true;
}
