// The flying lights of the soul absorption and the rebirth drug (appear kinds
// 2-4) drawn by the real renderer: their start, flight and arrival animations
// are interface pictures of several frames, each frame shown for four ticks.
#include <gtest/gtest.h>

#include "gui/GuiFrameFixture.h"
#include "model/house/DoodadAppear.h"

namespace {

// A picture of `frames` frames, frame i filled with colours[i].
packwriter::Bytes Frames(const std::vector<uint16_t>& colours) {
  std::vector<packwriter::ImageFrame> frames;
  for (uint16_t colour : colours) {
    packwriter::ImageFrame frame;
    frame.width = 8;
    frame.height = 8;
    frame.pixels.assign(64, colour);
    frames.push_back(frame);
  }
  return packwriter::ImageRecord(frames, packwriter::ImageOptions{});
}

class DoodadAppearDrawTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter pack;
    pack.Add(3948, Frames({0xFF00, 0xF0F0}));          // start: red, green
    pack.Add(3939, Frames({0xF00F}));                  // flight: blue
    pack.Add(3955, Frames({0xFFF0, 0xFF0F, 0xF0FF}));  // arrival: yellow, magenta, cyan
    pack.Add(3956, Frames({0xFFFF}));                  // the rebirth arrival: white
    StartGui(pack, 200, 120);
  }
  void TearDown() override {
    CDoodadAppearMgr::Clear();
    gui_test::GuiFrameTest::TearDown();
  }
  // One frame of the effects; the colour at (x, y) afterwards.
  uint32_t Frame(int x, int y) {
    Begin(0xFF000000);
    CDoodadAppearMgr::Update(0, 0, 0, 0);
    End();
    return Pixel(x, y);
  }
  static CDoodadAppear& First() { return *CDoodadAppearMgr::Appears().front(); }
};

TEST_F(DoodadAppearDrawTest, TheSoulsLightPlaysItsStartFlightAndArrivalPictures) {
  // From (40, 50) to (160, 50): 120 pixels, one a frame after the start.
  CDoodadAppearMgr::Add(160, 50, 40, 50, 2, 0);
  for (int tick = 0; tick < 4; tick++) EXPECT_EQ(Frame(42, 52), 0xFFFF0000u) << tick;
  for (int tick = 0; tick < 4; tick++) EXPECT_EQ(Frame(42, 52), 0xFF00FF00u) << tick;
  EXPECT_EQ(First().m_nPhase, CDoodadAppear::PHASE_START);
  Frame(0, 0);  // the start has ended
  EXPECT_EQ(First().m_nPhase, CDoodadAppear::PHASE_FLIGHT);
  EXPECT_EQ(Frame(42, 52), 0xFF0000FFu);  // the flight, where the light is
  // The flight loops until the light arrives, then the arrival plays at the target.
  for (int frame = 0; frame < 400 && First().m_nPhase == CDoodadAppear::PHASE_FLIGHT; frame++) {
    const int x = static_cast<int>(First().m_fX);  // drawn here, then it moves on
    EXPECT_EQ(Frame(x + 2, 52), 0xFF0000FFu) << frame;
  }
  ASSERT_EQ(First().m_nPhase, CDoodadAppear::PHASE_ARRIVAL);
  const std::vector<uint32_t> arrival = {0xFFFFFF00u, 0xFFFF00FFu, 0xFF00FFFFu};
  for (uint32_t colour : arrival) {
    for (int tick = 0; tick < 4; tick++) EXPECT_EQ(Frame(162, 52), colour);
  }
  EXPECT_FALSE(First().m_bDone);
  Frame(0, 0);
  EXPECT_TRUE(First().m_bDone);
}

TEST_F(DoodadAppearDrawTest, TheRebirthArrivalPlaysThreeTimes) {
  CDoodadAppearMgr::Add(50, 50, 50, 50, 4, 0);  // starts on its target
  int frames = 0;
  while (!First().m_bDone && frames < 200) {
    Frame(0, 0);
    frames++;
  }
  ASSERT_TRUE(First().m_bDone);
  // Its start of 3 frames (12 ticks and the end), a flight frame that
  // arrives, then the one-frame arrival three times, each round of 4 ticks
  // starting again in the frame the last one ended.
  EXPECT_EQ(frames, 13 + 1 + 4 + 4 + 4 + 1);
}

}  // namespace
