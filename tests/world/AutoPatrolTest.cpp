// The patrol's waypoints from the enlarged map: the nearest free tile ring by
// ring, and removal around a tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "world/AutoPatrol.h"
#include "world/GameMap.h"

namespace auto_patrol_test {

// A 20 x 20 map named "12" whose blocked tiles a test chooses.
class AutoPatrolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cells.assign(20 * 20, tagMapCell{});
    map.m_pCells = cells.data();
    map.m_nWidth = map.m_nHeight = 20;
    std::strcpy(map.m_szName, "12");
  }
  void TearDown() override { map.m_pCells = nullptr; }
  void Block(std::initializer_list<std::pair<int, int>> tiles) {
    for (const auto& t : tiles) map.SetBlocked(t.first, t.second);
  }

  std::vector<tagMapCell> cells;
  CGameMap map;
};

TEST_F(AutoPatrolTest, TheFreeTileIsSoughtRingByRingTopBottomThenSides) {
  const struct {
    std::vector<std::pair<int, int>> blocked;
    int rings;
    bool found;
    int x, y;
  } cases[] = {
      {{}, 3, true, 10, 10},
      {{{10, 10}}, 3, true, 9, 9},                                              // ring 1's top edge, left first
      {{{10, 10}, {9, 9}, {10, 9}, {11, 9}}, 3, true, 9, 11},                   // then its bottom edge
      {{{10, 10}, {9, 9}, {10, 9}, {11, 9}, {9, 11}, {10, 11}, {11, 11}}, 3, true, 9, 10},  // then the left side
      {{{10, 10}}, 1, false, 10, 10},
  };
  for (const auto& c : cases) {
    std::fill(cells.begin(), cells.end(), tagMapCell{});
    for (const auto& t : c.blocked) map.SetBlocked(t.first, t.second);
    int x = 10, y = 10;
    EXPECT_EQ(FindFreeTileNear(x, y, &map, c.rings), c.found) << c.blocked.size();
    EXPECT_EQ(x, c.x) << c.blocked.size();
    EXPECT_EQ(y, c.y) << c.blocked.size();
  }
  int x = -5, y = 0;  // outside the map counts as blocked
  EXPECT_TRUE(FindFreeTileNear(x, y, &map, 7));
  EXPECT_EQ(x, 0);
}

TEST_F(AutoPatrolTest, PointsAreAddedAtFreeTilesAndRemovedAroundATile) {
  CAutoPatrolKillMonster patrol;
  Block({{5, 5}});
  EXPECT_TRUE(patrol.AddPatrolPoint(&map, 5, 5));
  EXPECT_TRUE(patrol.AddPatrolPoint(&map, 15, 15));
  EXPECT_FALSE(patrol.AddPatrolPoint(nullptr, 1, 1));
  ASSERT_EQ(patrol.GetPoints().size(), 2u);
  EXPECT_EQ(patrol.GetPoints()[0].nX, 4);
  EXPECT_EQ(patrol.GetPoints()[0].nMapNo, 12);
  EXPECT_EQ(patrol.GetPoints()[0].nFlags, 16);
  EXPECT_TRUE(patrol.RemovePatrolPoint(&map, 13, 3, 8));  // 9 away in x from one, 12 in y from the other
  EXPECT_EQ(patrol.GetPoints().size(), 2u);
  EXPECT_TRUE(patrol.RemovePatrolPoint(&map, 12, 12, 8));  // both lie within 8
  EXPECT_TRUE(patrol.GetPoints().empty());
}

}  // namespace auto_patrol_test
