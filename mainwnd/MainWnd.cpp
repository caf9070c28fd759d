#include "mainwnd/MainWnd.h"

#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/gfx/Graphic.h"
#include "gui/ExclusiveInput.h"
#include "gui/NewbieAim.h"
#include "gui/HoverTipBox.h"

CMainWnd* g_pMainWnd = nullptr;
CChatMainWnd* g_pChatMainWnd = nullptr;
SWebWindowOpenFlags WebWindowOpenFlags;

CMainWnd::CMainWnd() {
  g_pMainRoot = this;
  m_nCursorType = 1;
}

bool CMainWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMainWnd::Msg");
  KeepPointer(code, type);
  // An active exclusive group sees key and button codes before the tree.
  if (code >= INPUT_KEYDOWN && code <= INPUT_RESERVED && g_ExclusiveInput.GetId() && g_ExclusiveInput.Msg(code, type, data)) return true;
  if (code >= GAMESTATE_LOGIN && code <= GAMESTATE_GAME) {
    m_nGameState = static_cast<int>(code);
    return true;
  }
  return CCtrlMainWin::Msg(code, type, data);
}

void CMainWnd::SetFocusGood(const tagGood* good) {
  if (good) m_FocusGood = *good;
  else m_FocusGood.Clear();
}

void CMainWnd::SetDropGoodFrom(int kind, const tagGood* good, int slot) {
  if (!good || good->GetSerial() == 0) {
    m_DropGoodFrom = SDropGoodFrom();
    return;
  }
  m_DropGoodFrom.nKind = kind;
  m_DropGoodFrom.good = *good;
  m_DropGoodFrom.nSlot = slot;
}

void CMainWnd::Draw() {
  GUARD("CMainWnd::Draw");
  CCtrlMainWin::Draw();
  // The guide targets are found anew in the next frame.
  SetNewbieArrowHidden(0);
  SetHomeGuideArrowHidden(0);
  SetGardenGuideArrowHidden(0);
  SetRestaurantGuideArrowHidden(0);
}

intptr_t PostWnd(UINT code, intptr_t type, intptr_t data) {
  return g_pMainWnd ? g_pMainWnd->Msg(code, type, data) : 0;
}

CChatMainWnd::CChatMainWnd() { g_pChatRoot = this; }

bool CChatMainWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CChatMainWnd::Msg");
  KeepPointer(code, type);
  return CCtrlMainWin::Msg(code, type, data);
}

void CChatMainWnd::Draw() {
  GUARD("CChatMainWnd::Draw");
  CCtrlMainWin::Draw();
}

bool CChatMainWnd::ReSize(int width, int height) { return CCtrlMainWin::ReSize(width, height); }
