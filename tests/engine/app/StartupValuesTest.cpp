// Values the program has before its first step: the activity bulletins'
// remembered places count from the screen's far edges by their margins.
#include <gtest/gtest.h>

#include "events/ActivityBulletinWnd.h"

namespace {

TEST(StartupValues, BulletinWindowsStartAtTheirMarginsFromTheFarEdges) {
  for (const SWindowClassValues* values : {&CActivityBulletinWndQ::ClassValues(), &CActivityBulletinPicWndQ::ClassValues(),
                                           &CActivityBulletinCartoonWndQ::ClassValues()}) {
    EXPECT_EQ(values->nX, -50);
    EXPECT_EQ(values->nY, -60);
  }
}

}  // namespace
