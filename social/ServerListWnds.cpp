/*
 * Draws the wedding register, the common list and the vote result straight from their manager
 * singletons. For the two paged lists the constructor fixes the page count through StartPages,
 * OnCreate builds the panel and page buttons, Msg moves m_nPage, and OnDraw reads the manager's
 * rows again on each draw. Because the count is taken once but the rows are read live, the drawing
 * loops check each index against the current size. The vote window has no pages: its height is set
 * from the candidate count when it is created.
 */
#include "social/ServerListWnds.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "gui/CtrlButton.h"
#include "engine/game/RootPost.h"
#include "platform/win32/Clock.h"
#include "controls/ShopWndParts.h"
#include "social/ServerLists.h"
#include "engine/game/RootWindow.h"

REGISTER_TAG_CLASS(CWeddingListWnd, CCtrlWindowS, "CWeddingListWnd", 1);
REGISTER_TAG_CLASS(CCommonListWnd, CCtrlWindowS, "CCommonListWnd", 1);
REGISTER_TAG_CLASS(CVoteResultWnd, CCtrlWindowS, "CVoteResultWnd", 1);

namespace {

constexpr DWORD kListText = 0xFFFFFFFF, kListTitle = 0xFFFFE080, kListHead = 0xFFA0C0FF;
constexpr int kListCloseSkin = 4, kListPrevLook = 97, kListNextLook = 98, kListPageButton = 16;
constexpr int kListTitleX = 93, kListTitleY = 16;
constexpr int kScrollStepMs = 128, kScrollGap = 16, kScrollSpacing = 4;

}  // namespace

// ---- paging ----

void CServerListWnd::StartPages(int records, UINT code) {
  // The division rounds up: 20 records give 29 / 10 = 2 pages, 21 give 3, and none give 0. The
  // tick is the zero point of the scrolling line, and the code is what the close button posts, so
  // a derived class has to call this before either is used.
  m_nPage = 0;
  m_nPageCount = (records + kRowsPerPage - 1) / kRowsPerPage;
  m_dwOpenTick = GetTickCount();
  m_nCode = code;
}

void CServerListWnd::OnCreate() {
  GUARD("CServerListWnd::OnCreate");
  shopwnd::EnsurePanel(*this, kWidth, kHeight);
  // The button is placed from m_nWidth, so the panel has to be ensured first; at the full width of
  // 520 it lands at x 500.
  if (!m_pCloseButton) SetCloseButton(m_nWidth - 20, 4, kListCloseSkin);
  CreateButton(kPrevX, kPageY, &m_pPrev, kListPrevLook, 1, 1, nullptr);
  CreateButton(kNextX, kPageY, &m_pNext, kListNextLook, 1, 1, nullptr);
  // Opened at the screen's corner, where the HUD's buttons stand over a
  // window this wide on a small screen, it moves the least way clear of them.
  MoveClearOfHudWhenUnplaced(*this, EHudMove::kAnyWay);
}

bool CServerListWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CServerListWnd::Msg");
  if (code == CN_CLICK && shopwnd::From(data, m_pNext)) {
    // With no pages the limit is -1, so the page stays 0. The click counts as handled even on the
    // last page, where nothing moves.
    if (m_nPage < m_nPageCount - 1) m_nPage++;
    return true;
  }
  if (code == CN_CLICK && shopwnd::From(data, m_pPrev)) {
    if (m_nPage > 0) m_nPage--;
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CServerListWnd::OnClickCloseButton() { PostWnd(m_nCode, 0, 0); }

void CServerListWnd::DrawPageText() {
  char pages[32];
  // m_nPage counts from 0 and is shown from 1, while an empty list reads "0 / 0". The text is
  // centred at (200 + 300 + 16) / 2 = 258, midway between the outer edges of the two buttons.
  std::snprintf(pages, sizeof pages, "%d / %d", m_nPageCount ? m_nPage + 1 : 0, m_nPageCount);
  shopwnd::Centred(*this, (kPrevX + kNextX + kListPageButton) / 2, kPageY + 2, pages, kListText);
}

void CServerListWnd::DrawScrollLine(const char* text) {
  if (!g_pFontCache || !text || !*text) return;
  // The unsigned subtraction stays right when the tick counter wraps past 32 bits. After 1280 ms
  // the offset is 10.
  const int offset = static_cast<int>((GetTickCount() - m_dwOpenTick) / kScrollStepMs);
  g_pFontCache->DrawScrollText(m_nScreenX + kScrollX, m_nScreenY + kScrollY, text, kListText, kScrollWidth,
                               kScrollHeight, offset, kScrollGap, kScrollSpacing, 0);
}

// ---- the wedding register ----

CWeddingListWnd::CWeddingListWnd() { StartPages(CWeddingListMgr::Instance().GetCount(), WND_WEDDING_LIST); }

void CWeddingListWnd::OnDraw() {
  GUARD("CWeddingListWnd::OnDraw");
  DrawTexById(0, 0, kBackPicture, kInterfacePack, 0xFFFFFFFF);
  shopwnd::Centred(*this, kListTitleX, kListTitleY, "姻缘簿", kListTitle);
  constexpr int columns[] = {30, 170, 310};
  const char* const heads[] = {"订婚时间", "风流才子", "绝代佳人"};
  for (int c = 0; c < 3; c++) TextOut(columns[c], kHeadY, heads[c], kListHead, 0, 0, 0, 1);
  const std::vector<CWeddingListMgr::SRecord>& records = CWeddingListMgr::Instance().m_Records;
  for (int r = 0; r < kRowsPerPage; r++) {
    // Row r of page 2 (m_nPage 1) is record 10 + r; a short last page ends the loop at the first
    // index past the records.
    const size_t index = static_cast<size_t>(PageBegin() + r);
    if (index >= records.size()) break;
    const int y = kFirstRowY + r * kRowHeight;
    TextOut(columns[0], y, records[index].strTime.c_str(), kListText, 0, 0, 0, 1);
    TextOut(columns[1], y, records[index].strGroom.c_str(), kListText, 0, 0, 0, 1);
    TextOut(columns[2], y, records[index].strBride.c_str(), kListText, 0, 0, 0, 1);
  }
  DrawPageText();
  DrawScrollLine(GetText());
}

// ---- the common list ----

CCommonListWnd::CCommonListWnd() { StartPages(CCommonListMgr::Instance().GetCount(), WND_COMMON_LIST); }

void CCommonListWnd::OnDraw() {
  GUARD("CCommonListWnd::OnDraw");
  const CCommonListMgr& list = CCommonListMgr::Instance();
  shopwnd::Centred(*this, kListTitleX, kListTitleY, list.m_strTitle.c_str(), kListTitle);
  int x = 30;
  for (size_t c = 0; c < list.m_ColumnTitles.size(); c++) {
    TextOut(x, kHeadY, list.m_ColumnTitles[c].c_str(), kListHead, 0, 0, 0, 1);
    // Each column takes 6 pixels per byte of its title plus a 6 pixel gap: after an 8-byte title
    // the next column starts at 30 + 54 = 84. The row loop below must advance x by the same
    // formula or the cells leave their headings.
    x += list.m_ColumnWidths[c] * 6 + 6;
  }
  for (int r = 0; r < kRowsPerPage; r++) {
    const size_t index = static_cast<size_t>(PageBegin() + r);
    if (index >= list.m_Rows.size()) break;
    const std::vector<std::string>& row = list.m_Rows[index];
    x = 30;
    for (size_t c = 0; c < list.m_ColumnWidths.size(); c++) {
      // A row with fewer cells than columns leaves the rest blank; x still advances for them.
      if (c < row.size()) TextOut(x, kFirstRowY + r * kRowHeight, row[c].c_str(), kListText, 0, 0, 0, 1);
      x += list.m_ColumnWidths[c] * 6 + 6;
    }
  }
  DrawPageText();
  DrawScrollLine(list.m_strNote.c_str());
}

// ---- the vote result ----

int CVoteResultWnd::BarLength(float rate) {
  // Only an exact 0 gives no bar. A rate of 0.5 gives 64 pixels, and 0.001 truncates to 0 and is
  // raised to 1, so a candidate with few votes still shows.
  if (rate == 0.0f) return 0;
  return std::max(1, static_cast<int>(rate * kBarLength));
}

void CVoteResultWnd::OnCreate() {
  GUARD("CVoteResultWnd::OnCreate");
  // Two candidates need 60 + 36 + 12 = 108 pixels; one would need 90 and gets the minimum of 100.
  shopwnd::EnsurePanel(*this, kWidth, std::max(100, kFirstRowY + kRowHeight * CVoteMgr::Instance().GetCount() + 12));
}

void CVoteResultWnd::OnDraw() {
  GUARD("CVoteResultWnd::OnDraw");
  const CVoteMgr& votes = CVoteMgr::Instance();
  shopwnd::Centred(*this, m_nWidth / 2, 23, "真情投票", kListTitle);
  shopwnd::Centred(*this, m_nWidth / 2, 40, votes.m_strText.c_str(), kListText);
  for (int k = 0; k < votes.GetCount(); k++) {
    const CVoteMgr::SItem* item = votes.GetItem(k);
    if (!item) continue;
    const int y = kFirstRowY + k * kRowHeight;
    TextOut(kNameX, y, item->strName.c_str(), kListText, 0, 0, 0, 1);
    const int bar = BarLength(item->fRate);
    // The colours repeat after four candidates, so the fifth is red again.
    if (bar > 0) DrawLightingRect(kBarColours[k % 4], kBarX, y, bar, kBarHeight);
    char count[32];
    // A count beyond the int range shows as the largest int.
    std::snprintf(count, sizeof count, "得票 %d", static_cast<int>(std::min<DWORD>(item->dwVotes, INT_MAX)));
    TextOut(kVotesX, y, count, kListText, 0, 0, 0, 1);
    if (item->bLeader) DrawTexById(kLeaderX, y - 2, kLeaderMark, kInterfacePack, 0xFFFFFFFF);
  }
}
