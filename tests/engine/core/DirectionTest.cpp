/*
 * Checks the mapping from a pair of points to one of eight or sixteen direction numbers, and the
 * mapping back from a direction number to a one-cell step. The expected values put 0 at negative y
 * and count clockwise, so 2 is positive x and 4 is positive y. Equal points share the result of
 * straight down, 4 and 8.
 */
#include "engine/core/Direction.h"

#include <gtest/gtest.h>

// Each case: the direction from (0, 0) toward the point (x, y).
struct DirCase {
  int x;
  int y;
  int dir8;
  int dir16;
};

TEST(Direction, DirectionsFromTheOriginTowardAPoint) {
  const DirCase cases[] = {
      {0, 0, 4, 8},      // equal points
      {0, -5, 0, 0},     {0, 10, 4, 8},    {10, 0, 2, 4},    {-10, 0, 6, 12},
      {10, 1, 2, 4},     {10, 10, 3, 6},   {1, 10, 4, 8},    {1, 60, 4, 8},
      {10, -10, 1, 2},   {-10, -10, 7, 14}, {-10, 10, 5, 10},
      {100, 41, 2, 5},   {100, 42, 3, 5},  // tan 22.5 deg boundary at 413
      {100, 241, 3, 7},  {100, 242, 4, 7}, // tan 67.5 deg boundary at 2414
      {100, 19, 2, 4},   {100, 20, 2, 5},  // sixteen-step bands at 198 ...
      {100, 66, 3, 5},   {100, 67, 3, 6},  // ... 668
      {100, 149, 3, 6},  {100, 150, 3, 7}, // ... 1495
      {100, 502, 4, 7},  {100, 503, 4, 8}, // ... 5027
      {-100, -150, 7, 15}, {-100, 150, 5, 9}, {100, -150, 1, 1},
  };
  // The target point comes first in the call and the origin second; swapping them would turn the
  // results round.
  for (const DirCase& c : cases) {
    EXPECT_EQ(GetDir8(c.x, c.y, 0, 0), c.dir8) << c.x << "," << c.y;
    EXPECT_EQ(GetDir16(c.x, c.y, 0, 0), c.dir16) << c.x << "," << c.y;
  }
}

TEST(Direction, StepsMatchTheEightDirectionsAndOthersStandStill) {
  for (int dir = 0; dir < 8; ++dir) {
    // 9 is no valid step, so a component left unwritten would show up.
    int dx = 9, dy = 9;
    GetDirStep(dir, dx, dy);
    EXPECT_EQ(GetDir8(dx, dy, 0, 0), dir);
  }
  for (int dir : {-1, 8, 100}) {
    int dx = 9, dy = 9;
    GetDirStep(dir, dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
  }
}
