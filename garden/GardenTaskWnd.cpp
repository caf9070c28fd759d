/*
 * Shows the daily tasks by reading CGardenMgr::Tasks() on each draw, so the window keeps no copy
 * of them. The scroll bar's position picks the task in the first row, while the CListGrid supplies
 * the cell layout, the hovered row and the text colours. OnCreate builds the scroll bar and the
 * grid before it sends the request, and the model's notice then reaches UpdateTask through Msg.
 * The two buttons and the close button share one way out, a click sent to the parent.
 */
#include "garden/GardenTaskWnd.h"

#include <cstdio>

#include "controls/ListGrid.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "garden/GardenMgr.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "gui/PlainPanel.h"

namespace {

constexpr WORD kTaskRequest = 40, kTaskChildCode = 4464, kTaskRefresh = 6;
constexpr DWORD kTaskWhite = 0xFFFFFFFF, kTaskHover = 0xF0BBE9C1, kTaskGreen = 0xFF00FF00, kTaskRed = 0xFFFF0000;
constexpr DWORD kTaskYellow = 0xFFFFFF00;

}  // namespace

// Defined here, like the destructor, because the header only forward declares CListGrid and
// unique_ptr needs the complete type to delete it.
CGardenTaskWnd::CGardenTaskWnd() = default;

CGardenTaskWnd::~CGardenTaskWnd() { CloseList(); }

void CGardenTaskWnd::OnCreate() {
  GUARD("CGardenTaskWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  SetCloseButton(564, 4, 1);
  CreateButton(144, 373, &m_pOk, 4, 1, 1, nullptr);
  CreateButton(370, 373, &m_pCancel, 5, 1, 1, nullptr);
  m_pScroll = new CCtrlScroll(115);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 555, 89, 20, 240, 0);
  m_pScroll->SetRange(0);
  if (CControl* parent = GetParent()) Move((parent->m_nWidth - m_nWidth) / 2, (parent->m_nHeight - m_nHeight) / 2);
  // The grid has to exist before a notice arrives, since UpdateTask returns at once without it and
  // the scroll bar would keep its range of 0.
  InitList();
  RequestTask();
}

void CGardenTaskWnd::InitList() {
  m_pGrid = std::make_unique<CListGrid>();
  m_pGrid->Init(25, 94, 555, 364, 27, kPageRows, 1);
  m_pGrid->m_dwTextColour = kTaskWhite;
  m_pGrid->m_dwHoverTextColour = kTaskHover;
  m_pGrid->m_dwSelTextColour = kTaskGreen;
  m_pGrid->m_dwRowBackColour = m_pGrid->m_dwHoverBackColour = m_pGrid->m_dwSelBackColour = 0;
  m_pGrid->ClearColumns();
  for (int width : {320, 102, 102}) m_pGrid->AddColumn(width);
  m_pGrid->m_nTotalRows = kPageRows;  // layout and hover only: the rows are drawn here
}

void CGardenTaskWnd::CloseList() { m_pGrid.reset(); }

void CGardenTaskWnd::RequestTask() { CGardenMgr::SendRequest(kTaskRequest); }

void CGardenTaskWnd::UpdateTask() {
  if (!m_pGrid || !m_pScroll) return;
  const int n = CGardenMgr::GetTaskCount();
  if (n >= 1) {
    // The range is the number of tasks beyond the first page: 9 tasks give 0, 12 give 3, and at
    // position 3 the rows show tasks 3 to 11. A new list starts again from the top.
    m_pScroll->SetRange(n >= 10 ? n - kPageRows : 0);
    m_pScroll->SetPos(0);
  } else {
    m_pGrid->m_nFirstRow = -1;
    m_pGrid->m_nSelRow = -1;
  }
}

void CGardenTaskWnd::OnClickCloseButton() {
  // The window passes its own address as data, so the parent sees a click on this window and can
  // close it.
  if (CControl* parent = GetParent()) parent->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(this));
}

bool CGardenTaskWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGardenTaskWnd::Msg");
  // Without the test on data, a click with data 0 would match a button pointer that is still null.
  if (code == CN_CLICK && data &&
      (data == reinterpret_cast<intptr_t>(m_pOk) || data == reinterpret_cast<intptr_t>(m_pCancel) ||
       data == reinterpret_cast<intptr_t>(m_pCloseButton))) {
    OnClickCloseButton();
    return true;
  }
  // Nothing to update here: DrawTaskLine reads the scroll position afresh for each row.
  if (code == CN_SCROLL && data == reinterpret_cast<intptr_t>(m_pScroll)) return true;
  if (code == kTaskChildCode && type == kTaskRefresh) return UpdateTask(), true;
  return CCtrlWindowSAuto::Msg(code, type, data);
}

bool CGardenTaskWnd::OnMouseMove(int x, int y) {
  if (m_pGrid) m_pGrid->HitTest(x, y, &m_pGrid->m_nHoverRow, &m_pGrid->m_nHoverColumn);
  return CCtrlWindowS::OnMouseMove(x, y);
}

void CGardenTaskWnd::Draw() { CCtrlWindowSAuto::Draw(); }

void CGardenTaskWnd::OnDraw() {
  GUARD("CGardenTaskWnd::OnDraw");
  DrawTextA();
  DrawTask();
}

void CGardenTaskWnd::DrawTextA() {
  const char* title = "花园每日任务";
  TextOut((m_nWidth - STRLEN(title, 1)) / 2, 13, title, kTaskWhite, 0, 0, 1, 1);
  TextOut(165, 74, "任务内容", kTaskWhite, 0, 0, 1, 1);
  TextOut(374, 74, "完成情况", kTaskWhite, 0, 0, 1, 1);
  TextOut(490, 74, "奖励", kTaskWhite, 0, 0, 1, 1);
}

void CGardenTaskWnd::DrawTask() {
  if (CGardenMgr::Tasks().empty()) {
    const char* text = "当前没有花园每日任务";
    // Half the text's width is taken off, which centres the notice on x 290.
    TextOut(290 - STRLEN(text, 1) / 2, 205, text, kTaskYellow, 0, 0, 1, 1);
    return;
  }
  for (int row = 0; row < kPageRows; ++row) DrawTaskLine(row);
}

const char* CGardenTaskWnd::StatusText(int status) {
  return status == 0 ? "未完成" : status == 1 ? "已完成" : "";
}

std::string CGardenTaskWnd::RewardText(int kind, int amount) {
  static const char* const kRewards[] = {"%d点爱心", "%d点财富", "%d经验球", "%d个转基因种子"};
  // The check comes before the table is read, as kind - 1 is its index. Kind 1 with amount 5 gives
  // "5点爱心".
  if (kind < 1 || kind > 4) return {};
  char text[64];
  std::snprintf(text, sizeof text, kRewards[kind - 1], amount);
  return text;
}

// Puts back the colours InitList chose, after DrawTaskLine has changed them for a status cell.
void CGardenTaskWnd::ResetListColor() {
  if (!m_pGrid) return;
  m_pGrid->m_dwTextColour = kTaskWhite;
  m_pGrid->m_dwHoverTextColour = kTaskHover;
  m_pGrid->m_dwSelTextColour = kTaskGreen;
}

void CGardenTaskWnd::DrawTaskLine(int row) {
  if (!m_pGrid) return;
  const auto& tasks = CGardenMgr::Tasks();
  const int index = (m_pScroll ? m_pScroll->GetPos() : 0) + row;
  // Bounds are checked against the list itself, not the scroll range, because the list can change
  // before the notice resizes the bar. Rows past the end stay blank.
  if (index < 0 || index >= static_cast<int>(tasks.size())) return;
  const SGardenTask& task = tasks[static_cast<size_t>(index)];
  m_pGrid->DrawCellText(m_nScreenX, m_nScreenY, row, 0, task.strText.c_str(), true, kTextBytes);
  // A state above 1 has no text, so its column is left empty.
  if (task.wState <= 1) {
    const DWORD colour = task.wState == 0 ? kTaskRed : kTaskGreen;
    // The three colours are set together so that the status keeps its red or green on a hovered or
    // selected row too. They must be reset before the reward and the next row are drawn.
    m_pGrid->m_dwTextColour = m_pGrid->m_dwHoverTextColour = m_pGrid->m_dwSelTextColour = colour;
    m_pGrid->DrawCellText(m_nScreenX, m_nScreenY, row, 1, StatusText(task.wState), true);
    ResetListColor();
  }
  const std::string reward = RewardText(task.wRewardKind, task.wAmount);
  if (!reward.empty()) m_pGrid->DrawCellText(m_nScreenX, m_nScreenY, row, 2, reward.c_str(), true);
}
