/*
 * Fills two scrolling grid windows, one from the game data's rank list and one from the player's
 * guild manager. In both, OnCreate sizes the grid and makes the scroll bar, the bar's CN_SCROLL
 * message reaches ScrollMove through Msg, and ScrollMove copies the bar's position to the grid's
 * first row, from which DrawList picks its entries. The guild window sets its row count in
 * OnCreate, while the contribution window recounts in OnDraw before it draws. The contribution
 * window also keeps its own hovered and selected rows, counted from the top of the visible page.
 */
#include "guild/GuildRankWnds.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "gui/CtrlScroll.h"
#include "gui/PlainPanel.h"
#include "model/guild/GuildMgr.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CAssnRankWnd, CCtrlWindowSAuto, "CAssnRankWnd", 1);
REGISTER_TAG_CLASS(CCoreRankWnd, CCtrlWindowSAuto, "CCoreRankWnd", 1);

namespace {

constexpr DWORD kRankWhite = 0xFFFFFFFF;
constexpr DWORD kRankYellow = 0xFFFFFF00;
constexpr DWORD kRankNoteColor = 0xFF00FFFF;

// The scroll range of a list: the rows past the first page.
int RangeOf(int rows, int pageRows) { return rows > pageRows ? rows - pageRows : 0; }

// Hovered and selected rows share one highlight colour. The widths are added in order, and their
// positions are the column indices DrawList writes to.
void InitGrid(CListGrid& grid, const RECT& rect, float rowHeight, int pageRows, DWORD text, DWORD highlight,
              std::initializer_list<int> widths) {
  grid.Init(rect.left, rect.top, rect.right, rect.bottom, rowHeight, pageRows, 1);
  grid.m_dwTextColour = text;
  grid.m_dwHoverTextColour = highlight;
  grid.m_dwSelTextColour = highlight;
  grid.m_dwRowBackColour = grid.m_dwHoverBackColour = grid.m_dwSelBackColour = 0;
  grid.m_bDigitPictures = 0;
  for (int width : widths) grid.AddColumn(width);
}

CCtrlScroll* MakeScroll(CControlContainer& wnd, int x, int y, int width, int height, int rows, int pageRows) {
  auto* scroll = new CCtrlScroll(SCROLL_DEFAULT_SKIN);
  wnd.AddControl(scroll, -1);
  scroll->Create(&wnd, x, y, width, height, SCROLL_DEFAULT_SKIN);
  // The range is the highest first row, not the row count: 60 rows with 10 to a page give 50, so
  // the last position shows rows 51 to 60. Ten rows or fewer give 0.
  scroll->SetRange(RangeOf(rows, pageRows));
  return scroll;
}

// Without game data this returns a static empty list, so callers need no null check and the
// reference stays valid after the return.
const std::vector<COtherSimpleData::SAssnRank>& GuildRanks() {
  static const std::vector<COtherSimpleData::SAssnRank> kNone;
  return g_pGameData ? g_pGameData->m_OtherSimpleData.m_AssnRanks : kNone;
}

// Returns the manager's own vector, not a copy. Fetch it again at each use, since a kept reference
// to one entry would dangle once the vector grows or shrinks.
const std::vector<CoreContribution>& Contributions() {
  static const std::vector<CoreContribution> kNone;
  return g_pCharacter ? g_pCharacter->m_GuildMgr.coreContributions : kNone;
}

}  // namespace

// ---- the guild ranking ----

bool CAssnRankWnd::Create(CControl* parent, int page) {
  GUARD("CAssnRankWnd::Create");
  const bool created = CCtrlWindowSAuto::Create(parent, page);
  // Applies when the base class leaves the window without a size. The base result is still what
  // the caller gets.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  return created;
}

void CAssnRankWnd::OnCreate() {
  GUARD("CAssnRankWnd::OnCreate");
  SetCloseButton(415, 1, 1);
  // The widths add up to 380, the span from 25 to 405, and ten rows of 26 take 260 of the 262
  // between top and bottom.
  InitGrid(m_Grid, RECT{25, 58, 405, 320}, 26.0f, kPageRows, kRankWhite, kRankYellow, {40, 100, 100, 70, 70});
  const int rows = static_cast<int>(GuildRanks().size());
  m_Grid.m_nTotalRows = rows;
  m_pScroll = MakeScroll(*this, 415, 54, 19, 270, rows, kPageRows);
}

bool CAssnRankWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CAssnRankWnd::Msg");
  // The message carries its sender's address in data, so a scroll message from another control
  // goes on to the base class.
  if (code == CN_SCROLL && m_pScroll && data == reinterpret_cast<intptr_t>(m_pScroll)) {
    ScrollMove();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CAssnRankWnd::ScrollMove() {
  if (m_pScroll) m_Grid.m_nFirstRow = m_pScroll->GetPos();
}

bool CAssnRankWnd::OnWheel(int16_t value) { return m_pScroll ? m_pScroll->OnWheel(value) : false; }

bool CAssnRankWnd::OnMouseMove(int x, int y) {
  // The null outputs mean that this window takes no row or column back from the grid, unlike
  // CCoreRankWnd, which records them.
  if (m_Grid.m_nTotalRows > 0) m_Grid.HitTest(x, y, nullptr, nullptr);
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}

bool CAssnRankWnd::OnLeftButtonDown(int x, int y) {
  if (m_Grid.m_nTotalRows > 0) m_Grid.HitTestRow(x, y, nullptr, nullptr);
  return CCtrlWindowSAuto::OnLeftButtonDown(x, y);
}

void CAssnRankWnd::DrawList() {
  const auto& ranks = GuildRanks();
  const int shown = m_Grid.GetVisibleRowCount();
  char text[32];
  for (int i = 0; i < shown; i++) {
    const size_t entry = static_cast<size_t>(m_Grid.m_nFirstRow + i);
    // The row count dates from OnCreate but the list is read afresh, so a list that has shrunk
    // since then must stop the loop here.
    if (entry >= ranks.size()) break;
    const COtherSimpleData::SAssnRank& rank = ranks[entry];
    // The place is the index in the whole list plus one, not the row on the page: with first row
    // 20, row 3 shows entry 23 as 24.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(entry) + 1);
    m_Grid.DrawCellText(m_nScreenX, m_nScreenY, i, 0, text, true);
    m_Grid.DrawCellText(m_nScreenX, m_nScreenY, i, 1, rank.szName, true);
    m_Grid.DrawCellText(m_nScreenX, m_nScreenY, i, 2, rank.szSecond, true);
    std::snprintf(text, sizeof text, "%d", rank.nValue[0]);
    m_Grid.DrawCellText(m_nScreenX, m_nScreenY, i, 3, text, true);
    // Two 32-bit numbers of up to 11 characters, the slash and the terminator need 24 of the 32
    // bytes.
    std::snprintf(text, sizeof text, "%d/%d", rank.nValue[1], rank.nValue[2]);
    m_Grid.DrawCellText(m_nScreenX, m_nScreenY, i, 4, text, true);
  }
}

void CAssnRankWnd::OnDraw() {
  GUARD("CAssnRankWnd::OnDraw");
  // An empty list skips the rows, while the title, headings and notes below are still drawn.
  if (!GuildRanks().empty()) DrawList();
  TextOut(178, 12, "旅团等级排行榜", kRankYellow, 0, 0, 0, 1);
  static const struct {
    int x;
    const char* text;
  } kHeadings[] = {{32, "名次"}, {90, "旅团名称"}, {202, "旅团长"}, {285, "旅团等级"}, {349, "旅团人数"}};
  for (const auto& h : kHeadings) TextOut(h.x, 39, h.text, kRankWhite, 0, 0, 0, 1);
  TextOut(21, 321, "1、旅团排行榜每日凌晨0：00刷新；", kRankNoteColor, 0, 0, 0, 1);
  TextOut(21, 335, "2、按照旅团等级及当前人数进行排名；", kRankNoteColor, 0, 0, 0, 1);
  TextOut(21, 349, "3、等级1级以上的旅团才上榜，排行榜排列前60名旅团。", kRankNoteColor, 0, 0, 0, 1);
}

// ---- the member contribution ranking ----

bool CCoreRankWnd::Create(CControl* parent, int page) {
  GUARD("CCoreRankWnd::Create");
  const bool created = CCtrlWindowSAuto::Create(parent, page);
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  return created;
}

void CCoreRankWnd::OnCreate() {
  GUARD("CCoreRankWnd::OnCreate");
  SetCloseButton(331, 5, 1);
  // The number of widths must equal kColumns: Record rejects columns from that number on, and
  // DrawList writes columns 0 to 2.
  InitGrid(m_Grid, RECT{15, 56, 320, 310}, 27.0f, kPageRows, kRankYellow, kRankWhite, {130, 90, 75});
  const int rows = static_cast<int>(Contributions().size());
  m_Grid.m_nTotalRows = rows;
  m_pScroll = MakeScroll(*this, 328, 55, 19, 257, rows, kPageRows);
}

void CCoreRankWnd::FollowList() {
  // The list changes while the window is open: the range follows it too, so
  // that a grown list can be scrolled to its end and a shrunk one shows rows.
  const int rows = static_cast<int>(Contributions().size());
  // Set before the bar is adjusted, because ScrollMove uses this count to decide whether the
  // selected row is still shown.
  m_Grid.m_nTotalRows = rows;
  if (!m_pScroll) return;
  const int range = RangeOf(rows, kPageRows);
  if (m_pScroll->m_nRange != range) {
    m_pScroll->SetRange(range);
    // If 25 rows shrink to 18 while the position is 15, the range falls from 15 to 8 and the
    // position is pulled back to 8, which shows rows 9 to 18.
    if (m_pScroll->GetPos() > range) m_pScroll->SetPos(range);
    // Brings the grid into line if changing the bar has not already done so. A repeated ScrollMove
    // would shift the selection by zero.
    if (m_Grid.m_nFirstRow != m_pScroll->GetPos()) ScrollMove();
  }
}

bool CCoreRankWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CCoreRankWnd::Msg");
  if (code == CN_SCROLL && m_pScroll && data == reinterpret_cast<intptr_t>(m_pScroll)) {
    ScrollMove();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CCoreRankWnd::ScrollMove() {
  if (!m_pScroll) return;
  const int oldFirst = m_Grid.m_nFirstRow;
  const int first = m_pScroll->GetPos();
  if (m_nSelRow != -1) {
    // The selection counts from the top of the page, so it moves against the scroll: going from
    // first row 2 to 5 turns row 4 into row 1. Row 2 would become -1 and is dropped. The old first
    // row must be read before it is overwritten below.
    m_nSelRow += oldFirst - first;
    const int shown = std::min(kPageRows, m_Grid.m_nTotalRows - first);
    if (m_nSelRow < 0 || m_nSelRow >= shown) m_nSelRow = -1;
  }
  m_Grid.m_nFirstRow = first;
  m_Grid.m_nSelRow = m_nSelRow;
}

bool CCoreRankWnd::OnWheel(int16_t value) {
  // The wheel works only while the last mouse move found a shown row; otherwise the event is
  // reported as not handled.
  if (m_nHoverRow == -1 || !m_pScroll) return false;
  return m_pScroll->OnWheel(value);
}

void CCoreRankWnd::Record(int row, int column, int& outRow, int& outColumn) const {
  outRow = outColumn = -1;
  // A short list fills part of the page: with 4 rows in total, a hit on row 6 is refused although
  // the page has room for ten.
  const int shown = std::min(kPageRows, m_Grid.m_nTotalRows - m_Grid.m_nFirstRow);
  if (row >= 0 && row < shown && column >= 0 && column < kColumns) {
    outRow = row;
    outColumn = column;
  }
}

bool CCoreRankWnd::OnMouseMove(int x, int y) {
  m_nHoverRow = m_nHoverColumn = -1;
  if (m_Grid.m_nTotalRows > 0) {
    // Starting at -1 means that Record stores no hit if the grid leaves these untouched.
    int row = -1, column = -1;
    m_Grid.HitTest(x, y, &row, &column);
    Record(row, column, m_nHoverRow, m_nHoverColumn);
  }
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}

bool CCoreRankWnd::OnLeftButtonDown(int x, int y) {
  // Cleared first, so a click outside the shown rows removes the window's selection.
  m_nSelRow = m_nSelColumn = -1;
  if (m_Grid.m_nTotalRows > 0) {
    int row = -1, column = -1;
    m_Grid.HitTestRow(x, y, &row, &column);
    Record(row, column, m_nSelRow, m_nSelColumn);
  }
  return CCtrlWindowSAuto::OnLeftButtonDown(x, y);
}

void CCoreRankWnd::DrawList() {
  const auto& list = Contributions();
  const int shown = m_Grid.GetVisibleRowCount();
  char text[16];
  for (int i = 0; i < shown; i++) {
    const size_t entry = static_cast<size_t>(m_Grid.m_nFirstRow + i);
    if (entry >= list.size()) break;
    m_Grid.DrawCellText(m_nScreenX, m_nScreenY, i, 0, list[entry].name.c_str(), true);
    std::snprintf(text, sizeof text, "%d", list[entry].week);
    m_Grid.DrawCellText(m_nScreenX, m_nScreenY, i, 1, text, true);
    std::snprintf(text, sizeof text, "%d", list[entry].total);
    m_Grid.DrawCellText(m_nScreenX, m_nScreenY, i, 2, text, true);
  }
}

void CCoreRankWnd::OnDraw() {
  GUARD("CCoreRankWnd::OnDraw");
  // Must come before the test and DrawList, which rely on the row count and first row it corrects.
  FollowList();
  if (m_Grid.m_nTotalRows > 0) DrawList();
  TextOut(60, 38, "角色名", kRankYellow, 0, 0, 0, 2);
  TextOut(167, 38, "本周贡献", kRankYellow, 0, 0, 0, 2);
  TextOut(255, 38, "累计贡献", kRankYellow, 0, 0, 0, 2);
}
