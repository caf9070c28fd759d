// The house's balloons drawn by the real renderer on the headless device: a
// tip balloon above its point, one that would leave the top of the screen and
// goes below, and the talk balloon's four tails. Regenerate on purpose with
// ORVEK_UPDATE_GOLDEN=1 ctest -R house.
#include <gtest/gtest.h>

#include "gui/GuiFrameFixture.h"
#include "controls/HouseDrawing.h"
#include "support/platform/Golden.h"

namespace {

using gui_test::Block;
using gui_test::Framed;

class HouseBalloonGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter pack;
    // The balloon's nine tiles: a white inside with a grey rim along the outer sides.
    for (int row = 0; row < 3; row++) {
      for (int col = 0; col < 3; col++) pack.Add(4460 + row * 3 + col, Framed(36, 20, 0xF888, 0xFFFF));
    }
    pack.Add(4469, Block(10, 8, 0xF0A0));  // the tail down
    pack.Add(4470, Block(10, 8, 0xF00A));  // up
    pack.Add(7388, Block(8, 10, 0xFA00));  // left
    pack.Add(7389, Block(8, 10, 0xFAA0));  // right
    StartGui(pack, 480, 320);
    gui_test::UsePatternFonts(dir.Path() + "/data");  // texts as visible patterns
  }
  void DrawBalloons() {
    Begin(0xFF304050);
    DrawTipBalloon(120, 80, "tip", false);
    DrawTipBalloon(360, 30, "below", false);
    DrawTalkBalloon(120, 190, "one", 1);
    DrawTalkBalloon(240, 250, "two", 2);
    DrawTalkBalloon(260, 120, "three", 3);
    DrawTalkBalloon(440, 290, "four", 4);
    End();
  }
};

TEST_F(HouseBalloonGoldenTest, TipAndTalkBalloons) {
  for (int frame = 0; frame < 3; frame++) {
    DrawBalloons();
    while (g_pTexManage->RunLoaderOnce()) {
    }
  }
  DrawBalloons();
  ExpectGuiGolden("house_balloons", "tests/house/golden/");
}

}  // namespace
