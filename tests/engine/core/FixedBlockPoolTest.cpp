/*
 * Checks a pool that hands out equal-sized blocks carved from chunks: one chunk of the initial
 * count, then chunks of the growth count as blocks run out. The tests follow a pool through Init,
 * Alloc, Free and FreeAll, and watch the chunk, in-use and peak counters to see when a new chunk
 * is made. The later tests cover the shared named pools, whose names, sizes and counts come from a
 * definition table.
 */
#include "engine/core/FixedBlockPool.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

TEST(FixedBlockPool, InitKeepsNameRaisesSizeAndMakesTheFirstChunk) {
  CFixedBlockPool pool;
  // The arguments are element size, initial count, growth count and name. A one-byte element is
  // raised to the size of a pointer.
  pool.Init(1, 4, 2, "tiny");
  EXPECT_STREQ(pool.GetName(), "tiny");
  EXPECT_EQ(pool.GetElementSize(), sizeof(void*));
  EXPECT_EQ(pool.GetChunkCount(), 1);
  EXPECT_EQ(pool.GetInUse(), 0);

  // sizes are rounded up to whole pointer words so blocks stay aligned
  CFixedBlockPool odd;
  // With eight-byte pointers 68 becomes 72; with four-byte pointers it is already a multiple and
  // stays 68.
  odd.Init(68, 2, 2, nullptr);
  EXPECT_EQ(odd.GetElementSize() % sizeof(void*), 0u);
  EXPECT_GE(odd.GetElementSize(), 68u);
  EXPECT_STREQ(odd.GetName(), "");

  CFixedBlockPool longName;
  // A name of 256 characters is dropped entirely rather than cut, while 255 is the longest one
  // kept.
  longName.Init(8, 1, 1, std::string(256, 'x').c_str());
  EXPECT_STREQ(longName.GetName(), "");
  // This block makes the in-use count 1, so the zero checked below shows that a second Init resets
  // the pool.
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
    // Fills the whole requested size with a value of its own, so blocks that overlapped would
    // spoil each other's bytes before the check of byte 51, the last one.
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
  // The blocks go back as a, then c, so the next two calls to Alloc must return c, then a. The
  // peak stays at 3 although one block is left in use.
  pool.Free(a);
  pool.Free(c);
  EXPECT_EQ(pool.GetInUse(), 1);
  EXPECT_EQ(pool.GetPeak(), 3);
  EXPECT_EQ(pool.Alloc(), c);
  EXPECT_EQ(pool.Alloc(), a);
  EXPECT_EQ(pool.GetChunkCount(), 1);

  // Freeing null is accepted and must not lower the in-use count.
  pool.Free(nullptr);
  EXPECT_EQ(pool.GetInUse(), 3);
  (void)b;
}

TEST(FixedBlockPool, FreeAllEmptiesAndTheNextAllocStartsWithTheInitialCount) {
  CFixedBlockPool pool;
  pool.Init(8, 2, 5, "again");
  // Two blocks use up the first chunk and the third opens a chunk of five, hence two chunks.
  for (int i = 0; i < 3; ++i) pool.Alloc();
  EXPECT_EQ(pool.GetChunkCount(), 2);
  pool.FreeAll();
  EXPECT_EQ(pool.GetChunkCount(), 0);
  EXPECT_EQ(pool.GetInUse(), 0);
  EXPECT_EQ(pool.GetPeak(), 0);
  // Two blocks fill the new first chunk exactly and the third opens another. Had the pool resumed
  // with the growth count of 5, that third block would still have fitted in one chunk.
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
  // There is one pool per id, so asking again with a smaller size returns the same object.
  EXPECT_EQ(&GetNamedPool(POOL_SIMPLECHARACTERNODE, 8), &characters);

  CFixedBlockPool& points = GetNamedPool(POOL_PATHPOINT, 8);
  EXPECT_STREQ(points.GetName(), "PathPoint_t");
  EXPECT_EQ(points.GetElementSize(), 8u);
  EXPECT_STREQ(GetNamedPool(POOL_STRINGCACHE, 8).GetName(), "SStringCache");
  // The definition's own size acts as a minimum: a request for 1 byte still gives elements of at
  // least 68.
  EXPECT_GE(GetNamedPool(POOL_NODE, 1).GetElementSize(), 68u);
}

TEST(FixedBlockPool, NamedPoolsHaveTheirNamesAndChunkCounts) {
  const struct {
    NamedPoolId id;
    const char* name;
    unsigned initial, growth;
  } table[] = {
      {POOL_NODE, "Node_t", 128, 16},
      {POOL_STACK, "Stack_t", 128, 16},
      {POOL_PATHPOINT, "PathPoint_t", 512, 64},
      {POOL_SIMPLECHARACTERNODE, "CSimpleCharacterNode", 128, 32},
      {POOL_MAGICREFCOUNT, "magic_ref_count_t", 128, 16},
      {POOL_MAGICSHOW, "magic_show_t", 128, 16},
      {POOL_TARGETDATA, "STargetData", 128, 32},
      {POOL_NEXTACTION, "SNextAction", 64, 32},
      {POOL_TEXSHOW, "tex_show_t", 128, 32},
      {POOL_SIMPLEGOODNODE, "CSimpleGoodNode", 128, 64},
      {POOL_STRINGCACHE, "SStringCache", 160, 16},
  };
  // Ties the table to the enum, so adding a pool id without a row here fails the test.
  ASSERT_EQ(std::size(table), static_cast<size_t>(POOL_COUNT));
  for (const auto& row : table) {
    const NamedPoolDef& def = GetNamedPoolDef(row.id);
    EXPECT_STREQ(def.name, row.name);
    EXPECT_EQ(def.initial, row.initial) << row.name;
    EXPECT_EQ(def.growth, row.growth) << row.name;
  }
}

// A pool set up as a named one: the block after the first chunk starts a
// chunk of the growth count, and a fresh chunk hands its blocks out upwards.
TEST(FixedBlockPool, TheBlockAfterTheFirstChunkStartsAChunkOfTheGrowthCount) {
  for (NamedPoolId id : {POOL_STACK, POOL_NEXTACTION}) {
    const NamedPoolDef& def = GetNamedPoolDef(id);
    CFixedBlockPool pool;
    pool.Init(def.size, def.initial, def.growth, def.name);
    char* previous = nullptr;
    // Takes exactly the first chunk. Blocks must lie one element size apart in rising order, which
    // holds within a chunk but is not expected from one chunk to the next.
    for (unsigned i = 0; i < def.initial; ++i) {
      char* block = static_cast<char*>(pool.Alloc());
      if (previous) EXPECT_EQ(block, previous + pool.GetElementSize()) << def.name << " block " << i;
      previous = block;
    }
    EXPECT_EQ(pool.GetChunkCount(), 1) << def.name;
    char* next = static_cast<char*>(pool.Alloc());  // the 129th of "Stack_t", the 65th of "SNextAction"
    EXPECT_EQ(pool.GetChunkCount(), 2) << def.name;
    // Starts at 1 because next already took the first block of the second chunk. For "Stack_t"
    // these are the other 15 of 16, so the Alloc after the loop must open the third chunk.
    for (unsigned i = 1; i < def.growth; ++i) EXPECT_EQ(pool.Alloc(), next + i * pool.GetElementSize()) << def.name;
    EXPECT_EQ(pool.GetChunkCount(), 2) << def.name;
    pool.Alloc();
    EXPECT_EQ(pool.GetChunkCount(), 3) << def.name;
    // For "Stack_t" this is 128 + 16 + 1 = 145, and for "SNextAction" 64 + 32 + 1 = 97.
    EXPECT_EQ(pool.GetInUse(), static_cast<int>(def.initial + def.growth + 1));
  }
}
