#include "shop/ArcLayout.h"

#include <cmath>

void ArrangeButtonsOnArc(int cx, int cy, int radius, int n, int step, POINT* out, bool reversed) {
  if (!out || n < 1) return;
  int first = 90 - ((n - 1) * step) / 2;
  if (first < 0) first += 360;
  constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
  for (int i = 0; i < n; i++) {
    const double angle = (first + i * step) * kRadiansPerDegree;
    POINT& p = out[reversed ? n - 1 - i : i];
    p.x = static_cast<int>(cx + std::cos(angle) * radius);
    p.y = static_cast<int>(cy - std::sin(angle) * radius);
  }
}
