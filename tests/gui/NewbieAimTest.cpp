/*
 * Checks where the guide panel lands, which control it points at and how its text breaks, for the
 * newbie, house and garden guides. A guide test adds a step, makes it current, places a target
 * whose aim number matches, and reads the panel back as draw-log text. The guides are globals and
 * the log is shared, so the step must be set before the frame is drawn and the log emptied just
 * before the drawing under test. Two tests leave the guides out and call a probe's text drawing
 * directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "gui/NewbieAim.h"
#include "model/help/NewBieGuide.h"
#include "support/app/GuiHarness.h"

namespace {

using test::AddGuideStep;
using test::DrawLog;
using test::GuiTest;
using test::Probe;


int CountPrefix(const std::string& log, const std::string& prefix) {
  int count = 0;
  // A hit counts anywhere in the log, and a prefix may stop early to leave the rest open:
  // "tex(3:4469)@520," counts arrows at x 520 whatever their y.
  for (size_t at = log.find(prefix); at != std::string::npos; at = log.find(prefix, at + 1)) count++;
  return count;
}

// Panel tiles are pictures 4460 to 4468; 4469 and 4470 are the arrows.
int CountTiles(const std::string& log) {
  int count = 0;
  for (int id = 4460; id <= 4468; id++) count += CountPrefix(log, "tex(3:" + std::to_string(id) + ")");
  return count;
}

class NewbieAimTest : public GuiTest {
 protected:
  // A window at (0, 0) holding a 40 x 20 target at (x, y).
  Probe* Target(int x, int y, int aimStep) {
    Probe* window = AddProbe(m_pRoot, "window", 0, 0, 800, 600);
    Probe* target = AddProbe(window, "target", x, y, 40, 20);
    // Tests of the house and garden guides pass 0 here and set their own aim field on the returned
    // probe.
    target->m_nNewbieAimStep = aimStep;
    return target;
  }
  // The draw log without the probes' own lines.
  std::string Panel() {
    m_pRoot->Draw();  // asks for the panel's pictures
    LoadQueuedTextures();
    // The first drawing serves to queue the pictures; its log is dropped so that the result holds
    // one frame, drawn with the pictures loaded.
    DrawLog().clear();
    m_pRoot->Draw();
    std::string out;
    for (const std::string& line : DrawLog()) {
      if (line.rfind("draw(", 0) != 0) out += (out.empty() ? "" : " ") + line;
    }
    return out;
  }
};

// The target's centre is x 320. Three letters of 6 pixels are 18 wide, so the text starts at 320 -
// 9 = 311. The arrow starts 16 above the target's top, and the two tile rows start at 250 and 270.
TEST_F(NewbieAimTest, BasicPanelStandsAboveItsTargetWithTextInside) {
  AddGuideStep(g_NewBieGuide, 33, "abc");
  g_NewBieGuide.m_nCurStep = 33;
  Target(300, 300, 33);
  EXPECT_EQ(Panel(),
            "tex(3:4460)@266,250#FFFFFFFF tex(3:4461)@302,250#FFFFFFFF tex(3:4462)@338,250#FFFFFFFF "
            "tex(3:4466)@266,270#FFFFFFFF tex(3:4467)@302,270#FFFFFFFF tex(3:4468)@338,270#FFFFFFFF "
            "tex(3:4469)@320,284#FFFFFFFF text(abc)@311,264#FF000000/f1");
}

TEST_F(NewbieAimTest, BasicPanelHasFourRowsAtStep34) {
  AddGuideStep(g_NewBieGuide, 34, "abc");
  g_NewBieGuide.m_nCurStep = 34;
  Target(300, 300, 34);
  const std::string panel = Panel();
  EXPECT_EQ(CountTiles(panel), 12);
  EXPECT_EQ(CountPrefix(panel, "tex(3:4463)"), 2);  // the middle rows' left edge
}

// Placed as in the first test, the panel would start at 20 - 50 = -30. It goes below instead: the
// tiles start at y 50, 10 under the target's lower edge, with the other arrow picture.
TEST_F(NewbieAimTest, TargetNearTheTopTurnsThePanelBelow) {
  AddGuideStep(g_HouseGuide, 2, "abc");
  g_HouseGuide.m_nCurStep = 2;
  Probe* target = Target(300, 20, 0);
  target->m_nHomeGuideAimStep = 2;
  const std::string panel = Panel();
  EXPECT_NE(panel.find("tex(3:4460)@266,50"), std::string::npos) << panel;
  EXPECT_NE(panel.find("tex(3:4470)@320,36"), std::string::npos) << panel;
  EXPECT_NE(panel.find("text(abc)@311,64"), std::string::npos) << panel;
}

TEST_F(NewbieAimTest, OnlyTheFirstDrawnAimingControlGetsThePanelOncePerFrame) {
  AddGuideStep(g_NewBieGuide, 5, "abc");
  g_NewBieGuide.m_nCurStep = 5;
  Probe* window = AddProbe(m_pRoot, "window", 0, 0, 800, 600);
  AddProbe(window, "front", 100, 300, 40, 20)->m_nNewbieAimStep = 5;
  AddProbe(window, "back", 500, 300, 40, 20)->m_nNewbieAimStep = 5;
  EXPECT_EQ(CountPrefix(Panel(), "tex(3:4469)@520,"), 1);  // the back one draws first
  // The main window forgets the target after the frame; the next frame finds it again.
  int x, y;
  DWORD flags;
  EXPECT_FALSE(GetNewbieTipTarget(x, y, flags));
  EXPECT_EQ(CountPrefix(Panel(), "tex(3:4469)"), 1);
}

TEST_F(NewbieAimTest, DoneOrOtherStepsAimAtNothing) {
  AddGuideStep(g_NewBieGuide, 5, "abc");
  AddGuideStep(g_NewBieGuide, 6, "");
  Target(300, 300, 5);
  g_NewBieGuide.m_nCurStep = 0;
  EXPECT_EQ(Panel(), "");
  g_NewBieGuide.m_nCurStep = 6;
  EXPECT_EQ(Panel(), "");
  // An aimed step without text records the target but draws no panel.
  g_NewBieGuide.m_pSteps[1]->m_wStep = 5;
  // The step holding "abc" must give up number 5 as well, so that only the step with the empty
  // text answers to it.
  g_NewBieGuide.m_pSteps[0]->m_wStep = 7;
  g_NewBieGuide.m_nCurStep = 5;
  EXPECT_EQ(Panel(), "");
}

TEST_F(NewbieAimTest, ArrowTipsOfLongTextGrowTenRowsAndNineLines) {
  Probe* p = AddProbe(m_pRoot, "p", 0, 0, 10, 10);
  const std::string text(200, 'x');  // 1,200 pixels
  p->DrawArrowTips(text.c_str(), 0, 400, 500);
  LoadQueuedTextures();
  DrawLog().clear();
  p->DrawArrowTips(text.c_str(), 0, 400, 500);
  const std::string log = test::JoinDrawLog();
  EXPECT_EQ(CountTiles(log), 50);  // 5 columns x 10 rows
  EXPECT_EQ(CountPrefix(log, "text("), 9);
  EXPECT_NE(log.find("tex(3:4469)@400,474"), std::string::npos) << log;
}

// The target at (100, 100) gives the point (600, 412). The arrow lies 6 below it and the tiles 20
// below, starting 54 to the left, as in the first test (320 - 266).
TEST_F(NewbieAimTest, GardenPanelFollowsItsStepFlagsAndPosition) {
  AddGuideStep(g_GardenGuide, 9, "abc", 0x2);
  g_GardenGuide.m_nCurStep = 9;
  Probe* target = Target(100, 100, 0);
  target->m_nGardenGuideAimStep = 9;
  const std::string panel = Panel();
  // Step 9 aims at (screen x + 500, screen y + 312); flag 0x2 puts the panel below.
  EXPECT_NE(panel.find("tex(3:4470)@600,418"), std::string::npos) << panel;
  EXPECT_NE(panel.find("tex(3:4460)@546,432"), std::string::npos) << panel;
}

TEST_F(NewbieAimTest, NewbieLinesBreakBeforeACharacterThatWouldCrossTheWidth) {
  Probe* p = AddProbe(m_pRoot, "p", 0, 0, 10, 10);
  const std::string text = std::string(23, 'a') + "中文" + std::string(30, 'b');
  DrawLog().clear();
  for (int line = 0; line < 4; line++) p->DrawNewBieLine(100, 50, text.c_str(), line, 20);
  const std::string line1 = "中文" + std::string(21, 'b');  // 23 + 2 bytes exceed 24
  // Each line is centred on x 100 at 6 pixels a byte: 23 bytes start at 100 - 69 = 31, and 4 + 21
  // = 25 bytes at 100 - 75 = 25. The fourth line index has no text left and logs nothing.
  EXPECT_EQ(test::JoinDrawLog(), "text(" + std::string(23, 'a') + ")@31,50#FF000000/f1 text(" + line1 +
                                     ")@25,70#FF000000/f1 text(" + std::string(9, 'b') + ")@73,90#FF000000/f1");
}

// The two-byte character takes bytes 255 and 256. The bracket expected right after the last "a"
// shows that neither half of it was kept.
TEST_F(NewbieAimTest, LongStepTextIsCutOnACharacterForThePanel) {
  std::string text = std::string(254, 'a') + "中" + std::string(40, 'z');
  AddGuideStep(g_NewBieGuide, 3, text.c_str());
  g_NewBieGuide.m_nCurStep = 3;
  Target(300, 300, 3);
  const std::string panel = Panel();
  EXPECT_NE(panel.find("text(" + std::string(254, 'a') + ")@"), std::string::npos) << panel.substr(panel.find("text("), 300);
}

}  // namespace
