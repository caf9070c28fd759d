// The resource probe: which picture sets load decides the edition code, a
// found code is kept and a failed probe is tried again, and a busy texture
// lock makes the probe give up instead of waiting without end.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/win32/Clock.h"
#include "support/app/GuiHarness.h"
#include "data/ResourceVersion.h"

namespace {

// The probed pictures of the three editions (pack, picture).
struct SProbePicture {
  int pack, picture;
};
const SProbePicture kNewestSet[] = {{82, 27601}};
const SProbePicture kMiddleSet[] = {{22, 1}, {82, 48905}, {92, 305}};
const SProbePicture kOldestSet[] = {{5, 16003}, {14, 7441}, {91, 500}};

class ResourceVersionTest : public test::GuiTest {
 protected:
  void SetUp() override {
    test::GuiTest::SetUp();
    SetDetectedResourceVersion(0);
  }
  void TearDown() override {
    SetDetectedResourceVersion(0);
    test::GuiTest::TearDown();
  }
  template <size_t N>
  static void Miss(const SProbePicture (&set)[N], int only = -1) {
    for (size_t i = 0; i < N; i++) {
      if (only < 0 || static_cast<int>(i) == only) test::MissingImages().insert(test::ImageKey(set[i].pack, set[i].picture));
    }
  }
  // Forgets what the texture manager loaded, so changed pictures load anew.
  static void ForgetPictures() { g_pTexManage->GetCache(0)->ClearAll(); }
};

TEST_F(ResourceVersionTest, TheNewestCompleteSetNamesTheEdition) {
  struct SCase {
    const char* what;
    bool newestMissing, middleOneMissing, middleAllMissing, oldestMissing;
    uint32_t code;
  };
  const SCase cases[] = {
      {"every set there", false, false, false, false, 2207},
      {"newest there, the others missing", false, true, true, true, 2207},
      {"newest missing", true, false, false, false, 2201},
      {"one picture of the middle set missing", true, true, false, false, 2000},
      {"only the oldest there", true, true, true, false, 2000},
      {"none complete", true, true, false, true, 0},
  };
  for (const SCase& c : cases) {
    test::MissingImages().clear();
    ForgetPictures();
    SetDetectedResourceVersion(0);
    if (c.newestMissing) Miss(kNewestSet);
    if (c.middleAllMissing) Miss(kMiddleSet);
    if (c.middleOneMissing) Miss(kMiddleSet, 1);
    if (c.oldestMissing) Miss(kOldestSet);
    EXPECT_EQ(DetectResourceVersion(), c.code) << c.what;
  }
}

TEST_F(ResourceVersionTest, AFoundCodeIsKeptAndAFailedProbeRunsAgain) {
  Miss(kNewestSet);
  Miss(kMiddleSet);
  Miss(kOldestSet, 2);
  EXPECT_EQ(DetectResourceVersion(), 0u);
  // The packs are patched: the next call probes again.
  test::MissingImages().clear();
  ForgetPictures();
  Miss(kNewestSet);
  EXPECT_EQ(DetectResourceVersion(), 2201u);
  // Kept: later calls ask the texture manager nothing.
  ForgetPictures();
  Miss(kMiddleSet);
  EXPECT_EQ(DetectResourceVersion(), 2201u);
  EXPECT_EQ(g_pTexManage->FindTex(0, 22u << 16 | 1), 0);
}

TEST_F(ResourceVersionTest, WithoutATextureManagerNothingIsProbedOrKept) {
  CTexManage* textures = g_pTexManage;
  g_pTexManage = nullptr;
  EXPECT_EQ(DetectResourceVersion(), 0u);
  g_pTexManage = textures;
  EXPECT_EQ(DetectResourceVersion(), 2207u);
}

TEST_F(ResourceVersionTest, TheBitSetNamesTheMissingEntriesAndSkipsPictureZero) {
  const SResourceProbe table[] = {{82, 27601}, {0, 0}, {22, 1}, {92, 305}, {0, 0}, {5, 16003}};
  EXPECT_EQ(ProbeResourcePictures(table, 6), 0u);
  test::MissingImages().insert(test::ImageKey(22, 1));
  test::MissingImages().insert(test::ImageKey(5, 16003));
  ForgetPictures();
  EXPECT_EQ(ProbeResourcePictures(table, 6), (1u << 2) | (1u << 5));
}

// Another thread holds the texture lock (a load that never ends): the probe
// waits its time-out by the program's clock, counts every probed picture as
// missing and keeps nothing; once the lock is free it probes for real.
TEST_F(ResourceVersionTest, ABusyTextureLockEndsTheProbeAfterItsTimeOut) {
  platform::ScopedManualClock clock;
  std::atomic<bool> held{false}, release{false};
  std::thread loader([&] {
    std::lock_guard<std::recursive_mutex> hold(g_pTexManage->Lock());
    held = true;
    while (!release) std::this_thread::yield();
  });
  while (!held) std::this_thread::yield();
  const SResourceProbe table[] = {{82, 27601}, {0, 0}, {22, 1}};
  EXPECT_EQ(ProbeResourcePictures(table, 3), (1u << 0) | (1u << 2));
  EXPECT_GE(clock.now, kResourceProbeLockWaitMs);
  EXPECT_EQ(DetectResourceVersion(), 0u);
  release = true;
  loader.join();
  EXPECT_EQ(DetectResourceVersion(), 2207u);
}

}  // namespace
