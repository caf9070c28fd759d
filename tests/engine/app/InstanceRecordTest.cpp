// The client's steps on the shared instance record over blocks another
// client left in any state: the counts it reads stay within what clients can
// be, so that its own step up or down never leaves them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <string>

#include "engine/app/Overlay.h"
#include "engine/core/AppState.h"
#include "engine/core/ShareMem.h"
#include "platform/win32/Window.h"

namespace {

class InstanceRecord : public ::testing::Test {
 protected:
  std::string name = "orvek-test-record-" + std::to_string(getpid());
  void SetUp() override {
    g_App = SAppState{};  // the process's earlier tests may leave the window hidden
    platform::SharedMemory::Remove(name.c_str());
    g_pShareMem = new CShareMem(name.c_str());
    ASSERT_TRUE(g_pShareMem->IsUsable());
  }
  void TearDown() override {
    g_App = SAppState{};
    delete g_pShareMem;
    g_pShareMem = nullptr;
    platform::SharedMemory::Remove(name.c_str());
  }
  void Put(int32_t running, int32_t minimised, uint32_t stamp = 0) {
    const uint32_t words[3] = {static_cast<uint32_t>(running), static_cast<uint32_t>(minimised), stamp};
    g_pShareMem->Write(words, sizeof words);
  }
};

TEST_F(InstanceRecord, CountsOfADamagedBlockReadWithinTheClientsThereCanBe) {
  const struct {
    int32_t running, minimised;
    int expectedRunning, expectedMinimised;
  } cases[] = {
      {2, 1, 2, 1},
      {-7, -2, 0, 0},
      {INT_MAX, INT_MAX, kMaxInstanceCount, kMaxInstanceCount},
      {INT_MIN, 3, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.running);
    Put(c.running, c.minimised);
    const SInstanceRecord record = ReadInstanceRecord();
    EXPECT_EQ(record.nRunning, c.expectedRunning);
    EXPECT_EQ(record.nMinimised, c.expectedMinimised);
  }
}

TEST_F(InstanceRecord, StepsOverABlockAtTheEdgesOfItsCounts) {
  Put(INT_MAX, 0);
  EXPECT_EQ(CountInstanceIn(), kMaxInstanceCount + 1);  // others stand beside: the alert shows
  NoteInstanceMinimised(true);
  EXPECT_EQ(ReadInstanceRecord().nMinimised, 1);
  Put(INT_MIN, 0);
  CountInstanceOut();
  EXPECT_EQ(ReadInstanceRecord().nRunning, 0);
  Put(0, 0);
  EXPECT_EQ(CountInstanceIn(), 1);
  CountInstanceOut();
  EXPECT_EQ(ReadInstanceRecord().nRunning, 0);
}

// Two clients: the second takes the front and the rule minimises the first;
// the second ends (minimised, as a client ends) and gives back its place and
// the front, and the first comes back on screen and takes the front.
TEST_F(InstanceRecord, AClientThatEndsGivesBackItsPlaceAndTheMinimisedOneComesBack) {
  constexpr uint32_t kSecond = 500, kFirst = 100;
  Put(2, 0, kSecond);
  g_App.dwFocusStamp = kFirst;
  EXPECT_EQ(InstanceRuleStep(), SW_MINIMIZE);
  g_App.bWindowShown = 0;
  NoteInstanceMinimised(true);
  EXPECT_EQ(InstanceRuleStep(), 0) << "the second still has the front";

  // The second's end, as its own steps on the block.
  const SAppState first = g_App;
  g_App = SAppState{};
  g_App.dwFocusStamp = kSecond;
  g_App.bWindowShown = 0;
  NoteInstanceMinimised(true);
  CountInstanceOut();
  SInstanceRecord record = ReadInstanceRecord();
  EXPECT_EQ(record.nRunning, 1);
  EXPECT_EQ(record.nMinimised, 1);
  EXPECT_EQ(record.dwFocusStamp, 0u);

  g_App = first;
  EXPECT_EQ(InstanceRuleStep(), SW_RESTORE);
  TakeInstanceFront();
  g_App.bWindowShown = 1;
  NoteInstanceMinimised(false);
  record = ReadInstanceRecord();
  EXPECT_EQ(record.nMinimised, 0);
  EXPECT_EQ(record.dwFocusStamp, g_App.dwFocusStamp);
  EXPECT_EQ(InstanceRuleStep(), 0);
}

// A client the player minimised stays minimised when another one ends; a
// client that ends without the front leaves the front to its owner.
TEST_F(InstanceRecord, OnlyTheRulesOwnMinimisingIsUndone) {
  Put(2, 1, 0);
  g_App.bWindowShown = 0;
  EXPECT_EQ(InstanceRuleStep(), 0);
  Put(3, 0, 700);
  g_App = SAppState{};
  g_App.dwFocusStamp = 300;
  CountInstanceOut();
  EXPECT_EQ(ReadInstanceRecord().dwFocusStamp, 700u);
  EXPECT_EQ(ReadInstanceRecord().nRunning, 2);
}

}  // namespace
