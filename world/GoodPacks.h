// CGoodPacks: the item packs by pack number and the rules of their records.
// A pack is a run of item records: the local player's own packs (bag,
// equipment, pets, storage …), the game-wide object's lists, the stores of
// the features (the hundred-grid game, the mall, the house, the restaurant)
// and the lists as long as the server makes them. Beside finding a pack it
// keeps each pack's mode and reserve counter (the items of a pack put aside
// for a pending operation), gives put-aside records back to where they came
// from, and holds the item on the mouse. The item slot control (CCtrlGoodIcon)
// shows these packs and derives from this class, so its callers name the
// same services through it.
#pragma once

#include "platform/win32/Types.h"

class CCharacter;
struct tagGood;

class CGoodPacks {
 public:
  static constexpr int kPackCount = 53;  // packs 0-52 keep a reserve counter
  // The packs of a trade with another player (the own offer, the peer's) and
  // the buying basket: the NPC shop's cart and the mall's basket are one pack,
  // whose reserve counter both count their entries in.
  static constexpr int kOwnTradeOfferPack = 11, kPeerTradeOfferPack = 12, kBasketPack = 13;

  // The first record of the pack, or null: 0 the item on the mouse, 1 and 47
  // the bag (36 and 43 records), 6 the item shortcut bar (the bag's last
  // seven), 2 the pet pack, 3 the two pets, 4 the equipment, 5, 7, 8, 10-13,
  // 21, 22, 24, 25, 30, 31, 41-43 and 51 the other packs of the player, 9 the
  // 39 records of the game-wide object, 15, 17, 19 and 20 its other lists, 18 the
  // NPC's goods list (as many slots as it has records), 39
  // the linked-sale item, 40 the goods buffer, and 27, 33, 44-46 and 48-50
  // stores kept here until their windows keep them. Null for other numbers
  // and while the owner is missing.
  static tagGood* FindPackHead(int pack);
  // The number of slots of the pack (0 where FindPackHead has none); the
  // rented storage has as many as the player rents, 30 at most.
  static int FindPackMax(int pack);
  // Both at once: the first record, with slots set to the number of slots (0
  // when the pack has no records).
  static tagGood* FindPack(int pack, int& slots);
  // The equipment slot whose place a second equipment slot shares (10->9,
  // 11->4, 12->7, 13->3, 14->8, 15->1, 18->6); 19 for any other slot.
  static int GetSharedEquipSlot(int slot);
  // Whether a pack holds an item (not a pet) of an item class (StdMode), of
  // a class and sub-type (Shape), of a template index in a list, or of one
  // template index.
  static bool PackHasItemClass(int pack, int itemClass);
  static bool PackHasItemClassShape(int pack, int itemClass, int shape);
  static bool PackHasItemInList(int pack, const WORD* indices, int count);
  static bool PackHasItemId(int pack, int index);

  // Stackable: the tips data's answer, else by item class; with the amount
  // test only an item with more than one piece.
  static bool IsSplitableGood(const tagGood* good, bool amountTest);
  // Two stackable records of one kind (index, class, shape, looks, grade).
  static bool CanMerge(const tagGood* a, const tagGood* b);
  // Whether a double click may use the record: the tips data's answer, else
  // by item class and sub-type, stacking, and the house's upgrade target
  // (world/UsableGoods.cpp).
  static bool IsUsableGood(const tagGood* good);
  // A part of the same record joins it: the amounts added, 0 counting as 1.
  static void JoinAmount(tagGood& into, const tagGood& part);

  // Item id 0 clears every record of the pack; another id clears the records
  // that hold it. In a compacted pack the records behind a cleared one move
  // up by one.
  static void ClearItems(int pack, DWORD id);
  // Storage packs hold the items at their places; every other pack reserves,
  // and a reserve pack other than 25 and 41 is kept compacted.
  static bool IsStoragePack(int pack);
  static bool IsCompactedPack(int pack);

  // What the window showing a pack uses it for (0 by default; pack 9 shows
  // two slots while it is not 0).
  static int GetPackMode(int pack);
  static void SetPackMode(int pack, int mode);

  static int GetReserve(int pack);
  static void SetReserve(int pack, int count);
  // Whether the pack's reserve counter has reached its limit: pack 10 by its
  // mode (18 in 24, 32 in 25, 8 in 27, none in others), 11 nine, 13 by its
  // mode (1 in 4 and 13-17, 2 in 12, 32 in others), 21 eight, 40 its slot
  // count, 41 two; every other pack never.
  static bool ExceedReserveMax(int pack);
  // Gives put-aside records with that serial (0: all) back to their source
  // packs: pack -1 the record kept apart for a pending operation (the pending
  // submit ends), 0 the record on the pointer (while an item is held; the
  // pointer is then empty), any other pack its own records. Packs 4, 6 and 33
  // take a record back into its recorded slot when that is free; otherwise a
  // record joins a record of the same serial in its source pack (the amounts
  // added, 0 counting as 1) or takes the first free slot (a record of the bag
  // or its quick-use part searches the bag's 43 slots). A returned record is
  // cleared; one with nowhere to go stays (the submitted record goes onto the
  // mouse instead, once the mouse is free; until then its request stays
  // pending). The pack's reserve counter drops by
  // the number returned; after a return of all it is the number that stayed.
  // Returns how many went back.
  static int ReturnItems(int pack, DWORD serial);
  // The item on the mouse: emptied, or taken from a slot of a pack (the
  // record copied with that pack and slot as where a return gives it back)
  // in a hold mode (1 a whole record, 3 a split part).
  static void EmptyMouse(CCharacter& me);
  static void HoldOnMouse(CCharacter& me, const tagGood& good, int pack, int slot, int mode);
  // Whether a record waits for the server's answer to its request.
  static bool SubmitPending(const CCharacter& me);
};

// The sex an item class requires: 1 for classes 10 and 28, 2 for 11 and 29,
// 0 (none) for the others.
int GetClassSexNeed(int stdMode);
// The equipment slot kind of an item class; 19 for a class worn nowhere.
int GetEquipSlotKind(int stdMode);
