// CRestaurantChooseChefEatWnd ("员工列表"): the own restaurant's employees, ten
// a page, of whom the player sends one to eat at the chosen table of the
// restaurant on screen; the choice starts the guest's order.
#pragma once

#include <vector>

#include "restaurant/RestaurantContainer.h"

class CCtrlButtonS;

class CRestaurantChooseChefEatWnd : public CRestaurantContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kPageRows = 10;

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  // Hides every row button (drawing shows those of the page) and enables the
  // page buttons by the page.
  void RefreshButtons();
  void Choose(int row);
  static int PageCount(int employees);

  int GetPage() const { return m_nPage; }
  const std::vector<DWORD>& EmployeeIds() const { return m_Ids; }
  CCtrlButtonS* RowButton(int row) const { return row >= 0 && row < kPageRows ? m_pRows[row] : nullptr; }
  CCtrlButtonS* PrevButton() const { return m_pPrev; }
  CCtrlButtonS* NextButton() const { return m_pNext; }

 private:
  CCtrlButtonS* m_pRows[kPageRows] = {};
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  int m_nPage = 1;
  std::vector<DWORD> m_Ids;
};
