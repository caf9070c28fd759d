// CCtrlGoodIcon: the item slot control. It shows one slot of an item pack:
// the record is looked up through the pack table whenever it is needed (the
// control holds none), drawn with its quality frame, badges, state colour,
// count and price, and named to the root for the tooltip while hovered.
// The pack services (finding a pack by number, emptying packs and records,
// the reserve counters, the return of put-aside records, the item on the
// mouse, the stacking rules) are the model's CGoodPacks, which it derives
// from.
#pragma once

#include <cstdint>

#include "gui/Control.h"
#include "platform/win32/Types.h"
#include "world/GoodPacks.h"

class CCharacter;
class CTexture;
struct tagGood;

class CCtrlGoodIcon : public CControl, public CGoodPacks {
  DECLARE_TAG_CLASS()

 public:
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

  // The jewel operations and whether a record takes one; text receives the
  // reason of a refusal (null for an unknown operation).
  enum : int { kJewelDrill = 14, kJewelTakeOut = 15, kJewelInlay = 17 };
  static bool CheckJewelOperate(const tagGood* good, int operation, const char*& text);
  // Whether a compose window of a kind (10-13, 18, 19) takes an item class
  // and sub-type.
  static bool Composable(int kind, int stdMode, int shape);
  // Every record but a protected class-287 item may be destroyed.
  static bool CanDestroy(const tagGood* good);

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
