// The demo's house on the road: the client against the demo game server
// through the real socket layer, the platform queue and the frame loop. The
// town's door leads into the player's furnished house; its lamp, clicked,
// asks to be switched and lights up with the server's answer; in edit mode a
// piece from the pack follows the pointer, goes down with a click and flies
// in with the server's answer; leaving the house empties the scene.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>

#include "house/HouseData.h"
#include "tools/packwriter/DemoHouse.h"
#include "tools/server/DemoGame.h"
#include "worldview/RoadFixture.h"

namespace test {
namespace {

using packwriter::DEMO_HOUSE_DOOR_X;
using packwriter::DEMO_HOUSE_DOOR_Y;
using packwriter::DEMO_LAMP_ID;

constexpr int kHouseRoadTimeoutMs = 20000;

std::string U32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

class HouseRoadTest : public WorldViewRoadTest {
 protected:
  void SetUp() override {
    WorldViewRoadTest::SetUp();
    game->character = "hero";
    game->map = std::to_string(packwriter::DEMO_MAP_NUMBER);
    ASSERT_GT(g_HElementMgr.Load((dir.Path() + "/data/HERes.sbl").c_str()), 0);
    CHouseScene::InitDefaultFloorAndWall();
  }
  void TearDown() override {
    CHouseScene::EndEdit();
    CHouseScene::SetInHouse(0);
    CDoodadAppearMgr::Clear();
    g_HElementMgr.Clear();
    CHouseScene::InitDefaultFloorAndWall();
    WorldViewRoadTest::TearDown();
  }
  // The demo server, noting the house requests it answers.
  std::vector<SServerStep> Script() {
    auto game = this->game;
    auto seen = this->seen;
    return {SServerStep::Serve([game, seen](const std::string& request, std::vector<std::string>& replies) {
      if (gamescript::TypeOf(request) == 1428) {
        std::lock_guard<std::mutex> hold(seen->lock);
        seen->requests.push_back(request);
      }
      return demogame::Serve(*game, request, replies);
    })};
  }
  std::vector<std::string> HouseRequests() {
    std::lock_guard<std::mutex> hold(seen->lock);
    return seen->requests;
  }
  void WalkIntoTheHouse(CScriptServer& server) {
    ASSERT_TRUE(server.Start());
    Enter(server, demogame::kEntryX);
    g_pCharacter->SetPendingAction(NextActionAt(ACTION_WALK, DEMO_HOUSE_DOOR_X, DEMO_HOUSE_DOOR_Y));
    ASSERT_TRUE(RunUntil([] { return CHouseScene::IsInHouse() && CHouseScene::GetDoodadCount() == 6; }));
    ASSERT_TRUE(RunUntil([] { return g_pGameMap->m_bLoaded && g_pCharacter->m_nY == packwriter::DEMO_HOUSE_ENTRY_Y; }));
  }
  // The screen point of a sub-cell with the last frame's view.
  static POINT ScreenOf(int sx, int sy) {
    POINT p;
    int x, y;
    CHouseScene::SubCellToScreen(sx, sy, x, y);
    p.x = x, p.y = y;
    return p;
  }

  struct SSeen {
    std::mutex lock;
    std::vector<std::string> requests;
  };
  std::shared_ptr<demogame::SDemoGame> game = std::make_shared<demogame::SDemoGame>();
  std::shared_ptr<SSeen> seen = std::make_shared<SSeen>();
};

TEST_F(HouseRoadTest, TheDoorLeadsIntoTheOwnHouseAndItsLampSwitchesOn) {
  CScriptServer server(Script(), kHouseRoadTimeoutMs);
  WalkIntoTheHouse(server);
  EXPECT_EQ(std::to_string(packwriter::DEMO_HOUSE_MAP), g_pGameMap->GetMapName());
  EXPECT_TRUE(CHouseScene::IsOwnHouse());
  EXPECT_EQ(CHouseScene::GetOwner(), "hero");
  // The pieces stand where the server put them; the table and chair block walking.
  EXPECT_TRUE(CHouseScene::IsCellBlocked(21, 43));
  int frames = 0;
  RunUntil([&] { return ++frames > 4; });
  // The pointer over the lamp hovers it; a click asks to switch it on.
  CDoodad* lamp = CHouseScene::FindDoodadById(DEMO_LAMP_ID);
  ASSERT_NE(lamp, nullptr);
  const POINT at = ScreenOf(60, 84);
  MouseTo(at.x + 8, at.y - 8);
  ASSERT_TRUE(RunUntil([lamp] { return CHouseScene::GetHoveredDoodad() == lamp; }));
  Click(at.x + 8, at.y - 8);
  ASSERT_TRUE(RunUntil([this] { return !HouseRequests().empty(); }));
  const std::string request = HouseRequests().back();
  EXPECT_EQ(request.substr(4, 2), std::string("\x94\x05", 2));  // 1428
  EXPECT_EQ(request.substr(10, 2), std::string("\x09\x00", 2));
  EXPECT_EQ(request.substr(12), U32(DEMO_LAMP_ID) + '\x01');
  // The server's 1457 sets its state: the lamp lights up and stays lit.
  ASSERT_TRUE(RunUntil([lamp] { return lamp->GetStateByte() == 1; }));
  EXPECT_EQ(lamp->GetAction().nState, 1);
  ASSERT_TRUE(RunUntil([lamp] { return lamp->GetAction().nFrame == packwriter::DEMO_LAMP_FRAMES - 1; }));
}

TEST_F(HouseRoadTest, APiecePlacedFromThePackFliesInAndLeavingEmptiesTheScene) {
  CScriptServer server(Script(), kHouseRoadTimeoutMs);
  WalkIntoTheHouse(server);
  CHouseScene::SetEditing(true);
  CHouseScene::SetAppearAnchor(700, 100);
  tagGood item;
  item.SetSerial(555);
  item.SetStdMode(209);
  item.SetAC1(packwriter::DEMO_ELEMENT_CHAIR);
  item.SetDura(100);
  item.SetName("chair");
  CHouseScene::PickPackDoodad(item, false);
  ASSERT_NE(CHouseScene::GetHeldDoodad(), nullptr);
  // The held piece follows the pointer by sub-cells.
  const POINT at = ScreenOf(66, 96);
  MouseTo(at.x + 4, at.y + 4);
  ASSERT_TRUE(RunUntil([] {
    int sx = 0, sy = 0;
    CHouseScene::GetHeldDoodad()->GetSubCell(sx, sy);
    return sx == 66 && sy == 96;
  }));
  EXPECT_TRUE(CHouseScene::IsHeldValid());
  Click(at.x + 4, at.y + 4);
  ASSERT_TRUE(RunUntil([this] { return !HouseRequests().empty(); }));
  // Operation 1: {pack item id, cell x, cell y, x offset, y offset, variant}.
  EXPECT_EQ(HouseRequests().back().substr(10, 2), std::string("\x01\x00", 2));
  EXPECT_EQ(HouseRequests().back().substr(12), U32(555) + std::string("\x10\0\x30\0\x20\0\0\0\0", 9));
  // The server places it and it flies in from the edit window's anchor.
  ASSERT_TRUE(RunUntil([] { return CHouseScene::FindDoodadById(7100) != nullptr; }));
  ASSERT_TRUE(RunUntil([] { return !CDoodadAppearMgr::Appears().empty(); }));
  EXPECT_EQ(CDoodadAppearMgr::Appears().front()->m_nKind, 0);
  ASSERT_TRUE(RunUntil([] { return CDoodadAppearMgr::Appears().empty(); }));
  EXPECT_TRUE(CHouseScene::IsCellBlocked(16, 48));
  // Out of the door: the map changes and the scene is emptied.
  CHouseScene::SetEditing(false);
  g_pCharacter->SetPendingAction(
      NextActionAt(ACTION_WALK, packwriter::DEMO_HOUSE_EXIT_X, packwriter::DEMO_HOUSE_EXIT_Y));
  ASSERT_TRUE(RunUntil([] { return !CHouseScene::IsInHouse(); }));
  EXPECT_EQ(CHouseScene::GetDoodadCount(), 0);
  EXPECT_FALSE(CHouseScene::IsCellBlocked(16, 48));
}

}  // namespace
}  // namespace test
