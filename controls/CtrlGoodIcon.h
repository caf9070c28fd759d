// CCtrlGoodIcon: the item slot control. For now its pack services: the first
// record and the number of slots of an item pack by pack number, emptying
// packs and records, the reserve counters of the packs (the items of a pack
// put aside for a pending operation) and the return of put-aside records to
// where they came from.
#pragma once

#include "platform/win32/Types.h"

struct tagGood;

class CCtrlGoodIcon {
 public:
  static constexpr int kPackCount = 53;  // packs 0-52 keep a reserve counter

  // The first record of the pack, or null: 0 the item on the mouse, 1 and 47
  // the bag (36 and 43 records), 6 the item shortcut bar (the bag's last
  // seven), 2 the pet pack, 3 the two pets, 4 the equipment, 5, 7, 8, 10-13,
  // 21, 22, 24, 25, 30, 31, 41-43 and 51 the other packs of the player, 9 the
  // 39 records of the game-wide object, 39 the linked-sale item, 40 the goods
  // buffer. Null for other numbers and while the owner is missing.
  static tagGood* FindPackHead(int pack);
  // The number of slots of the pack (0 where FindPackHead has none); the
  // rented storage has as many as the player rents, 30 at most.
  static int FindPackMax(int pack);
  // Both at once: the first record, with slots set to the number of slots (0
  // when the pack has no records).
  static tagGood* FindPack(int pack, int& slots);

  // Item id 0 clears every record of the pack; another id clears the records
  // that hold it. In a compacted pack the records behind a cleared one move
  // up by one.
  static void ClearItems(int pack, DWORD id);
  // Storage packs hold the items at their places; every other pack reserves,
  // and a reserve pack other than 25 and 41 is kept compacted.
  static bool IsStoragePack(int pack);
  static bool IsCompactedPack(int pack);

  static int GetReserve(int pack);
  static void SetReserve(int pack, int count);
  // Whether the pack's reserve counter has reached its limit: the goods buffer
  // (40) its slot count; packs 10, 11, 13, 21 and 41 their number of slots;
  // every other pack never.
  static bool ExceedReserveMax(int pack);
  // Gives put-aside records with that serial (0: all) back to their source
  // packs: pack -1 the record kept apart for a pending operation (the pending
  // submit ends), 0 the record on the pointer (while an item is held; the
  // pointer is then empty), any other pack its own records. Packs 4, 6 and 33
  // take a record back into its recorded slot when that is free; otherwise a
  // record joins a record of the same serial in its source pack (the amounts
  // added, 0 counting as 1) or takes the first free slot (a record of the bag
  // or its quick-use part searches the bag's 43 slots). A returned record is
  // cleared; one with nowhere to go stays. The pack's reserve counter drops by
  // the number returned; after a return of all it is the number that stayed.
  // Returns how many went back.
  static int ReturnItems(int pack, DWORD serial);
};
