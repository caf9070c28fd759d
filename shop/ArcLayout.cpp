/*
 * Computes screen positions: points spread along an arc, and where a map character stands.
 */
#include "shop/ArcLayout.h"

#include <cmath>

#include "engine/game/GlobalData.h"
#include "world/SimpleCharacter.h"
#include "worldview/ViewShared.h"

void ArrangeButtonsOnArc(int cx, int cy, int radius, int n, int step, POINT* out, bool reversed) {
  if (!out || n < 1) return;
  // Four points 30 degrees apart run from 45 to 135; a start of -15 becomes 345, the same
  // direction.
  int first = 90 - ((n - 1) * step) / 2;
  if (first < 0) first += 360;
  constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
  for (int i = 0; i < n; i++) {
    const double angle = (first + i * step) * kRadiansPerDegree;
    POINT& p = out[reversed ? n - 1 - i : i];
    p.x = static_cast<int>(cx + std::cos(angle) * radius);
    // Screen y grows downward, so subtracting the sine moves the point up.
    p.y = static_cast<int>(cy - std::sin(angle) * radius);
  }
}

bool GetPlayerScreenPos(DWORD id, int& x, int& y) {
  const CSimpleCharacter* c = g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacter(id) : nullptr;
  if (!c) return false;
  MapTileToScreen(c->m_nX, c->m_nY, c->m_nPixelX, c->m_nPixelY, x, y);
  return true;
}
