// CRestaurantGoodCtrl: the item cell of the restaurant windows. Its kind
// decides its size, what it reads (the own restaurant's articles or garden
// produce, the kitchenware offers, the champion's kitchenware, a good set by
// its owner), how it draws and whether it has a buy button; a cell with a good
// offers to destroy it from a pop-up menu.
#pragma once

#include "gui/ControlContainer.h"
#include "model/restaurant/Restaurant.h"

class CCtrlButtonS;

// The number of entries a kind of cell reads: 80, 32, 5, 4, 8 for kinds 0, 1,
// 3, 4, 5; 0 for any other kind.
int GetResGoodMaxNum(int kind);

class CRestaurantGoodCtrl : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  enum { KIND_STUFF = 0, KIND_GARDEN = 1, KIND_BUY_KITCHENWARE = 3, KIND_CHAMPION = 4, KIND_QUICK_BUY = 5 };
  enum : UINT { CODE_GOOD_OPERATE = 3133 };

  using CControlContainer::Create;
  virtual bool Create(CControl* parent, int x, int y, int kind, int index);
  void OnCreate() override;
  bool OnRightButtonUp(int x, int y) override;
  // The cell takes the pointer: it becomes its window's hover control, which
  // its tips and the storage's touched entry follow.
  bool OnMouseMove(int, int) override { return true; }
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;

  void SetGood(const CRestaurantGoodEntry& good);
  void SetKichenwareSellOut(bool soldOut);
  void OnBuy();
  void CallGoodMenu();
  void OperateResGood(intptr_t type);
  // The point (relative to the cell) lies strictly inside the icon area.
  bool IsHoverIcon(int x, int y) const;
  // The pointer is inside the cell and strictly inside its icon area.
  bool IsHoverIcon() const;

  // ---- drawing, one operation a kind
  void DrawStuff();
  void DrawGarden();
  void DrawQuickBuy();
  void DrawWndBuyKitchenware();
  void DrawChampionKitchenware();
  void DrawGoodTex(const CRestaurantGoodEntry& good);
  void DrawGoodTexByTexID(int picture);
  void DrawGoodNum(DWORD n);
  void DrawHoverIconFrame();
  void DrawHoverWndFrame(int picture);

  BYTE m_bNoMenu = 0;
  int m_nCellWidth = 49, m_nCellHeight = 48;
  int m_nIconX = 0, m_nIconY = 0;
  int m_nKind = KIND_STUFF;
  WORD m_wIndex = 0;
  WORD m_wGoodId = 0;
  BYTE m_bHasGood = 0;
  CCtrlButtonS* m_pBuy = nullptr;
  CRestaurantGoodEntry m_Good;

 private:
  // Kinds 0 and 1: the stock entry at the index and its goods record.
  void DrawStored(bool garden);
  // The main window's good tip (cursor kind -14) for this cell while it is
  // its window's hover control and shows a good.
  void RaiseGoodTip();
  bool IsWindowHover() const;
};
