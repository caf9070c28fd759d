// The event route arrows over the map path finder, on an open map whose
// blocked tiles the test names.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "data/TieRenMgr.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MapPathFinder.h"

namespace {

// The goals of modes 1, 2 and 3.
const POINT kGoals[3] = {{415, 632}, {437, 233}, {577, 529}};

// A map finder over an open map but for the tiles in `blocked`.
class OpenMapFinder : public CMapPathFinder {
 public:
  int IsBlocked(int x, int y) override {
    if (x < 0 || y < 0 || x >= 1000 || y >= 1000) return 1;
    return blocked.count({x, y}) ? 1 : 0;
  }
  std::set<std::pair<int, int>> blocked;
};

class TieRenMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    map = std::make_unique<CGameMap>();
    map->m_nWidth = map->m_nHeight = 1000;  // the finder decides what is blocked
    g_pGameMap = map.get();
    player = std::make_unique<CCharacter>();
    g_pCharacter = player.get();
    auto open = std::make_unique<OpenMapFinder>();
    finder = open.get();
    arrows.SetPathFinder(std::move(open));
  }
  void TearDown() override {
    g_pCharacter = nullptr;
    g_pGameMap = nullptr;
  }
  // The player `tiles` steps from the mode's goal, against direction `dir`.
  void PlaceBefore(int mode, int dir, int tiles) {
    static const int kSteps[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    player->MoveTo(kGoals[mode - 1].x - kSteps[dir][0] * tiles, kGoals[mode - 1].y - kSteps[dir][1] * tiles);
  }
  int At(int mode, int dir, int tilesBeforeGoal) {
    static const int kSteps[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    return arrows.GetCellMark(kGoals[mode - 1].x - kSteps[dir][0] * tilesBeforeGoal,
                              kGoals[mode - 1].y - kSteps[dir][1] * tilesBeforeGoal);
  }

  std::unique_ptr<CGameMap> map;
  std::unique_ptr<CCharacter> player;
  OpenMapFinder* finder = nullptr;
  CTieRenMgr arrows;
};

// Seven tiles straight at the goal: after the player's own tile the cells
// are numbered 1-7, and cells 2, 4 and 6 point on.
TEST_F(TieRenMgrTest, EveryEvenCellOfTheRoutePointsToTheNext) {
  PlaceBefore(2, 4, 7);
  arrows.SetMode(2);
  EXPECT_EQ(arrows.GetArrowCount(), 3u);
  EXPECT_EQ(At(2, 4, 5), 8090 + 4);
  EXPECT_EQ(At(2, 4, 3), 8090 + 4);
  EXPECT_EQ(At(2, 4, 1), 8090 + 4);
  EXPECT_EQ(At(2, 4, 6), 0);  // an odd cell
  EXPECT_EQ(At(2, 4, 7), 0);  // the player's own
  EXPECT_EQ(At(2, 4, 0), 0);  // the goal has no next cell
}

TEST_F(TieRenMgrTest, DirectionsByStep) {
  for (int dir = 0; dir < 8; dir++) {
    PlaceBefore(2, dir, 6);
    arrows.SetMode(0);
    arrows.SetMode(2);
    EXPECT_EQ(arrows.GetArrowCount(), 2u) << dir;
    EXPECT_EQ(At(2, dir, 4), 8090 + dir) << dir;
    EXPECT_EQ(At(2, dir, 2), 8090 + dir) << dir;
  }
}

TEST_F(TieRenMgrTest, ShortOrMissingRoutesAndRepeatedModes) {
  PlaceBefore(1, 2, 3);  // four tiles: one arrow
  arrows.SetMode(1);
  EXPECT_EQ(arrows.GetArrowCount(), 1u);
  player->MoveTo(5, 5);
  arrows.SetMode(1);  // the same mode: no new route, though the player moved
  EXPECT_EQ(At(1, 2, 1), 8090 + 2);

  finder->blocked.insert({kGoals[2].x, kGoals[2].y});  // no route: the arrows stay
  arrows.SetMode(3);
  EXPECT_EQ(arrows.GetArrowCount(), 1u);
  finder->blocked.clear();

  // A goal walled in: the path is the goal alone, and the arrows stay.
  for (int dx = -1; dx <= 1; dx++)
    for (int dy = -1; dy <= 1; dy++)
      if (dx || dy) finder->blocked.insert({kGoals[1].x + dx, kGoals[1].y + dy});
  PlaceBefore(2, 2, 5);
  arrows.SetMode(2);
  EXPECT_EQ(arrows.GetArrowCount(), 1u);
  finder->blocked.clear();

  PlaceBefore(1, 2, 1);  // two tiles: nothing is entered, the old arrows go
  arrows.SetMode(1);
  EXPECT_EQ(arrows.GetArrowCount(), 0u);

  PlaceBefore(3, 2, 3);
  arrows.SetMode(3);
  EXPECT_EQ(At(3, 2, 1), 8090 + 2);
  arrows.SetMode(0);
  EXPECT_EQ(At(3, 2, 1), 0);
  EXPECT_EQ(arrows.GetArrowCount(), 0u);
}

TEST(TieRenMgrDefaultTest, WithoutAMapNoArrowsAppear) {
  CCharacter player;
  g_pCharacter = &player;
  CTieRenMgr arrows;
  arrows.SetMode(1);
  EXPECT_EQ(arrows.GetArrowCount(), 0u);
  EXPECT_EQ(arrows.GetCellMark(0, 0), 0);
  g_pCharacter = nullptr;
}

}  // namespace
