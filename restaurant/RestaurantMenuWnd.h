// CRestaurantMenuWnd ("菜单"): the menu of the restaurant on screen, fourteen
// dishes a page, with the selected dish's picture, description, bonuses, cook
// and star level. For a guest seated at a table it is the order form: it
// carries the order button and the order's 90-second bar, and closing it
// before the order is accepted gives up the seat.
#pragma once

#include <string>

#include "restaurant/RestaurantContainer.h"
#include "controls/DrawCharacter.h"

class CCtrlButtonS;
struct CRestaurantMenuItem;

class CRestaurantMenuWnd : public CRestaurantContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kPageRows = 14;
  static constexpr DWORD kOrderMs = 90000;

  ~CRestaurantMenuWnd() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  void OnDraw() override;

  void UpdatePageButtons();
  void OnOrder();
  // The entry of a row of the current page, or none.
  const CRestaurantMenuItem* EntryOfRow(int row) const;
  // The status column's text and colour (0: the row's colour) of an entry.
  static const char* StatusText(const CRestaurantMenuItem& entry, bool orderActive, DWORD chosenChef, DWORD& colour);
  // The pages of a menu of that many entries (1 for none).
  static int PageCount(int entries);
  // The share of the order's time gone (0-1).
  static float OrderProgress(DWORD now, DWORD start);

  int GetPage() const { return m_nPage; }
  int GetSelRow() const { return m_nSelRow; }
  int GetHoverRow() const { return m_nHoverRow; }
  CCtrlButtonS* OrderButton() const { return m_pOrder; }
  CCtrlButtonS* PrevButton() const { return m_pPrev; }
  CCtrlButtonS* NextButton() const { return m_pNext; }

 private:
  void BuildHoverTip(int x, int y);
  void AddCookLines(const class CRestaurantEmployee& cook);

  CCtrlButtonS* m_pOrder = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  int m_nPage = 1;
  int m_nHoverRow = -1;
  int m_nSelRow = -1;
  CDrawCharacter m_Chef;
};
