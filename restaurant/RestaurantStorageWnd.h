// CRestaurantStorageWnd ("仓库"): the own restaurant's store on two pages,
// the bought articles (80 slots) and the garden produce (32), eight cells a
// row, four rows shown and scrolled by rows, with the funds, the coupons and
// the last article the mouse touched.
#pragma once

#include <string>

#include "restaurant/RestaurantContainer.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
class CCtrlScroll;
class CRestaurantGoodCtrl;

class CRestaurantStorageWnd : public CRestaurantContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kCells = 32, kColumns = 8;
  CRestaurantStorageWnd() { m_nPageCount = 2; }
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnMouseEnterChild(CControl* child) override;
  void OnDraw() override;

  // The rows scrolled: cell (r, c) shows entry 8p + 8r + c.
  void ScrollTo(int rows);
  int ScrollRange() const { return m_nScrollRange; }
  CRestaurantGoodCtrl* Cell(int i) const { return i >= 0 && i < kCells ? m_pCells[i] : nullptr; }
  WORD TouchedId() const { return m_wTouchedId; }
  DWORD TouchedCount() const { return m_dwTouchedCount; }
  CCtrlButtonS* ReturnButton() const { return m_pReturn; }
  CCtrlRadioGroup* PageGroup() const { return m_pPages; }
  CCtrlScroll* ScrollBar() const { return m_pBar; }

 private:
  void InitCells(int kind);
  void Touch(int index);

  CRestaurantGoodCtrl* m_pCells[kCells] = {};
  CCtrlButtonS* m_pReturn = nullptr;
  CCtrlRadioGroup* m_pPages = nullptr;
  CCtrlScroll* m_pBar = nullptr;
  int m_nScrollRange = 0;
  WORD m_wTouchedId = 0;
  DWORD m_dwTouchedCount = 0;
  std::string m_strTouchedName, m_strTouchedTip;
  int m_nTouchedPicture = 0;
};
