#include "engine/core/Direction.h"

#include <cmath>

namespace {

// Quadrants of the target as seen from the origin.
enum { LEFT_BELOW, LEFT_ABOVE, RIGHT_BELOW, RIGHT_ABOVE };

// Slope bands are bounded by tan of the half-step angles times 1,000.
const int kDir8ByBand[4][3] = {
    {6, 5, 4},  // left, below: flat, diagonal, steep
    {6, 7, 0},
    {2, 3, 4},
    {2, 1, 0},
};

const int kDir16ByBand[4][5] = {
    {12, 11, 10, 9, 8},
    {12, 13, 14, 15, 0},
    {4, 5, 6, 7, 8},
    {4, 3, 2, 1, 0},
};

int Quadrant(int x1, int y1, int x2, int y2) {
  const bool below = y2 - y1 < 1;
  const bool left = x1 - x2 < 1;
  if (left) return below ? LEFT_BELOW : LEFT_ABOVE;
  return below ? RIGHT_BELOW : RIGHT_ABOVE;
}

// |dy / dx| x 1000, truncated; only called with x1 != x2.
int Slope(int x1, int y1, int x2, int y2) {
  return static_cast<int>(std::fabs(static_cast<double>(y2 - y1) / (x1 - x2)) * 1000.0);
}

int Band8(int s) {
  if (s <= 413) return 0;
  return s < 2414 ? 1 : 2;
}

int Band16(int s) {
  if (s <= 198) return 0;
  if (s < 668) return 1;
  if (s <= 1495) return 2;
  return s < 5027 ? 3 : 4;
}

}  // namespace

int GetDir8(int x1, int y1, int x2, int y2) {
  if (x1 == x2) return y2 - y1 < 1 ? 4 : 0;
  if (y1 == y2) return x1 - x2 < 1 ? 6 : 2;
  return kDir8ByBand[Quadrant(x1, y1, x2, y2)][Band8(Slope(x1, y1, x2, y2))];
}

int GetDir16(int x1, int y1, int x2, int y2) {
  if (x1 == x2) return y2 - y1 < 1 ? 8 : 0;
  if (y1 == y2) return x1 - x2 < 1 ? 12 : 4;
  return kDir16ByBand[Quadrant(x1, y1, x2, y2)][Band16(Slope(x1, y1, x2, y2))];
}

void GetDirStep(int dir, int& dx, int& dy) {
  static const int kSteps[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  dx = 0;
  dy = 0;
  if (dir < 0 || dir >= 8) return;
  dx = kSteps[dir][0];
  dy = kSteps[dir][1];
}
