/*
 * Draws the ranking records as lines of text, highlights the row under the pointer and shows the
 * figure of the selected player. A click runs through RowAt into m_nSelected, and ShowSelected
 * then hands that record's looks to m_Figure, which OnDraw paints. All of it reads the static list
 * of CArrangePlayerMgr, so the records have to be there before OnCreate if the first figure is to
 * appear with the window. The destructor empties that list.
 */
#include "mainwnd/ArrangePlayerWnd.h"

#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlWindow.h"
#include "gui/PlainPanel.h"
#include "mainwnd/SystemWnd.h"
#include "model/pk/PKMgr.h"
#include "world/SelfHelper.h"

namespace {

constexpr DWORD kRowHighlight = 0x7FFFFFFF;
constexpr DWORD kRankNameColor = 0xFFFFFF00;
constexpr DWORD kRankTextColor = 0xFFFFFFFF;
constexpr int kRankFont = 1;  // the game font
constexpr int kRankNumberX = 112, kRankClassX = 145;
// The figure of a clicked row: standing, facing the viewer, no options.
constexpr int kFigureAction = 0, kFigureOptions = 0, kFigureFlag = 0;

}  // namespace

const char* CArrangePlayerMgr::ClassText(const SArrangePlayer& record) {
  if (record.nProfession != 0) {
    if (const char* job = CPKMgr::GetJobName(record.nProfession)) return job;
  }
  // The last decimal digit of nSex is the class number, so 1 and 21 give the same name. A null
  // name becomes an empty text, which lets callers print the result without a test.
  const char* name = CSelfHelper::GetProfessionName(record.nSex % 10);
  return name ? name : "";
}

// The class starts with its flag set (a new window is centred) until a
// window of it closes, which keeps its place for the next one.
CArrangePlayerWnd::CArrangePlayerWnd() { FlagClassOnce<CArrangePlayerWnd>(); }

CArrangePlayerWnd::~CArrangePlayerWnd() {
  GuardedCall("CArrangePlayerWnd::~CArrangePlayerWnd", __LINE__, [this] {
    SetClassPos(m_nScreenX, m_nScreenY);
    SetClassFlag(false);
    CArrangePlayerMgr::s_Players.clear();
  });
}

bool CArrangePlayerWnd::Create(CControl* parent, int page) {
  GUARD("CArrangePlayerWnd::Create");
  const bool created = CCtrlWindowSAuto::Create(parent, page);
  // Without its frame picture the window is a plain panel around its rows.
  if (m_nWidth <= 0 || m_nHeight <= 0) {
    MakePlainPanel(*this, kPanelWidth, kPanelHeight);
    // Centres only while the class flag is set and the window has no place yet. On a screen 1024
    // wide the panel of 270 gets x = (1024 - 270) / 2 = 377.
    if (GetClassFlag() && IsUnplaced() && g_pGraphic) {
      MoveScreen((g_pGraphic->GetWidth() - m_nWidth) / 2, (g_pGraphic->GetHeight() - m_nHeight) / 2);
    }
  }
  return created;
}

void CArrangePlayerWnd::OnCreate() { ShowSelected(); }

int CArrangePlayerWnd::RowAt(int x, int y) {
  for (int row = 0; row < kRowCount; row++) {
    const int top = kRowTop + kRowStep * row, bottom = kRowBottom + kRowStep * row;
    // All four comparisons are strict: row 0 takes y 105 to 118 and row 1 takes 129 to 142, so a
    // point between them, such as y 124, gives -1.
    if (kRowLeft < x && x < kRowRight && top < y && y < bottom) return row;
  }
  return -1;
}

void CArrangePlayerWnd::ShowSelected() {
  const std::vector<SArrangePlayer>& records = CArrangePlayerMgr::s_Players;
  // A click on a row without a record, or an empty list, leaves the figure as it was, although
  // m_nSelected already holds the new row.
  if (m_nSelected < 0 || m_nSelected >= static_cast<int>(records.size())) return;
  const SArrangePlayer* record = &records[static_cast<size_t>(m_nSelected)];
  m_Figure.SetLooks(record->byLooks, record->nSex, record->nLastValue, kFigureAction, CShowPlayer::kFacingViewer,
                    kFigureOptions, kFigureFlag);
}

bool CArrangePlayerWnd::OnLeftButtonDown(int x, int y) {
  GUARD("CArrangePlayerWnd::OnLeftButtonDown");
  CCtrlWindowSAuto::OnLeftButtonDown(x, y);
  const int row = RowAt(x, y);
  if (row >= 0) {
    m_nSelected = row;
    ShowSelected();
  }
  return true;
}

void CArrangePlayerWnd::OnDraw() {
  GUARD("CArrangePlayerWnd::OnDraw");
  m_Figure.Draw();
  if (m_pRoot && g_pGraphic) {
    // The pointer is kept in screen coordinates, while RowAt expects them relative to the window.
    const int row = RowAt(m_pRoot->m_nPointerX - m_nScreenX, m_pRoot->m_nPointerY - m_nScreenY);
    if (row >= 0) {
      g_pGraphic->FillRect(kRowHighlight, m_nScreenX + kRowLeft, m_nScreenY + kRowTop + kRowStep * row,
                           m_nScreenX + kRowRight - 1, m_nScreenY + kRowBottom + kRowStep * row - 1);
    }
  }
  const std::vector<SArrangePlayer>& records = CArrangePlayerMgr::s_Players;
  for (size_t i = 0; i < records.size(); i++) {
    const SArrangePlayer& record = records[i];
    const int y = kRowTop + kTextStep * static_cast<int>(i);
    TextOut(kRowLeft, y, record.szName, kRankNameColor, 0, 0, 0, kRankFont);
    char number[16];
    std::snprintf(number, sizeof number, "%d", record.nValue);
    TextOut(kRankNumberX, y, number, kRankTextColor, 0, 0, 0, kRankFont);
    TextOut(kRankClassX, y, CArrangePlayerMgr::ClassText(record), kRankTextColor, 0, 0, 0, kRankFont);
  }
}
