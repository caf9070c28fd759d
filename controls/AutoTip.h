// CAutoTip: the automatic tips, small panels in the middle of the screen that
// show a few lines for a while and disappear by themselves. One global
// container, attached to the main window when that is created; the main
// window draws it every frame after the hover tip panel. Tips are queued by
// the features that show them (their texts arrive with those features).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "gui/ControlContainer.h"

class CCtrlButtonS;
class CCtrlMainWin;

class CAutoTip : public CControlContainer {
 public:
  // Remembers the root and creates the hidden OK button (button style 4).
  void AttachRoot(CCtrlMainWin* root);
  // Removes the tips and the button and forgets the root (the root's
  // destructor calls it).
  void DetachRoot();
  void RemoveAllTips() { m_Tips.clear(); }
  int TipCount() const { return static_cast<int>(m_Tips.size()); }

  // Takes nothing while no tip is shown.
  bool Msg(UINT code, intptr_t param, intptr_t data) override;
  // Draws nothing while no tip is shown.
  void Draw() override;

  CCtrlMainWin* m_pOwner = nullptr;
  CCtrlButtonS* m_pOkButton = nullptr;

 private:
  std::deque<std::vector<std::string>> m_Tips;
};

extern CAutoTip& g_AutoTip;
