// CCtrlGoodIcon: the item slot control. For now its pack services: where each
// pack's records lie, emptying packs and records, and putting held items back.
#pragma once

#include "platform/win32/Types.h"

struct tagGood;

class CCtrlGoodIcon {
 public:
  // The first record of the pack, or null: 1 and 47 the bag (43 records), 6
  // the quick-use part of the bag (its slots 36-42), 2, 3 (the two pets), 4
  // (the equipment), 5, 7, 8, 30 and 31 the other packs of the player, 9 the
  // 39 records of the game-wide object. Null for other numbers and while the
  // owner is missing.
  static tagGood* FindPackHead(int pack);
  // The number of records of the pack; 0 where FindPackHead has none.
  static int FindPackMax(int pack);
  // Item id 0 clears every record of the pack; another id clears the records
  // that hold it. In a compacted pack (a reserve pack other than 25 and 41)
  // the records behind a cleared one move up by one.
  static void ClearItems(int pack, DWORD id);
  // Puts items back where they came from: kind -1 the item in hand, 0 the
  // item held for a pending request (which ends). A record goes back to its
  // source pack and slot when that slot is empty.
  static void ReturnItems(int kind, DWORD id);
  // Storage packs hold the items at their places; every other pack reserves.
  static bool IsStoragePack(int pack);
  static bool IsCompactedPack(int pack);
};
