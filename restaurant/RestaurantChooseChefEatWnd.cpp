/*
 * Pages through a list of employee ids, ten rows at a time, and turns a row click into an order
 * request. OnCreate builds the buttons and copies the ids once; OnDraw looks each employee up
 * again by id, so the figures shown are current while the list itself stays as it was at creation.
 * Page clicks in Msg change m_nPage and call RefreshButtons, which hides the rows until the next
 * OnDraw shows those in use. A row click goes to Choose, which must compute the same index from
 * page and row as OnDraw does.
 */
#include "restaurant/RestaurantChooseChefEatWnd.h"

#include <cstdio>
#include <list>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/MsgTimer.h"
#include "model/restaurant/RestaurantEmployee.h"
#include "model/restaurant/RestaurantMgr.h"

REGISTER_TAG_CLASS(CRestaurantChooseChefEatWnd, CRestaurantContainer, "CRestaurantChooseChefEatWnd", 1);

namespace {

constexpr WORD kEatRequest = 11, kEatStart = 0;
constexpr intptr_t kEatCloseNote = 101;
constexpr int kEatWidth = 600, kEatHeight = 340;  // without its picture
constexpr int kEatPicture = 8510, kEatRowStyle = 925, kEatPrevStyle = 927, kEatNextStyle = 928;
constexpr DWORD kEatWhite = 0xFFFFFFFF, kEatYellow = 0xFFFFFF00, kEatCyan = 0xFF00FFFF;

}  // namespace

void CRestaurantChooseChefEatWnd::OnCreate() {
  GUARD("CRestaurantChooseChefEatWnd::OnCreate");
  SetPageTex(kEatPicture, 0);
  // SetPageTex takes the size from the picture if it loads; the fixed size stands in otherwise.
  // Either way the size must be settled before centring and placing the close button, which both
  // read it.
  if (!m_pBackTex) ReSize(kEatWidth, kEatHeight);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 35, 5, 1);
  // The 21 pixel step must match the text rows in OnDraw, which start at 92.
  for (int r = 0; r < kPageRows; r++) CreateButton(494, 88 + 21 * r, &m_pRows[r], kEatRowStyle, 0, 0, nullptr);
  if (m_pRows[0]) m_pRows[0]->m_nRestaurantGuideAimStep = 25;
  CreateButton(192, 308, &m_pPrev, kEatPrevStyle, 1, 0, nullptr);
  CreateButton(335, 308, &m_pNext, kEatNextStyle, 1, 0, nullptr);
  std::list<DWORD> ids;
  g_RestaurantMgr.GetRestaurant(true).ListEmployeeIds(ids);
  m_Ids.assign(ids.begin(), ids.end());
  RefreshButtons();
}

int CRestaurantChooseChefEatWnd::PageCount(int employees) {
  // Rounds up: 10 employees give 1 page, 11 give (11 + 9) / 10 = 2. An empty list still counts as
  // one page, so the footer reads 1/1.
  return employees <= 0 ? 1 : (employees + kPageRows - 1) / kPageRows;
}

void CRestaurantChooseChefEatWnd::RefreshButtons() {
  for (CCtrlButtonS* row : m_pRows) {
    if (row) row->SetShow(0);
  }
  if (m_pPrev) m_pPrev->SetEnable(m_nPage > 1);
  // With 20 employees, page 1 has a next page (10 < 20) and page 2 has none (20 < 20 fails).
  if (m_pNext) m_pNext->SetEnable(m_nPage * kPageRows < static_cast<int>(m_Ids.size()));
}

void CRestaurantChooseChefEatWnd::Choose(int row) {
  GUARD("CRestaurantChooseChefEatWnd::Choose");
  // m_nPage is this class's own counter from 1, hiding the base's picture page of the same name.
  // Page 2, row 3 gives index 13.
  const size_t index = static_cast<size_t>((m_nPage - 1) * kPageRows + row);
  if (row < 0 || row >= kPageRows || index >= m_Ids.size()) return;
  const DWORD id = m_Ids[index];
  // Queues the note that the base's close button also uses, 101 with this window's address,
  // because the window is still handling its own click here.
  CMsgTimer::AddTimer(1, AUTO_RESTAURANT, kEatCloseNote, reinterpret_cast<intptr_t>(this), 1);
  CRestaurantMgr& m = g_RestaurantMgr;
  m.m_bOrderActive = 1;
  // Both results are cleared before the request goes out, so an earlier order's outcome is not
  // taken for this one's.
  m.m_bOrderFailed = m.m_bOrderAccepted = 0;
  m.m_dwChosenChef = id;
  SendRestaurantRequest(kEatRequest, static_cast<int32_t>(id), kEatStart, m.m_byTable, nullptr, 0);
}

bool CRestaurantChooseChefEatWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantChooseChefEatWnd::Msg");
  if (code == CN_CLICK && data) {
    for (int r = 0; r < kPageRows; r++) {
      if (m_pRows[r] && data == reinterpret_cast<intptr_t>(m_pRows[r])) {
        Choose(r);
        return true;
      }
    }
    if (m_pPrev && data == reinterpret_cast<intptr_t>(m_pPrev)) {
      if (m_nPage > 1) m_nPage--;
      RefreshButtons();
      return true;
    }
    if (m_pNext && data == reinterpret_cast<intptr_t>(m_pNext)) {
      m_nPage++;
      RefreshButtons();
      return true;
    }
  }
  return CRestaurantContainer::Msg(code, type, data);
}

void CRestaurantChooseChefEatWnd::OnDraw() {
  GUARD("CRestaurantChooseChefEatWnd::OnDraw");
  DrawPlainPanel();
  TextOutAlign(0, 14, m_nWidth, "员工列表", 1, kEatWhite, 0, 0, 0, 1);
  TextOutAlign(0, 44, m_nWidth, "请在列表中选择吃饭的员工(员工体力越高,工作效率越高)", 1, kEatYellow, 0, 0, 0, 1);
  const struct {
    int x, width;
    const char* text;
  } columns[] = {{19, 120, "员工姓名"}, {139, 80, "当前等级"}, {219, 62, "职务"},
                 {281, 90, "当前体力"}, {371, 104, "饱腹度"}, {475, 95, "选择"}};
  for (const auto& c : columns) TextOutAlign(c.x, 70, c.width, c.text, 1, kEatCyan, 0, 0, 0, 1);
  const CRestaurant& own = g_RestaurantMgr.GetRestaurant(true);
  for (int r = 0; r < kPageRows; r++) {
    const size_t index = static_cast<size_t>((m_nPage - 1) * kPageRows + r);
    if (index >= m_Ids.size()) break;
    const CRestaurantEmployee* e = own.FindEmployee(m_Ids[index]);
    // The text of a missing employee's row is skipped but the row is not closed up, so button r
    // still stands for id r of the page.
    if (!e) continue;
    const int y = 92 + 21 * r;
    const DWORD colour = e->GetTalentArgb();
    char text[48];
    TextOutAlign(columns[0].x, y, columns[0].width, e->GetName().c_str(), 1, colour, 0, 0, 0, 1);
    std::snprintf(text, sizeof text, "等级%d", e->GetLevel());
    TextOutAlign(columns[1].x, y, columns[1].width, text, 1, colour, 0, 0, 0, 1);
    TextOutAlign(columns[2].x, y, columns[2].width, e->GetRoleName(), 1, colour, 0, 0, 0, 1);
    // The maximum is derived from attribute 4: a value of 5 gives 1000.
    std::snprintf(text, sizeof text, "%u/%u", e->GetStamina(), static_cast<unsigned>(e->GetAttribute(4)) * 200u);
    TextOutAlign(columns[3].x, y, columns[3].width, text, 1, colour, 0, 0, 0, 1);
    TextOutAlign(columns[4].x, y, columns[4].width, e->CanEat() ? "可进食" : "不可进食", 1, colour, 0, 0, 0, 1);
    if (m_pRows[r]) {
      // Draw paints the child controls after OnDraw, so a button shown here appears in the same
      // frame.
      m_pRows[r]->SetShow(1);
      m_pRows[r]->SetEnable(e->CanEat());
    }
  }
  char page[32];
  std::snprintf(page, sizeof page, "%d/%d", m_nPage, PageCount(static_cast<int>(m_Ids.size())));
  TextOutAlign(250, 312, 86, page, 1, kEatWhite, 0, 0, 0, 1);
}
