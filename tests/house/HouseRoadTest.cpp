// The demo's house on the road: the client against the demo game server
// through the real socket layer, the platform queue and the frame loop. The
// town's door leads into the player's furnished house; its lamp, clicked,
// asks to be switched and lights up with the server's answer; in edit mode a
// piece from the pack follows the pointer, goes down with a click and flies
// in with the server's answer; leaving the house empties the scene.
#include <gtest/gtest.h>

#include "house/HouseRoadFixture.h"

namespace test {
namespace {

using packwriter::DEMO_HOUSE_DOOR_X;
using packwriter::DEMO_LAMP_ID;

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
