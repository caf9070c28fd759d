/*
 * Checks the texture cache manager end to end against a small pack written to a temporary game
 * folder. A request goes into a queue, a loader step reads the picture through the global stream
 * into one of two pools, and a later request gets the finished texture. Most tests build the
 * manager without its loader thread and call RunLoaderOnce themselves, so each step between
 * request and result can be checked. Budgets are set small enough that a few 512-byte pictures
 * force a wash, the removal of older pictures.
 */
#include "engine/gfx/TexManage.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "GameFolderFixture.h"
#include "engine/gfx/Stream.h"
#include "engine/gfx/TextureD3Df.h"
#include "platform/win32/Clock.h"
#include "support/gfx/TextureGraphic.h"
#include "tools/packwriter/PackWriter.h"

namespace {

const int kPicture = 16 * 16 * 2;  // bytes of one fixture picture

// The pack goes in the upper 16 bits and the picture index in the lower 16, so an index must stay
// below 65,536.
DWORD Key(int index) { return static_cast<DWORD>(kInterface) << 16 | index; }

// An interface pack with pictures 1-20 (16 x 16, plain), a stream over it and
// the recording renderer.
class TexManageTest : public GameFolderTest {
 protected:
  // The pack must be on disk before the stream is used, and g_pStream must be set before a test
  // loads. Each picture is filled with its own index as the pixel value.
  void SetUp() override {
    GameFolderTest::SetUp();
    packwriter::PackWriter pack;
    for (int i = 1; i <= 20; ++i) pack.Add(i, packwriter::SolidImageRecord(16, 16, static_cast<uint16_t>(i)));
    ASSERT_TRUE(pack.Write(m_dir + "/data/interface.sgl"));
    m_stream = std::make_unique<CStream>();
    g_pStream = m_stream.get();
  }
  // The global is cleared before its stream is destroyed, so it never points at a dead object.
  // Managers are locals of the test bodies and are already gone by now.
  void TearDown() override {
    g_pStream = nullptr;
    m_stream.reset();
    GameFolderTest::TearDown();
  }

  test::ScopedTextureGraphic m_graphic;
  std::unique_ptr<CStream> m_stream;
};

TEST_F(TexManageTest, FirstRequestQueuesOnceAndTheLoaderFillsIt) {
  CTexManage m(false);
  EXPECT_EQ(m.GetTex(0, kInterface, 5, 0x80000000, 2), nullptr);
  EXPECT_EQ(m.FindTex(0, Key(5)), STexNode::STATE_QUEUED);
  EXPECT_EQ(m.GetTex(0, kInterface, 5, 0x80000000, 2), nullptr);
  EXPECT_EQ(m.GetTexImm(0, kInterface, 5, 2), nullptr);  // queued, not loaded yet
  ASSERT_TRUE(m.RunLoaderOnce());
  EXPECT_FALSE(m.RunLoaderOnce());  // the repeated requests queued nothing
  CTexture* tex = m.GetTex(0, kInterface, 5, 0x80000000, 2);
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->GetTexId(), Key(5));
  EXPECT_EQ(m.FindTex(0, Key(5)), STexNode::STATE_LOADED);
  EXPECT_EQ(m.GetCacheMemory(0), kPicture);
  EXPECT_EQ(m.GetCacheMemory(1), 0);
  EXPECT_EQ(m.FindTex(1, Key(5)), 0);  // pools are separate
}

TEST_F(TexManageTest, MissingPictureLeavesAFailedNodeThatIsNotAskedAgain) {
  CTexManage m(false);
  EXPECT_EQ(m.GetTex(0, kInterface, 99, 0, 2), nullptr);
  // A loader step returns true for a request it took, even when the load fails; false means that
  // the queue was empty.
  ASSERT_TRUE(m.RunLoaderOnce());
  EXPECT_EQ(m.FindTex(0, Key(99)), STexNode::STATE_FAILED);
  EXPECT_EQ(m.GetTex(0, kInterface, 99, 0, 2), nullptr);
  EXPECT_FALSE(m.RunLoaderOnce());
  EXPECT_EQ(m.GetTexImm(0, kInterface, 98, 2), nullptr);
  EXPECT_EQ(m.FindTex(0, Key(98)), STexNode::STATE_FAILED);
  EXPECT_NE(m.GetTexImm(0, kInterface, 7, 0), nullptr);
}

TEST_F(TexManageTest, LoaderTakesRequestsByPriorityThenKey) {
  CTexManage m(false);
  const struct {
    int index;
    DWORD priority;
  } requests[] = {{5, 0x80000000}, {3, 0x80000000}, {9, 0}, {4, 0}, {1, 0x40000000}};
  for (const auto& r : requests) m.GetTex(0, kInterface, r.index, r.priority, 2);
  // After each step the one index that is newly loaded is appended, so the list records the
  // loader's order. Lower priority values go first: 4 and 9 share 0, then comes 1, then 3 and 5
  // with 0x80000000.
  std::vector<int> order;
  while (m.RunLoaderOnce()) {
    for (const auto& r : requests) {
      bool seen = std::find(order.begin(), order.end(), r.index) != order.end();
      if (!seen && m.FindTex(0, Key(r.index)) == STexNode::STATE_LOADED) order.push_back(r.index);
    }
  }
  EXPECT_EQ(order, (std::vector<int>{4, 9, 1, 3, 5}));
}

TEST_F(TexManageTest, BudgetSplitsBetweenPoolsWithTheirWashAmounts) {
  CTexManage m(false);
  EXPECT_EQ(m.GetCache(0)->GetBudget(), 29360128 / 100 * 75);
  m.SetMaxTexMemory(134217728);
  // The division by 100 comes first and drops the remainder: 134,217,728 / 100 = 1,342,177, times
  // 75 for pool 0 and times 25 for pool 1. The wash amount here is a third of pool 0's budget but
  // a quarter of pool 1's.
  EXPECT_EQ(m.GetCache(0)->GetBudget(), 100663275);
  EXPECT_EQ(m.GetCache(0)->GetWashAmount(), 33554425);
  EXPECT_EQ(m.GetCache(1)->GetBudget(), 33554425);
  EXPECT_EQ(m.GetCache(1)->GetWashAmount(), 8388606);
}

TEST_F(TexManageTest, WashKeepsKindZeroAndWeighsAgeByKind) {
  CTexManage m(false);
  m.SetMaxTexMemory(1400);  // pool 0: 1,050 bytes, wash amount 262
  // Four pictures take 2,048 bytes, nearly twice the budget, yet none may go because they are all
  // of kind 0.
  for (int i = 1; i <= 4; ++i) ASSERT_NE(m.GetTexImm(0, kInterface, i, 0), nullptr);
  EXPECT_EQ(m.GetCacheMemory(0), 4 * kPicture);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(m.FindTex(0, Key(i)), STexNode::STATE_LOADED) << i;

  // An old kind-3 picture outlives a younger kind-1 one, which needs only a
  // quarter of the age to go first.
  CTexManage w(false);
  w.SetMaxTexMemory(1400);
  CTexture* old3 = w.GetTexImm(0, kInterface, 10, 3);
  CTexture* young1 = w.GetTexImm(0, kInterface, 11, 1);
  CTexture* third = w.GetTexImm(0, kInterface, 12, 2);
  ASSERT_TRUE(old3 && young1 && third);
  // The address is noted now because the wash can move the buffer. From the next call on, young1
  // points to a removed texture and must not be used.
  const BYTE* thirdBefore = third->GetFrameData(0)->pTiles[0].pColor;
  ASSERT_NE(w.GetTexImm(0, kInterface, 13, 2), nullptr);  // over budget: washes first
  // Ages 3, 2 and 1 weigh 3, 8 and 2: the kind-1 picture went, and the arena
  // was compacted: the third picture's buffer moved down into the gap.
  EXPECT_EQ(w.FindTex(0, Key(11)), 0);
  EXPECT_EQ(w.FindTex(0, Key(10)), STexNode::STATE_LOADED);
  EXPECT_EQ(third->GetFrameData(0)->pTiles[0].pColor, thirdBefore - kPicture);
  // Before the fourth load the pool held 1,536 bytes; the wash leaves 1,024, under the budget of
  // 1,050, and the new picture brings it back to 1,536.
  EXPECT_EQ(w.GetCacheMemory(0), 3 * kPicture);
}

TEST_F(TexManageTest, QueuedLoadsAskTheMainThreadToWash) {
  CTexManage m(false);
  // Pool 1 gets 14 * 25 = 350 bytes, less than a single picture.
  m.SetMaxTexMemory(1400);
  for (int i = 1; i <= 3; ++i) m.GetTex(1, kInterface, i, 0, 1);
  while (m.RunLoaderOnce()) {
  }
  EXPECT_TRUE(m.GetCache(1)->WashRequested());
  EXPECT_EQ(m.GetCacheMemory(1), 3 * kPicture);
  m.FindTex(1, Key(1));  // the next lookup washes
  EXPECT_FALSE(m.GetCache(1)->WashRequested());
  // One wash does not go down to the budget: 1,024 bytes are still above 350, and the request is
  // cleared all the same.
  EXPECT_EQ(m.GetCacheMemory(1), 2 * kPicture);
  EXPECT_EQ(m.FindTex(1, Key(1)), 0);
}

TEST_F(TexManageTest, ReportShowsEveryPoolsUseBudgetAndArena) {
  CTexManage m(false);
  m.SetMaxTexMemory(8388608);
  ASSERT_NE(m.GetTexImm(0, kInterface, 1, 2), nullptr);
  char text[256];
  m.GetTexCacheMemoryState(text, sizeof(text));
  // Pool 0: 512 bytes of one 4 MiB block; free 4,193,792 / 4,194,305; waste 0.
  EXPECT_STREQ(text,
               "pool0:0.000M/6.0M(T:4M,F:99.99%,W:0.00%)  "
               "pool1:0.000M/2.0M(T:0M,F:0.00%,W:0.00%)  ");
}

TEST_F(TexManageTest, FullRingWaitsInsteadOfDroppingRequests) {
  CTexManage m(false);
  const int count = CTexManage::RING_SIZE + 100;
  // Each key must be different, since a repeated request would queue nothing and the count below
  // would fall short.
  for (int i = 0; i < count; ++i) m.GetTex2(0, 0x10000 | (i + 1), 0x80000000, 2);
  int loads = 0;
  while (m.RunLoaderOnce()) ++loads;
  EXPECT_EQ(loads, count);
}

TEST_F(TexManageTest, LoaderThreadDeliversQueuedPictures) {
  CTexManage m;
  CTexture* tex = nullptr;
  // Asking again is harmless while the picture is queued, so the loop simply polls, for about four
  // seconds at the least before giving up.
  for (int tries = 0; tries < 2000 && !tex; ++tries) {
    tex = m.GetTex(0, kInterface, 3, 0x80000000, 2);
    if (!tex) Sleep(2);
  }
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->GetImageWidth(), 16);
}

}  // namespace
