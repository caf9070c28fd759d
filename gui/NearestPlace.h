#pragma once
// The nearest of a set of places a window may take: windows that move off
// something on the screen (the HUD, a scene's buttons) try the places where
// one of their edges meets an edge of what they avoid.

#include <functional>
#include <vector>

#include "platform/win32/Types.h"

// Whether two rectangles (left, top, right, bottom exclusive) share an area.
inline bool RectsMeet(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Of the places (x, y) with x from xs and y from ys that `fits` accepts, the
// one nearest to `from` (the sum of the two distances; the first found of
// equals, xs outer, ys inner); `from` itself when none fits.
POINT NearestPlace(POINT from, const std::vector<int>& xs, const std::vector<int>& ys,
                   const std::function<bool(int x, int y)>& fits);
