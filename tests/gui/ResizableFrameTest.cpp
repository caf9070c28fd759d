// The skinned window's extended frame: styles, insets, size limits, zones,
// edge and divider drags with their clamps, and the fourteen-piece frame
// drawn in a frame driven through the program's input road.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/game/GameData.h"
#include "gui/CtrlWindow.h"
#include "gui/CtrlWindowS.h"
#include "gui/DrivenFrameFixture.h"
#include "support/app/GuiHarness.h"

// Named, not anonymous: the test folder builds in unity batches.
namespace resizable_frame_test {

using test::FakeImage;
using test::FakeImages;
using test::ImageKey;

// A window with the extended frame that logs what it is told about drags.
class FrameWnd : public CCtrlWindowS {
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  void OnDragBorder(int kind, int start) override {
    m_strLog += (m_strLog.empty() ? "" : " ") + std::to_string(kind) + "," + std::to_string(start);
  }
  std::string m_strLog;
};

std::string Geometry(const CControl* w) {
  return std::to_string(w->m_nScreenX) + "," + std::to_string(w->m_nScreenY) + " " + std::to_string(w->m_nWidth) +
         "x" + std::to_string(w->m_nHeight);
}

class ResizableFrameTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    g_byHDividerGrab = 3;
    g_byVDividerGrab = 3;
  }
  // A window at (100, 100), 100 x 80.
  FrameWnd* Open(std::initializer_list<int> bits) {
    auto* w = new FrameWnd;
    m_pRoot->AddControl(w, 0);
    w->Create(m_pRoot, 0);
    w->Move(100, 100);
    w->ReSize(100, 80);
    for (int bit : bits) w->SetStyleEx(bit);
    return w;
  }
  void Drag(int fromX, int fromY, std::initializer_list<std::pair<int, int>> path) {
    Feed(260, fromX, fromY);
    Feed(262, fromX, fromY);
    int x = fromX, y = fromY;
    for (auto [px, py] : path) Feed(260, x = px, y = py);
    Feed(263, x, y);
  }
};

TEST_F(ResizableFrameTest, StylesLoadThePiecesAndPlaceTheDividers) {
  FakeImages()[ImageKey(3, 2760 + 9)] = FakeImage{20, 10};
  FakeImages()[ImageKey(3, 2760 + 12)] = FakeImage{6, 20};
  const int before = g_nFramedWindowCount;
  FrameWnd* w = Open({4, 5});
  EXPECT_EQ(w->m_wDividerY, 40);
  EXPECT_EQ(w->m_wDividerX, 50);
  w->SetStyleEx(6);
  w->SetStyleEx(6);  // once only
  EXPECT_EQ(w->m_dwStyleEx, 0x70u);
  EXPECT_EQ(g_nFramedWindowCount, before + 1);
  for (int i = 0; i < 14; i++)
    EXPECT_EQ(static_cast<test::FakeTexture*>(w->m_pFramePieces[i])->Name(), "3:" + std::to_string(2760 + i));
  EXPECT_EQ(g_byHDividerGrab, 10 / 2 + 4);
  EXPECT_EQ(g_byVDividerGrab, 6 / 2 + 4);
  m_pRoot->RemoveControl(&w);
  EXPECT_EQ(g_nFramedWindowCount, before);
}

TEST_F(ResizableFrameTest, InsetsAndSizeLimitsIgnoreOtherIndexes) {
  FrameWnd* w = Open({});
  w->SetInset(1, 7);
  w->SetInset(4, 9);
  EXPECT_EQ(w->GetInset(1), 7);
  EXPECT_EQ(w->GetInset(4), 0);
  EXPECT_EQ(w->GetInset(-1), 0);
  w->SetSizeLimit(4, 1);
  EXPECT_TRUE(w->IsSizeAllowed(1, 1));
  w->SetSizeLimit(0, 30);   // minimum height
  w->SetSizeLimit(1, 200);  // maximum width
  w->SetSizeLimit(2, 150);  // maximum height
  w->SetSizeLimit(3, 40);   // minimum width
  const struct {
    int width, height;
    bool allowed;
  } cases[] = {{40, 30, true}, {200, 150, true}, {39, 30, false}, {40, 29, false}, {201, 100, false},
               {100, 151, false}};
  for (const auto& c : cases) EXPECT_EQ(w->IsSizeAllowed(c.width, c.height), c.allowed) << c.width << "x" << c.height;
}

TEST_F(ResizableFrameTest, ZonesLieWithinTheInsetsAndGrowByTheGrabs) {
  FakeImages()[ImageKey(3, 2760 + 3)] = FakeImage{8, 8};
  FakeImages()[ImageKey(3, 2760 + 7)] = FakeImage{8, 8};
  FrameWnd* w = Open({0, 1, 2, 3, 4, 5, 6});
  for (int i = 0; i < 4; i++) w->SetInset(i, 2);
  w->m_wEdgeGrabV = 1;
  w->m_wEdgeGrabH = 2;
  m_pRoot->Draw();  // the bands come from the corners: left 10, top 10, right 90, bottom 70
  ASSERT_EQ(w->m_wLeftColumn, 10);
  ASSERT_EQ(w->m_wBottomRow, 70);
  g_byHDividerGrab = g_byVDividerGrab = 3;  // the pictures would give wider grabs
  const struct {
    int x, y;
    const char* zones;  // the zones 0-5 that hold the point
  } cases[] = {
      {30, 11, "0"}, {30, 12, ""},  {88, 30, "1"},   {87, 30, ""},    {30, 69, "2"},   {12, 30, "3"},
      {13, 30, ""},  {1, 30, ""},   {30, 79, ""},    {30, 37, "4"},   {30, 43, "4"},   {53, 30, "5"},
      {46, 44, ""},  {11, 11, "03"}, {89, 69, "12"}, {50, 40, "45"},
  };
  for (const auto& c : cases) {
    std::string zones;
    for (int z = 0; z < 6; z++) {
      if (w->IsInZone(c.x, c.y, z)) zones += std::to_string(z);
    }
    EXPECT_EQ(zones, c.zones) << c.x << "," << c.y;
  }
}

TEST_F(ResizableFrameTest, EdgeDragsKeepTheOppositeEdgeAndStopAtTheLimits) {
  FrameWnd* w = Open({0, 1, 2, 3});
  w->m_wEdgeGrabV = w->m_wEdgeGrabH = 3;
  Drag(198, 120, {{208, 125}, {218, 120}});  // the right edge
  EXPECT_EQ(Geometry(w), "100,100 120x80");
  Drag(101, 120, {{91, 120}});  // the left edge: the right edge stays at 220
  EXPECT_EQ(Geometry(w), "90,100 130x80");
  Drag(140, 101, {{140, 91}});  // the top edge: the bottom stays at 180
  EXPECT_EQ(Geometry(w), "90,90 130x90");
  w->SetSizeLimit(3, 110);
  Drag(219, 120, {{204, 120}, {189, 120}});  // 115 is allowed, 100 is not: the window stays at 115
  EXPECT_EQ(Geometry(w), "90,90 115x90");
  Drag(150, 178, {{150, 168}});  // the bottom edge
  EXPECT_EQ(Geometry(w), "90,90 115x80");
  EXPECT_EQ(w->m_strLog, "7,1 7,0 7,1 7,0 7,1 7,0 7,1 7,0 7,1 7,0");
  EXPECT_EQ(g_nCursorKind, 1);
}

TEST_F(ResizableFrameTest, DividerStaysWithinItsGapsAndFollowsAResize) {
  FrameWnd* w = Open({2, 4});
  w->m_wEdgeGrabV = 3;
  w->m_wDividerGaps[0] = 10;  // top
  w->m_wDividerGaps[2] = 10;  // bottom
  Drag(150, 140, {{150, 20}});
  EXPECT_EQ(w->m_wDividerY, 10);
  Drag(150, 110, {{150, 130}, {150, 300}});
  EXPECT_EQ(w->m_wDividerY, 70);
  EXPECT_EQ(Geometry(w), "100,100 100x80");  // a divider drag leaves the window alone
  Drag(150, 179, {{150, 149}});  // a shorter window takes the divider with it
  EXPECT_EQ(Geometry(w), "100,100 100x50");
  EXPECT_EQ(w->m_wDividerY, 40);
  EXPECT_EQ(w->m_strLog, "7,1 4,0 7,0 7,1 4,0 4,0 7,0 7,1 7,0");
}

TEST_F(ResizableFrameTest, WindowWithoutExtendedStylesOnlyMovesByItsBody) {
  FrameWnd* w = Open({});
  Drag(199, 179, {{209, 189}});
  EXPECT_EQ(Geometry(w), "110,110 100x80");
  EXPECT_EQ(w->m_strLog, "");
}

// ---- driven frames ----------------------------------------------------------

class FrameDrawTest : public gui_test::DrivenFrameTest {
 protected:
  void SetUp() override {
    gui_test::DrivenFrameTest::SetUp();
    packwriter::PackWriter pack;
    const struct {
      int width, height;
      uint16_t colour;
    } kPieces[14] = {
        {4, 3, 0xF8C8}, {6, 6, 0xFC88}, {3, 4, 0xF8C8}, {6, 6, 0xFC88}, {4, 3, 0xF8C8}, {6, 6, 0xFC88},
        {3, 4, 0xF8C8}, {6, 6, 0xFC88}, {4, 5, 0xF66C}, {2, 3, 0xF8AC}, {4, 5, 0xF66C}, {5, 4, 0xF66C},
        {3, 2, 0xF8AC}, {5, 4, 0xF66C},
    };
    for (int i = 0; i < 14; i++) {
      packwriter::ImageFrame frame;
      frame.width = kPieces[i].width;
      frame.height = kPieces[i].height;
      frame.pixels.assign(frame.width * frame.height, kPieces[i].colour);
      pack.Add(2760 + i, packwriter::ImageRecord({frame}, packwriter::ImageOptions{}));
    }
    StartDriven(pack, 96, 72);
    g_pGameData->m_Config.m_dwCurColor[2] = 0xFFFFFF00;
  }
};

TEST_F(FrameDrawTest, ResizedFrameWithDividerAndTheHoveredEdge) {
  auto* w = new FrameWnd;
  g_pMainWnd->AddControl(w, 0);
  w->Create(g_pMainWnd, 0);
  w->Move(8, 8);
  w->ReSize(50, 40);
  w->m_dwBackColor = 0xFF304060;
  for (int bit : {0, 1, 2, 3, 4, 6}) w->SetStyleEx(bit);
  w->SetInset(0, 1);
  w->SetInset(3, 1);
  w->m_wEdgeGrabH = w->m_wEdgeGrabV = 1;
  w->m_wDividerGaps[0] = w->m_wDividerGaps[2] = 4;
  w->SetSizeLimit(1, 80);  // at most 80 wide
  // One step a frame, as a hand moves.
  for (auto step : std::initializer_list<std::function<void()>>{
           [&] { Press(57, 18); },  // the right edge
           [&] { MouseTo(77, 40); },
           [&] { MouseTo(97, 40); },  // past the limit: the window stays 70 wide
           [&] { Release(97, 40); },
           [&] { Press(20, 28); },  // the divider, half-way down
           [&] { MouseTo(20, 60); },
           [&] { Release(20, 60); },
           [&] { MouseTo(77, 30); },  // resting on the right edge
       }) {
    step();
    RunUntilFrame();
  }
  EXPECT_EQ(Geometry(w), "8,8 70x40");
  EXPECT_EQ(w->m_wDividerY, 40 - 6 - 4);
  EXPECT_EQ(g_nCursorKind, 7);
  EXPECT_EQ(w->m_strLog, "7,1 7,0 7,1 4,0 7,0");
  ExpectGuiGolden("resizable_frame");
}

}  // namespace resizable_frame_test
