/*
 * Checks a scroll bar inside a test window: how positions turn into thumb pixels, how the wheel,
 * clicks and drags move the thumb, and what gets drawn. The tests feed input events, then read the
 * bar's fields, the event log, the recorded sounds and the draw log. An entry w:518(n) is the
 * window hearing that the bar moved to position n; SetPos and SetRange leave no such entry. AddBar
 * clears the log at its end, so a test counts its own moves alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Audio.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlScroll.h"
#include "model/help/NewBieGuide.h"
#include "platform/audio/RecordingAudio.h"
#include "support/app/GuiHarness.h"

namespace {

using test::EventLog;
using test::GuiTest;
using test::JoinEvents;
using test::Probe;

class ScrollTest : public test::WindowedGuiTest {
 protected:
  // A flat bar at screen (110, 110); 12 x 114 gives a 14-pixel thumb and a
  // 100-pixel track.
  CCtrlScroll* AddBar(int range, int width = 12, int height = 114, int skin = 0, int trackSkin = 0,
                      BYTE vertical = 1) {
    auto* bar = new CCtrlScroll(skin);
    window->AddControl(bar, -1);
    // The direction is set before Create, as the bar is laid out along it: thumb and track share
    // the 114-pixel side.
    bar->m_bVertical = vertical;
    EXPECT_TRUE(bar->Create(window, 10, 10, width, height, trackSkin));
    bar->SetRange(range);
    EventLog().clear();
    return bar;
  }
  // The wheel goes to the control under the pointer.
  void Wheel(int x, int y, int delta) {
    // The wheel event carries only its delta, so the pointer has to be over the target first.
    Feed(260, x, y);
    Feed(261, delta);
  }
};

// One of 10 positions is worth 100 / 10 = 10 pixels of track, so a notch takes the thumb from 50
// to 40. GoUp, despite its name, moves toward the end by four positions, from 50 to 90.
TEST_F(ScrollTest, PositionsMapToThumbPixelsAndUserMovesReportThem) {
  CCtrlScroll* bar = AddBar(10);
  ASSERT_EQ(bar->m_nTrackLength, 100);
  bar->SetPos(5);
  EXPECT_EQ(bar->m_nThumbY, 50);
  EXPECT_EQ(bar->GetPos(), 5);
  Wheel(115, 115, 120);  // a notch up: the thumb moves toward the start
  EXPECT_EQ(bar->m_nThumbY, 40);
  bar->SetPos(5);
  bar->GoUp();
  EXPECT_EQ(bar->m_nThumbY, 90);
  bar->SetPos(99);  // beyond the range: the end
  EXPECT_EQ(bar->m_nThumbY, 100);
  EXPECT_EQ(JoinEvents(), "w:518(4) w:518(9)");  // SetPos itself reports nothing
}

TEST_F(ScrollTest, FineRangeMovesAtLeastAPixel) {
  CCtrlScroll* bar = AddBar(1000);
  bar->SetPos(500);
  // The position is read back from the pixel, so a move on a fine range lands on coarse steps:
  // pixel 51 gives 51 x 1000 / 100 = 510.
  Wheel(115, 115, -120);
  EXPECT_EQ(bar->m_nThumbY, 51);
  bar->GoDown();  // 100 x 4 / 1000 is 0: one pixel
  EXPECT_EQ(bar->m_nThumbY, 50);
  EXPECT_EQ(JoinEvents(), "w:518(510) w:518(500)");
}

TEST_F(ScrollTest, EmptyRangeJumpsToTheEndsQuietly) {
  CCtrlScroll* bar = AddBar(0);
  // With range 0 there are no positions to step through: GoUp and GoDown send the thumb to an end
  // of the track, while the position stays 0 and the window hears nothing.
  bar->GoUp();
  EXPECT_EQ(bar->m_nThumbY, 100);
  EXPECT_EQ(bar->GetPos(), 0);
  bar->GoDown();
  EXPECT_EQ(bar->m_nThumbY, 0);
  Wheel(115, 115, -120);
  EXPECT_EQ(bar->m_nThumbY, 0);
  EXPECT_EQ(JoinEvents(), "");
}

TEST_F(ScrollTest, SetRangeKeepsTheThumbAndZeroPutsItAtTheStart) {
  CCtrlScroll* bar = AddBar(10);
  bar->SetPos(5);
  bar->SetRange(20);  // the thumb's pixel place is the position under the new range
  EXPECT_EQ(bar->GetPos(), 10);
  EXPECT_EQ(bar->m_nThumbY, 50);
  bar->SetRange(20);
  EXPECT_EQ(bar->m_nThumbY, 50);
  bar->SetRange(-3);
  EXPECT_EQ(bar->m_nRange, 0);
  EXPECT_EQ(bar->m_nThumbY, 0);
  EXPECT_EQ(JoinEvents(), "");
}

TEST_F(ScrollTest, TrackClicksMoveAPageAndPlayTheSound) {
  CCtrlScroll* bar = AddBar(10);
  // The thumb covers pixels 0 to 13, so 60 hits the track. A page is four positions, 4 x 100 / 10
  // = 40 pixels.
  Click(115, 110 + 60);  // below the thumb
  EXPECT_EQ(bar->m_nThumbY, 40);
  Click(115, 110 + 20);  // above it
  EXPECT_EQ(bar->m_nThumbY, 0);
  Click(115, 110 + 5);  // on the thumb: no page
  EXPECT_EQ(bar->m_nThumbY, 0);
  EXPECT_EQ(JoinEvents(), "w:518(4) w:518(0)");
  ASSERT_EQ(audio.calls.size(), 2u);
  EXPECT_EQ(audio.calls[0].args, (std::vector<intptr_t>{1, 8, 1, 0, 1, 6, 0}));
}

TEST_F(ScrollTest, DragPutsTheThumbTopAtThePointerLessTheButtonHeight) {
  CCtrlScroll* bar = AddBar(80);
  // Room for a 10-pixel button at both ends cuts the track from 100 to 80 and moves the thumb's
  // start to 10. A drag puts the thumb at y - 10, held between 10 and 90, and the position leaves
  // the button out: y 50 gives thumb 40 and position 30.
  bar->SetButtonHeight(10);
  ASSERT_EQ(bar->m_nTrackLength, 80);
  ASSERT_EQ(bar->m_nThumbY, 10);
  Feed(262, 115, 110 + 15);  // grab the thumb in its middle
  EXPECT_TRUE(bar->m_bDragging);
  const struct {
    int y;
    int thumb;
  } moves[] = {{50, 40}, {250, 90}, {-5, 10}, {60, 50}};  // past the bar, inside its window
  for (const auto& m : moves) {
    Feed(260, 115, 110 + m.y);
    EXPECT_EQ(bar->m_nThumbY, m.thumb) << m.y;
  }
  Feed(263, 115, 110 + 60);
  Feed(260, 115, 110 + 30);  // released: the thumb stays
  EXPECT_EQ(bar->m_nThumbY, 50);
  EXPECT_EQ(JoinEvents(), "w:518(30) w:518(80) w:518(0) w:518(40)");
}

TEST_F(ScrollTest, FlatThumbIsAnEighthOfTheBarWithinLimits) {
  // 40 / 8 = 5 stands, 20 / 8 = 2 is raised to 4, and 200 / 8 = 25 is cut to 16.
  const struct {
    int height;
    int thumb;
  } cases[] = {{40, 5}, {20, 4}, {200, 16}};
  for (const auto& c : cases) {
    CCtrlScroll* bar = AddBar(10, 12, c.height);
    EXPECT_EQ(bar->m_nThumbHeight, c.thumb) << c.height;
    EXPECT_EQ(bar->m_nThumbWidth, 12);
    EXPECT_EQ(bar->m_nTrackLength, c.height - c.thumb);
    window->RemoveControl(&bar);
  }
}

TEST_F(ScrollTest, HorizontalBarWorksAcrossItsWidth) {
  CCtrlScroll* bar = AddBar(10, 114, 12, 0, 0, 0);
  EXPECT_EQ(bar->m_nThumbWidth, 14);
  EXPECT_EQ(bar->m_nTrackLength, 100);
  Click(110 + 60, 115);
  EXPECT_EQ(bar->m_nThumbX, 40);
  // The page left the thumb on pixels 40 to 53, so a press at 45 grabs it instead of paging again.
  Feed(262, 110 + 45, 115);
  Feed(260, 110 + 80, 115);
  Feed(263, 110 + 80, 115);
  EXPECT_EQ(bar->m_nThumbX, 80);
  EXPECT_EQ(bar->m_nThumbY, 0);
  EXPECT_EQ(JoinEvents(), "w:518(4) w:518(8)");
}

TEST_F(ScrollTest, SkinnedBarTakesItsPicturesAndSitsOnTheTrack) {
  test::FakeImages()[test::ImageKey(3, GetSkinTexId(115, 0))] = {16, 30};
  test::FakeImages()[test::ImageKey(3, GetSkinTexId(115, 1))] = {16, 30};
  test::FakeImages()[test::ImageKey(3, GetSkinTexId(115, 2))] = {16, 30};
  test::FakeImages()[test::ImageKey(3, GetSkinTexId(120, 0))] = {20, 200};
  // The pictures overrule the width of 50 asked for: the bar takes the thumb's 16, and the thumb
  // is centred on the 20-pixel track at (20 - 16) / 2 = 2.
  CCtrlScroll* bar = AddBar(10, 50, 200, 115, 120);
  EXPECT_EQ(bar->m_nWidth, 16);
  EXPECT_EQ(bar->m_nThumbX, 2);
  EXPECT_EQ(bar->m_nThumbHeight, 30);
  EXPECT_EQ(bar->m_nTrackLength, 170);
  m_pRoot->m_nPointerX = m_pRoot->m_nPointerY = 0;
  EXPECT_EQ(DrawFrame(), "draw(w) tex(3:860)@110,110#FFFFFFFF tex(3:845)@112,110#FFFFFFFF");
  Feed(260, 115, 150);  // hovered: the second picture
  EXPECT_NE(DrawFrame().find("tex(3:846)@112,110"), std::string::npos) << test::JoinDrawLog();
  const int live = test::LiveTextures();
  window->RemoveControl(&bar);
  EXPECT_EQ(test::LiveTextures(), live - 4);  // three thumbs and the track
}

TEST_F(ScrollTest, StretchedSkinDrawsTheTrackFromThreePieces) {
  const int first = GetSkinTexId(339, 0);
  test::FakeImages()[test::ImageKey(3, GetSkinTexId(338, 0))] = {16, 30};
  test::FakeImages()[test::ImageKey(3, first)] = {12, 10};
  test::FakeImages()[test::ImageKey(3, first + 1)] = {12, 1};
  test::FakeImages()[test::ImageKey(3, first + 2)] = {12, 10};
  AddBar(10, 16, 100, 338);
  // The first frame queues the track's pictures, which must be loaded before the second can show
  // them. The two ends take 10 pixels each, so the one-pixel middle is stretched to 100 - 20 = 80.
  DrawFrame();
  LoadQueuedTextures();
  EXPECT_NE(DrawFrame().find("tex(3:" + std::to_string(first) + ")@112,110#FFFFFFFF tex(3:" +
                             std::to_string(first + 2) + ")@112,200#FFFFFFFF zoom(3:" + std::to_string(first + 1) +
                             ")@112,120x1.00,80.00#FFFFFFFF"),
            std::string::npos)
      << test::JoinDrawLog();
}

TEST_F(ScrollTest, FlatBarShadesItsThumbByHoverAndPress) {
  AddBar(10);
  Feed(260, 300, 300);
  EXPECT_EQ(DrawFrame(), "draw(w) fill(110,110,121,223)#D0808080 fill(110,110,121,123)#FFB0B0B0");
  Feed(260, 115, 115);
  EXPECT_NE(DrawFrame().find("#FFD0D0D0"), std::string::npos);
  Feed(262, 115, 115);
  EXPECT_NE(DrawFrame().find("#FF909090"), std::string::npos);
}

TEST_F(ScrollTest, ClickOnAGuidedBarCompletesTheStep) {
  // Step 5 is added too, so that completing step 4 has somewhere to go.
  for (int number : {4, 5}) {
    auto* step = new CNewBieGuideSeq;
    step->m_wStep = static_cast<WORD>(number);
    g_GardenGuide.AddStep(step);
  }
  g_GardenGuide.GotoStep(4);
  CCtrlScroll* bar = AddBar(10);
  bar->m_nGardenGuideAimStep = 4;
  EXPECT_TRUE(bar->AnalyseGardenGuideNewbieAim());
  Click(115, 110 + 60);
  EXPECT_EQ(g_GardenGuide.m_nCurStep, 5);
  EXPECT_FALSE(bar->AnalyseGardenGuideNewbieAim());
}

TEST_F(ScrollTest, ClassRecordsMakeTheControlsByName) {
  const struct {
    const char* name;
    int kind;
  } classes[] = {{"CCtrlEdit", CTRL_EDIT}, {"CCtrlScroll", CTRL_WINDOWR}};
  for (const auto& c : classes) {
    CTagClass* record = CTagClass::FindType(c.name);
    ASSERT_NE(record, nullptr) << c.name;
    EXPECT_EQ(record->m_pBaseClass, &CControl::s_TagClass);
    // The factory returns a new object that the caller has to delete.
    CCtrlBaseTag* object = record->m_pfnCreateObject();
    EXPECT_EQ(object->GetTagClass(), record);
    EXPECT_EQ(static_cast<CControl*>(object)->m_nKind, c.kind);
    if (auto* bar = dynamic_cast<CCtrlScroll*>(object)) {
      EXPECT_EQ(bar->m_nSkinType, 115);
    }
    delete object;
  }
}

}  // namespace
