// Routing across maps: planning the legs over the jump graph, the 5-second
// start rule, one frame of walking the legs in each of its cases, planning a
// leg on a map, map changes, and the registry that finds a stuck player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/Clock.h"
#include "tools/packwriter/MapJumpWriter.h"
#include "world/AutoMapRouting.h"
#include "world/GridFixture.h"
#include "world/RouteText.h"

namespace {

// A router whose leg planning is only counted, with its walking state open to the test.
class CountingRouter : public CAutoMapRouting {
 public:
  bool PlanLeg(int, int, int, CGameMap*) override {
    plans++;
    return true;
  }
  bool OnStuck(int, int, int) override {
    stuck++;
    return true;
  }
  void SetNext(int x, int y, std::vector<PathPoint_t> steps = {}) {
    m_NextStep = {x, y};
    m_Steps = std::move(steps);
  }
  RouteLegs& Legs() { return m_Legs; }
  int plans = 0;
  int stuck = 0;
};

const tagRouteTableEntry kTargets[] = {
    {"well", 2, 1, 30, 30, 0, "town", "keeper"},
    {"cave", 2, 3, 20, 20, 0, "cave", "hermit"},
    {"island", 2, 7, 5, 5, 0, "sea", "nobody"},
    {"long", 2, 1, 9, 9, 0, "\xB3\xA4\xC0\xD6\xB3\xC7\xB3\xA4\xC0\xD6\xB3\xC7\xB3\xA4\xC0\xD6", "x"},
};

class AutoMapRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock.now = 1000;
    // Map 1 (50,50) leads to map 2 (5,5); map 2 (40,40) leads to map 3 (8,8).
    g_MapJumpInfo.ReadText(packwriter::MapJumpText({{1, "town", 1, 0}, {2, "field", 2, 0}, {3, "cave", 3, 0}},
                                                   {{1, 50, 50, 2, 5, 5}, {2, 40, 40, 3, 8, 8}}));
    router.SetTargetTable(kTargets, 4);
    router.SetActive(1);
  }
  void TearDown() override { g_MapJumpInfo.Clear(); }

  platform::ScopedManualClock clock;
  CountingRouter router;
};

TEST_F(AutoMapRoutingTest, ATargetOnTheMapIsOneLeg) {
  ASSERT_TRUE(router.RouteToTarget("well", 1, 10, 12, nullptr, 0));
  EXPECT_EQ(test::LegsOf(router.GetLegs()), (std::vector<std::string>{"1>1@10,12/30,30 f0"}));
  EXPECT_EQ(router.plans, 1);
  EXPECT_TRUE(router.HasRoute());
  EXPECT_EQ(router.GetOrigin().nX, 10);
  EXPECT_STREQ(router.GetTarget().szNpcName, "keeper");
  // The same target again keeps the route without planning.
  EXPECT_TRUE(router.RouteToTarget("well", 1, 11, 12, nullptr, 0));
  EXPECT_EQ(router.plans, 1);
  // Forced, within 5 s of the last start: refused.
  EXPECT_FALSE(router.RouteToTarget("well", 1, 11, 12, nullptr, 1));
}

TEST_F(AutoMapRoutingTest, ATargetOnAnotherMapWalksToEachJumpTile) {
  ASSERT_TRUE(router.RouteToTarget("cave", 1, 10, 10, nullptr, 0));
  EXPECT_EQ(test::LegsOf(router.GetLegs()), (std::vector<std::string>{"1>1@10,10/50,50 f4", "1>2@50,50/5,5 f4",
                                                                "2>2@5,5/40,40 f4", "2>3@40,40/8,8 f4",
                                                                "3>3@8,8/20,20 f0"}));
}

TEST_F(AutoMapRoutingTest, StartsAreRefusedForFiveSecondsAfterAFailureToo) {
  EXPECT_FALSE(router.RouteToTarget("island", 1, 10, 10, nullptr, 0));  // no chain to map 7
  EXPECT_FALSE(router.HasRoute());
  clock.Advance(4999);
  EXPECT_FALSE(router.RouteToTarget("well", 1, 10, 10, nullptr, 0));
  EXPECT_EQ(router.plans, 0);
  clock.Advance(1);
  EXPECT_TRUE(router.RouteToTarget("well", 1, 10, 10, nullptr, 0));
  // Unknown names, and a router switched off, start nothing.
  EXPECT_FALSE(router.RouteToTarget("nowhere", 1, 10, 10, nullptr, 1));
  router.SetActive(0);
  EXPECT_FALSE(router.HasRoute());
  EXPECT_EQ(router.GetTarget().nMapNo, 0);
  EXPECT_FALSE(router.RouteToTarget("well", 1, 10, 10, nullptr, 1));
}

TEST_F(AutoMapRoutingTest, TheTargetsTextsAreCutWithoutSplittingACharacter) {
  ASSERT_TRUE(router.RouteToTarget("long", 1, 10, 10, nullptr, 0));
  // Sixteen bytes of eight double-byte characters leave seven and the terminator.
  EXPECT_EQ(std::string(router.GetTarget().szPlace), std::string("\xB3\xA4\xC0\xD6\xB3\xC7\xB3\xA4\xC0\xD6\xB3\xC7\xB3\xA4"));
}

struct AdvanceCase {
  const char* what;
  const char* target;  // routed from map 1 at (10, 10)
  int extraFlags;      // or'ed into the first leg
  int nextX, nextY;
  std::vector<PathPoint_t> steps;
  int map, x, y;       // the walker
  int result;
  int legsLeft;
  int plans;           // after the start's one
  bool hasRoute;
};

TEST_F(AutoMapRoutingTest, WalkingTheLegsOneFrameAtATime) {
  const AdvanceCase cases[] = {
      {"near the jump tile of the second leg: the first is dropped", "cave", 0, 50, 50, {}, 1, 46, 47, -3, 4, 1, true},
      {"5 tiles from it is not near enough", "cave", 0, 50, 50, {}, 1, 45, 47, -2, 5, 0, true},
      {"near the third leg's jump tile: two are dropped", "cave", 0, 50, 50, {}, 2, 11, 11, -3, 3, 1, true},
      {"7 tiles from it on the wrong map: the route is lost", "cave", 0, 50, 50, {}, 2, 12, 11, -1, 0, 0, false},
      {"an exact leg's step reached with none left: the next leg", "cave", 0, 30, 30, {}, 1, 30, 30, -1, 4, 1, true},
      {"a step reached with more waiting: the next step", "well", 0, 20, 20, {{25, 25}}, 1, 18, 17, -1, 1, 0, true},
      {"one leg and near the target: arrived", "well", 0, 20, 20, {}, 1, 28, 31, 1, 0, 0, false},
      {"a plain leg's step 15 tiles away: keep walking", "well", 0, 25, 25, {}, 1, 10, 10, -1, 1, 0, true},
      {"16 tiles away: the route is lost", "well", 0, 26, 25, {}, 1, 10, 10, 1, 0, 0, false},
      {"16 tiles away on a roaming leg: planned again", "well", 0x10, 26, 25, {}, 1, 10, 10, 1, 1, 1, true},
      {"a roaming leg's step 5 tiles away counts as reached", "well", 0x10, 15, 15, {}, 1, 10, 10, -1, 0, 1, false},
  };
  for (const AdvanceCase& c : cases) {
    CountingRouter r;
    r.SetTargetTable(kTargets, 4);
    r.SetActive(1);
    ASSERT_TRUE(r.RouteToTarget(c.target, 1, 10, 10, nullptr, 0)) << c.what;
    r.Legs().front().nFlags |= c.extraFlags;
    r.SetNext(c.nextX, c.nextY, c.steps);
    EXPECT_EQ(r.AdvanceLegs(c.map, c.x, c.y, nullptr), c.result) << c.what;
    EXPECT_EQ(static_cast<int>(r.GetLegs().size()), c.legsLeft) << c.what;
    EXPECT_EQ(r.plans - 1, c.plans) << c.what;
    EXPECT_EQ(r.HasRoute(), c.hasRoute) << c.what;
  }
}

TEST_F(AutoMapRoutingTest, ArrivalCallsTheCallbackWithTheTarget) {
  static std::string arrivedAt;
  router.SetArrivalCallback([](const tagRouteTarget& t) { arrivedAt = t.szName; });
  ASSERT_TRUE(router.RouteToTarget("well", 1, 10, 10, nullptr, 0));
  router.SetNext(30, 30);
  EXPECT_EQ(router.AdvanceLegs(1, 29, 30, nullptr), 1);
  EXPECT_EQ(arrivedAt, "well");
  EXPECT_STREQ(router.GetTarget().szName, "well");  // the target stays
}

TEST_F(AutoMapRoutingTest, PlanningALegSearchesTheMapToItsEnd) {
  test::TextMap open(60, 60, {});
  CAutoMapRouting real;
  real.SetTargetTable(kTargets, 4);
  real.SetActive(1);
  ASSERT_TRUE(real.RouteToTarget("cave", 1, 10, 10, open.Get(), 0));
  EXPECT_TRUE(real.HasPath());
  EXPECT_EQ(real.GetPath().back()->x, 50);  // to the first jump tile
  EXPECT_EQ(real.GetMapNo(), 1);
  // Arrived on map 2 beside the next jump leg: the walk to map 2's jump tile.
  EXPECT_EQ(real.AdvanceLegs(2, 5, 5, open.Get()), -3);
  EXPECT_EQ(real.GetPath().back()->x, 40);
  EXPECT_EQ(real.GetMapNo(), 2);
  EXPECT_EQ(real.AdvanceLegs(2, 38, 38, open.Get()), -3);
  // Standing on the arrival tile on map 3: that jump leg is done, the last
  // leg is planned.
  ASSERT_TRUE(real.PlanLeg(3, 8, 8, open.Get()));
  EXPECT_EQ(real.GetLegs().size(), 1u);
  EXPECT_EQ(real.GetPath().back()->x, 20);
  // A walker on neither of the leg's maps loses the route.
  EXPECT_FALSE(real.PlanLeg(7, 5, 5, open.Get()));
  EXPECT_FALSE(real.HasRoute());
}

TEST_F(AutoMapRoutingTest, AMapChangeDelaysAndWalksOn) {
  ASSERT_TRUE(router.RouteToTarget("cave", 1, 10, 10, nullptr, 0));
  router.SetActive(0);
  router.OnMapChange(2, 5, 5, nullptr);
  EXPECT_FALSE(router.IsDelaying());
  router.SetActive(1);
  clock.Advance(5000);
  ASSERT_TRUE(router.RouteToTarget("cave", 1, 10, 10, nullptr, 1));
  const int plans = router.plans;
  router.OnMapChange(2, 11, 11, nullptr);  // near the third leg's jump tile
  EXPECT_TRUE(router.IsDelaying());
  EXPECT_EQ(router.GetLegs().size(), 3u);
  EXPECT_EQ(router.plans, plans + 1);  // skipped ahead: planned once
  clock.Advance(249);
  EXPECT_TRUE(router.IsDelaying());
  clock.Advance(1);
  EXPECT_FALSE(router.IsDelaying());
}

TEST_F(AutoMapRoutingTest, TheFifthReportOfOneTileWithinAMinuteIsStuck) {
  CRoutingRegistry registry;
  CountingRouter other;
  registry.AddClient(&router);
  registry.AddClient(&other);
  registry.AddClient(&router);  // once only
  for (int i = 0; i < 4; i++) EXPECT_FALSE(registry.ReportPos(1, 5, 5)) << i;
  EXPECT_TRUE(registry.ReportPos(1, 5, 5));
  EXPECT_EQ(router.stuck, 1);
  EXPECT_EQ(other.stuck, 1);
  // The history starts again; a report older than a minute no longer counts.
  for (int i = 0; i < 3; i++) registry.ReportPos(1, 5, 5);
  clock.Advance(60001);
  registry.ReportPos(1, 5, 5);
  EXPECT_FALSE(registry.ReportPos(1, 5, 5));
  EXPECT_EQ(router.stuck, 1);
  // Another tile between breaks the row.
  registry.RemoveClient(&other);
  registry.Reset();
  for (int i = 0; i < 3; i++) registry.ReportPos(1, 5, 5);
  EXPECT_FALSE(registry.ReportPos(1, 6, 5));
  EXPECT_FALSE(registry.ReportPos(1, 5, 5));
  for (int i = 0; i < 4; i++) registry.ReportPos(1, 7, 7);
  EXPECT_TRUE(registry.ReportPos(1, 7, 7));
  EXPECT_EQ(router.stuck, 2);
  EXPECT_EQ(other.stuck, 1);
}

}  // namespace
