/*
 * Routes requests for the main window through three function pointers, and works out where a
 * window can stand without hiding part of the HUD. Until a pointer is set, its callers get null, 0
 * or no effect. A move copies the screen size and HUD rectangles, builds candidate places from the
 * rectangles' edges, and lets NearestPlace choose among those a test accepts. MoveClearOfHud then
 * applies the result to the control.
 */
#include "engine/game/RootWindow.h"

#include <functional>

#include "gui/CtrlWindow.h"
#include "gui/CtrlWindowS.h"
#include "gui/NearestPlace.h"

SWebWindowOpenFlags WebWindowOpenFlags;

namespace {

IRootWindow* (*s_pfnRootWindow)() = nullptr;
intptr_t (*s_pfnPostWnd)(UINT, intptr_t, intptr_t) = nullptr;
void (*s_pfnShowTipTitle)(const char*) = nullptr;

}  // namespace

void SetRootAnswers(IRootWindow* (*rootWindow)(), intptr_t (*postWnd)(UINT code, intptr_t type, intptr_t data)) {
  s_pfnRootWindow = rootWindow;
  s_pfnPostWnd = postWnd;
}

IRootWindow* RootWindow() { return s_pfnRootWindow ? s_pfnRootWindow() : nullptr; }

intptr_t PostWnd(UINT code, intptr_t type, intptr_t data) { return s_pfnPostWnd ? s_pfnPostWnd(code, type, data) : 0; }

void SetTipTitleAnswer(void (*showTitle)(const char* text)) { s_pfnShowTipTitle = showTitle; }

void ShowTipTitle(const char* text) {
  if (s_pfnShowTipTitle) s_pfnShowTipTitle(text);
}

namespace {

bool MeetsAny(const std::vector<RECT>& rects, int x, int y, int width, int height) {
  const RECT place{x, y, x + width, y + height};
  for (const RECT& r : rects) {
    if (RectsMeet(r, place)) return true;
  }
  return false;
}

}  // namespace

bool CoversHud(int x, int y, int width, int height) {
  IRootWindow* root = RootWindow();
  return root && MeetsAny(root->HudRects(), x, y, width, height);
}

namespace {

// The screen and the HUD's parts, none without a main window.
struct SHudScreen {
  int width = 0, height = 0;
  std::vector<RECT> hud;
};

SHudScreen HudScreen() {
  SHudScreen s;
  // Without a main window the list stays empty, so MeetsAny is false and both KeepClear functions
  // return before the zero screen size is used.
  if (IRootWindow* root = RootWindow()) {
    s.width = root->Frame().m_nWidth;
    s.height = root->Frame().m_nHeight;
    s.hud = root->HudRects();
  }
  return s;
}

bool OnScreen(const SHudScreen& s, int x, int y, int width, int height) {
  return x >= 0 && y >= 0 && x + width <= s.width && y + height <= s.height;
}

// The nearest place where the window's edges meet the HUD parts' edges
// (clear of each: its edge beside theirs; over each: its edge on theirs)
// that `fits` accepts; the place itself when none does.
POINT NearestHudPlace(const SHudScreen& s, int x, int y, int width, int height, bool sideways, bool over,
                      const std::function<bool(int, int)>& fits) {
  // The starting x and y are candidates too, so a window can move along one axis alone. For a part
  // from top 0 to bottom 150 and a window 200 high, the clear rows are 150 and -200, and OnScreen
  // refuses the second.
  std::vector<int> xs{x}, ys{y};
  for (const RECT& r : s.hud) {
    ys.push_back(over ? r.top : r.bottom);
    ys.push_back(over ? r.bottom - height : r.top - height);
    if (!sideways) continue;
    xs.push_back(over ? r.left : r.right);
    xs.push_back(over ? r.right - width : r.left - width);
  }
  return NearestPlace(POINT{x, y}, xs, ys, fits);
}

bool ClearPlace(const SHudScreen& s, int x, int y, int width, int height) {
  return OnScreen(s, x, y, width, height) && !MeetsAny(s.hud, x, y, width, height);
}

}  // namespace

void KeepClearOfHud(int& x, int& y, int width, int height, bool sideways) {
  const SHudScreen s = HudScreen();
  if (!MeetsAny(s.hud, x, y, width, height)) return;
  const POINT place = NearestHudPlace(s, x, y, width, height, sideways, false,
                                      [&](int cx, int cy) { return ClearPlace(s, cx, cy, width, height); });
  x = place.x;
  y = place.y;
}

void KeepClearOfHudOrOverIt(int& x, int& y, int width, int height) {
  const SHudScreen s = HudScreen();
  if (!MeetsAny(s.hud, x, y, width, height)) return;
  POINT place = NearestHudPlace(s, x, y, width, height, true, false,
                                [&](int cx, int cy) { return ClearPlace(s, cx, cy, width, height); });
  // NearestHudPlace hands back the starting place when nothing fits, and that place is known to
  // meet the HUD. Testing the result again therefore tells a find from a failure.
  if (!ClearPlace(s, place.x, place.y, width, height)) {
    place = NearestHudPlace(s, x, y, width, height, true, true, [&](int cx, int cy) {
      if (!OnScreen(s, cx, cy, width, height)) return false;
      const RECT wnd{cx, cy, cx + width, cy + height};
      for (const RECT& r : s.hud) {
        // A part the window meets must lie within all four of its edges; parts it does not meet
        // set no condition.
        const bool under = wnd.left <= r.left && wnd.top <= r.top && wnd.right >= r.right && wnd.bottom >= r.bottom;
        if (RectsMeet(r, wnd) && !under) return false;
      }
      return true;
    });
  }
  x = place.x;
  y = place.y;
}

void MoveClearOfHud(CControl& wnd, EHudMove how) {
  int x = wnd.m_nScreenX, y = wnd.m_nScreenY;
  if (how == EHudMove::kClearOrOver) {
    KeepClearOfHudOrOverIt(x, y, wnd.m_nWidth, wnd.m_nHeight);
  } else {
    KeepClearOfHud(x, y, wnd.m_nWidth, wnd.m_nHeight, how == EHudMove::kAnyWay);
  }
  // The search works in screen coordinates, while Move takes the control's own, so the
  // displacement is added: m_nX 10 at screen 110, sent to 150, becomes 50.
  wnd.Move(wnd.m_nX + x - wnd.m_nScreenX, wnd.m_nY + y - wnd.m_nScreenY);
}

void MoveClearOfHudWhenUnplaced(CCtrlWindowS& wnd, EHudMove how) {
  if (wnd.IsUnplaced()) MoveClearOfHud(wnd, how);
}
