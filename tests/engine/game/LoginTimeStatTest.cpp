// The login timing recorder: its steps in pairs, the once-per-run reports and
// the dropped long durations, on a driven clock, as the identity reporter
// receives them.
#include <gtest/gtest.h>

#include "engine/game/LoginTimeStat.h"
#include "platform/modules/Modules.h"
#include "platform/win32/Clock.h"

namespace timestat_test {

// Feeds steps to the recorder at chosen times and reads the result back from the reporter by code.
// KvIdent_Get gives 0 for a code that was not reported, which is how the tests see that a report
// was held back.
class LoginTimeStatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Whether the module is there is settled before KvIdent_Init, the order the missing-reporter
    // test also follows.
    platform::SetModuleMissing(platform::MODULE_IDENT, false);
    KvIdent_Init();
    clock.now = 5000;
  }
  void TearDown() override { KvIdent_Fin(); }
  // Sets the clock to a point in time rather than moving it on, so a test can go back for a new
  // measurement.
  void At(DWORD now, int step) {
    clock.now = now;
    stat.OnStep(step);
  }

  // Declared before stat, so the manual clock is in place when the recorder is built and outlives
  // it.
  platform::ScopedManualClock clock;
  CLoginTimeStat stat;
};

TEST_F(LoginTimeStatTest, TheFirstSubmissionIsCountedAndTimedToTheFirstAcceptance) {
  At(10000, CLoginTimeStat::STEP_SUBMITTED);
  EXPECT_EQ(KvIdent_Get(4501), 1);
  // A refusal and a second submission neither restart nor count again.
  At(12000, CLoginTimeStat::STEP_SUBMITTED);
  At(15500, CLoginTimeStat::STEP_ACCEPTED);
  // 15500 - 10000. Had the second submission restarted the measurement, this would be 3500.
  EXPECT_EQ(KvIdent_Get(4004), 5500);
  At(16000, CLoginTimeStat::STEP_SUBMITTED);
  At(20000, CLoginTimeStat::STEP_ACCEPTED);
  EXPECT_EQ(KvIdent_Get(4004), 5500);
}

TEST_F(LoginTimeStatTest, TheContainerStepClosesOnlyWhatTheStartOpened) {
  At(1000, CLoginTimeStat::STEP_CONTAINER);  // nothing open: no report
  EXPECT_EQ(KvIdent_Get(4001), 0);
  At(2000, 101);
  EXPECT_EQ(KvIdent_Get(4500), 1);
  At(2750, CLoginTimeStat::STEP_CONTAINER);
  EXPECT_EQ(KvIdent_Get(4001), 750);
  At(3000, 101);
  At(4000, CLoginTimeStat::STEP_CONTAINER);  // once a run
  // The second pair took 1000 ms, but the first report stands.
  EXPECT_EQ(KvIdent_Get(4001), 750);
}

TEST_F(LoginTimeStatTest, TheSecondAccountSystemTimesThreeIntervals) {
  At(1000, 3);
  At(1400, 5);
  At(2100, CLoginTimeStat::STEP_ACCEPTED_SECOND);
  EXPECT_EQ(KvIdent_Get(5501), 1);
  // 1400 - 1000, then 2100 - 1400, then the whole from 1000 to 2100.
  EXPECT_EQ(KvIdent_Get(5002), 400);
  EXPECT_EQ(KvIdent_Get(5003), 700);
  EXPECT_EQ(KvIdent_Get(5004), 1100);
}

TEST_F(LoginTimeStatTest, PairsOfTheCharacterRoad) {
  struct Case {
    int open, middle, close;
    int firstCode, secondCode, wholeCode;
  };
  // Both roads pass through step 10, so the step that opened the measurement decides which codes
  // are reported. The times are the same in both passes: 30 + 70 = 100.
  for (const Case& c : {Case{6, 10, 7, 5101, 5102, 5103}, Case{8, 10, 9, 5105, 5106, 5107}}) {
    At(100, c.open);
    At(130, c.middle);
    At(200, c.close);
    EXPECT_EQ(KvIdent_Get(c.firstCode), 30);
    EXPECT_EQ(KvIdent_Get(c.secondCode), 70);
    EXPECT_EQ(KvIdent_Get(c.wholeCode), 100);
  }
  At(300, 7);  // no open measurement
  // Closing again at 300 would have changed this value if a measurement were still open.
  EXPECT_EQ(KvIdent_Get(5102), 70);
}

TEST_F(LoginTimeStatTest, DurationsOfTwoMinutesOrMoreAreNotReported) {
  At(0, 105);
  // The limit itself is already too long; one tick less, below, is reported in full.
  At(CLoginTimeStat::kLongestDuration, 106);
  EXPECT_EQ(KvIdent_Get(4103), 0);
  At(0, 107);
  At(CLoginTimeStat::kLongestDuration - 1, 108);
  EXPECT_EQ(KvIdent_Get(4107), static_cast<int>(CLoginTimeStat::kLongestDuration - 1));
}

TEST_F(LoginTimeStatTest, StepsOutsideTheTableAndTheLastCountersOnce) {
  // None of these may use up the last-counter flag, or step 109 after them would not be counted.
  for (int step : {0, -3, 110, 11, 12, 100}) At(50, step);
  At(60, 109);
  At(70, 13);  // the last-counter flag is shared
  EXPECT_EQ(KvIdent_Get(4502), 1);
  EXPECT_EQ(KvIdent_Get(5502), 0);
}

TEST_F(LoginTimeStatTest, NothingReachesAMissingReporter) {
  KvIdent_Fin();
  platform::SetModuleMissing(platform::MODULE_IDENT, true);
  KvIdent_Init();
  At(10, CLoginTimeStat::STEP_SUBMITTED);
  EXPECT_EQ(KvIdent_Get(4501), 0);
  // The setting belongs to the platform layer, not to this fixture, so it is put back for whatever
  // runs next.
  platform::SetModuleMissing(platform::MODULE_IDENT, false);
}

}  // namespace timestat_test
