// CCtrlGoodIcon: the item slot control. It shows one slot of an item pack:
// the record is looked up through the pack table whenever it is needed (the
// control holds none), drawn with its quality frame, badges, state colour,
// count and price, and named to the root for the tooltip while hovered.
// Its pack services: the first record and the number of slots of an item
// pack by pack number, emptying packs and records, the reserve counters of
// the packs (the items of a pack put aside for a pending operation) and the
// return of put-aside records to where they came from.
#pragma once

#include <cstdint>

#include "gui/Control.h"
#include "platform/win32/Types.h"

class CCharacter;
class CTexture;
struct tagGood;

class CCtrlGoodIcon : public CControl {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kPackCount = 53;  // packs 0-52 keep a reserve counter

  CCtrlGoodIcon();
  ~CCtrlGoodIcon() override;
  using CControl::Create;

  // Places the slot at (x - 4, y - 4), 48 wide for packs 3-6 and 31, 53 for
  // the others, 49 high, with the empty-slot tip of its pack and slot.
  virtual bool Create(CControl* parent, int x, int y, int pack, int slot);
  void Draw() override;
  // Takes the pointer, so that the slot becomes the hover control whose item
  // the root's tooltip shows; the hover panel is emptied for the slot's own
  // lines.
  bool OnMouseMove(int x, int y) override;

  int GetIndex() const { return m_nSlot; }
  int GetPack() const { return m_nPack; }
  // The slot's record (an empty record for an empty slot); null at or beyond
  // the pack's capacity, for a pack without records, and for an item a
  // running newbie-guide step hides.
  virtual tagGood* GetGood();
  // Of the given pack, or of the slot's own pack for 0.
  virtual tagGood* GetPackHead(int pack);
  virtual int GetPackMaxNum(int pack);
  // The reserve count of a reserve pack, the first empty slot of pack 19, the
  // capacity of any other storage pack.
  int GetCurNum();
  // True without a record or for an empty one.
  bool NoRefGood();

  // The colour of the quality frame of a record (0: none) and whether the
  // special picture 20063 goes over the icon.
  static DWORD QualityFrameColour(const tagGood& good, bool& special);
  // Whether the slot's record may not be taken or used: by the pack (the
  // shop pack by its mode, the other player's goods, the looking lists in
  // mode 2), else by the record (an item locked by its shop flags, a locked
  // pet).
  bool IsLocked();
  static bool IsPackLocked(int pack, const tagGood& good);

  int m_nPack = 1;
  int m_nSlot = -1;
  BYTE m_bSkipNextUp = 0;
  DWORD m_dwGlowColour = 0;  // 0: no glow
  BYTE m_bDropOnly = 0;
  BYTE m_bPressedHere = 0;
  // What a click on the slot does instead of taking its item: 1 tells the
  // parent (513 type 3), 5 nothing (the new mall's wardrobe), 6 buys the
  // cut-price goods (the new mall's cut-price grid).
  static constexpr int kWardrobeSlotKind = 5, kCutPriceSlotKind = 6;
  int m_nOtherMode = 0;
  BYTE m_bShowFrame = 1;
  BYTE m_bInert = 0;

  // The first record of the pack, or null: 0 the item on the mouse, 1 and 47
  // the bag (36 and 43 records), 6 the item shortcut bar (the bag's last
  // seven), 2 the pet pack, 3 the two pets, 4 the equipment, 5, 7, 8, 10-13,
  // 21, 22, 24, 25, 30, 31, 41-43 and 51 the other packs of the player, 9 the
  // 39 records of the game-wide object, 15, 17, 19 and 20 its other lists, 18 the
  // NPC's goods list (as many slots as it has records), 39
  // the linked-sale item, 40 the goods buffer, and 27, 33, 44-46 and 48-50
  // stores kept here until their windows keep them. Null for other numbers
  // and while the owner is missing.
  // The equipment slot whose place a second equipment slot shares (10->9,
  // 11->4, 12->7, 13->3, 14->8, 15->1, 18->6); 19 for any other slot.
  static int GetSharedEquipSlot(int slot);
  static tagGood* FindPackHead(int pack);
  // The number of slots of the pack (0 where FindPackHead has none); the
  // rented storage has as many as the player rents, 30 at most.
  static int FindPackMax(int pack);
  // Both at once: the first record, with slots set to the number of slots (0
  // when the pack has no records).
  static tagGood* FindPack(int pack, int& slots);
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
  // A part of the same record joins it: the amounts added, 0 counting as 1.
  static void JoinAmount(tagGood& into, const tagGood& part);
  // Whether a double click may use the record: the tips data's answer, else
  // by item class and sub-type, stacking, and the house's upgrade target.
  static bool IsUsableGood(const tagGood* good);
  // The jewel operations and whether a record takes one; text receives the
  // reason of a refusal (null for an unknown operation).
  enum : int { kJewelDrill = 14, kJewelTakeOut = 15, kJewelInlay = 17 };
  static bool CheckJewelOperate(const tagGood* good, int operation, const char*& text);
  // Whether a compose window of a kind (10-13, 18, 19) takes an item class
  // and sub-type.
  static bool Composable(int kind, int stdMode, int shape);
  // Every record but a protected class-287 item may be destroyed.
  static bool CanDestroy(const tagGood* good);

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
  // The item request that uses the record in that slot of the pack (target
  // pack 253); extra carries what the use needs (a whole stack's amount).
  static void SendUse(tagGood& good, int pack, int slot, DWORD extra = 0);
  // The click and click of the drag: the pressed-here mark, the release that
  // picks up or drops, and the double click that uses the item (the release
  // after it is skipped).
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnLeftButtonDClick(int x, int y) override;
  // A slot of another use (other mode 1 tells its parent, 513 type 3); true
  // when it acted.
  bool OtherDClickOper();
  // The double click on a worn item: the server moves it into the bag.
  bool ItemFromBodyToPkg();
  // Picks the slot's item up onto the mouse, or drops the held item here.
  bool TackMouse();
  bool UnTackMouse();
  // The item menu: a right click offers, in this order, the decoration
  // window's drill or inlay, the split of a stack, the restaurant, the use of
  // a whole stack, destroying, and the close entry, opening upward above the
  // mouse. A chosen entry comes back as Msg (1324 split, 3114 the operation
  // of its index; the data is the slot).
  enum : int {
    kOperateInlay = 1,
    kOperateDeco = 2,
    kOperateUseAll = 3,
    kOperateUpgradeCookware = 4,
    kOperateAskDestroy = 5,
    kOperateDestroy = 6,
    kOperateToRestaurant = 7,
    kOperateFromRestaurant = 8,
    kOperateTakeAttribute = 9,
    kOperateClearHoles = 10,
  };
  bool OnRightButtonUp(int x, int y) override;
  void CallGoodMenu(int x, int y);
  // The own shop's goods (pack 8) while its window sets up the counter (mode
  // 2): one entry, to take the item down or to put it up at a price typed
  // into a box (1325; the box answers 1326 with the price).
  void CallCounterMenu(int x, int y);
  // The restaurant's store (pack 48): export, upgrade cookware, destroy.
  void CallRestaurantMenu(int x, int y);
  // Ends the menu being built and opens it at the mouse, raised by `raise`.
  void OpenMenuAtMouse(int x, int y, int raise);
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OperateGood(int code);
  // A restaurant request: its sub-operation, recognition and two parameters,
  // and a record's serial as its body (0: none).
  static void SendRestaurant(WORD subOperation, int32_t recog, WORD first, WORD second, DWORD serial);
  // The double click in the restaurant's store (48) equips the employee
  // shown by the employee window; in its equipment (49) or cookware (50) it
  // takes the piece off.
  void DClickEquipEmployee();
  // The counter request of the slot's item (operation 0 take down, 1 put up),
  // to the point shop when the parent is its counter window.
  void SendCounter(int operation, DWORD price);
  // Packs that offer the split and the item menu (19 only in mode 1), and
  // packs whose items a double click uses.
  static bool CanSplitInPack(int pack);
  static bool CanUseInPack(int pack);
  // A reserve pack: the held item is put aside here (a copy that remembers
  // its origin; swapped in packs 22, 24, 25 and 41), or with nothing held the
  // slot's record is taken back out onto the mouse.
  bool ReserveItem();
  // Moves the item into the decoration window (pack 41) to drill or inlay.
  void MoveToDecoration(tagGood& good);
  // The held item joins a stack (the given record, else this slot's).
  bool MergeItem(tagGood* target);
  // Puts count (0: one) units of a stack on the mouse; the whole stack makes
  // the held item whole.
  static void SplitOnMouse(tagGood* good, int pack, int slot, int count);
  // Buying from a shelf (packs 18 and 19) into a basket: the money the
  // player may spend (the trade-road vouchers of the bag while the trade
  // lists hold trade-road goods, else the money on the body), the most units
  // of a shelf stack it pays for beside what the parent's basket already
  // costs, and the checks of the item on the mouse as it goes into this
  // basket slot: the carrying allowance and the money (a stack is cut down to
  // what the money pays, the rest going back to the shelf) and room in the
  // bag and the second pack for the whole basket. A refusal alerts; false
  // when the item may not go in.
  static bool IsTradeRode();
  static int64_t GetUserPackGold();
  int MostToBuy(const tagGood& good) const;
  bool SmartBuyItem();
  // Puts a record back on its shelf: onto the record of its serial (searched
  // from the last slot; its amount is not added when the shelf kept that
  // record whole), else into the lowest empty slot; the shop list of pack 18
  // grows by one when it has none. False when the record found no place.
  static bool PutOnShelf(int pack, const tagGood& item, bool shelfKept);
  // Whether the item on the mouse is a copy of a stackable shop record that
  // stayed on offer when it was picked up; the pick-up notes the record's
  // serial as kept, a split of it as no longer kept.
  static bool ShelfKeptHeldItem();
  static void NoteShelfKept(DWORD serial, bool kept);
  // Forgets them all (a new list of the shop's goods).
  static void ForgetShelfKept();
  bool ReturnItemToSeller(const tagGood& item);
  // Uses the slot's item (an item on the mouse only when it came from this
  // slot; it goes back first): a usable item by its class and sub-type, by
  // the use request or a window, question or deferred code; the house's
  // mapped items are rebuilt after. False when nothing was tried.
  bool UseItem();
  // Uses the item in a slot (0-6) of the quick-use pack: the scroll question,
  // the deferred box, the skill the item stands for, else the use request.
  static void UseItemAccel(int slot);
};

// The sex an item class requires: 1 for classes 10 and 28, 2 for 11 and 29,
// 0 (none) for the others.
int GetClassSexNeed(int stdMode);
// The equipment slot kind of an item class; 19 for a class worn nowhere.
int GetEquipSlotKind(int stdMode);
