// The item search of player shops (4470) and of point-coupon shops (4478):
// a typed item name is sent without its blanks; the results (44-byte records
// from the server, gathered until the next search) list the shops selling it,
// and a click on a row visits that shop.
#pragma once

#include <string>
#include <vector>

#include "controls/ListGrid.h"
#include "gui/CtrlWindowSAuto.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlScroll;

struct SShopSearchResult {
  WORD wShopId = 0;
  char szShopName[18] = {};
  char szItemName[16] = {};
  DWORD dwPrice = 0;
  WORD wStock = 0;
};

class CItemSearchWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 308)

 public:
  static constexpr int kRecordSize = 44, kPageRows = 10, kSearchLimit = 63;
  static constexpr WORD kPointShops = 3;

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  bool OnWheel(int16_t value) override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;

  // Sends the edit's text without blanks (an alert when nothing is left)
  // and empties the results.
  void OnSearchItem();
  // A result message (header and body): its records are added.
  void ParseShopItem(const BYTE* message, int length);
  void ScrollMove();

  std::vector<SShopSearchResult> m_Results;
  WORD m_wShopKind = 0;
  CListGrid m_Grid;
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlEdit* m_pEdit = nullptr;
  CCtrlButtonS* m_pSearch = nullptr;

 protected:
  UINT m_nResultCode = 3132;
};

class CPointItemSearchWnd : public CItemSearchWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 308)

 public:
  CPointItemSearchWnd() { m_nResultCode = 3139; }
};
