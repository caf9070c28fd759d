/*
 * Shows the garden rankings as a table rebuilt from the garden model's lists on every draw, so a
 * late answer simply appears. The tab, the plant choice and the scroll position select the rows:
 * FirstRow and ShownRows turn them into a page, and RowCellsOf turns a row into five texts.
 * Drawing, hovering and the double click share that page, so the highlighted row is the one
 * visited. Clicks come in through Msg; closing goes to the parent and the plant list is opened by
 * a posted message.
 */
#include "garden/GardenRank.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "garden/GardenMgr.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlScroll.h"
#include "gui/HoverTipBox.h"
#include "gui/PlainPanel.h"
#include "engine/game/RootWindow.h"
#include "platform/win32/Clock.h"

namespace {

enum : WORD { REQ_RANKS = 25, REQ_VISIT_RANKED = 4 };
constexpr intptr_t kRankVisitPending = 13;
constexpr DWORD kRankWhite = 0xFFFFFFFF, kRankCyan = 0xFF00FFFF, kRankYellow = 0xFFFFFF00, kRankBar = 0xFFC0C0C0;
constexpr DWORD kRankBlack = 0xFF000000;
// Column widths in pixels. The headings and the cells both step by them from kRankLeft: 23 + 57
// puts the second column at x 80, and the last one ends at 574.
constexpr int kRankWidths[CGardenRank::kColumns] = {57, 119, 132, 91, 152};
constexpr int kRankLeft = 23, kRankHeadY = 73, kRankRowsY = 96, kRankRowStep = 27;
constexpr int kPlantEditX = 267, kPlantEditY = 369, kPlantEditW = 175, kPlantEditH = 16;

const char* const kRankHeads[CGardenRank::TABS][CGardenRank::kColumns] = {
    {"名次", "角色名", "累计财富", "花园等级", "奖励"},
    {"名次", "角色名", "采摘果实", "采摘次数", "奖励"},
    {"名次", "角色名", "帮助务农次数", "爱心值", "奖励"},
    {"名次", "角色名", "累计访问次数", "昨日访问次数", "奖励"},
    {"名次", "角色名", "植物名称", "植物总等级", "奖励"}};

// A null control never matches, which matters for the plant edit and its button: they are null
// outside the plant tab.
bool IsRankCtrl(const CControl* control, intptr_t data) { return control && data == reinterpret_cast<intptr_t>(control); }

std::string RankNumber(int64_t value) { return std::to_string(value); }

}  // namespace

void CGardenRank::OnCreate() {
  GUARD("CGardenRank::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  SetCloseButton(m_nWidth - 33, 4, 1);
  m_pTabs = new CCtrlRadioGroup;
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, 16, 36, 825, TABS, m_nTab, 90, 0);
  m_pScroll = new CCtrlScroll(115);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 580, 110, 18, 230, 0);
  if (CControl* parent = GetParent()) Move((parent->m_nWidth - m_nWidth) / 2, (parent->m_nHeight - m_nHeight) / 2);
  const DWORD now = GetTickCount();
  // The subtraction is unsigned, so it stays right when the tick count wraps to 0: 5000 ms after
  // the wrap, a request made 10000 ms before it is 15000 ms old. The stamp is static and outlives
  // the window, so reopening inside the gap sends nothing and shows the lists already held.
  if (now - s_dwLastRequest > kRequestGap) {
    CGardenMgr::SendRequest(REQ_RANKS);
    s_dwLastRequest = now;
  }
  SetFocus();
}

// Runs on a click in the tab group. The clamp keeps m_nTab a valid index into kRankHeads, and the
// hover and scroll are cleared because they belong to the list just left.
void CGardenRank::SelectTab() {
  if (!m_pTabs) return;
  m_nTab = std::clamp(m_pTabs->m_nSelected, 0, TABS - 1);
  m_nHover = -1;
  if (m_pScroll) m_pScroll->SetPos(0);
  if (m_nTab == TAB_PLANT) {
    // Choosing the plant tab again keeps the edit, and with it the plant already chosen.
    if (m_pPlantEdit) return;
    m_pPlantEdit = new CChoiceEdit;
    AddControl(m_pPlantEdit, -1);
    m_pPlantEdit->Create(this, 1, -1, kRankBlack, 2049, kPlantEditX, kPlantEditY, kPlantEditW, kPlantEditH);
    m_pPlantEdit->m_bTyping = 0;
    m_pPlantEdit->SetText(kAllPlants);
    CreateButton(kPlantEditX + kPlantEditW + 7, kPlantEditY + 2, &m_pPlantButton, 405, 1, 1, nullptr);
    return;
  }
  if (m_pPlantEdit) RemoveControl(&m_pPlantEdit);
  if (m_pPlantButton) RemoveControl(&m_pPlantButton);
  m_pPlantEdit = nullptr;
  m_pPlantButton = nullptr;
}

void CGardenRank::OnPopPlant() {
  CEditPoper::ClearChoice();
  CEditPoper::PushChoice(kAllPlants, kRankWhite);
  for (const auto& [name, rows] : CGardenMgr::PlantRankings()) {
    // The all-plants entry was pushed first, so it is left out here and can't appear twice.
    if (name != kAllPlants) CEditPoper::PushChoice(name.c_str(), kRankWhite);
  }
  if (RootWindow() && m_pPlantEdit) PostWnd(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(m_pPlantEdit));
}

std::string CGardenRank::PlantChoice() const { return m_pPlantEdit ? m_pPlantEdit->GetText() : kAllPlants; }

int CGardenRank::RowCountOf(int tab, const std::string& plant) {
  switch (tab) {
    case TAB_WEALTH: return static_cast<int>(CGardenMgr::WealthRanking().size());
    case TAB_PICK:
    case TAB_FARM:
    case TAB_VISIT: return static_cast<int>(CGardenMgr::CountRanking(tab).size());
    default: return static_cast<int>(CGardenMgr::PlantRanking(plant).size());
  }
}

int CGardenRank::RowCount() { return RowCountOf(m_nTab, PlantChoice()); }

// Sets the scroll range again on each call, since the list can change length with the tab, the
// plant or a new answer. With 37 rows the range is 27, and a first row of 27 shows rows 27 to 36.
int CGardenRank::FirstRow() {
  if (!m_pScroll) return 0;
  m_pScroll->SetRange(RowCount() - kShownRows);
  return m_pScroll->GetPos();
}

// The lower bound of 0 covers an empty list: 4 rows from the top give 4, 37 give 10.
int CGardenRank::ShownRows() { return std::max(0, std::min(RowCount() - FirstRow(), kShownRows)); }

std::array<std::string, CGardenRank::kColumns> CGardenRank::RowCells(int index) {
  return RowCellsOf(m_nTab, PlantChoice(), index);
}

std::array<std::string, CGardenRank::kColumns> CGardenRank::RowCellsOf(int tab, const std::string& plant, int index) {
  std::array<std::string, kColumns> cells;
  // An index outside the list gives five empty texts. The test uses the same tab and plant as the
  // lookups below, which keeps their index in range.
  if (index < 0 || index >= RowCountOf(tab, plant)) return cells;
  const auto i = static_cast<size_t>(index);
  if (tab == TAB_WEALTH) {
    const SWealthRank& row = CGardenMgr::WealthRanking()[i];
    cells = {RankNumber(row.Place()), row.Name(), FormatThousands(row.I32(17)), RankNumber(row.Level()), row.Reward()};
  } else if (tab == TAB_PLANT) {
    const SPlantRank& row = CGardenMgr::PlantRanking(plant)[i];
    cells = {RankNumber(row.Place()), row.Player(), row.Plant(), RankNumber(row.PlantLevel()), row.Reward()};
  } else {
    const SCountRank& row = CGardenMgr::CountRanking(tab)[i];
    // Picking shows the fruits before the number of pickings.
    const int64_t third = tab == TAB_PICK ? row.I32(21) : row.I32(17);
    const int64_t fourth = tab == TAB_PICK ? row.I32(17) : row.I32(21);
    cells = {RankNumber(row.Place()), row.Name(), RankNumber(third), RankNumber(fourth), row.Reward()};
  }
  return cells;
}

std::string CGardenRank::RowName(int index) {
  if (index < 0 || index >= kMaxVisitRow || index >= RowCount()) return {};
  return RowCells(index)[1];
}

void CGardenRank::OnClickCloseButton() {
  if (CControl* parent = GetParent()) parent->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(this));
}

bool CGardenRank::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGardenRank::Msg");
  if (code == CN_CLICK && data) {
    if (IsRankCtrl(m_pTabs, data)) return SelectTab(), true;
    if (IsRankCtrl(m_pCloseButton, data)) return OnClickCloseButton(), true;
    if (IsRankCtrl(m_pPlantButton, data)) return OnPopPlant(), true;
  }
  if (code == WND_CHOICE_FILL && IsRankCtrl(m_pPlantEdit, data)) return OnPopPlant(), true;
  if (code == CN_CHOICE) return true;
  if (code == INPUT_WHEEL && m_pScroll) return m_pScroll->Msg(code, type, data);
  return CCtrlWindowSAuto::Msg(code, type, data);
}

bool CGardenRank::OnMouseMove(int x, int y) {
  // Rows are 27 pixels high from y 91. With three rows the limit is 172, so y 120 gives (120 - 91)
  // / 27 = 1 and y 172 gives -1. The result counts from the top of the page, not of the list.
  m_nHover = x >= 24 && x <= 573 && y >= 92 && y < ShownRows() * kRankRowStep + 91 ? (y - 91) / kRankRowStep : -1;
  g_HoverTipBox.Reset();
  if (m_nHover >= 0) g_HoverTipBox.AddLine(1, "双击进入此人花园");
  return CCtrlWindowS::OnMouseMove(x, y);
}

bool CGardenRank::OnMouseOut(int x, int y, CControl* newHover) {
  m_nHover = -1;
  return CCtrlWindowSAuto::OnMouseOut(x, y, newHover);
}

// A row's name is the visit's body; from row 100 on there is none, and no
// visit goes out for an empty name.
bool CGardenRank::OnLeftButtonDClick(int x, int y) {
  if (m_nHover < 0) return CCtrlWindowSAuto::OnLeftButtonDClick(x, y);
  // The first row turns the page position into a list index: hover 2 on a page starting at row 10
  // is row 12.
  const std::string name = RowName(FirstRow() + m_nHover);
  if (name.empty()) return true;
  CGardenMgr::SendRequest(REQ_VISIT_RANKED, 0, 0, 0, name.data(), static_cast<int>(name.size()));
  CGardenMgr::Post(AUTO_GARDEN, kRankVisitPending, 0);
  // Comes last because it hands this window to the parent as the clicked child; no member is
  // touched afterwards.
  OnClickCloseButton();
  return true;
}

void CGardenRank::OnDraw() {
  GUARD("CGardenRank::OnDraw");
  if (m_nHover >= 0 && g_pGraphic) {
    g_pGraphic->FillRect(kRankBar, m_nScreenX + 27, m_nScreenY + 93 + kRankRowStep * m_nHover, m_nScreenX + 572,
                         m_nScreenY + 110 + kRankRowStep * m_nHover);
  }
  const bool plantTab = m_nTab == TAB_PLANT;
  int x = kRankLeft;
  for (int c = 0; c < kColumns; ++c) {
    const char* head = kRankHeads[m_nTab][c];
    if (plantTab && c == 3 && PlantChoice() != kAllPlants) head = "植物等级";
    TextOutAlign(x, kRankHeadY, kRankWidths[c], head, 1, kRankCyan, 0, 0, 1, 1);
    x += kRankWidths[c];
  }
  const int first = FirstRow(), shown = ShownRows();
  for (int r = 0; r < shown; ++r) {
    const auto cells = RowCells(first + r);
    x = kRankLeft;
    for (int c = 0; c < kColumns; ++c) {
      TextOutAlign(x, kRankRowsY + kRankRowStep * r, kRankWidths[c], cells[static_cast<size_t>(c)].c_str(), 1, kRankWhite,
                   0, 0, 1, 1);
      x += kRankWidths[c];
    }
  }
  if (m_pPlantEdit) m_pPlantEdit->SetShow(plantTab ? 1 : 0);
  if (m_pPlantButton) m_pPlantButton->SetShow(plantTab ? 1 : 0);
  if (plantTab) {
    TextOut(105, 369, "查询其它种类植物排行", kRankYellow, 0, 0, 1, 2);
    DrawTexById(264, 367, 7959, kInterfacePack, kRankWhite);
  }
}
