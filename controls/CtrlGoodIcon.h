// CCtrlGoodIcon: the item slot control. For now only its pack lookup: the
// first record of an item pack by pack number.
#pragma once

#include "platform/win32/Types.h"

struct tagGood;

class CCtrlGoodIcon {
 public:
  // The first record of the pack, or null: 1 and 47 the bag (43 records), 6
  // the quick-use part of the bag, 2, 3 (the two pets), 4 (the equipment), 5,
  // 7, 8, 30 and 31 the other packs of the player, 9 the 39 records of the
  // game-wide object. Null for other numbers and while the owner is missing.
  static tagGood* FindPackHead(int pack);
  // The number of slots of a pack FindPackHead finds; 0 for the others.
  static int FindPackMax(int pack);
  // Gives put-aside records back to where they came from. Pack 0: the record
  // on the pointer (hold modes 1 and 3) goes back to its slot, or the bag's
  // first free slot, and the pointer holds nothing. The reserve of the other
  // packs is not kept yet: they give nothing back. The records returned.
  static int ReturnItems(int pack, DWORD serial);
  // Uses the item in a slot (0-6) of the quick-use pack.
  static void UseItemAccel(int slot);
};

// The sex an item class requires: 1 for classes 10 and 28, 2 for 11 and 29,
// 0 (none) for the others.
int GetClassSexNeed(int stdMode);
// The equipment slot kind of an item class; 19 for a class worn nowhere.
int GetEquipSlotKind(int stdMode);
