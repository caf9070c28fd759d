// The puppet event's banner and score board: the banner's life and phases,
// the board's steps, time scores, grades and row texts, and the kind-36 box
// that opens a board and counts it up.
#include <gtest/gtest.h>

#include "events/EventsFixture.h"
#include "events/PuppetWnds.h"
#include "tools/server/EventScript.h"
#include "tools/server/GameScript.h"

namespace events_test {
namespace {

// Messages enter through the hub or the main window, and the tests read the resulting banner or
// board back from the main window's pointers.
class PuppetTest : public EventsTest {
 protected:
  void TearDown() override {
    Send(WND_PUPPET_EFFECT, 0, 0);
    Send(WND_PUPPET_SCORE, 1, 0);
    // The frame factor lives in global game data and the board test changes it, so it is reset
    // here to keep later tests at normal speed.
    g_pGameData->m_Config.m_nFrameFactor = 0;
    EventsTest::TearDown();
  }
  // The result is null both when no window is open and when the pointer holds a window of another
  // type.
  CPuppetEffectWnd* Banner() { return dynamic_cast<CPuppetEffectWnd*>(m_pRoot->m_pPuppetEffect); }
  CPuppetScoreWnd* Board() { return dynamic_cast<CPuppetScoreWnd*>(m_pRoot->m_pPuppetScore); }
  void FeedHub(const std::string& msg) { hub.GCL_DoMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size())); }
};

TEST_F(PuppetTest, TheBannerPlaysItsPhaseForItsTime) {
  const struct {
    const char* name;
    uint16_t stage;
    DWORD duration;
    int phase;
  } cases[] = {{"stage 2: phase 0 for 3 s", 2, 3000, 0}, {"stage 3: phase 1 for 3 s", 3, 3000, 1}};
  for (const auto& c : cases) {
    FeedHub(gamescript::BossExitMsg(c.stage));
    ASSERT_NE(Banner(), nullptr) << c.name;
    EXPECT_EQ(Banner()->m_dwDuration, c.duration) << c.name;
    EXPECT_EQ(Banner()->m_nPhase, c.phase) << c.name;
    Frame();
    // Goes one millisecond past the duration. The next frame asks to close and the one after it
    // removes the banner, hence two frames before the null check.
    clock.Advance(c.duration + 1);
    Frame();  // asks to close
    Frame();
    EXPECT_EQ(Banner(), nullptr) << c.name;
  }
  // Opened with data 0 it lasts 500 ms.
  Send(WND_PUPPET_EFFECT, 1, 0);
  ASSERT_NE(Banner(), nullptr);
  EXPECT_EQ(Banner()->m_dwDuration, 500u);
  clock.Advance(500);
  Frame();
  EXPECT_NE(Banner(), nullptr);
  // At exactly 500 ms the banner must still exist; this extra millisecond takes it past its time.
  clock.Advance(1);
  Frame();
  Frame();
  EXPECT_EQ(Banner(), nullptr);
}

TEST_F(PuppetTest, BoardRowsStepsAndGrades) {
  EXPECT_EQ(CPuppetScoreWnd::TimeScore(3599), 499u);
  // A long time scores 0 instead of wrapping round in the unsigned result. Shorter times score
  // higher: 1799 gives 1000 and 3599 gives 499.
  EXPECT_EQ(CPuppetScoreWnd::TimeScore(20000), 0u);
  EXPECT_EQ(CPuppetScoreWnd::TimeScore(1799), 1000u);
  const struct {
    uint32_t score;
    const char* grade;
    WORD picture;
  } grades[] = {{0, "D", 4383}, {299, "D", 4383}, {499, "C", 4384}, {700, "A", 4386}, {1000, "SS", 4388}, {1001, nullptr, 0}};
  for (const auto& g : grades) {
    // Starts at a value no case expects, so a GradeOf that left the picture untouched would be
    // noticed, also for 1001, where it must become 0.
    WORD picture = 1;
    const char* text = CPuppetScoreWnd::GradeOf(g.score, picture);
    // A score above 1000 has no grade and returns null; it is mapped to "none" because a
    // std::string must not be built from a null pointer.
    EXPECT_EQ(text ? std::string(text) : "none", g.grade ? std::string(g.grade) : "none") << g.score;
    EXPECT_EQ(picture, g.picture) << g.score;
  }
  // Row 4 is shown as a time: 3599 seconds are 0 hours, 59 minutes and 59 seconds. Row 0 shows the
  // plain number and row 6 has no text.
  EXPECT_EQ(CPuppetScoreWnd::RowText(4, 3599), "00 59 59");
  EXPECT_EQ(CPuppetScoreWnd::RowText(0, 1234), "1234");
  EXPECT_EQ(CPuppetScoreWnd::RowText(6, 1234), "");

  const struct {
    const char* name;
    int smooth;
    uint32_t step;
    int frames;
  } speeds[] = {{"normal", 0, 70, 15}, {"smooth 2", 2, 35, 29}};
  for (const auto& s : speeds) {
    // Set before the message, because the step is already fixed when the board is read below.
    // Factor 2 halves 70 to 35, so 1000 takes 15 frames at 70 (14 reach 980) and 29 at 35 (28
    // reach 980).
    g_pGameData->m_Config.m_nFrameFactor = s.smooth;
    // Row 4 is graded through its time score: 3599 gives 499, a C. Row 6 is graded directly, and
    // 1000 is an SS.
    const uint32_t values[7] = {1000, 0, 0, 0, 3599, 0, 1000};
    const std::string body = gamescript::PuppetScores(values);
    FeedHub(gamescript::NpcBoxMsg(36, 0, body));
    ASSERT_NE(Board(), nullptr) << s.name;
    EXPECT_EQ(Board()->m_dwStep[0], s.step) << s.name;
    EXPECT_STREQ(Board()->m_pGradeText[4], "C") << s.name;
    EXPECT_STREQ(Board()->m_pGradeText[6], "SS") << s.name;
    int frames = 0;
    // Watches row 0 alone; the cap of 100 ends the loop if that row never finishes. The board
    // stays open between the two speeds, so the second message must start the count afresh.
    while (!Board()->IsFinished(0) && frames < 100) {
      Frame();
      frames++;
    }
    EXPECT_EQ(frames, s.frames) << s.name;
    EXPECT_FALSE(Board()->IsFinished(3));  // never counts as finished
  }
}

TEST_F(PuppetTest, AShortBoardBodyIsZeroFilled) {
  // Four bytes hold just the first of the seven values. The other six targets must be 0, not
  // whatever lies past the end of the body.
  FeedHub(gamescript::NpcBoxMsg(36, 0, gamescript::Le32(500)));
  ASSERT_NE(Board(), nullptr);
  EXPECT_EQ(Board()->m_dwTarget[0], 500u);
  for (int i = 1; i < 7; ++i) EXPECT_EQ(Board()->m_dwTarget[i], 0u) << i;
}

}  // namespace
}  // namespace events_test
