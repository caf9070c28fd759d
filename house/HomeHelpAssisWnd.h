// CHomeHelpAssisWnd: the house help assistant's speech window: the figure
// stands on top of the window and the house help text the server sends in
// pieces scrolls upwards below it in a loop when it is longer than its box.
// The furniture handbook windows hold it attached and close it with them;
// closing it empties the collected text.
#pragma once

#include "gui/CtrlWindowSAuto.h"

class CHomeHelpAssisWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, -1, 0)  // attached under its holder

 public:
  static constexpr int kWidth = 300, kHeight = 100;
  static constexpr int kFigure = 7300, kFigureX = 151, kFigureY = -95;
  static constexpr int kTextX = 5, kTextY = 20, kTextW = 275, kTextH = 70;
  static constexpr int kScrollMs = 128, kScrollGap = 16, kLineSpacing = 4;

  ~CHomeHelpAssisWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  void DoBeforeClose() override;
  // House help text arrived: while a furniture handbook window is open the
  // assistant opens attached to it (it stays open while more text comes).
  static void ShowForHandbook();
  // The scroll offset of the text now: a pixel every 128 ms since the opening.
  int ScrollOffset() const;

  DWORD m_dwOpenTick = 0;
};
