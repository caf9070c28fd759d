// CCtrlGoodIcon: the item slot control. For now its pack table: where each
// pack's records lie and how many slots it has.
#pragma once

struct tagGood;

class CCtrlGoodIcon {
 public:
  // The first record of the pack, or null: 0 the item on the mouse, 1 and 47
  // the bag (36 and 43 records), 6 the item shortcut bar (the bag's last
  // seven), 2 the pet pack, 3 the two pets, 4 the equipment, 5, 7, 8, 10-13,
  // 21, 22, 24, 25, 30, 31, 41-43 and 51 the other packs of the player, 9 the
  // 39 records of the game-wide object. Null for other numbers and while the
  // owner is missing.
  static tagGood* FindPackHead(int pack);
  // The number of records of the pack; 0 where FindPackHead has none.
  static int FindPackMax(int pack);
};
