/*
 * Tests a named shared memory block in which instances of a program keep two counts: word 0 for
 * those running, word 1 for those minimised. A count changes by reading the first words, altering
 * one and writing them back. Forked children play the other instances, and the parent waits for
 * each child before it looks at the counts. The checks then tell whether a process that has gone
 * still weighs on them.
 */
#include "engine/core/ShareMem.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/platform/ScopedEnv.h"

namespace {

class ShareMem : public ::testing::Test {
 protected:
  // The process id keeps test runs side by side apart. A forked child inherits the finished string
  // with its parent's id, so both open the same block.
  std::string name = "orvek-test-" + std::to_string(getpid());
  void SetUp() override { platform::SharedMemory::Remove(name.c_str()); }
  void TearDown() override { platform::SharedMemory::Remove(name.c_str()); }

  // The game's own steps on the first words of the block.
  static void AddRunning(CShareMem& block) {
    int32_t words[3];
    block.Read(words, sizeof words);
    ++words[0];
    block.Write(words, sizeof words);
  }
  static void AddMinimised(CShareMem& block) {
    int32_t words[2];
    block.Read(words, sizeof words);
    ++words[1];
    block.Write(words, sizeof words);
  }
  static int32_t Word(CShareMem& block, int index) {
    int32_t words[3];
    block.Read(words, sizeof words);
    return words[index];
  }
};

TEST_F(ShareMem, NewBlockIsZeroAndSharedBetweenOpeners) {
  CShareMem first(name.c_str());
  ASSERT_TRUE(first.IsUsable());
  uint8_t all[SHARE_MEM_SIZE + 8];
  // The 0xCC fill tells bytes that Read wrote from bytes it left alone: after a read of 12, byte
  // 11 is 0 and byte 12 still 0xCC.
  memset(all, 0xCC, sizeof all);
  EXPECT_TRUE(first.Read(all, 12));
  EXPECT_EQ(all[0] | all[11], 0);
  EXPECT_EQ(all[12], 0xCC);
  AddRunning(first);
  CShareMem second(name.c_str());
  EXPECT_EQ(Word(second, 0), 1);
  // Reads past the block's size are zero-filled, writes are cut.
  EXPECT_TRUE(second.Read(all, sizeof all));
  // This index lies past the block but inside the 8 extra bytes, so it held 0xCC until Read
  // cleared the tail.
  EXPECT_EQ(all[SHARE_MEM_SIZE + 4], 0);
  EXPECT_TRUE(second.Write(all, sizeof all));
}

TEST_F(ShareMem, UnusableBlockRefusesReadAndWrite) {
  CShareMem bad("bad/name");
  EXPECT_FALSE(bad.IsUsable());
  int32_t word = 7;
  EXPECT_FALSE(bad.Read(&word, 4));
  EXPECT_FALSE(bad.Write(&word, 4));
}

TEST_F(ShareMem, CrashedInstanceIsDroppedFromTheCounts) {
  CShareMem self(name.c_str());
  AddRunning(self);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Counts itself as running and minimised, then dies without cleaning up.
    CShareMem* block = new CShareMem(name.c_str());
    AddRunning(*block);
    AddMinimised(*block);
    // _exit runs no destructors and keeps the child out of the remaining tests. The block is left
    // at 2 running and 1 minimised.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);

  CShareMem after(name.c_str());
  EXPECT_EQ(Word(after, 0), 1);  // this process's own count stays
  EXPECT_EQ(Word(after, 1), 0);
}

TEST_F(ShareMem, CleanExitLeavesNothingToCorrect) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CShareMem* block = new CShareMem(name.c_str());
    AddRunning(*block);
    int32_t words[2];
    block->Read(words, sizeof words);
    // The child takes its own 1 back to 0. If its death were corrected for again, the parent's
    // count below would not come out as 1.
    --words[0];
    block->Write(words, sizeof words);  // the shutdown step
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  CShareMem self(name.c_str());
  AddRunning(self);
  CShareMem again(name.c_str());
  EXPECT_EQ(Word(again, 0), 1);
}

}  // namespace

namespace {

// A client that closes while its window is minimised (the shutdown minimises
// it) takes itself off both counts at once, not when the next client starts.
TEST_F(ShareMem, ClosingGivesBackWhatTheInstanceStillCounts) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto* block = new CShareMem(name.c_str());
    AddRunning(*block);
    AddMinimised(*block);
    int32_t words[2];
    block->Read(words, sizeof words);
    --words[0];
    block->Write(words, sizeof words);  // the shutdown step: one running less
    // After the shutdown step the counts are 0 and 1; destroying the block must take off the
    // minimised one that is left.
    delete block;
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The memory is opened without CShareMem, so no correction made by a new instance can hide what
  // the child left.
  platform::SharedMemory raw;
  ASSERT_EQ(raw.Open(name.c_str(), SHARE_MEM_SIZE), platform::SharedMemory::kOpened);
  int32_t words[2];
  memcpy(words, raw.Data(), sizeof words);
  EXPECT_EQ(words[0], 0);
  EXPECT_EQ(words[1], 0);
}

TEST(InstanceBlock, TestsUseABlockOfTheirOwn) {
  // This has to run before the variable is replaced below, as it checks the name the test run
  // itself was given.
  EXPECT_STRNE(InstanceBlockName(), SHARE_MEM_NAME) << "every test executable names a block of its own";
  test::ScopedEnv block("ORVEK_INSTANCE_BLOCK", "");
  for (const char* value : {"", "a/b"}) {
    block.Set(value);
    EXPECT_STREQ(InstanceBlockName(), SHARE_MEM_NAME) << value;
  }
  block.Set("orvek-own");
  EXPECT_STREQ(InstanceBlockName(), "orvek-own");
}

}  // namespace
