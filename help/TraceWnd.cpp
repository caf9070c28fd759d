/*
 * Shows one trace title and its entries in a window that sizes itself to them. The title object is
 * global and outlives the window, so the window keeps only the scroll bar and the number of
 * visible lines. Mouse moves store the block under the pointer as the shared hovered block, and
 * the button handlers act on that block rather than testing the point again. Anything that changes
 * the line count has to end in UpdateSize.
 */
#include "help/TraceWnd.h"

#include <algorithm>

#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "gui/CtrlScroll.h"
#include "gui/MsgTimer.h"
#include "help/TraceTitle.h"

namespace {

constexpr int kWheelNotch = 120;
constexpr intptr_t kTraceCloseType = 0;

}  // namespace

CTraceWnd::CTraceWnd() { m_dwAutoFlags &= ~AUTO_REOPEN; }

// The hovered block may be this window's; it is not left pointing here.
CTraceWnd::~CTraceWnd() { CTraceBlock::SetHovered(nullptr); }

void CTraceWnd::OnCreate() {
  GUARD("CTraceWnd::OnCreate");
  m_pScroll = new CCtrlScroll(kScrollSkin);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 0, CTraceBlock::kLineHeight, kScrollWidth, m_nVisibleLines * CTraceBlock::kLineHeight,
                    kScrollSkin);
  m_pScroll->SetPos(0);
  UpdateSize();
}

int CTraceWnd::FirstLine() { return (m_pScroll ? m_pScroll->GetPos() : 0) + 1; }

void CTraceWnd::UpdateSize() {
  GUARD("CTraceWnd::UpdateSize");
  CTraceTitle& title = GetTitle();
  title.Layout(0, 0);
  if (!m_pScroll) return;
  if (m_nVisibleLines < title.m_nLines - 1) {
    const int height = m_nVisibleLines * CTraceBlock::kLineHeight;
    m_pScroll->SetShow(1);
    m_pScroll->SetEnable(1);
    m_pScroll->Move(title.m_nWidth, CTraceBlock::kLineHeight);
    m_pScroll->ReSize(kScrollWidth, height);
    const int range = title.m_nLines - m_nVisibleLines - 1;
    // A shorter list can leave the old position past the new end, so it is cut to the range.
    const int position = std::min(m_pScroll->GetPos(), range);
    m_pScroll->SetRange(range);
    m_pScroll->SetPos(position);
    ReSize(title.m_nWidth + kScrollWidth, height + CTraceBlock::kLineHeight);
    return;
  }
  m_pScroll->SetShow(0);
  m_pScroll->SetEnable(0);
  m_pScroll->SetPos(0);
  ReSize(title.m_nWidth, title.m_nHeight);
}

void CTraceWnd::Draw() {
  GUARD("CTraceWnd::Draw");
  if (!m_bVisible) return;
  CCtrlWindowSAuto::Draw();
  GetTitle().Draw(m_nScreenX, m_nScreenY, FirstLine(), m_nVisibleLines);
}

bool CTraceWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CTraceWnd::Msg");
  // The drawing reads the scroll position itself.
  if (code == CN_SCROLL && m_pScroll && data == reinterpret_cast<intptr_t>(m_pScroll)) return true;
  if (code == GetWindowCode() && type == TYPE_REFRESH) {
    UpdateSize();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

bool CTraceWnd::OnTitleText() const {
  CTraceWnd* self = const_cast<CTraceWnd*>(this);
  return CTraceBlock::GetHovered() == &self->GetTitle().m_Text;
}

// x and y are the window's own.
bool CTraceWnd::OnMouseMove(int x, int y) {
  CTraceBlock* hit = GetTitle().HitTestAll(x, y, FirstLine());
  CTraceBlock::SetHovered(hit);
  // A drag goes on even when a quick move takes the pointer off every block.
  if (!hit && !(m_bDragging && m_bLeftHeld)) return false;
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}

bool CTraceWnd::OnMouseOut(int x, int y, CControl* newHover) {
  CTraceBlock::SetHovered(nullptr);
  return CCtrlWindowSAuto::OnMouseOut(x, y, newHover);
}

bool CTraceWnd::OnLeftButtonDown(int x, int y) {
  CTraceBlock* hovered = CTraceBlock::GetHovered();
  if (!hovered) return false;
  // Presses on the title text go to the base class, which drags the window; other blocks take the
  // press themselves.
  if (OnTitleText()) return CCtrlWindowSAuto::OnLeftButtonDown(x, y);
  hovered->OnPress();
  return true;
}

bool CTraceWnd::OnLeftButtonUp(int x, int y) {
  CTraceBlock* hovered = CTraceBlock::GetHovered();
  if (!hovered) return false;
  if (OnTitleText()) return CCtrlWindowSAuto::OnLeftButtonUp(x, y);
  hovered->OnRelease();
  const uint16_t flags = hovered->OnClick();
  if (flags & CTraceBlock::CLICK_RELAYOUT) UpdateSize();
  // Closing inside the click would delete the window under its own handler.
  if (flags & CTraceBlock::CLICK_CLOSE) CMsgTimer::AddTimer(0, GetWindowCode(), kTraceCloseType, 0, 1);
  return true;
}

bool CTraceWnd::OnWheel(int16_t value) {
  if (!g_pInput || !g_pInput->IsCtrlDown()) return m_pScroll && m_pScroll->m_bVisible ? m_pScroll->OnWheel(value) : true;
  const int lines = GetTitle().m_nLines;
  // One notch up (120) takes a line away and one notch down adds one; less than a full notch
  // divides to 0.
  m_nVisibleLines -= value / kWheelNotch;
  m_nVisibleLines = std::max(m_nVisibleLines, kMinVisibleLines);
  m_nVisibleLines = std::min(m_nVisibleLines, lines - 1);
  UpdateSize();
  return true;
}

CTraceTitle& CTaskTraceWnd::GetTitle() { return g_TraceTaskTitle; }
CTraceTitle& CActivityTraceWnd::GetTitle() { return g_TraceActivityTitle; }
