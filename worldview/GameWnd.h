// CGameWnd: the world view window, the root's first child once the game is
// entered. Until the world view is drawn it is an empty window of its kind,
// as large as the screen, that draws nothing and takes the codes 2305-2322
// the root hands it.
#pragma once

#include "gui/CtrlWindow.h"

class CAutoMapRouting;

// What the look drawing draws of a figure: its kind (5: a portrait), look,
// sex, appearance bytes, colour, action, animation frame and scale, and the
// cache the drawing keeps in it (cleared when the look changes).
struct SLooksRecord {
  static constexpr int kCacheSize = 48;
  int nKind = 0;
  int nLook = 0;
  int nSex = 0;
  BYTE byAppearance[13] = {};
  DWORD dwColor = 0xFFFFFFFF;
  int nAction = 0;
  int nFrame = 0;
  float fScale = 1.0f;
  BYTE byCache[kCacheSize] = {};
};

class CGameWnd : public CCtrlWindow {
 public:
  CGameWnd() { m_nKind = CTRL_GAMEWND; }
  using CCtrlWindow::Create;
  // Covers the root.
  bool Create(CControl* root) {
    return CCtrlWindow::Create(root, 0, 0, root ? root->m_nWidth : 0, root ? root->m_nHeight : 0, CS_NOBACK,
                               0xFFFFFFFF, nullptr);
  }
  // Draws nothing of the world yet; the HUD's dynamic hints and large
  // countdown are drawn with it.
  void Draw() override;
  // Draws a figure from its look record at a screen position; the figure
  // pictures come with the world view's drawing, until then nothing is drawn.
  static void DrawLooks(int, int, SLooksRecord&, int) {}

  // The router walking the player to an NPC, set by the windows that start
  // such a walk; none while no such walk runs.
  CAutoMapRouting* m_pNpcRoute = nullptr;
  int m_nSmooth = 1;  // 1 or 2, from the settings window
};

// Alt with a digit key: the emote or action bound to the digit. Until the
// bindings exist it remembers the digit asked for.
void DoActionKey(int digit);
int LastActionKey();
