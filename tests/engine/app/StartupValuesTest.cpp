// Values the program has before its first step: the activity bulletins'
// remembered places count from the screen's far edges by their margins; the
// wish control's second area comes from its first.
#include <gtest/gtest.h>

#include "events/ActivityBulletinWnd.h"
#include "house/MagicWishWnd.h"

namespace {

TEST(StartupValues, BulletinWindowsStartAtTheirMarginsFromTheFarEdges) {
  for (const SWindowClassValues* values : {&CActivityBulletinWndQ::ClassValues(), &CActivityBulletinPicWndQ::ClassValues(),
                                           &CActivityBulletinCartoonWndQ::ClassValues()}) {
    EXPECT_EQ(values->nX, -50);
    EXPECT_EQ(values->nY, -60);
  }
}

TEST(StartupValues, TheWishControlsSecondAreaIsDerivedFromItsFirst) {
  // (first value, fourth + 2 x second + 5, third) of the first area (0, 0, 100, 205).
  EXPECT_EQ(CCtrlWish::kFirstArea[0], 0);
  EXPECT_EQ(CCtrlWish::kHeight, 210);
  EXPECT_EQ(CCtrlWish::kWidth, 100);
}

}  // namespace
