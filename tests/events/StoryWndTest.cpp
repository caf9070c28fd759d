// The story window's timeline: page 0's opening, pictures, voices and
// closing; the manual's slides held until a right click; right clicks by
// page; the farewell of page 14 reported to the server.
#include <gtest/gtest.h>

#include "engine/core/Audio.h"
#include "events/EventsFixture.h"
#include "events/StoryWnd.h"
#include "platform/audio/RecordingAudio.h"
#include "tools/server/GameScript.h"

namespace events_test {
namespace {

// Story looks the window up again on each call and gives null after it has closed. A pointer kept
// by a test is good only while the window is open.
class StoryTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    g_pAudio = &audio;
  }
  void TearDown() override {
    // The window is closed while the recorder is still installed, and only then is the global
    // audio pointer cleared.
    Send(WND_STORY, 0, 0);
    g_pAudio = nullptr;
    EventsTest::TearDown();
  }
  CBUOUIntroduceWnd* Story() { return dynamic_cast<CBUOUIntroduceWnd*>(m_pRoot->m_pBuOuIntroduce); }
  // Returns the file names recorded since the last call and empties the record, so each check sees
  // only the new sounds. Calls that carry no text are left out.
  std::vector<std::string> Played() {
    std::vector<std::string> files;
    for (const auto& call : audio.calls) {
      if (!call.text.empty()) files.push_back(call.text);
    }
    audio.calls.clear();
    return files;
  }
  platform::RecordingAudio audio;
};

TEST_F(StoryTest, PageZeroRunsItsOpeningPicturesVoicesAndClosing) {
  // The last argument is a box kind, not a page. Kind 35 gives page 0; the kinds from 39 to 60
  // used in these tests give the kind less 36, so 39 is page 3 and 60 is page 24.
  Send(WND_STORY, 0, 35);  // box kind 35: page 0
  ASSERT_NE(Story(), nullptr);
  CBUOUIntroduceWnd* story = Story();
  EXPECT_EQ(story->m_nPage, 0);
  EXPECT_EQ(story->m_wPhase, CBUOUIntroduceWnd::PHASE_OPENING);
  EXPECT_EQ(Played(), (std::vector<std::string>{"buoudiary.ogg", "buoudiary.ogg"}));
  // The opening still runs at 7999 ms and ends at exactly 8000.
  clock.Advance(7999);
  Frame();
  EXPECT_EQ(story->m_wPhase, CBUOUIntroduceWnd::PHASE_OPENING);
  clock.Advance(1);
  Frame();
  ASSERT_EQ(story->m_wPhase, CBUOUIntroduceWnd::PHASE_PICTURES);
  EXPECT_TRUE(story->m_bSkipHint);
  // 8 + 18 + 12 + 24 + 21 + 20 seconds of pictures; the voices start with pictures 1 to 5.
  const DWORD durations[] = {8000, 18000, 12000, 24000, 21000, 20000};
  // Unlike the opening, a picture is still there when its full duration has passed and goes one
  // millisecond later, hence the two steps in each round.
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(story->m_wPicture, k);
    clock.Advance(durations[k]);
    Frame();
    EXPECT_EQ(story->m_wPicture, k) << "still picture " << k;
    clock.Advance(1);
    Frame();
    // Leaving picture k starts picture k + 1 and its voice: the round with k = 0 ends with
    // diaryvoice_01. The last round leads into the closing, so no voice is checked.
    const std::vector<std::string> played = Played();
    if (k < 5) {
      ASSERT_FALSE(played.empty()) << k;
      EXPECT_EQ(played.back(), "diaryvoice_0" + std::to_string(k + 1) + ".ogg");
    }
  }
  EXPECT_EQ(story->m_wPhase, CBUOUIntroduceWnd::PHASE_CLOSING);
  clock.Advance(8000);
  Frame();
  Frame();
  EXPECT_EQ(Story(), nullptr);
}

// The progress dots of the first picture count from its start, also where
// the page opens with the guide first (page 3, the demo's story).
TEST_F(StoryTest, ProgressDotsCountFromTheFirstPicture) {
  Send(WND_STORY, 0, 39);
  CBUOUIntroduceWnd* story = Story();
  ASSERT_NE(story, nullptr);
  ASSERT_EQ(story->m_nPage, 3);
  clock.Advance(CBUOUIntroduceWnd::kOpeningMs);
  Frame();
  ASSERT_EQ(story->m_wPhase, CBUOUIntroduceWnd::PHASE_PICTURES);
  // The advances add up to 400, 1400 and 2400 ms. One dot comes every 200 ms, giving 2 and 7, and
  // the count stops at 10 where 2400 ms would give 12.
  const struct {
    DWORD advance;
    WORD dots;
  } steps[] = {{400, 2}, {1000, 7}, {1000, 10}};
  for (const auto& step : steps) {
    clock.Advance(step.advance);
    Frame();
    EXPECT_EQ(story->m_wDots, step.dots);
  }
}

TEST_F(StoryTest, TheManualHoldsEachSlideUntilARightClick) {
  Send(WND_STORY, 1, 60);  // the house manual, mode 1
  CBUOUIntroduceWnd* story = Story();
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->m_nPage, 24);
  // Thirty seconds would be ample for a slide to change by itself; in this mode the time alone
  // must not move it on.
  clock.Advance(30000);
  Frame();
  EXPECT_EQ(story->m_wPicture, 0);  // held fully shown
  // The click only releases the slide; the next one is there after a further 3001 ms.
  story->OnRightButtonUp(0, 0);
  clock.Advance(3001);
  Frame();
  EXPECT_EQ(story->m_wPicture, 1);
  const char* first = nullptr;
  std::string second;
  // The first two arguments are the slide and the mode. Slide 10 offers to end instead of turning
  // the page, and the text for mode 0 does not mention Esc.
  CBUOUIntroduceWnd::ManualLines(10, 1, first, second);
  EXPECT_EQ(second, "接下来看看自己的小屋吧~~（右键结束）");
  CBUOUIntroduceWnd::ManualLines(0, 1, first, second);
  EXPECT_EQ(second, "家具。（右键点击进入下一页或按ESC结束）");
  CBUOUIntroduceWnd::ManualLines(1, 0, first, second);
  EXPECT_EQ(second, "（右键点击进入下一页）");
  // Esc closes it in mode 1.
  story->OnKeyDown(0, 27);
  Frame();
  EXPECT_EQ(Story(), nullptr);
}

TEST_F(StoryTest, RightClicksByPage) {
  const struct {
    const char* name;
    intptr_t data;
    bool closes;
    std::vector<WORD> sent;
  } cases[] = {
      {"page 13 ignores it", 49, false, {}},
      {"page 20 tells the guide, then closes", 56, true, {834}},
      {"page 9 closes", 45, true, {}},
  };
  for (const auto& c : cases) {
    // Clears the record before the window opens, so the list compared below holds what both the
    // opening and the click sent.
    ForgetSent();
    Send(WND_STORY, 0, c.data);
    ASSERT_NE(Story(), nullptr) << c.name;
    Story()->OnRightButtonUp(0, 0);
    Frame();
    EXPECT_EQ(Story() == nullptr, c.closes) << c.name;
    EXPECT_EQ(SentTypes(), c.sent) << c.name;
    Send(WND_STORY, 0, 0);
    // A page that ignored the click may still be open, so the request is repeated only while a
    // window is there; the next case then opens its own.
    if (Story()) Send(WND_STORY, 0, 0);
  }
}

TEST_F(StoryTest, PageThirteenRunsIntoTheFarewellAndReportsIt) {
  Send(WND_STORY, 0, 49);
  CBUOUIntroduceWnd* story = Story();
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(Played(), (std::vector<std::string>{"cwez.ogg", "cwez.ogg"}));
  // Five steps of just over ten seconds, each with its own frame, bring page 13 to its end. The
  // same window then carries on as page 14, so the pointer stays good.
  for (int k = 0; k < 5; ++k) {
    clock.Advance(10001);
    Frame();
  }
  EXPECT_EQ(story->m_nPage, 14);
  // Drops earlier messages, so that the farewell's 1425 must be the only one left.
  ForgetSent();
  // Without its pictures the farewell runs out at once.
  Frame();
  Frame();
  EXPECT_EQ(SentTypes(), std::vector<WORD>{1425});
  EXPECT_EQ(Story(), nullptr);
}

TEST_F(StoryTest, PicturesThatFollowThePlayer) {
  Send(WND_STORY, 0, 39);  // box kind 39: page 3
  ASSERT_NE(Story(), nullptr);
  ASSERT_EQ(Story()->m_nPage, 3);
  // Below level 9 the professions tried share picture 4707. From level 9 on, 2 and 4 get 4706
  // while 1 and 3 get 4705. The player is read at each call, so one open window serves all rows.
  const struct {
    int profession, level, picture;
  } sixth[] = {{1, 8, 4707}, {2, 8, 4707}, {2, 9, 4706}, {4, 40, 4706}, {1, 9, 4705}, {3, 40, 4705}};
  for (const auto& c : sixth) {
    m_Player.SetInfoByte(PLAYER_PROFESSION, static_cast<BYTE>(c.profession));
    m_Player.SetLevel(c.level);
    EXPECT_EQ(Story()->PictureOf(5), c.picture) << "profession " << c.profession << " level " << c.level;
  }
  EXPECT_EQ(Story()->PictureOf(4), 4704);
}

}  // namespace
}  // namespace events_test
