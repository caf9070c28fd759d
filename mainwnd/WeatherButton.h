// CWeatherButton: the mini map's picture of the garden's current weather. The
// pointer on it explains the weather in the hover tip panel; a click opens the
// weather report window (code 4468).
#pragma once

#include "gui/Control.h"

class CWeatherButton : public CControl {
 public:
  static constexpr int kWidth = 31, kHeight = 32;
  static constexpr int kNameLineStyle = 6, kHintLineStyle = 4;

  void OnCreate() override;
  void Draw() override;
  bool OnMouseEnter(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnLeftButtonUp(int x, int y) override;

  // The picture for the current weather and the mouse state.
  int CurrentPicture();

  BYTE m_bHover = 0;
};
