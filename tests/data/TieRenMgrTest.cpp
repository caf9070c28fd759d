// The event route arrows over a fake path finder.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/TieRenMgr.h"
#include "world/Character.h"
#include "world/MapPathFinder.h"

namespace {

// Answers every search with the route it holds and records the searches.
class FakePathFinder : public CMapPathFinder {
 public:
  bool FindPath(const CGameMap*, POINT start, POINT goal, std::vector<POINT>& route) override {
    searches.push_back({start, goal});
    route = answer;
    return found;
  }
  std::vector<POINT> answer;
  bool found = true;
  std::vector<std::pair<POINT, POINT>> searches;
};

std::vector<POINT> Cells(std::initializer_list<std::pair<int, int>> cells) {
  std::vector<POINT> out;
  for (auto [x, y] : cells) out.push_back(POINT{x, y});
  return out;
}

class TieRenMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player = new CCharacter;
    player->m_nX = 100;
    player->m_nY = 200;
    g_pCharacter = player;
    auto fake = std::make_unique<FakePathFinder>();
    finder = fake.get();
    arrows.SetPathFinder(std::move(fake));
  }
  void TearDown() override {
    g_pCharacter = nullptr;
    delete player;
  }
  CCharacter* player = nullptr;
  FakePathFinder* finder = nullptr;
  CTieRenMgr arrows;
};

TEST_F(TieRenMgrTest, EveryEvenCellOfTheRoutePointsToTheNext) {
  // A route around the compass: after the player's cell, cells 2, 4 and 6 point on.
  finder->answer = Cells({{100, 200}, {101, 200}, {102, 201}, {102, 202}, {101, 203}, {100, 203}, {99, 202}, {99, 201}});
  arrows.SetMode(2);
  ASSERT_EQ(finder->searches.size(), 1u);
  EXPECT_EQ(finder->searches[0].first.x, 100);
  EXPECT_EQ(finder->searches[0].first.y, 200);
  EXPECT_EQ(finder->searches[0].second.x, 437);
  EXPECT_EQ(finder->searches[0].second.y, 233);
  EXPECT_EQ(arrows.GetArrowCount(), 3u);
  EXPECT_EQ(arrows.GetCellMark(102, 201), 8090 + 4);  // down
  EXPECT_EQ(arrows.GetCellMark(101, 203), 8090 + 6);  // left
  EXPECT_EQ(arrows.GetCellMark(99, 202), 8090 + 0);   // up
  EXPECT_EQ(arrows.GetCellMark(101, 200), 0);         // an odd cell
  EXPECT_EQ(arrows.GetCellMark(100, 200), 0);         // the player's own
}

TEST_F(TieRenMgrTest, DirectionsByStep) {
  struct Case {
    int dx, dy, direction;
  };
  const Case cases[] = {{-1, -1, 7}, {-1, 0, 6}, {-1, 1, 5}, {0, -1, 0}, {0, 0, 8},
                        {0, 1, 4},   {1, -1, 1}, {1, 0, 2},  {1, 1, 3},  {2, 0, -1}, {0, -2, -1}};
  int mode = 1;
  for (const Case& c : cases) {
    finder->answer = Cells({{0, 0}, {1, 1}, {50, 50}, {50 + c.dx, 50 + c.dy}});
    arrows.SetMode(0);
    arrows.SetMode(mode = mode % 3 + 1);
    EXPECT_EQ(arrows.GetCellMark(50, 50), c.direction < 0 ? 0 : 8090 + c.direction) << c.dx << "," << c.dy;
  }
}

TEST_F(TieRenMgrTest, ShortOrMissingRoutesAndRepeatedModes) {
  finder->answer = Cells({{100, 200}, {101, 200}, {102, 200}, {103, 200}});
  arrows.SetMode(1);
  EXPECT_EQ(arrows.GetArrowCount(), 1u);
  player->m_nX = 5;
  arrows.SetMode(1);  // the same mode: no new route, though the player moved
  EXPECT_EQ(finder->searches.size(), 1u);

  finder->found = false;  // no route: the arrows stay
  arrows.SetMode(3);
  EXPECT_EQ(arrows.GetArrowCount(), 1u);
  finder->found = true;
  finder->answer = Cells({{5, 200}});  // one cell: the arrows stay
  arrows.SetMode(2);
  EXPECT_EQ(arrows.GetArrowCount(), 1u);
  finder->answer = Cells({{5, 200}, {6, 200}});  // two cells: nothing is entered, the old arrows go
  arrows.SetMode(1);
  EXPECT_EQ(arrows.GetArrowCount(), 0u);

  finder->answer = Cells({{5, 200}, {6, 200}, {7, 200}, {8, 200}});
  arrows.SetMode(3);
  EXPECT_EQ(arrows.GetCellMark(7, 200), 8090 + 2);
  arrows.SetMode(0);
  EXPECT_EQ(arrows.GetCellMark(7, 200), 0);
  EXPECT_EQ(arrows.GetArrowCount(), 0u);
}

TEST(TieRenMgrDefaultTest, WithoutThePathFindersSearchNoArrowsAppear) {
  CCharacter player;
  g_pCharacter = &player;
  CTieRenMgr arrows;
  arrows.SetMode(1);
  EXPECT_EQ(arrows.GetArrowCount(), 0u);
  EXPECT_EQ(arrows.GetCellMark(0, 0), 0);
  g_pCharacter = nullptr;
}

}  // namespace
