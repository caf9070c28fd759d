// The view's arithmetic: the drawn rectangle and screen shift from the
// centre's pixel offset on each axis and in both geometries, the rounded
// centre, the quake, the drop bounce and the conversions between tiles,
// world pixels and the screen.
#include <gtest/gtest.h>

#include "worldview/GameWnd.h"
#include "world/ViewShared.h"

namespace {

// One view to compute: the centre's offset is in pixels, the half and view sizes are in tiles.
struct SViewCase {
  const char* what;
  int offsetX, offsetY;
  int halfWidth, halfHeight, viewWidth, viewHeight;
  // Edges are inclusive, so at rest right is left + viewWidth - 1: 50 - 6 = 44, then 44 + 13 - 1 =
  // 56.
  SViewRect expected;
};

// The left and top edges move by the offset divided by the tile size (64 x 32) rounded down, the
// right and bottom by it rounded up, so a part-tile offset draws one more column or row. The shift
// is minus the remainder and never positive: 70 right gives left + 1, right + 2 and -6; 10 left
// gives left - 1, right unchanged and -(64 - 10) = -54.
TEST(ViewRectTest, OffsetMovesEdgesAndShiftPerAxisInBothGeometries) {
  // Centre tile (50, 40). 800 x 600: 13 x 19 tiles, half 6 x 10; 1024 x 768: 16 x 24, half 8 x 12.
  const SViewCase cases[] = {
      {"still, narrow", 0, 0, 6, 10, 13, 19, {44, 30, 56, 48, 0, 0}},
      {"right 10", 10, 0, 6, 10, 13, 19, {44, 30, 57, 48, -10, 0}},
      {"right 64", 64, 0, 6, 10, 13, 19, {45, 30, 57, 48, 0, 0}},
      {"right 70", 70, 0, 6, 10, 13, 19, {45, 30, 58, 48, -6, 0}},
      {"left 10", -10, 0, 6, 10, 13, 19, {43, 30, 56, 48, -54, 0}},
      {"left 64", -64, 0, 6, 10, 13, 19, {43, 30, 55, 48, 0, 0}},
      {"left 70", -70, 0, 6, 10, 13, 19, {42, 30, 55, 48, -58, 0}},
      {"down 5", 0, 5, 6, 10, 13, 19, {44, 30, 56, 49, 0, -5}},
      {"up 5", 0, -5, 6, 10, 13, 19, {44, 29, 56, 48, 0, -27}},
      {"up 40", 0, -40, 6, 10, 13, 19, {44, 28, 56, 47, 0, -24}},
      {"still, wide", 0, 0, 8, 12, 16, 24, {42, 28, 57, 51, 0, 0}},
      {"right 10 down 40, wide", 10, 40, 8, 12, 16, 24, {42, 29, 58, 53, -10, -8}},
      {"left 1 up 1, wide", -1, -1, 8, 12, 16, 24, {41, 27, 57, 51, -63, -31}},
  };
  for (const SViewCase& c : cases) {
    const SViewRect r = ComputeViewRect(50, 40, c.offsetX, c.offsetY, c.halfWidth, c.halfHeight, c.viewWidth,
                                        c.viewHeight);
    EXPECT_EQ(r.nLeft, c.expected.nLeft) << c.what;
    EXPECT_EQ(r.nTop, c.expected.nTop) << c.what;
    EXPECT_EQ(r.nRight, c.expected.nRight) << c.what;
    EXPECT_EQ(r.nBottom, c.expected.nBottom) << c.what;
    EXPECT_EQ(r.nShiftX, c.expected.nShiftX) << c.what;
    EXPECT_EQ(r.nShiftY, c.expected.nShiftY) << c.what;
  }
}

// Both directions amount to a ceiling: 65 / 64 goes up to 2, giving 12, while -63 / 64 goes to 0,
// giving 10.
TEST(ViewRectTest, CentreRoundsPositiveOffsetsUpAndNegativeOnesTowardZero) {
  struct Case {
    int offset, size, expected;
  };
  const Case cases[] = {{0, 64, 10}, {1, 64, 11}, {64, 64, 11}, {65, 64, 12}, {-1, 64, 10},
                        {-63, 64, 10}, {-64, 64, 9}, {1, 32, 11}, {-32, 32, 9}, {-33, 32, 9}};
  for (const Case& c : cases) EXPECT_EQ(RoundCentreTile(10, c.offset, c.size), c.expected) << c.offset << "/" << c.size;
}

TEST(ViewRectTest, QuakeFadesOverItsDurationAndEndsAtItsEnd) {
  struct Case {
    DWORD end, now;
    int duration, amplitude, expected;
  };
  // The shift is the amplitude times the time left over the duration: 16 * 500 / 1000 = 8. A zero
  // duration must give 0 rather than divide, and in the last case 5 - 0xFFFFFFFB wraps to 10 ticks
  // left of 10, the full 16.
  const Case cases[] = {{1000, 500, 1000, 16, 8},   {1000, 0, 1000, 16, 16},  {1000, 500, 1000, -16, -8},
                        {1000, 1000, 1000, 16, 0},  {1000, 1500, 1000, 16, 0}, {1000, 500, 0, 16, 0},
                        {5, 0xFFFFFFFBu, 10, 16, 16}};  // across the tick counter's wrap
  for (const Case& c : cases) {
    EXPECT_EQ(QuakeShift(c.end, c.now, c.duration, c.amplitude), c.expected) << c.end << " " << c.now;
  }
}

TEST(ViewRectTest, DroppedItemBouncesBy62PixelsOr31AtFiftyFrames) {
  EXPECT_EQ(DropBounce(0, 100, 1), -62);
  EXPECT_EQ(DropBounce(0, 100, 2), -31);
  EXPECT_EQ(DropBounce(4, 100, 1), 0);     // sin(pi) is 0
  EXPECT_EQ(DropBounce(98, 100, 1), -2);  // the amplitude falls to what is left
}

TEST(ViewConversionTest, TilesWorldPixelsAndScreenAgree) {
  const SViewOrigin saved = g_ViewOrigin;
  g_ViewOrigin = {10, 20, 5, 7};
  int x = 0, y = 0;
  MapTileToScreen(10, 20, 0, 0, x, y);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 7);
  MapTileToScreen(11, 20, 3, -4, x, y);
  EXPECT_EQ(x, 5 + 64 + 3);
  EXPECT_EQ(y, 7 - 4);
  // World pixel 707 is 67 right of the origin tile's 640, so it lands on 72, the same x as tile 11
  // with offset 3.
  WorldToScreen(11 * 64 + 3, 21 * 32, x, y);
  EXPECT_EQ(x, 5 + 64 + 3);
  EXPECT_EQ(y, 7 + 32);
  float fx = 0, fy = 0;
  // Takes the x and y left by WorldToScreen, so the round trip must return its input.
  ScreenToWorldF(x, y, fx, fy);
  EXPECT_FLOAT_EQ(fx, 11 * 64 + 3);
  EXPECT_FLOAT_EQ(fy, 21 * 32);
  // The origin is a global shared with other tests; the EXPECT checks above don't return on
  // failure, so this line is still reached.
  g_ViewOrigin = saved;
}

}  // namespace
