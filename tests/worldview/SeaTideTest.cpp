// The shore waves: their fade, how long each motion lives and how far it
// runs, the oldest slot reused, waves left far behind, and the pause at 50
// frames a second. The waves' tiles are marked on the world view's map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/win32/Clock.h"
#include "world/GameMap.h"
#include "world/Light.h"
#include "world/SeaTide.h"
#include "worldview/WorldViewFixture.h"

namespace {

constexpr DWORD kWaveMark = 0x200000;

TEST(SeaTideAlpha, FadesInHoldsAndFadesOut) {
  struct SCase {
    int life, alpha;
  };
  const SCase cases[] = {{0, 0}, {37, 125}, {75, 255}, {76, 255}, {174, 255}, {175, 255}, {200, 170}, {250, 0}};
  for (const SCase& c : cases) EXPECT_EQ(CSeaTide::Alpha(c.life), c.alpha) << "life " << c.life;
}

class SeaTideTest : public test::WorldViewTest {
 protected:
  void SetUp() override {
    WorldViewTest::SetUp();
    m_pGraphic->SetFrameFactor(1);
    m_pGraphic->SetFrameCount(0);
  }
  // Marks the tile as the ground pass does when it starts a wave there.
  void StartWave(CSeaTideList& list, int motion, int dir, int col, int row) {
    g_pGameMap->GetCell(col, row)->dwObject |= kWaveMark;
    list.NewTide(motion, 60, col * 64, row * 32, dir, col, row);
  }
  bool Marked(int col, int row) { return (g_pGameMap->GetCell(col, row)->dwObject & kWaveMark) != 0; }
  // Steps the wave until its slot is free: the steps taken and the furthest
  // it moved along x and y from where it started.
  struct SRun {
    int steps, reachX, reachY;
  };
  SRun RunOut(CSeaTide& wave) {
    SRun run{0, 0, 0};
    const int baseX = wave.m_nBaseX, baseY = wave.m_nBaseY;
    while (!wave.IsFree() && run.steps < 1000) {
      wave.Update(kPlayerX, kPlayerY);
      run.steps++;
      run.reachX = std::max(run.reachX, std::abs(wave.m_nX - baseX));
      run.reachY = std::max(run.reachY, std::abs(wave.m_nY - baseY));
    }
    return run;
  }
};

TEST_F(SeaTideTest, EachMotionLivesItsStepsAndFreesItsTile) {
  struct SCase {
    int motion, dir, steps, reachX, reachY;
  };
  // A run-up wave goes up to 26 px and back; an outward one rolls 160 px
  // (113 along each axis on a diagonal).
  const SCase cases[] = {{0, 2, 74, 26, 0}, {0, 4, 74, 0, 26}, {1, 6, 126, 159, 0}, {1, 3, 126, 113, 113}};
  for (const SCase& c : cases) {
    CSeaTideList list;
    StartWave(list, c.motion, c.dir, kPlayerX, kPlayerY);
    CSeaTide& wave = list.Tides()[0];
    const SRun run = RunOut(wave);
    EXPECT_EQ(run.steps, c.steps) << "motion " << c.motion << " dir " << c.dir;
    EXPECT_EQ(run.reachX, c.reachX) << "motion " << c.motion << " dir " << c.dir;
    EXPECT_EQ(run.reachY, c.reachY) << "motion " << c.motion << " dir " << c.dir;
    EXPECT_FALSE(Marked(kPlayerX, kPlayerY));
  }
}

TEST_F(SeaTideTest, RunUpWaveIsBackAtItsStartWhenItEnds) {
  CSeaTideList list;
  StartWave(list, 0, 1, kPlayerX, kPlayerY);
  CSeaTide& wave = list.Tides()[0];
  int lastX = 0, lastY = 0;
  for (int i = 0; i < 73; i++) {
    wave.Update(kPlayerX, kPlayerY);
    lastX = wave.m_nX - wave.m_nBaseX;
    lastY = wave.m_nY - wave.m_nBaseY;
  }
  EXPECT_EQ(wave.m_nLife, 250);
  EXPECT_EQ(lastX, 0);
  EXPECT_EQ(lastY, 0);
  wave.Update(kPlayerX, kPlayerY);
  EXPECT_TRUE(wave.IsFree());
}

TEST_F(SeaTideTest, FullListReusesTheOldestAndClearsItsTile) {
  CSeaTideList list;
  ASSERT_EQ(list.Count(), 32);
  for (int i = 0; i < 32; i++) StartWave(list, 1, 2, 5 + i, 10);
  // The wave of slot 7 has run longest.
  for (int i = 0; i < 3; i++) list.Tides()[7].Update(kPlayerX, kPlayerY);
  list.Tides()[12].Update(kPlayerX, kPlayerY);
  StartWave(list, 0, 4, 50, 50);
  EXPECT_FALSE(Marked(5 + 7, 10));
  EXPECT_TRUE(Marked(5 + 12, 10));
  EXPECT_TRUE(Marked(50, 50));
  const CSeaTide& reused = list.Tides()[7];
  EXPECT_EQ(reused.m_nLife, 0);
  EXPECT_EQ(reused.m_nCellX, 50);
  EXPECT_EQ(reused.m_nMotion, 0);
}

TEST_F(SeaTideTest, WavesFarFromTheViewEndAndFreeTheirTiles) {
  CSeaTideList list;
  StartWave(list, 1, 2, 10, 10);  // x 640, y 320
  StartWave(list, 1, 2, 11, 10);
  // 2,000 px to the side still runs; one pixel more ends it.
  list.Tides()[0].Update((640 + 2000) / 64, 10);
  EXPECT_FALSE(list.Tides()[0].IsFree());
  list.Tides()[1].Update((704 + 2001 + 63) / 64, 10);
  EXPECT_TRUE(list.Tides()[1].IsFree());
  EXPECT_FALSE(Marked(11, 10));
  // 1,500 px down (tile rows of 32 px).
  list.Tides()[0].Update(10, (320 + 1504) / 32);
  EXPECT_TRUE(list.Tides()[0].IsFree());
  EXPECT_FALSE(Marked(10, 10));
}

TEST_F(SeaTideTest, AtFiftyFramesWavesMoveOnEvenFramesOnly) {
  CSeaTideList list;
  StartWave(list, 0, 2, kPlayerX, kPlayerY);
  CSeaTide& wave = list.Tides()[0];
  m_pGraphic->SetFrameFactor(2);
  for (int frame = 1; frame <= 10; frame++) {
    m_pGraphic->SetFrameCount(frame);
    wave.Update(kPlayerX, kPlayerY);
  }
  EXPECT_EQ(wave.m_nLife, 15);  // five steps of 3
  m_pGraphic->SetFrameFactor(1);
  m_pGraphic->SetFrameCount(1);
  wave.Update(kPlayerX, kPlayerY);
  EXPECT_EQ(wave.m_nLife, 18);
}

TEST_F(SeaTideTest, ListWithoutRoomDoesNothing) {
  CSeaTideList list;
  EXPECT_FALSE(list.InitTideBuffer(-1));
  EXPECT_TRUE(list.InitTideBuffer(0));
  StartWave(list, 0, 2, kPlayerX, kPlayerY);
  list.UpdateDraw(kPlayerX, kPlayerY, 0, 0, 4000, 4000, 0xFFFFFFFF);
  EXPECT_EQ(list.Count(), 0);
}

// The ground pass starts waves on shore tiles (a kind-1 object word whose
// wave byte has bit 7) and marks them; a marked tile waits until its wave ends.
TEST_F(SeaTideTest, GroundPassStartsWavesOnShoreTilesUntilTheyEnd) {
  CWeather weather;
  weather.Init(800, 600);
  g_pWeather = &weather;
  platform::SeedRandom(5);
  constexpr DWORD kShore = 0x01000000u | (0x80u | 0x18u | 2u) << 16;  // likeliest, running right
  for (int row = kPlayerY - 2; row <= kPlayerY + 2; row++) {
    for (int col = kPlayerX - 2; col <= kPlayerX + 2; col++) g_pGameMap->GetCell(col, row)->dwObject = kShore;
  }
  auto running = [&] {
    int n = 0;
    for (int i = 0; i < weather.m_SeaTide.Count(); i++) {
      const CSeaTide& t = weather.m_SeaTide.Tides()[i];
      if (t.IsFree()) continue;
      n++;
      EXPECT_TRUE(Marked(t.m_nCellX, t.m_nCellY));
    }
    return n;
  };
  m_pGraphic->SetFrameCount(0);  // waves are tried every 12th frame
  view->Draw();
  const int started = running();
  EXPECT_GT(started, 0);
  EXPECT_LT(started, 25);
  // Frames between the tries only move the waves.
  m_pGraphic->SetFrameCount(1);
  view->Draw();
  EXPECT_EQ(running(), started);
  // Run-up waves end within 74 frames, and free their tiles.
  for (int frame = 2; frame < 80; frame++) {
    m_pGraphic->SetFrameCount(frame * 12 + 1);
    view->Draw();
  }
  EXPECT_EQ(running(), 0);
  for (int row = kPlayerY - 2; row <= kPlayerY + 2; row++) {
    for (int col = kPlayerX - 2; col <= kPlayerX + 2; col++) EXPECT_FALSE(Marked(col, row));
  }
  g_pWeather = nullptr;
}

}  // namespace
