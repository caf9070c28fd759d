/*
 * Shows what the own restaurant has in store, on one page for articles and one for garden produce.
 * Each cell of the grid holds only an index into the page's stock, so scrolling renumbers the
 * cells and moves none of them. When the mouse enters a cell, Touch copies that entry's details
 * into members, and OnDraw prints them under the grid. Changing the page goes through Msg, which
 * drops the control pointers before the switch.
 */
#include "restaurant/RestaurantStorageWnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlScroll.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "restaurant/RestaurantGoodCtrl.h"
#include "model/restaurant/RestaurantMgr.h"
#include "world/SelfHelper.h"

REGISTER_TAG_CLASS(CRestaurantStorageWnd, CRestaurantContainer, "CRestaurantStorageWnd", 1);

namespace {

constexpr intptr_t kBackToPurchase = 109;
constexpr int kStorageWidth = 530, kStorageHeight = 420, kStorageClose = 1;
constexpr int kScrollSkin = 115, kPageStyle = 914;
constexpr DWORD kStoreYellow = 0xFFFFFF00, kStoreWhite = 0xFFFFFFFF;

// The own restaurant's store of the page: articles or garden produce.
const std::vector<SRestaurantStock>& PageStock(int page) {
  const CRestaurant& own = g_RestaurantMgr.GetRestaurant(true);
  return page == 0 ? own.MaterialStock() : own.ProduceStock();
}

}  // namespace

void CRestaurantStorageWnd::OnCreate() {
  GUARD("CRestaurantStorageWnd::OnCreate");
  SetPageTex(8507, m_nPage);
  if (m_nWidth <= 0 || m_nHeight <= 0) ReSize(kStorageWidth, kStorageHeight);  // no picture: a panel of its size
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 37, 5, kStorageClose);
  SetFocus();
  CreateButton(440, 40, &m_pReturn, 913, 1, 1, "点击此处返回采购界面");
  m_pBar = new CCtrlScroll(kScrollSkin);
  AddControl(m_pBar, -1);
  m_pBar->Create(this, 500, 71, 20, 221, 0);
  m_pPages = new CCtrlRadioGroup;
  AddControl(m_pPages, -1);
  m_pPages->Create(this, 20, 40, kPageStyle, 2, m_nPage, 80, 0);  // a look each: the page names itself
  // Has to come after the scroll bar is created, as InitCells sets the bar's range.
  InitCells(m_nPage == 0 ? CRestaurantGoodCtrl::KIND_STUFF : CRestaurantGoodCtrl::KIND_GARDEN);
}

void CRestaurantStorageWnd::InitCells(int kind) {
  for (int j = 0; j < kCells; j++) {
    auto* cell = new CRestaurantGoodCtrl;
    AddControl(cell, -1);
    // Cells fill row by row, 60 apart across and 57 down: column 3 of row 1 stands at 203, 128.
    cell->Create(this, 23 + 60 * (j % kColumns), 71 + 57 * (j / kColumns), kind, j);
    m_pCells[j] = cell;
  }
  // Rows of eight, rounded up, less the four in view: 50 goods need 7 rows and leave 3 to scroll.
  // With 20 goods the result is -1, and the bar gets 0 instead.
  m_nScrollRange = (GetResGoodMaxNum(kind) + 7) / 8 - 4;
  if (m_pBar) m_pBar->SetRange(std::max(m_nScrollRange, 0));
  // Cleared first because Touch changes nothing when the store is empty; the 0 then keeps OnDraw
  // from printing details of the page before.
  m_wTouchedId = 0;
  Touch(0);
}

// An index beyond the stock, as an empty cell has, leaves the last details standing. The values
// are copies, so the count shown is the one at the time of the touch.
void CRestaurantStorageWnd::Touch(int index) {
  const auto& stock = PageStock(m_nPage);
  if (index < 0 || index >= static_cast<int>(stock.size())) return;
  const SRestaurantStock& entry = stock[static_cast<size_t>(index)];
  m_wTouchedId = entry.wId;
  m_dwTouchedCount = entry.dwCount;
  CRestaurantGood record;  // an article missing from the data file shows empty
  g_XmlRestaurantMgr.GetGoodByID(entry.wId, record);
  m_strTouchedName = record.m_strName;
  m_strTouchedTip = record.m_strTip;
  m_nTouchedPicture = record.m_nTex;
}

void CRestaurantStorageWnd::ScrollTo(int rows) {
  if (rows < 0) rows = 0;
  if (rows > m_nScrollRange) rows = m_nScrollRange;
  for (int j = 0; j < kCells; j++) {
    // A row is eight indexes: scrolled down by 2, the first cell stands for entry 16. The details
    // below the grid stay as they are until the mouse enters a cell.
    if (m_pCells[j]) m_pCells[j]->m_wIndex = static_cast<WORD>(8 * rows + j);
  }
}

bool CRestaurantStorageWnd::OnMouseEnterChild(CControl* child) {
  for (CRestaurantGoodCtrl* cell : m_pCells) {
    // Uses the cell's current index, not its place in the grid, so the right entry is found after
    // scrolling.
    if (cell && cell == child) Touch(cell->m_wIndex);
  }
  return CRestaurantContainer::OnMouseEnterChild(child);
}

bool CRestaurantStorageWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantStorageWnd::Msg");
  if (code == CN_CLICK && m_pReturn && data == reinterpret_cast<intptr_t>(m_pReturn)) {
    // The window does not close itself here; it posts the wish to the root frame, with its own
    // address as the data.
    CSelfHelper::PushFrameMsg(AUTO_RESTAURANT, kBackToPurchase, reinterpret_cast<intptr_t>(this), RootFrame());
    return true;
  }
  if (code == CN_CLICK && m_pPages && data == reinterpret_cast<intptr_t>(m_pPages)) {
    // For this control type is the page clicked; the page already shown is left alone and keeps
    // its scroll position.
    if (type == m_nPage) return true;
    // All pointers to the old page's controls are dropped before the switch, so none of them is
    // left over when OnCreate builds the new set.
    for (CRestaurantGoodCtrl*& cell : m_pCells) cell = nullptr;
    m_pReturn = nullptr;
    m_pPages = nullptr;
    m_pBar = nullptr;
    SwitchToPage(static_cast<int>(type));
    return true;
  }
  if (code == CN_SCROLL && m_pBar && data == reinterpret_cast<intptr_t>(m_pBar)) {
    ScrollTo(static_cast<int>(type));
    return true;
  }
  return CRestaurantContainer::Msg(code, type, data);
}

void CRestaurantStorageWnd::OnDraw() {
  if (!g_pGraphic) return;
  DrawPlainPanel();
  const CRestaurant& own = g_RestaurantMgr.GetRestaurant(true);
  TextOut(248, 15, "仓库", kStoreWhite, 0, 0, 0, 1);
  TextOut(26, 310, "当前资金", kStoreYellow, 0, 0, 0, 1);
  TextOut(105, 310, FormatThousands(own.GetMoney()), kStoreWhite, 0, 0, 0, 1);
  TextOut(300, 310, "当前粮票", kStoreYellow, 0, 0, 0, 1);
  TextOut(375, 310, FormatThousands(own.GetCoupons()), kStoreWhite, 0, 0, 0, 1);
  // Money and coupons are drawn in any case; the rest needs a touched entry.
  if (!m_wTouchedId) return;
  const bool garden = m_nPage != 0;
  if (g_pTexManage && m_nTouchedPicture > 0) {
    // Produce pictures come from another pack than articles and are drawn 5 pixels further left
    // and up.
    if (CTexture* tex = g_pTexManage->GetTex(0, garden ? 91 : 5, m_nTouchedPicture, 0x80000000, 2)) {
      g_pGraphic->DrawTex(m_nScreenX + (garden ? 27 : 32), m_nScreenY + (garden ? 352 : 357), tex, kStoreWhite);
    }
  }
  char line[96];
  // The name is limited to 32 bytes so that the count after it still fits the line.
  std::snprintf(line, sizeof line, "%.32s(%s个)", m_strTouchedName.c_str(),
                FormatThousands(m_dwTouchedCount));
  TextOut(86, 360, line, kStoreYellow, 0, 0, 0, 1);
  TextOut(86, 380, m_strTouchedTip.c_str(), kStoreYellow, 0, 0, 0, 1);
}
