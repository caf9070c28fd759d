#include "mainwnd/MainWnd.h"

CMainWnd* g_pMainWnd = nullptr;
CChatMainWnd* g_pChatMainWnd = nullptr;
SWebWindowOpenFlags WebWindowOpenFlags;

bool CMainWnd::Create() { return true; }

intptr_t CMainWnd::Msg(UINT code, intptr_t type, intptr_t) {
  if (code == 260) {
    m_nPointerX = static_cast<int>(type & 0xFFFF);
    m_nPointerY = static_cast<int>((type >> 16) & 0xFFFF);
  }
  if (code >= GAMESTATE_LOGIN && code <= GAMESTATE_GAME) m_nGameState = static_cast<int>(code);
  return 0;
}

void CMainWnd::Draw() {}

void CMainWnd::SetCursorType(int kind, void*) { m_nCursorType = kind; }

bool CChatMainWnd::Create() { return true; }
intptr_t CChatMainWnd::Msg(UINT, intptr_t, intptr_t) { return 0; }
void CChatMainWnd::Draw() {}
void CChatMainWnd::ReSize(int width, int height) {
  m_nWidth = width;
  m_nHeight = height;
}
