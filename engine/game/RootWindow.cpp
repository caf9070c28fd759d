#include "engine/game/RootWindow.h"

#include "gui/CtrlWindow.h"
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

void KeepClearOfHud(int& x, int& y, int width, int height, bool sideways) {
  IRootWindow* root = RootWindow();
  if (!root) return;
  const std::vector<RECT> hud = root->HudRects();
  if (!MeetsAny(hud, x, y, width, height)) return;
  const int screenWidth = root->Frame().m_nWidth, screenHeight = root->Frame().m_nHeight;
  // The places worth trying: the window's edge against each rectangle's.
  std::vector<int> xs{x}, ys{y};
  for (const RECT& r : hud) {
    ys.push_back(r.bottom);
    ys.push_back(r.top - height);
    if (!sideways) continue;
    xs.push_back(r.right);
    xs.push_back(r.left - width);
  }
  const POINT place = NearestPlace(POINT{x, y}, xs, ys, [&](int cx, int cy) {
    return cx >= 0 && cy >= 0 && cx + width <= screenWidth && cy + height <= screenHeight &&
           !MeetsAny(hud, cx, cy, width, height);
  });
  x = place.x;
  y = place.y;
}
