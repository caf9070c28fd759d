// CCtrlSplitWndQ (827): asks how many of a stack to take, by typing, the
// slider or the plus and minus buttons; in its priced look it also shows the
// unit price and the total. OK takes the count off the stack onto the mouse
// and, for a receiving pack, puts it there (the shopping basket, the linked
// sale).
#pragma once

#include "data/Good.h"
#include "gui/CtrlWindowS.h"
#include "engine/game/HandArgument.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlScroll;

class CCtrlSplitWndQ : public CCtrlWindowS, public IHandArgument {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 68)

 public:
  static constexpr int kCountLook = 68, kPriceLook = 69;
  static constexpr int kMaxDigits = 5;
  static constexpr int kPanelWidth = 300, kPanelHeight = 120;
  static constexpr int kLinkedSalePack = 39;

  // The item to split (a copy; the stack itself is found again by its pack
  // and slot when OK takes from it).
  void TakeHandArgument(intptr_t item) override;
  void SetSource(int pack, int slot) {
    m_nSourcePack = pack;
    m_nSourceSlot = slot;
  }
  void SetReceivePack(int pack) { m_nReceivePack = pack; }
  void SetPriceLimit(int limit) { m_nPriceLimit = limit; }

  void OnCreate() override;
  void OnDraw() override;
  bool OnKeyDown(int high, intptr_t param) override;
  void OnSetFocus() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  void OnOk();

  // The stack's size: the item's count for an item, else 0.
  int StackSize() const;
  bool PricedLook() const;

  tagGood m_Item;
  bool m_bHasItem = false;
  int m_nSourcePack = 0, m_nSourceSlot = 0;
  int m_nReceivePack = 0;
  int m_nPriceLimit = 0;
  int m_nLastCount = 0;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pPlus = nullptr;
  CCtrlButtonS* m_pMinus = nullptr;
  CCtrlEdit* m_pEdit = nullptr;
  CCtrlScroll* m_pSlider = nullptr;

 private:
  int TypedCount();
  void ShowCount(int n);
  void Close();
  void PutIntoPack(int pack);
};
