// Balloons and the garden fairy drawn by the real renderer on the headless
// device: a balloon above its anchor and a two-line one below, the fairy
// resting after a flight with her sparks fading behind her and her balloon
// over her head, and a second fairy near the top whose balloon goes below.
// Golden image in tests/controls/golden/; regenerate it on purpose with
// ORVEK_UPDATE_GOLDEN=1 ctest -R controls.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controls/FairyTip.h"
#include "controls/PopInfo.h"
#include "gui/GuiFrameFixture.h"
#include "platform/win32/Clock.h"

namespace {

constexpr char kBalloonGoldenFolder[] = "tests/controls/golden/";
constexpr int kBalloonSet = 2641;

class BalloonGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    platform::SetClockSource(&clock);
    clock.now = 5000;
    platform::SeedRandom(11);
    const std::string data = dir.Path() + "/data";
    std::filesystem::create_directories(data);
    packwriter::PackWriter pack;
    // The nine tiles: corners, edges and middle in three shades of cream.
    for (int r = 0; r < 3; r++) {
      for (int c = 0; c < 3; c++) {
        const bool middle = r == 1 && c == 1, edge = r == 1 || c == 1;
        pack.Add(kBalloonSet + 3 * r + c, gui_test::Framed(32, 16, 0xF987, middle ? 0xFFFE : edge ? 0xFFFC : 0xFFEB));
      }
    }
    pack.Add(kBalloonSet + 9, gui_test::Framed(10, 14, 0xF987, 0xFFFC));   // pointing down
    pack.Add(kBalloonSet + 10, gui_test::Framed(10, 14, 0xF987, 0xFFEB));  // pointing up
    for (int i = 0; i < 3; i++) pack.Add(6336 + i, gui_test::Block(10, 10, 0xFFF0 - 0x0110 * i));
    for (int base : {6340, 6360, 6380}) {
      for (int frame = 0; frame < 20; frame++) pack.Add(base + frame, gui_test::Framed(24, 32, 0xF0F0, 0xF8CF));
    }
    StartGui(pack, 400, 240);
    gui_test::UsePatternFonts(data);  // the texts show as marks
    for (int picture : {2641, 2642, 2643, 2644, 2645, 2646, 2647, 2648, 2649, 2650, 2651, 6336, 6337, 6338}) {
      g_pTexManage->GetTexImm(0, 3, picture, 2);
    }
    for (int picture = 6340; picture < 6400; picture++) g_pTexManage->GetTexImm(0, 3, picture, 2);
  }
  void TearDown() override {
    platform::SetClockSource(nullptr);
    gui_test::GuiFrameTest::TearDown();
  }
  // One frame of the fairies and the balloons, 40 ms after the last.
  void Frame(CFairyTip& fairy, CFairyTip& high, CCtrlPopInfo& above, CCtrlPopInfo& below) {
    clock.Advance(40);
    Begin(0xFF304830);
    fairy.DrawSelf(0, 0);
    high.DrawSelf(0, 0);
    above.DrawPop();
    below.DrawPop();
    End();
  }

  platform::ManualClock clock;
};

TEST_F(BalloonGoldenTest, BalloonsAndTheFairyWithHerSparksAndTip) {
  CCtrlPopInfo above, below;
  CFairyTip fairy, high;
  fairy.InitFairyPos(150, 200, 5000);
  fairy.AddPath(300, 140);
  fairy.AddPath(260, 170);
  high.InitFairyPos(20, 0, 5000);
  for (int frame = 0; frame < 36; frame++) {
    if (frame == 20) {
      above.PushBack("Seeds planted!", 250, 60, 1, kBalloonSet, 0xFFFF0000, 3000, 2, 34);
      below.PushBack("The plot needs water\nand a little sun", 80, 130, 1, kBalloonSet, 0xFF0000FF, 3000, 1, 34);
      fairy.SetInfo("Well done!");
      high.SetInfo(std::string("Up here"));
    }
    Frame(fairy, high, above, below);
  }
  ASSERT_EQ(fairy.m_nState, CFairyTip::STATE_RESTING);
  ExpectGuiGolden("balloons_and_fairy", kBalloonGoldenFolder);
}

}  // namespace
