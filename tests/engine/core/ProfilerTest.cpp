/*
 * Times numbered slots with a clock that moves only when a test advances it, so the expected
 * milliseconds are exact. Begin and End bracket a stretch, GetMs reads the sum for the slot and
 * Reset clears it. The manual clock has to be in place before the first Begin.
 */
#include "engine/core/Profiler.h"

#include <gtest/gtest.h>

#include "platform/win32/Clock.h"

TEST(Profiler, AccumulatesBracketedTimeAcrossRuns) {
  platform::ScopedManualClock clock;
  clock.now = 1000;
  CProfiler profiler(4);
  profiler.Begin(2);
  clock.Advance(5);
  profiler.End(2);
  clock.Advance(100);  // time outside Begin/End is not counted
  profiler.Begin(2);
  clock.Advance(7);
  profiler.End(2);
  // 5 + 7 from the two brackets.
  EXPECT_FLOAT_EQ(profiler.GetMs(2), 12.0f);
  EXPECT_FLOAT_EQ(profiler.GetMs(1), 0.0f);

  profiler.Reset(2);
  EXPECT_FLOAT_EQ(profiler.GetMs(2), 0.0f);
}

TEST(Profiler, EndWithoutBeginAndSecondEndAddNothing) {
  platform::ScopedManualClock clock;
  clock.now = 1000;
  CProfiler profiler(2);
  profiler.End(0);
  profiler.Begin(0);
  clock.Advance(3);
  profiler.End(0);
  clock.Advance(50);
  // The first End closed the bracket, so the 50 ms since then stay out.
  profiler.End(0);
  EXPECT_FLOAT_EQ(profiler.GetMs(0), 3.0f);
}

TEST(Profiler, SlotsOutsideTheCountAreIgnored) {
  platform::ScopedManualClock clock;
  clock.now = 1000;
  CProfiler profiler(2);
  // -1 and 2 lie just outside the valid slots 0 and 1.
  for (int slot : {-1, 2, 34}) {
    profiler.Begin(slot);
    clock.Advance(1);
    profiler.End(slot);
    profiler.Reset(slot);
    EXPECT_FLOAT_EQ(profiler.GetMs(slot), 0.0f) << slot;
  }
  CProfiler none(0);
  none.Begin(0);
  none.End(0);
  EXPECT_EQ(none.GetSlotCount(), 0);
}
