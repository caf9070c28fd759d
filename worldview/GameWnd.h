// CGameWnd: the world view window, the root's first child once the game is
// entered. Until the world view is drawn it is an empty window of its kind,
// as large as the screen, that draws nothing and takes the codes 2305-2322
// the root hands it.
#pragma once

#include "gui/CtrlWindow.h"

class CAutoMapRouting;

class CGameWnd : public CCtrlWindow {
 public:
  CGameWnd() { m_nKind = CTRL_GAMEWND; }
  using CCtrlWindow::Create;
  // Covers the root.
  bool Create(CControl* root) {
    return CCtrlWindow::Create(root, 0, 0, root ? root->m_nWidth : 0, root ? root->m_nHeight : 0, CS_NOBACK,
                               0xFFFFFFFF, nullptr);
  }
  void Draw() override {}

  // The router walking the player to an NPC, set by the windows that start
  // such a walk; none while no such walk runs.
  CAutoMapRouting* m_pNpcRoute = nullptr;
  int m_nSmooth = 1;  // 1 or 2, from the settings window
};
