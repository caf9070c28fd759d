// The NPC's shop and service windows, which share one slot of the main
// window (codes 781 and 782) and a base: the buy window (the NPC's goods
// above, the player's basket below) and the service window (a tray of slots
// the player drags items into, a price line and an OK whose meaning the mode
// gives: sale, repair, healing, storage, pet foster, the point shop and the
// item trays). Items put into a window are put aside in pack 13 until it
// closes.
#pragma once

#include <cstdint>
#include <string>

#include "controls/ItemBasket.h"
#include "gui/CtrlWindowS.h"
#include "engine/game/HandArgument.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlGoodIcon;
class CCtrlRadioGroup;
class CCtrlScroll;
struct tagForgeNeed;
struct tagGood;

// The count an item of an NPC pack stands for: its stack, 1 for a pet or an
// amount of 0.
int NpcGoodCount(const tagGood& good);
// Σ of the records' sale values (their stacks at the per-unit value).
int64_t NpcSaleValue(int pack);
// The player's load as a percentage of the maximum, "0.00%" without one.
std::string NpcLoadText();
// Σ count × price over a pack's records, in 64 bits.
int64_t NpcPackTotal(int pack);
// The records of a pack (its slots that hold one).
int PackRecords(int pack);

class CNpcBaseWnd : public CCtrlWindowS {
 public:
  static constexpr int kTrayPack = 13;

  // Takes the NPC talked to, empties the tray and closes the dialogue silently.
  CNpcBaseWnd();
  // The items put aside go back to their packs.
  ~CNpcBaseWnd() override;
  void OnClickCloseButton() override;
  void Draw() override;
  virtual std::string GetTitle() { return {}; }

  DWORD m_dwNpc = 0;
  int m_nPortrait = 0;  // the interface picture, 0: none
  int m_nPortraitX = 0, m_nPortraitBottom = 0;
  int m_nTitleX = 0, m_nTitleY = 0;
};

class CNpcTradeWndQ final : public CNpcBaseWnd, public IHandArgument {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 11)

 public:
  static constexpr int kSlots = 15;
  static constexpr int kSaleMode = 1;
  static constexpr int kForgeMode = 5;
  static constexpr int kPointShop = 10;

  void TakeHandArgument(intptr_t arg) override { m_nMode = static_cast<int>(arg); }
  ~CNpcTradeWndQ() override;
  void OnCreate() override;
  void OnDraw() override;
  void Draw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  std::string GetTitle() override;
  // False when the window should close.
  bool OnOk();
  bool SingleSlot() const;
  // Forging (mode 5 while forging): the requirements of the first placed item
  // that has some; null otherwise.
  const tagForgeNeed* ForgedNeed() const;
  // The pack the slots show.
  int Pack() const;
  // The point shop's currency kind (the kind byte of the NPC's goods list).
  int Currency() const;

  int m_nMode = 0;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pMoneyBox = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlGoodIcon* m_pSlots[kSlots] = {};
  // The boxes the figures of modes 1, 7 and 8 are written in, and mode 8's note.
  CCtrlEdit* m_pBoxes[2] = {};
  CControl* m_pNote = nullptr;
  DWORD m_dwSelected = 0;
  int64_t m_nTotal = 0;
  int m_nCount = 0;
};

class CNpcTradeWndS final : public CNpcBaseWnd, public IHandArgument, public IItemBasket {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 10)

 public:
  static constexpr int kSlots = 15;
  static constexpr int kShelfPack = 18;
  enum { LIST_SHOP = 0, LIST_CLOTHES = 1, LIST_GIFTS = 3 };

  void TakeHandArgument(intptr_t arg) override;
  ~CNpcTradeWndS() override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  std::string GetTitle() override { return "购买清单"; }
  int64_t GetBasketMoney() const override;
  int GetBasketCount() const override;
  // Asks for the clothes list of the chosen kind and sex.
  void SendTypeChange();
  // The clothes list code of a kind and sex (0 male, 1 female; -1 no sex shown).
  static int ClothesCode(int kind, int sex);
  void OnOk();

  int m_nListKind = LIST_SHOP;
  CCtrlGoodIcon* m_pGoods[kSlots] = {};
  CCtrlGoodIcon* m_pBasket[kSlots] = {};
  CCtrlScroll* m_pGoodsScroll = nullptr;
  CCtrlScroll* m_pBasketScroll = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pMoney = nullptr;
  // The boxes of the money, the load and the cost (not in the gift list).
  CCtrlEdit* m_pMoneyBox = nullptr;
  CCtrlEdit* m_pLoadBox = nullptr;
  CCtrlEdit* m_pCostBox = nullptr;
  CCtrlRadioGroup* m_pKinds = nullptr;
  CCtrlRadioGroup* m_pSexes = nullptr;
  int64_t m_nCost = 0;
};
