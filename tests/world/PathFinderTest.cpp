// The grid path search on small word grids: the modes that fold straight runs,
// refused searches, unreachable and blocked goals with the next-move
// fallbacks, stopping short, reusing a path, ties in the open heap, and the
// table's edge at 1,024 cells.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "world/GridFixture.h"
#include "world/PathFinder.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

// Copies the stored path, start first, into pairs that EXPECT_EQ can compare with a literal list
// and print on failure.
Points PathOf(const CPathFinder& finder) {
  Points out;
  for (int i = 0; i < finder.GetPointCount(); i++) out.emplace_back(finder.GetPoint(i).x, finder.GetPoint(i).y);
  return out;
}

// Calls the search directly, without the fallbacks NextMove adds. Height goes before width, and
// both are plain integers, so a swap would compile unnoticed.
bool Search(CPathFinder& finder, const test::TextGrid& g) {
  return finder.SearchWindow(g.height, g.width, g.words.data(), g.start.x, g.start.y, g.goal.x, g.goal.y);
}

// Start and goal are cells of the window; the origin places that window on the map. With origin
// (100, 200) the cell (1, 1) stands for map cell (101, 201).
tagFindPathParam Request(const test::TextGrid& g, int map = 1, int originX = 0, int originY = 0) {
  tagFindPathParam r;
  r.Set(map, originX, originY, g.height, g.width, g.words.data(), g.start.x, g.start.y, g.goal.x, g.goal.y);
  return r;
}

// Counts the tiles the searches test.
class CountingFinder : public CPathFinder {
 public:
  // The base class still gives the verdict, so counting leaves the route unchanged.
  int IsBlocked(int x, int y) override {
    tests++;
    return CPathFinder::IsBlocked(x, y);
  }
  // Runs on over all calls of one finder, so the tests compare it before and after a request.
  int tests = 0;
};

// Start (1, 1) and goal (7, 1) lie six steps apart, which 1, 2 and 3 all divide, so a walk in any
// of the three modes lands exactly on the goal.
const test::TextGrid kStraight({
    ".........",
    ".S.....G.",
    ".........",
});

TEST(PathFinderTest, ModesFoldStraightRuns) {
  struct Case {
    int mode;
    Points path;
  };
  // The mode is the number of tiles a straight leg covers: mode 3 goes from x 1 to 4 to 7.
  const Case cases[] = {
      {1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}}},
      {2, {{1, 1}, {3, 1}, {5, 1}, {7, 1}}},
      {3, {{1, 1}, {4, 1}, {7, 1}}},
  };
  for (const Case& c : cases) {
    CPathFinder finder;
    ASSERT_TRUE(finder.SetMode(c.mode));
    EXPECT_TRUE(Search(finder, kStraight)) << c.mode;
    EXPECT_EQ(PathOf(finder), c.path) << c.mode;
    EXPECT_TRUE(finder.IsSearching());
  }
  // A new finder starts in mode 2, and a refused mode leaves the current one in place.
  CPathFinder finder;
  EXPECT_EQ(finder.GetMode(), 2);
  EXPECT_FALSE(finder.SetMode(4));
  EXPECT_FALSE(finder.SetMode(0));
  EXPECT_EQ(finder.GetMode(), 2);
}

TEST(PathFinderTest, RefusedSearchesLeaveNoPath) {
  const test::TextGrid g({
      "......",
      ".S.#..",
      "......",
  });
  CPathFinder finder;
  ASSERT_TRUE(Search(finder, kStraight));
  struct Case {
    const char* what;
    int height;
    bool grid;
    POINT start, goal;
    bool searchingAfter;
  };
  // The grid is six wide, so x 6 is the first column outside. The wall at (3, 1) serves once as
  // the goal and once as the start.
  const Case cases[] = {
      {"one row", 1, true, {1, 1}, {4, 1}, true},  // refused before anything: the flag stays
      {"no grid", 3, false, {1, 1}, {4, 1}, true},
      {"goal blocked", 3, true, {1, 1}, {3, 1}, false},
      {"start blocked", 3, true, {3, 1}, {1, 1}, false},
      {"start is goal", 3, true, {1, 1}, {1, 1}, false},
      {"goal outside", 3, true, {1, 1}, {6, 1}, false},
  };
  for (const Case& c : cases) {
    // Each case begins with a successful search, so the flag is set and a path is stored;
    // otherwise the state left by the case before could satisfy the checks.
    ASSERT_TRUE(Search(finder, kStraight));
    EXPECT_FALSE(finder.SearchWindow(c.height, g.width, c.grid ? g.words.data() : nullptr, c.start.x, c.start.y,
                                     c.goal.x, c.goal.y))
        << c.what;
    EXPECT_EQ(finder.IsSearching(), c.searchingAfter) << c.what;
    if (!c.searchingAfter) {
      EXPECT_EQ(finder.GetPointCount(), 0) << c.what;
    }
  }
}

TEST(PathFinderTest, AnUnreachableGoalGivesTheStartAloneAndNoMove) {
  // The goal (5, 2) is itself free, but all its eight neighbours are walls, so the search is not
  // refused as it would be for a blocked goal.
  const test::TextGrid g({
      ".......",
      ".S..###",
      "....#G#",
      "....###",
  });
  CPathFinder finder;
  // True means here that the search ran, not that it reached the goal. Callers tell the difference
  // by the path, which holds only the start, or by GetNextPoint, which then fails.
  EXPECT_TRUE(Search(finder, g));
  EXPECT_EQ(PathOf(finder), (Points{{1, 1}}));
  PathPoint_t next;
  EXPECT_FALSE(finder.GetNextPoint(&next));
  const tagFindPathParam r = Request(g);
  EXPECT_FALSE(finder.NextMove(&r, &next, false, false, nullptr));
}

TEST(PathFinderTest, ABlockedGoalBesideTheStartGivesNoMove) {
  const test::TextGrid g({
      "......",
      ".S#...",
      "......",
  });
  // One goal is a straight neighbour of the start (1, 1), the other a diagonal one.
  for (POINT goal : {POINT{2, 1}, POINT{2, 2}}) {
    test::TextGrid blocked = g;
    // Words are stored row by row: (2, 2) on this grid of width 6 is word 2 + 2 * 6 = 14. The
    // change goes into a copy, so it does not reach the next round.
    blocked.words[goal.x + goal.y * g.width] = 1;
    blocked.goal = goal;
    for (bool stopShort : {false, true}) {
      CPathFinder finder;
      const tagFindPathParam r = Request(blocked);
      PathPoint_t next;
      EXPECT_FALSE(finder.NextMove(&r, &next, stopShort, false, nullptr)) << goal.x << "," << goal.y;
    }
  }
}

// Stop short walks to the first neighbour of a far blocked goal that has a
// path, in the order of the directions from the goal back to the start.
TEST(PathFinderTest, AFarBlockedGoalIsApproachedOnlyWhenStoppingShort) {
  const test::TextGrid g({
      "........",
      ".S....#.",
      "........",
  });
  test::TextGrid blocked = g;
  blocked.goal = {6, 1};
  CPathFinder finder;
  const tagFindPathParam r = Request(blocked);
  PathPoint_t next;
  EXPECT_FALSE(finder.NextMove(&r, &next, false, false, nullptr));
  ASSERT_TRUE(finder.NextMove(&r, &next, true, false, nullptr));
  // The first neighbour tried is (5, 1), on the side facing the start. It is four steps away,
  // which the default mode 2 folds into two legs.
  EXPECT_EQ(PathOf(finder), (Points{{1, 1}, {3, 1}, {5, 1}}));
  EXPECT_EQ(next.x, 3);
  EXPECT_EQ(next.y, 1);
}

// A blocked start steps to its first free neighbour in the directions from
// the start towards the goal: straight on, then one further clockwise, then
// anticlockwise.
TEST(PathFinderTest, ABlockedStartStepsToTheFirstFreeNeighbour) {
  test::TextGrid g({
      ".....",
      ".#...",
      ".....",
  });
  g.start = {1, 1};
  g.goal = {4, 1};
  struct Case {
    std::vector<POINT> blocked;
    bool moved;
    POINT next;
  };
  // The goal lies due east, so (2, 1) comes first, then (2, 2), since y grows downwards, then (2,
  // 0). The last case blocks all eight neighbours, which leaves no move.
  const Case cases[] = {
      {{}, true, {2, 1}},
      {{{2, 1}}, true, {2, 2}},
      {{{2, 1}, {2, 2}}, true, {2, 0}},
      {{{2, 1}, {2, 2}, {2, 0}, {1, 2}, {1, 0}, {0, 2}, {0, 0}, {0, 1}}, false, {}},
  };
  for (const Case& c : cases) {
    test::TextGrid grid = g;
    for (const POINT& p : c.blocked) grid.words[p.x + p.y * grid.width] = 1;
    CPathFinder finder;
    const tagFindPathParam r = Request(grid);
    PathPoint_t next{};
    EXPECT_EQ(finder.NextMove(&r, &next, false, false, nullptr), c.moved) << c.blocked.size();
    if (!c.moved) continue;
    EXPECT_EQ(next.x, c.next.x) << c.blocked.size();
    EXPECT_EQ(next.y, c.next.y) << c.blocked.size();
    // The step replaces the stored path with two points, the blocked start and the neighbour.
    EXPECT_EQ(PathOf(finder), (Points{{1, 1}, {c.next.x, c.next.y}}));
  }
}

// The last leg is cut to mode - 1 single steps short of the goal.
TEST(PathFinderTest, StoppingShortEndsTheWalkOneTileBeforeTheGoal) {
  struct Case {
    int mode;
    Points path;
  };
  // In mode 3 the last leg from x 4 to 7 becomes the single steps 5 and 6; in mode 2 the leg from
  // 5 to 7 becomes 6 alone; in mode 1 the goal is just dropped.
  const Case cases[] = {
      {1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
      {2, {{1, 1}, {3, 1}, {5, 1}, {6, 1}}},
      {3, {{1, 1}, {4, 1}, {5, 1}, {6, 1}}},
  };
  for (const Case& c : cases) {
    CPathFinder finder;
    finder.SetMode(c.mode);
    const tagFindPathParam r = Request(kStraight);
    PathPoint_t next;
    ASSERT_TRUE(finder.NextMove(&r, &next, true, false, nullptr)) << c.mode;
    EXPECT_EQ(PathOf(finder), c.path) << c.mode;
    EXPECT_EQ(next.x, c.path[1].first);
  }
}

// A request from the current point of the stored path to the same goal is
// answered from the path, in the new window's coordinates, while the straight
// walk there is free.
TEST(PathFinderTest, AContinuingRequestReusesThePath) {
  CountingFinder finder;
  // On the map this runs from (101, 201) to (107, 201).
  const tagFindPathParam first = Request(kStraight, 5, 100, 200);
  PathPoint_t next;
  ASSERT_TRUE(finder.NextMove(&first, &next, false, false, nullptr));
  EXPECT_EQ(next.x, 3);
  const int searched = finder.tests;

  test::TextGrid moved = kStraight;  // the window two tiles further east
  // With the origin at 102 this is map x 103, the point the first move handed out, and the goal at
  // 5 is still map x 107. Both must match for the path to be reused.
  moved.start = {1, 1};
  moved.goal = {5, 1};
  tagFindPathParam second = Request(moved, 5, 102, 200);
  ASSERT_TRUE(finder.NextMove(&second, &next, false, false, nullptr));
  // The count stays equal, so the check of the straight walk does not go through IsBlocked either.
  EXPECT_EQ(finder.tests, searched);  // no search
  // Window x 3 is now map x 105, the third point of the stored path, which was x 5 in the first
  // window.
  EXPECT_EQ(next.x, 3);
  EXPECT_EQ(next.y, 1);

  struct Case {
    const char* what;
    int map;
    bool force;
    int blockX;
  };
  // Each case changes one condition of the reuse above. A blockX of -1 adds no wall; 2 puts one at
  // map x 104, between the current point 103 and the next one 105.
  const Case cases[] = {
      {"another map", 6, false, -1},
      {"forced", 5, true, -1},
      {"the straight walk blocked", 5, false, 2},
  };
  for (const Case& c : cases) {
    // A finder of its own for each case, so that the path to be reused is the one from the first
    // request.
    CountingFinder again;
    ASSERT_TRUE(again.NextMove(&first, &next, false, false, nullptr));
    test::TextGrid grid = moved;
    if (c.blockX >= 0) grid.words[c.blockX + grid.width] = 1;
    tagFindPathParam r = Request(grid, c.map, 102, 200);
    const int before = again.tests;
    again.NextMove(&r, &next, false, c.force, nullptr);
    EXPECT_GT(again.tests, before) << c.what;  // searched anew
  }
}

// Two cells of the same key: the one opened last climbs above the other, so
// the detour round the wall takes the east side.
TEST(PathFinderTest, EqualKeysFavourTheCellOpenedLast) {
  const test::TextGrid g({
      ".....",
      ".....",
      "..S..",
      ".....",
      "..#..",
      ".....",
      "..G..",
      ".....",
  });
  CPathFinder finder;
  finder.SetMode(1);
  ASSERT_TRUE(Search(finder, g));
  // The way round through (1, 4) is just as long, so only the order of equal cells decides. Mode 1
  // keeps every step visible.
  EXPECT_EQ(PathOf(finder), (Points{{2, 2}, {2, 3}, {3, 4}, {2, 5}, {2, 6}}));

  CSearchGrid& store = CSearchGrid::Get();
  // The store is shared, so the lock is held while the test fills and empties it by hand.
  std::lock_guard<std::recursive_mutex> hold(SearchLock());
  store.Reset(10, 10, 0, 0, 9, 9);
  // The third and fourth arguments add up to the key: 5, 5 and 6. Among the two fives the later
  // cell (2, 2) comes out first; (3, 3), opened last of all, still waits because its key is
  // larger.
  store.Open(1, 1, 0, 5, 0, 0);
  store.Open(2, 2, 1, 4, 0, 0);
  store.Open(3, 3, 2, 4, 0, 0);
  int x, y;
  const Points order = {{2, 2}, {1, 1}, {3, 3}};
  Points popped;
  while (store.Pop(x, y)) popped.emplace_back(x, y);
  EXPECT_EQ(popped, order);
}

TEST(PathFinderTest, CellsBeyondTheTableAreBlocked) {
  // The words are all zero, hence free, so only the table's edge can refuse a search. A window
  // wider than the table is accepted as long as the cells used stay below x 1,024.
  std::vector<DWORD> wide(1100 * 3, 0);
  CPathFinder finder;
  finder.SetMode(1);
  EXPECT_FALSE(finder.SearchWindow(3, 1100, wide.data(), 1020, 1, 1030, 1));
  EXPECT_FALSE(finder.SearchWindow(3, 1100, wide.data(), 1030, 1, 1020, 1));
  ASSERT_TRUE(finder.SearchWindow(3, 1100, wide.data(), 1020, 1, 1023, 1));
  EXPECT_EQ(PathOf(finder), (Points{{1020, 1}, {1021, 1}, {1022, 1}, {1023, 1}}));
}

TEST(PathFinderTest, DirectionOrdersStraightRunsAndStraightWalks) {
  int order[8];
  // Directions count clockwise from 0, straight up. The order starts with the one towards the
  // target and fans out, clockwise side first, to the opposite one; numbers wrap at 8, so 7 is
  // next to 0.
  GetDirOrder(5, 5, 5, 0, order);
  EXPECT_EQ(std::vector<int>(order, order + 8), (std::vector<int>{0, 1, 7, 2, 6, 3, 5, 4}));
  GetDirOrder(5, 5, 9, 9, order);
  EXPECT_EQ(std::vector<int>(order, order + 8), (std::vector<int>{3, 4, 2, 5, 1, 6, 0, 7}));

  const PathPoint_t run[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
  const PathPoint_t bent[] = {{0, 0}, {1, 1}, {2, 1}};
  EXPECT_TRUE(IsStraightRun(run, 4));
  // Two points make a single step, which is straight whatever its direction; the bend only shows
  // with the third point. One point alone is no run.
  EXPECT_TRUE(IsStraightRun(bent, 2));
  EXPECT_FALSE(IsStraightRun(bent, 3));
  EXPECT_FALSE(IsStraightRun(run, 1));

  const test::TextGrid g({
      ".....",
      "..#..",
      ".....",
  });
  struct Case {
    POINT from, to;
    bool walkable;
  };
  // Standing still is not a walk. The diagonal from (1, 0) to (3, 2) crosses the wall at (2, 1),
  // while the one from (0, 0) to (2, 2) passes through (1, 1) and is free. The last walk leaves
  // the grid, which is five wide.
  const Case cases[] = {
      {{0, 0}, {0, 0}, false}, {{0, 0}, {4, 0}, true},  {{0, 1}, {4, 1}, false},
      {{0, 0}, {2, 2}, true},  {{1, 0}, {3, 2}, false}, {{4, 2}, {6, 2}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsStraightWalkable(g.height, g.width, g.words.data(), c.from.x, c.from.y, c.to.x, c.to.y), c.walkable)
        << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
  }
  EXPECT_FALSE(IsStraightWalkable(3, 5, nullptr, 0, 0, 1, 0));
}

TEST(PathFinderTest, PathPointsComeFromTheirPool) {
  PathList list;
  for (int i = 0; i < 600; i++) list.push_back(NewPathPoint(i, -i));  // past the first chunk of 512
  EXPECT_EQ(list.back()->x, 599);
  EXPECT_EQ(list.back()->y, -599);
  // Takes the whole list and leaves it empty, so the caller keeps no pointers to points already
  // given back.
  FreePathList(list);
  EXPECT_TRUE(list.empty());
}

}  // namespace
