#include "gui/CtrlWindow.h"

#include "engine/core/ExceptionLog.h"
#include "gui/FrameMsg.h"
#include "gui/GuiHooks.h"
#include "gui/MenuManager.h"
#include "engine/gfx/Graphic.h"
#include "engine/core/Input.h"
#include "gui/MsgTimer.h"
#include "gui/CtrlMenuWndQ.h"

int g_nCursorKind = 1;

// ---- CCtrlWindow ---------------------------------------------------------

CCtrlWindow::CCtrlWindow() {
  m_nKind = CTRL_WINDOW;
  if (g_pInput) {
    m_nLastPointerX = g_pInput->GetCursorX();
    m_nLastPointerY = g_pInput->GetCursorY();
  }
}

bool CCtrlWindow::OnKeyDown(int, intptr_t param) {
  if ((param & 0xFF) != 27) return false;
  OnClose();
  return true;
}

// Any point that no child takes drags the window while a button is held.
bool CCtrlWindow::OnMouseMove(int, int) {
  g_nCursorKind = 1;
  if (m_bFixed || !g_pInput) return true;
  const int px = g_pInput->GetCursorX(), py = g_pInput->GetCursorY();
  if (m_bLeftHeld && !g_pInput->IsLButtonDown()) m_bLeftHeld = 0;
  if (m_bRightHeld && !g_pInput->IsRButtonDown()) m_bRightHeld = 0;
  if ((m_bLeftHeld || m_bRightHeld) && (px != m_nLastPointerX || py != m_nLastPointerY))
    Move(m_nX + px - m_nLastPointerX, m_nY + py - m_nLastPointerY);
  m_nLastPointerX = px;
  m_nLastPointerY = py;
  return true;
}

bool CCtrlWindow::Msg(UINT code, intptr_t param, intptr_t data) {
  GUARD("CCtrlWindow::Msg");
  if (code == CN_CLICK && m_pCloseButton && data == reinterpret_cast<intptr_t>(m_pCloseButton)) {
    OnClose();
    return true;
  }
  return CControl::Msg(code, param, data);
}

void CCtrlWindow::Draw() {
  if (m_bVisible) CControlContainer::Draw();
}

// ---- CCtrlMainWin ----------------------------------------------------------

CCtrlMainWin::CCtrlMainWin() {
  m_nKind = CTRL_MAINWIN;
  m_pRoot = this;
}

CCtrlMainWin::~CCtrlMainWin() {
  // The children go while the root is whole: their destructors ask it for
  // focus, hover and cursor state.
  m_pFocus = nullptr;
  RemoveAll();
  m_pHover = m_pLastMoveTaker = nullptr;
  m_pCursorOwner = nullptr;
  if (g_pMainRoot == this) {
    // Also what the children queued for it as they went.
    PurgeRootFrameMsgs();
    g_pMainRoot = nullptr;
  }
  if (g_pChatRoot == this) g_pChatRoot = nullptr;
}

bool CCtrlMainWin::Create() {
  GUARD("CCtrlMainWin::Create");
  LoadDefaultKeyboardLayout();
  if (this == g_pMainRoot) m_pRootInput = g_pInput;
  else if (this == g_pChatRoot) m_pRootInput = g_pChatInput;
  CGraphic* g = g_pGraphic;
  return CControl::Create(nullptr, g ? g->GetLeft() : 0, g ? g->GetTop() : 0, g ? g->GetWidth() : 0,
                          g ? g->GetHeight() : 0, CS_NOBACK, 0xFFFFFFFF, nullptr);
}

bool CCtrlMainWin::Msg(UINT code, intptr_t param, intptr_t data) {
  GUARD("CCtrlMainWin::Msg");
  if (!m_bEnabled) return false;
  switch (code) {
    case INPUT_KEYDOWN:
    case INPUT_KEYUP:
    case INPUT_CHAR:
    case INPUT_RESERVED:
      return RouteKey(code, param, data);
    case INPUT_MOUSEMOVE:
      if (CControl* taker = DispatchToChildren(code, param, data)) {
        m_pLastMoveTaker = taker;
        return true;
      }
      return CCtrlWindow::Msg(code, param, data);
    case INPUT_WHEEL:
      if (m_pHover) m_pHover->Msg(code, param, data);
      return true;
    case INPUT_LBUTTONUP:
    case INPUT_RBUTTONUP:
      if (CControl* f = m_pFocus; f && f != this && (code == INPUT_LBUTTONUP ? f->m_bLeftHeld : f->m_bRightHeld)) {
        if (f->IsEnable() && f->Msg(code, param, data)) return true;
        return CCtrlWindow::Msg(code, param, 0);
      }
      [[fallthrough]];
    case INPUT_LBUTTONDOWN:
    case INPUT_LBUTTONDBLCLK:
    case INPUT_RBUTTONDOWN:
    case INPUT_RBUTTONDBLCLK:
    case INPUT_MBUTTONDOWN:
    case INPUT_MBUTTONUP:
      if (AutoCloseWndProc(code, param, data)) return true;
      if (DispatchToChildren(code, param, data)) return true;
      return CCtrlWindow::Msg(code, param, data);
    case CN_POPUPMENU:
      return PopupMenu(param);
    default:
      return CCtrlWindow::Msg(code, param, data);
  }
}

// Keys go to the focus control and up through its parents; the first that
// takes the code ends the walk.
bool CCtrlMainWin::RouteKey(UINT code, intptr_t param, intptr_t data) {
  try {
    for (CControl* c = m_pFocus; c && c != this; c = c->m_pParent) {
      if (c->IsEnable() && c->Msg(code, param, data)) return true;
    }
  } catch (...) {
    m_pFocus = nullptr;
    return true;
  }
  return CCtrlWindow::Msg(code, param, 0);
}

bool CCtrlMainWin::PopupMenu(intptr_t type) {
  if (type == 0 || type == 1) {
    if (m_pPopupMenu) RemoveControl(&m_pPopupMenu);
  }
  CMenuManager* menus = g_GuiHooks.pMenuManager;
  if (type != 1 || !menus) return true;
  if (menus->GetCount() <= 0) {
    menus->Clear();
    return true;
  }
  // The menu opens in front of every window, also of the one whose right
  // click (and focus) opened it.
  m_pPopupMenu = new CCtrlMenuWndQ;
  AddControl(m_pPopupMenu, 0);
  m_pPopupMenu->Create(this);
  return true;
}

bool CCtrlMainWin::AutoCloseWndProc(UINT code, intptr_t param, intptr_t data) {
  GUARD("CCtrlMainWin::AutoCloseWndProc");
  CCtrlMenuWndQ* menu = CCtrlMenuWndQ::GetOpenMenu();
  if (!menu) return false;
  if (menu->Msg(code, param, data)) return true;
  // The click that closes the menu still reaches the controls under it.
  CCtrlMenuWndQ::CancelMenu();
  return false;
}

void CCtrlMainWin::SetFocusControl(CControl* control) {
  m_pFocus = control;
  if (!control) return;
  CControl* top = control;
  while (top && top->m_pParent != this) top = top->m_pParent;
  if (!top || top->m_bBottomPinned || top == m_pFirstChild || !HasChild(top)) return;
  Unlink(top);
  AddControl(top, 0);
  // An open pop-up menu stays in front of the window that took the focus
  // (a right click on a window opens its menu before the window takes the
  // focus on the button's release).
  if (m_pPopupMenu && top != m_pPopupMenu && HasChild(m_pPopupMenu)) {
    Unlink(m_pPopupMenu);
    AddControl(m_pPopupMenu, 0);
  }
}

void CCtrlMainWin::SetHoverWnd(CControl* control, int x, int y) {
  if (!control || control == m_pHover) return;
  if (m_pHover) m_pHover->OnMouseOut(x, y, control);
  m_pHover = control;
  control->OnMouseEnter(x, y);
}

void CCtrlMainWin::OnRemoveControl(CControl* control) {
  if (control == m_pLastMoveTaker) m_pLastMoveTaker = nullptr;
  if (control == m_pPopupMenu) m_pPopupMenu = nullptr;
  if (!g_pInput || control != m_pHover) return;
  m_pHover = nullptr;
  control->OnMouseOut(g_pInput->GetCursorX() - control->m_nScreenX, g_pInput->GetCursorY() - control->m_nScreenY,
                      nullptr);
}

void CCtrlMainWin::SetCursorType(int kind, void* owner) {
  if (kind > 0) {
    // An object of the world under the mouse: its id and its control.
    m_dwHoverId = static_cast<DWORD>(kind);
    m_pHoverObject = owner;
    return;
  }
  m_nCursorType = kind;
  const bool keepsOwner = kind >= -14 && kind <= -1 && kind != -9 && kind != -8 && kind != -6;
  m_pCursorOwner = keepsOwner ? owner : nullptr;
}
