/*
 * Checks a hand-driven tick clock across its 32-bit wrap and the numbers that follow a fixed
 * random seed.
 */
#include "platform/win32/Clock.h"

#include <gtest/gtest.h>

TEST(Clock, ManualClockDrivesTicksAndSleep) {
  platform::ScopedManualClock clock;
  clock.now = 0xFFFFFFF0u;
  EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
  // 0xFFFFFFF0 + 0x20 passes 2^32 and leaves 0x10.
  Sleep(0x20);
  EXPECT_EQ(GetTickCount(), 0x10u);  // wraps like the system tick count
}

TEST(Clock, RandomFollowsTheClassicSequence) {
  platform::SeedRandom(1);
  EXPECT_EQ(platform::Random(), 41);
  EXPECT_EQ(platform::Random(), 18467);
  EXPECT_EQ(platform::Random(), 6334);
}
