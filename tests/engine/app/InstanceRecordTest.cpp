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

namespace {

class InstanceRecord : public ::testing::Test {
 protected:
  std::string name = "orvek-test-record-" + std::to_string(getpid());
  void SetUp() override {
    platform::SharedMemory::Remove(name.c_str());
    g_pShareMem = new CShareMem(name.c_str());
    ASSERT_TRUE(g_pShareMem->IsUsable());
  }
  void TearDown() override {
    delete g_pShareMem;
    g_pShareMem = nullptr;
    platform::SharedMemory::Remove(name.c_str());
  }
  void Put(int32_t running, int32_t minimised) {
    const int32_t words[2] = {running, minimised};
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

}  // namespace
