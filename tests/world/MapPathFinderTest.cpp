// Whole-map paths and the path-finder agent: searches on small maps, steps,
// the slots of two clients, resubmission after 500 ms, a result dropped after
// 200 ms. The agent's worker runs by hand on the manual clock, and once on a
// real thread.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/win32/Clock.h"
#include "world/GridFixture.h"
#include "world/MapPathFinder.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

Points ListOf(const PathList& list) {
  Points out;
  for (const PathPoint_t* p : list) out.emplace_back(p->x, p->y);
  return out;
}

Points StepsOf(const std::vector<PathPoint_t>& steps) {
  Points out;
  for (const PathPoint_t& p : steps) out.emplace_back(p.x, p.y);
  return out;
}

class CountingMapFinder : public CMapPathFinder {
 public:
  int IsBlocked(int x, int y) override {
    tests++;
    return CMapPathFinder::IsBlocked(x, y);
  }
  int tests = 0;
};

const test::TextGrid kCorner({
    "S.......",
    "######..",
    "......G.",
});

TEST(MapPathFinderTest, ASearchOnTheMapRunsFromStartToGoal) {
  test::TextMap map(kCorner);
  CountingMapFinder finder;
  ASSERT_TRUE(finder.FindPathOnMap(map.Get(), 0, 0, 6, 2, nullptr));
  const Points path = ListOf(finder.GetPath());
  ASSERT_GE(path.size(), 7u);
  EXPECT_EQ(path.front(), std::make_pair(0, 0));
  EXPECT_EQ(path.back(), std::make_pair(6, 2));
  for (size_t i = 1; i < path.size(); i++) {
    EXPECT_LE(std::abs(path[i].first - path[i - 1].first), 1);
    EXPECT_LE(std::abs(path[i].second - path[i - 1].second), 1);
    EXPECT_FALSE(map.Get()->IsBlocked(path[i].first, path[i].second));
  }
  // The same goal from the path's first point: no new search.
  const int tests = finder.tests;
  EXPECT_TRUE(finder.FindPathOnMap(map.Get(), 0, 0, 6, 2, nullptr));
  EXPECT_EQ(finder.tests, tests);
  EXPECT_EQ(ListOf(finder.GetPath()), path);
}

TEST(MapPathFinderTest, RefusedAndUnreachableGoals) {
  const test::TextGrid g({
      "S...###",
      "....#.#",
      "....###",
  });
  test::TextMap map(g);
  CMapPathFinder finder;
  EXPECT_FALSE(finder.FindPathOnMap(nullptr, 0, 0, 2, 2, nullptr));
  EXPECT_FALSE(finder.FindPathOnMap(map.Get(), 0, 0, 4, 1, nullptr));  // goal blocked
  EXPECT_TRUE(finder.GetPath().empty());
  EXPECT_FALSE(finder.FindPathOnMap(map.Get(), 0, 0, 0, 0, nullptr));
  EXPECT_FALSE(finder.IsSearching());
  // Walled in: searched from the goal, the path is the goal alone, and true.
  EXPECT_TRUE(finder.FindPathOnMap(map.Get(), 0, 0, 5, 1, nullptr));
  EXPECT_EQ(ListOf(finder.GetPath()), (Points{{5, 1}}));
}

TEST(MapPathFinderTest, MapCellsBeyondTheSearchTableAreBlocked) {
  test::TextMap map(1200, 3, {});
  CMapPathFinder finder;
  EXPECT_FALSE(finder.FindPathOnMap(map.Get(), 1010, 1, 1030, 1, nullptr));
  EXPECT_FALSE(finder.FindPathOnMap(map.Get(), 1100, 1, 1010, 1, nullptr));
  EXPECT_TRUE(finder.FindPathOnMap(map.Get(), 1000, 1, 1023, 1, nullptr));
  EXPECT_EQ(finder.GetPath().size(), 24u);
}

TEST(MapPathFinderTest, StepsKeepEverySixthPointAndTheEnds) {
  struct Case {
    int points;
    std::vector<int> steps;
  };
  const Case cases[] = {
      {20, {0, 6, 12, 19}}, {16, {0, 6, 12, 15}}, {15, {0, 6, 14}}, {9, {0, 8}}, {2, {0, 1}}, {1, {0}}, {0, {}},
  };
  for (const Case& c : cases) {
    CMapPathFinder finder;
    for (int i = 0; i < c.points; i++) finder.AddPathPoint(i, 0, false);
    std::vector<PathPoint_t> steps;
    finder.BuildSteps(steps);
    Points expected;
    for (int i : c.steps) expected.emplace_back(i, 0);
    EXPECT_EQ(StepsOf(steps), expected) << c.points;
  }
}

// A client that takes paths and plans no legs of its own.
class Client : public CMapPathFinderClient {
 public:
  bool RequestLeg(int, int, int, CGameMap*) override { return false; }
};

TEST(MapPathFinderTest, PassedStepsAreSkipped) {
  Client walker;
  for (int i = 0; i < 20; i++) walker.AddPathPoint(i, 0, false);
  walker.AcceptPath(12);
  EXPECT_TRUE(walker.HasPath());
  EXPECT_EQ(walker.GetMapNo(), 12);
  int x, y;
  walker.GetNextStep(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(StepsOf(walker.GetSteps()), (Points{{6, 0}, {12, 0}, {19, 0}}));

  // A step counts as passed once the walker is at least as near the step
  // after it as the step itself.
  EXPECT_TRUE(walker.SkipPassedSteps(-1, 0, 5));  // behind the start: nothing passed
  walker.GetNextStep(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_TRUE(walker.SkipPassedSteps(5, 0, 1));  // at most one
  walker.GetNextStep(x, y);
  EXPECT_EQ(x, 6);
  EXPECT_TRUE(walker.SkipPassedSteps(11, 0, 5));  // stops while fewer than two are left
  walker.GetNextStep(x, y);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(StepsOf(walker.GetSteps()), (Points{{19, 0}}));
  EXPECT_TRUE(walker.PopNextStep());
  EXPECT_FALSE(walker.PopNextStep());
  walker.GetNextStep(x, y);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
  EXPECT_FALSE(walker.SkipPassedSteps(13, 0, 5));
}

// The agent with its worker run by hand, on the manual clock, searching the
// current map.
class AgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_PathFinderAgent.Stop();
    g_PathFinderAgent.SetExecutor([this](std::function<void()> job) { jobs.push_back(std::move(job)); });
    clock.now = 10000;
    g_pGameMap = map.Get();
  }
  void TearDown() override {
    g_pGameMap = nullptr;
    g_PathFinderAgent.Stop();
    g_PathFinderAgent.SetExecutor(nullptr);
  }
  void RunJobs() {
    std::vector<std::function<void()>> run;
    run.swap(jobs);
    for (auto& job : run) job();
  }
  int RequestState() {
    int request, result;
    g_PathFinderAgent.PeekSlots(request, result);
    return request;
  }
  int ResultState() {
    int request, result;
    g_PathFinderAgent.PeekSlots(request, result);
    return result;
  }

  platform::ScopedManualClock clock;
  test::TextMap map{kCorner};
  std::vector<std::function<void()>> jobs;
};

TEST_F(AgentTest, TwoClientsAreServedOneAfterTheOther) {
  Client first, second;
  EXPECT_TRUE(first.RequestPath(map.Get(), 0, 0, 6, 2));
  EXPECT_EQ(first.GetRequest().nState, tagPathRequest::TAKEN);
  EXPECT_EQ(first.GetRequest().nStartMap, 12);
  EXPECT_TRUE(second.RequestPath(map.Get(), 7, 0, 0, 0));
  EXPECT_EQ(second.GetRequest().nState, tagPathRequest::WAITING);  // the agent is taken
  ASSERT_EQ(jobs.size(), 1u);

  EXPECT_EQ(first.Poll(), 1);  // still waiting for the worker
  RunJobs();
  EXPECT_EQ(RequestState(), tagPathRequest::DONE);
  EXPECT_EQ(first.Poll(), 1);  // collects the result
  EXPECT_EQ(ResultState(), tagPathRequest::WAITING);
  EXPECT_FALSE(first.HasPath());
  EXPECT_EQ(first.Poll(), 1);  // takes it
  EXPECT_TRUE(first.HasPath());
  EXPECT_EQ(first.GetRequest().nState, tagPathRequest::EMPTY);
  EXPECT_EQ(first.GetPath().front()->x, 0);
  EXPECT_EQ(first.GetPath().back()->x, 6);
  int x, y;
  first.GetNextStep(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(first.Poll(), 0);

  clock.Advance(499);
  EXPECT_EQ(second.Poll(), 3);  // not yet asked again
  EXPECT_EQ(second.GetRequest().nState, tagPathRequest::WAITING);
  EXPECT_TRUE(jobs.empty());
  clock.Advance(1);
  EXPECT_EQ(second.Poll(), 3);
  EXPECT_EQ(second.GetRequest().nState, tagPathRequest::TAKEN);
  ASSERT_EQ(jobs.size(), 1u);
  RunJobs();
  second.Poll();
  second.Poll();
  EXPECT_TRUE(second.HasPath());
  EXPECT_EQ(second.GetPath().front()->x, 7);
}

TEST_F(AgentTest, ARepeatedRequestWhileWaitingIsNotSentAgain) {
  Client busy, asking;
  busy.RequestPath(map.Get(), 0, 0, 6, 2);
  asking.RequestPath(map.Get(), 7, 0, 0, 0);
  const DWORD asked = asking.GetRequest().dwTick;
  clock.Advance(300);
  asking.RequestPath(map.Get(), 7, 0, 0, 0);
  EXPECT_EQ(asking.GetRequest().dwTick, asked);
  asking.RequestPath(map.Get(), 7, 1, 0, 0);  // another start: a new request
  EXPECT_EQ(asking.GetRequest().dwTick, clock.now);
  EXPECT_EQ(jobs.size(), 1u);
}

// A result nobody takes within 200 ms goes at the next collection; its client
// then finds neither result nor request and asks again.
TEST_F(AgentTest, AResultNotTakenInTimeIsDropped) {
  Client idle, other;
  idle.RequestPath(map.Get(), 0, 0, 6, 2);
  RunJobs();
  idle.Poll();  // collected, not taken
  EXPECT_EQ(ResultState(), tagPathRequest::WAITING);

  clock.Advance(150);
  other.RequestPath(map.Get(), 7, 0, 0, 0);
  EXPECT_EQ(other.GetRequest().nState, tagPathRequest::TAKEN);
  RunJobs();
  other.Poll();  // 150 ms: the first result is kept, the new one waits
  EXPECT_EQ(RequestState(), tagPathRequest::DONE);
  clock.Advance(60);
  other.Poll();  // 210 ms: dropped, and the new result takes its place
  EXPECT_EQ(RequestState(), tagPathRequest::EMPTY);
  other.Poll();
  EXPECT_TRUE(other.HasPath());

  EXPECT_EQ(idle.Poll(), 1);  // lost: asked again, and accepted at once
  EXPECT_EQ(idle.GetRequest().nState, tagPathRequest::TAKEN);
  EXPECT_EQ(jobs.size(), 1u);
  EXPECT_FALSE(idle.HasPath());
}

TEST_F(AgentTest, AFailedSearchStillAnswers) {
  Client walker;
  walker.RequestPath(map.Get(), 0, 0, 0, 1);  // a blocked goal
  RunJobs();
  walker.Poll();
  walker.Poll();
  EXPECT_TRUE(walker.HasPath());
  EXPECT_TRUE(walker.GetPath().empty());
}

// One request through a real worker thread and the real clock.
TEST(AgentThreadTest, AWorkerThreadFindsThePath) {
  g_PathFinderAgent.Stop();
  test::TextMap map(kCorner);
  g_pGameMap = map.Get();
  Client walker;
  walker.RequestPath(map.Get(), 0, 0, 6, 2);
  const DWORD deadline = GetTickCount() + 10000;
  while (!walker.HasPath() && GetTickCount() < deadline) {
    walker.Poll();
    if (!walker.HasPath()) Sleep(1);
  }
  EXPECT_TRUE(walker.HasPath());
  EXPECT_EQ(walker.GetPath().back()->x, 6);
  g_PathFinderAgent.Stop();
  g_pGameMap = nullptr;
}

}  // namespace
