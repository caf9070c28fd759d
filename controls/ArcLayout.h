// Points on an arc: the buttons of the ring menus and the mini map's ring.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32/Types.h"

class CCtrlButtonS;
class CCtrlWindowS;

// n points on an arc of the radius around (cx, cy), `step` degrees apart,
// the middle of the arc straight above the centre: point i at angle
// 90 - ((n - 1) * step) / 2 + i * step, (cx + cos * radius, cy - sin * radius)
// truncated toward zero. Reversed writes point i to slot n - 1 - i.
void ArrangeButtonsOnArc(int cx, int cy, int radius, int n, int step, POINT* out, bool reversed);

// out = part scaled by value / whole (the ratio in float), truncated; 0 for
// a whole of 0.
void ScaleByRatio(int& out, int value, int part, int whole);

// The screen point of a character of the map (its cell and pixel offset in
// the last view); false when no character has that id.
bool GetPlayerScreenPos(DWORD id, int& x, int& y);

// A ring of action buttons around a point that fly out when it opens: each
// shown kind has an inner and an outer point on arcs 24 degrees apart (the
// first kind leftmost); button i leaves its inner point 60·i ms after the
// opening and all arrive at their outer points after 80 ms a button.
class CFlyOutRing {
 public:
  enum { MAX_BUTTONS = 6, ARC_STEP = 24, FLY_MS = 80, START_GAP_MS = 60 };

  struct SKindButton {
    int nLook;
    const char* pszCaption;
    const char* pszTip;
  };

  CFlyOutRing(int innerRadius, int outerRadius) : m_nInnerRadius(innerRadius), m_nOuterRadius(outerRadius) {}

  // The button of a kind (null when the kind is not shown).
  CCtrlButtonS* ButtonOfKind(int kind) const;
  // The kind whose button sent the click, -1 for another control.
  int KindOf(intptr_t control) const;
  // The inner and outer points around the centre.
  void ArrangeRing();
  // Places the buttons for the time since opening (ms); `centred` puts a
  // button's centre on its point, else its top left corner.
  void Layout(DWORD elapsed, bool centred);
  // Layout for the time now; the ring stands still once the fly-out ended.
  void FlyOut(bool centred);

  std::vector<int> m_Kinds;  // in ring order
  CCtrlButtonS* m_pButtons[MAX_BUTTONS] = {};  // by kind
  POINT m_Inner[MAX_BUTTONS] = {};
  POINT m_Outer[MAX_BUTTONS] = {};
  POINT m_Centre = {};
  DWORD m_dwOpenTick = 0;  // 0 once the buttons stand at their outer points

 protected:
  // Covers the screen, takes the focus and makes one hidden button per kind
  // (at its inner point); the fly-out starts.
  void CreateRing(CCtrlWindowS& wnd, const SKindButton* table, int tableSize);

  int m_nInnerRadius, m_nOuterRadius;
};
