// The guide of the demo's story, as the guide's page shows her on an
// 800 x 600 screen once the opening is over: her portrait stands partly past
// the screen's left edge, and the figure in it must still be whole.
#include <gtest/gtest.h>

#include "engine/core/WindowCodes.h"
#include "events/StoryWnd.h"
#include "gui/GuiFrameFixture.h"
#include "platform/win32/Clock.h"
#include "support/app/DemoFolder.h"
#include "support/app/PackSet.h"

namespace {

class DemoStoryGuideTest : public gui_test::GuiFrameTest {
 protected:
  platform::ScopedManualClock clock;
};

TEST_F(DemoStoryGuideTest, TheGuideStandsWholeAtTheLeftOfAnEightHundredScreen) {
  StartGui(test::DemoInterfacePackOnce(), 800, 600);
  constexpr int kGuidePage = 3, kFirstPageData = 36;
  g_pMainWnd->Msg(WND_STORY, 0, kFirstPageData + kGuidePage);
  auto* story = dynamic_cast<CBUOUIntroduceWnd*>(g_pMainWnd->m_pBuOuIntroduce);
  ASSERT_NE(story, nullptr);
  ASSERT_EQ(story->m_nPage, kGuidePage);
  // Past the opening's words and the guide's walk to her place, then into
  // the first picture, faded in.
  clock.now += 9000;
  DrawRoot();
  ASSERT_EQ(story->m_wPhase, CBUOUIntroduceWnd::PHASE_PICTURES);
  clock.now += 2000;
  DrawRootLoaded();
  ExpectRegionGolden("story_guide_800", 0, 0, 200, 600, "tests/engine/app/golden/");
  g_pMainWnd->Msg(WND_STORY, 0, 0);
}

}  // namespace
