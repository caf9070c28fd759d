#include "engine/core/FixedBlockPool.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

TEST(FixedBlockPool, InitKeepsNameRaisesSizeAndMakesTheFirstChunk) {
  CFixedBlockPool pool;
  pool.Init(1, 4, 2, "tiny");
  EXPECT_STREQ(pool.GetName(), "tiny");
  EXPECT_EQ(pool.GetElementSize(), sizeof(void*));
  EXPECT_EQ(pool.GetChunkCount(), 1);
  EXPECT_EQ(pool.GetInUse(), 0);

  // sizes are rounded up to whole pointer words so blocks stay aligned
  CFixedBlockPool odd;
  odd.Init(68, 2, 2, nullptr);
  EXPECT_EQ(odd.GetElementSize() % sizeof(void*), 0u);
  EXPECT_GE(odd.GetElementSize(), 68u);
  EXPECT_STREQ(odd.GetName(), "");

  CFixedBlockPool longName;
  longName.Init(8, 1, 1, std::string(256, 'x').c_str());
  EXPECT_STREQ(longName.GetName(), "");
  longName.Alloc();
  longName.Init(8, 1, 1, std::string(255, 'x').c_str());  // starts over
  EXPECT_EQ(strlen(longName.GetName()), 255u);
  EXPECT_EQ(longName.GetChunkCount(), 1);
  EXPECT_EQ(longName.GetInUse(), 0);
}

TEST(FixedBlockPool, BlocksAreDistinctWritableAndGrowByTheGrowthCount) {
  CFixedBlockPool pool;
  pool.Init(52, 3, 2, "tex_show_t");
  std::vector<void*> blocks;
  for (int i = 0; i < 7; ++i) {
    void* block = pool.Alloc();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(void*), 0u);
    memset(block, i, 52);
    blocks.push_back(block);
  }
  // 3 in the first chunk, then chunks of 2: 3 + 2 + 2
  EXPECT_EQ(pool.GetChunkCount(), 3);
  EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
  for (int i = 0; i < 7; ++i) EXPECT_EQ(static_cast<unsigned char*>(blocks[i])[51], i);
  EXPECT_EQ(pool.GetInUse(), 7);
  EXPECT_EQ(pool.GetPeak(), 7);
}

TEST(FixedBlockPool, FreedBlocksAreReusedLastFreedFirstAndPeakStays) {
  CFixedBlockPool pool;
  pool.Init(16, 4, 4, "reuse");
  void* a = pool.Alloc();
  void* b = pool.Alloc();
  void* c = pool.Alloc();
  pool.Free(a);
  pool.Free(c);
  EXPECT_EQ(pool.GetInUse(), 1);
  EXPECT_EQ(pool.GetPeak(), 3);
  EXPECT_EQ(pool.Alloc(), c);
  EXPECT_EQ(pool.Alloc(), a);
  EXPECT_EQ(pool.GetChunkCount(), 1);

  pool.Free(nullptr);
  EXPECT_EQ(pool.GetInUse(), 3);
  (void)b;
}

TEST(FixedBlockPool, FreeAllEmptiesAndTheNextAllocStartsWithTheInitialCount) {
  CFixedBlockPool pool;
  pool.Init(8, 2, 5, "again");
  for (int i = 0; i < 3; ++i) pool.Alloc();
  EXPECT_EQ(pool.GetChunkCount(), 2);
  pool.FreeAll();
  EXPECT_EQ(pool.GetChunkCount(), 0);
  EXPECT_EQ(pool.GetInUse(), 0);
  EXPECT_EQ(pool.GetPeak(), 0);
  for (int i = 0; i < 2; ++i) EXPECT_NE(pool.Alloc(), nullptr);
  EXPECT_EQ(pool.GetChunkCount(), 1);
  pool.Alloc();
  EXPECT_EQ(pool.GetChunkCount(), 2);
}

TEST(FixedBlockPool, AZeroCountGivesNoBlockInsteadOfAnEmptyChunk) {
  CFixedBlockPool pool;
  pool.Init(8, 0, 0, "empty");
  EXPECT_EQ(pool.Alloc(), nullptr);
  EXPECT_EQ(pool.GetInUse(), 0);
  EXPECT_EQ(pool.GetChunkCount(), 0);
}

TEST(FixedBlockPool, NamedPoolsCarryTheirNamesAndFitTheirRecords) {
  struct Wide { char bytes[900]; };
  CFixedBlockPool& characters = GetNamedPool(POOL_SIMPLECHARACTERNODE, sizeof(Wide));
  EXPECT_STREQ(characters.GetName(), "CSimpleCharacterNode");
  EXPECT_GE(characters.GetElementSize(), sizeof(Wide));
  EXPECT_EQ(&GetNamedPool(POOL_SIMPLECHARACTERNODE, 8), &characters);

  CFixedBlockPool& points = GetNamedPool(POOL_PATHPOINT, 8);
  EXPECT_STREQ(points.GetName(), "PathPoint_t");
  EXPECT_EQ(points.GetElementSize(), 8u);
  EXPECT_STREQ(GetNamedPool(POOL_STRINGCACHE, 8).GetName(), "SStringCache");
  EXPECT_GE(GetNamedPool(POOL_NODE, 1).GetElementSize(), 68u);
}
