// The patrol: the grid over a map with its passes, the grid step's order,
// points added and removed by clicks, wandering, the stuck rule and the
// patrol file.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/win32/Clock.h"
#include "support/app/GameWorld.h"
#include "tools/packwriter/PackWriter.h"
#include "tools/packwriter/PatrolWriter.h"
#include "world/AutoPatrol.h"
#include "world/GridFixture.h"

namespace {

using Tiles = std::vector<std::pair<int, int>>;

// A patrol whose leg requests only count (no agent).
class CountingPatrol : public CAutoPatrolKillMonster {
 public:
  bool PlanLeg(int, int, int, CGameMap*) override {
    plans++;
    return planOk;
  }
  int plans = 0;
  bool planOk = true;
};

Tiles TilesOf(const std::vector<tagRouteTarget>& points) {
  Tiles out;
  for (const tagRouteTarget& p : points) out.emplace_back(p.nX, p.nY);
  return out;
}

class AutoPatrolTest : public ::testing::Test {
 protected:
  void SetUp() override { clock.now = 100000; }
  platform::ScopedManualClock clock;
  CountingPatrol patrol;
};

TEST_F(AutoPatrolTest, AGridOverA100By200Map) {
  test::TextMap map(100, 200, {});
  ASSERT_TRUE(patrol.BuildGrid(12, 24, 30, map.Get()));
  EXPECT_EQ(TilesOf(patrol.Points()),
            (Tiles{{24, 24}, {72, 24}, {76, 72}, {28, 72}, {24, 120}, {72, 120}, {76, 168}, {28, 168}}));
  EXPECT_EQ(patrol.GetIndex(), 0);  // (24, 24) is nearest to the player
  EXPECT_EQ(patrol.Points()[0].nFlags, 16);
  // Built once for the map.
  patrol.Points().pop_back();
  EXPECT_TRUE(patrol.BuildGrid(12, 24, 30, map.Get()));
  EXPECT_EQ(patrol.Points().size(), 7u);
}

TEST_F(AutoPatrolTest, FewPointsTakeMorePassesAndTooFewMeanWandering) {
  test::TextMap small(8, 8, {});
  ASSERT_TRUE(patrol.BuildGrid(12, 0, 0, small.Get()));  // 1 point at spacing 8, then 4 at spacing 4
  EXPECT_EQ(TilesOf(patrol.Points()), (Tiles{{2, 2}, {6, 2}, {6, 6}, {2, 6}}));
  // Grid points on blocked tiles move to the nearest free one.
  std::vector<POINT> blocked;
  for (int y = 0; y < 30; y++) {
    for (int x = 0; x < 30; x++) blocked.push_back({x, y});
  }
  test::TextMap walled(30, 30, blocked);
  CountingPatrol other;
  other.SetMode(CAutoPatrolKillMonster::MODE_GRID_FIGHT);
  EXPECT_FALSE(other.BuildGrid(12, 5, 5, walled.Get()));
  EXPECT_EQ(other.GetMode(), CAutoPatrolKillMonster::MODE_WANDER);
}

TEST_F(AutoPatrolTest, GridStepsVisitThePointsInOrder) {
  test::TextMap map(100, 200, {});
  ASSERT_TRUE(patrol.BuildGrid(12, 24, 30, map.Get()));
  patrol.Points().resize(4);
  patrol.SetIndex(5);
  ASSERT_TRUE(patrol.GridStep(12, 24, 30, map.Get()));
  EXPECT_EQ(patrol.GetTarget().nX, 72);  // point 1
  EXPECT_EQ(patrol.GetIndex(), 2);
  EXPECT_EQ(patrol.GetLegs().front().nFlags, 16);
  // A point the agent cannot be asked for is dropped.
  patrol.planOk = false;
  EXPECT_FALSE(patrol.GridStep(12, 24, 30, map.Get()));
  EXPECT_EQ(patrol.Points().size(), 3u);
}

TEST_F(AutoPatrolTest, ClicksAddAndRemovePoints) {
  test::TextMap map(60, 60, {{30, 30}, {29, 29}, {30, 29}, {31, 29}});
  ASSERT_TRUE(patrol.AddPatrolPoint(map.Get(), 30, 30));
  EXPECT_EQ(TilesOf(patrol.Points()), (Tiles{{29, 31}}));  // ring 1: the top row is blocked, then the bottom row
  EXPECT_EQ(patrol.Points()[0].nMapNo, 12);
  for (const auto& [x, y] : Tiles{{10, 10}, {18, 18}, {2, 2}, {19, 10}, {10, 1}}) {
    patrol.Points().push_back({"", 16, 12, x, y, 0, "", ""});
  }
  EXPECT_TRUE(patrol.RemovePatrolPoint(map.Get(), 10, 10, 8));
  EXPECT_EQ(TilesOf(patrol.Points()), (Tiles{{29, 31}, {19, 10}, {10, 1}}));
}

TEST_F(AutoPatrolTest, WanderingPicksAReachableTileFarEnough) {
  test::TextMap map(200, 200, {});
  patrol.SetActive(1);
  platform::SeedRandom(1234);
  clock.now = 5000;  // within 8 s of the start of time: nothing
  EXPECT_FALSE(patrol.Wander(12, 100, 100, map.Get()));
  clock.now = 100000;
  ASSERT_TRUE(patrol.Wander(12, 100, 100, map.Get()));
  const tagRouteTarget& t = patrol.GetTarget();
  EXPECT_TRUE(std::abs(t.nX - 100) > 8 || std::abs(t.nY - 100) > 8);
  EXPECT_LE(std::abs(t.nX - 100), 64);
  EXPECT_LE(std::abs(t.nY - 100), 64);
  ASSERT_EQ(patrol.GetLegs().size(), 1u);
  EXPECT_EQ(patrol.GetLegs().front().nFlags, 16);
  EXPECT_TRUE(patrol.HasPath());
  clock.Advance(7999);
  EXPECT_FALSE(patrol.Wander(12, 100, 100, map.Get()));
}

TEST_F(AutoPatrolTest, ThePatrolFileOfAMap) {
  test::GameWorld world;
  const std::string longPlace = "\xB3\xA4\xC0\xD6\xB3\xC7\xB3\xA4\xC0\xD6\xB3\xC7\xB3\xA4\xC0\xD6";  // 16 bytes
  std::string text = packwriter::PatrolText({{"a", 16, 12, 10, 10, 0, "town", "-"},
                                             {"b", 16, 12, 40, 10, 0, longPlace, "-"},
                                             {"c", 0, 12, 40, 40, 0, "-", "guard"}});
  text += "\n;comment\nshort\t1\t2\n" + std::string(300, 'x') + "\t1\t12\t1\t1\t0\ta\tb\n";
  std::filesystem::create_directories(world.dir.File("data/Patrol"));
  packwriter::WriteFileBytes(world.dir.File("data/Patrol/12.txt"), packwriter::Bytes(text.begin(), text.end()));
  std::vector<tagRouteTarget> points;
  ASSERT_EQ(CAutoPatrolKillMonster::ReadPatrolFile("12", points), 3);
  EXPECT_EQ(TilesOf(points), (Tiles{{10, 10}, {40, 10}, {40, 40}}));
  EXPECT_EQ(std::string(points[1].szPlace), longPlace.substr(0, 14));
  EXPECT_STREQ(points[2].szNpcName, "guard");
  // Only a map number names a file.
  EXPECT_EQ(CAutoPatrolKillMonster::ReadPatrolFile("../12", points), 0);
  EXPECT_EQ(CAutoPatrolKillMonster::ReadPatrolFile("13", points), 0);
}

}  // namespace
