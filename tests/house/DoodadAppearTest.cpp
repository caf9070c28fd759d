#include "model/house/DoodadAppear.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class DoodadAppearTest : public ::testing::Test {
 protected:
  void TearDown() override { CDoodadAppearMgr::Clear(); }
  static CDoodadAppear& At(int i) { return *CDoodadAppearMgr::Appears()[static_cast<size_t>(i)]; }
};

TEST_F(DoodadAppearTest, ADoneEffectEndsTheFramesVisitAndOneIsRemovedAFrame) {
  CDoodadAppearMgr::Add(50, 50, 50, 50, 0, 0);  // starts on its target: arrives at once
  CDoodadAppearMgr::Add(0, 0, 3000, 0, 0, 0);
  CDoodadAppearMgr::Add(0, 0, 0, 3000, 0, 0);
  EXPECT_EQ(At(0).m_fX, 50);
  CDoodadAppearMgr::Update(0, 0, 0, 0);
  EXPECT_EQ(At(0).m_nPhase, CDoodadAppear::PHASE_ARRIVAL);
  EXPECT_FALSE(std::isnan(At(0).m_fX));
  EXPECT_EQ(At(1).m_fX, 2970);  // 30 a frame towards the target
  CDoodadAppearMgr::Update(0, 0, 0, 0);  // its arrival stages end: done
  EXPECT_TRUE(At(0).m_bDone);
  EXPECT_EQ(At(1).m_fX, 2940);
  CDoodadAppearMgr::Update(0, 0, 0, 0);  // the visit stops at it: removed, the others wait
  ASSERT_EQ(CDoodadAppearMgr::Appears().size(), 2u);
  EXPECT_EQ(At(0).m_fX, 2940);
  EXPECT_EQ(At(1).m_fY, 2940);
  CDoodadAppearMgr::Update(0, 0, 0, 0);
  EXPECT_EQ(At(0).m_fX, 2910);
}

TEST_F(DoodadAppearTest, APieceFlyingBackKeepsToItsScreenPointWhileTheViewScrolls) {
  // From the world point (2000, 1000) to the screen point (100, 50).
  CDoodadAppearMgr::Add(100, 50, 2000, 1000, 1, 0);
  int viewX = 10;
  CDoodadAppearMgr::Update(viewX, 20, 0, 0);  // the start stages (none here) end
  for (int frame = 1; frame < 400 && !At(0).m_bDone; frame++) {
    viewX += frame % 4 == 0;
    CDoodadAppearMgr::Update(viewX, 20, 0, 0);
    // Each frame aims at the screen point seen with this frame's view.
    EXPECT_EQ(At(0).m_fTargetX, 100 + viewX * 64) << frame;
    EXPECT_EQ(At(0).m_fTargetY, 50 + 20 * 32) << frame;
  }
  ASSERT_TRUE(At(0).m_bDone);
  EXPECT_EQ(At(0).m_fX - viewX * 64, 100);
  EXPECT_EQ(At(0).m_fY - 20 * 32, 50);
}

TEST_F(DoodadAppearTest, KindsSetTheirSpeeds) {
  CDoodadAppearMgr::Add(0, 0, 100, 0, 2, 0);
  CDoodadAppearMgr::Add(0, 0, 100, 0, 4, 0);
  CDoodadAppearMgr::Add(0, 0, 100, 0, 9, 0);  // beyond the kinds: the last one
  EXPECT_FLOAT_EQ(At(0).m_fVelocityX, 1.0f);
  EXPECT_FLOAT_EQ(At(1).m_fVelocityX, 0.1f);
  EXPECT_FLOAT_EQ(At(1).m_fAccelX, 0.2f);
  EXPECT_EQ(At(2).m_nKind, 4);
  // Without their pictures the start animation ends at once and the flight begins.
  CDoodadAppearMgr::Update(0, 0, 0, 0);
  EXPECT_EQ(At(0).m_nPhase, CDoodadAppear::PHASE_FLIGHT);
}

}  // namespace
