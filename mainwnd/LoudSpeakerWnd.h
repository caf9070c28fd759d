// CLoudSpeakerWnd: the loudspeaker panel, the HUD monitor's only child window.
// A stand-in until the loudspeaker panel is built: a control of no size that
// counts the refreshes it is asked for.
#pragma once

#include "gui/Control.h"

class CLoudSpeakerWnd : public CControl {
 public:
  // The loudspeaker lines changed (code 3076 type 1).
  void Refresh() { m_nRefreshes++; }
  void Draw() override {}

  int m_nRefreshes = 0;
};
