// The demo's house on the road: the client against the demo game server
// through the real socket layer, the platform queue and the frame loop. The
// town's door leads into the player's furnished house; its lamp, clicked,
// asks to be switched and lights up with the server's answer; in edit mode a
// piece from the pack follows the pointer, goes down with a click and flies
// in with the server's answer; leaving the house empties the scene.
#include <gtest/gtest.h>

#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "house/HomeDetailWnd.h"
#include "house/HomeEditWnd.h"
#include "house/HomeSettingWnd.h"
#include "house/HouseRoadFixture.h"
#include "mainwnd/CtrlMsgBoxS.h"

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
  int sx = 0, sy = 0;
  lamp->GetSubCell(sx, sy);
  const POINT at = ScreenOf(sx, sy);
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
  ClickTile(packwriter::DEMO_HOUSE_EXIT_X, packwriter::DEMO_HOUSE_EXIT_Y);
  ASSERT_TRUE(RunUntil([] { return !CHouseScene::IsInHouse(); }));
  EXPECT_EQ(CHouseScene::GetDoodadCount(), 0);
  EXPECT_FALSE(CHouseScene::IsCellBlocked(16, 48));
}

// The own house opens the edit window with its tabs; a bag chair clicked in
// it, carried and clicked on the floor is placed by the server, whose piece
// gets its item copy; the details tab's board button asks for the board, and
// a name typed in the settings tab goes out after the confirmation.
TEST_F(HouseRoadTest, TheEditWindowPlacesABagPieceAndTheTabsReachDetailsAndSettings) {
  CScriptServer server(Script(), kHouseRoadTimeoutMs);
  // The bag's contents come once the player is in the house.
  auto bagSent = std::make_shared<bool>(false);
  server.SetTick(20, [game = game, bagSent](std::vector<std::string>& sends) {
    if (!game->inHouse || *bagSent) return;
    *bagSent = true;
    sends.push_back(demogame::PackContents());
  });
  WalkIntoTheHouse(server);
  CHomeEditWnd* edit = WaitForWnd<CHomeEditWnd>(AUTO_HOME_EDIT);
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(edit->m_pTabs, nullptr);
  EXPECT_EQ(edit->m_nX, g_pMainWnd->m_nWidth - edit->m_nWidth);  // docked top right
  // The bag arrives after the entry; the list follows it within its refresh.
  ASSERT_TRUE(RunUntil([edit] { return edit->m_pIcons[0]->GetIndex() == packwriter::DEMO_FURNITURE_SLOT; }));
  ClickOn(edit->m_pIcons[0]);
  ASSERT_TRUE(RunUntil([] { return CHouseScene::GetHeldDoodad() != nullptr; }));
  EXPECT_EQ(edit->GetPickSerial(), packwriter::DEMO_FURNITURE_SERIAL);
  const POINT at = ScreenOf(66, 96);
  MouseTo(at.x + 4, at.y + 4);
  ASSERT_TRUE(RunUntil([] {
    int sx = 0, sy = 0;
    CHouseScene::GetHeldDoodad()->GetSubCell(sx, sy);
    return sx == 66 && sy == 96;
  }));
  Click(at.x + 4, at.y + 4);
  ASSERT_TRUE(RunUntil([this] { return !HouseRequests().empty(); }));
  // 1428 with operation 1 in its last header word: {item, cell 16, 48, offset 32, 0, variant 0}.
  EXPECT_EQ(HouseRequests().back(), U32(0) + std::string("\x94\x05\0\0\0\0\x01\0", 8) +
                                        U32(packwriter::DEMO_FURNITURE_SERIAL) + std::string("\x10\0\x30\0\x20\0\0\0\0", 9));
  ASSERT_TRUE(RunUntil([] { return CHouseScene::FindDoodadById(7100) != nullptr; }));
  ASSERT_TRUE(RunUntil([] {
    for (int i = 0; i < CHouseMiscMgr::GetLocCount(CHouseMiscMgr::LOC_HOUSE); i++) {
      if (CHouseMiscMgr::GetLocGood(CHouseMiscMgr::LOC_HOUSE, i)->GetSerial() == 7100) return true;
    }
    return false;
  }));

  // The tabs stack by their pictures' heights less one.
  ASSERT_TRUE(RunUntil([edit] { return edit->m_pTabs->m_Buttons[1]->m_nY == 59; }));
  // The details tab: the window opens in the owner's mode; its board button asks.
  ClickOn(edit->m_pTabs->m_Buttons[CHouseWndBase::TAB_DETAIL]);
  CHomeDetailWnd* detail = WaitForWnd<CHomeDetailWnd>(AUTO_HOME_DETAIL);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(g_pMainWnd->FindAutoWnd(AUTO_HOME_EDIT), nullptr);
  EXPECT_FALSE(CHouseScene::IsEditing());
  ASSERT_NE(detail->m_pBBS, nullptr);
  ClickOn(detail->m_pBBS);
  ASSERT_TRUE(RunUntil([this] { return gamescript::TypeOf(LastHouseRequest()) == 1408; }));
  EXPECT_EQ(HouseRequests().back().substr(0, 8), U32(1) + std::string("\x80\x05\0\0", 4));

  // The settings tab: a new name, asked about, then operation 4 {1, n, name}.
  ClickOn(detail->m_pTabs->m_Buttons[CHouseWndBase::TAB_SETTING]);
  CHomeSettingWnd* settings = WaitForWnd<CHomeSettingWnd>(AUTO_HOME_SETTING);
  ASSERT_NE(settings, nullptr);
  ClickOn(settings->m_pName);
  Type("Villa");
  ASSERT_TRUE(RunUntil([settings] { return std::string(settings->m_pName->GetText()) == "Villa"; }));
  ClickOn(settings->m_pModifyTexts);
  // The confirmation box opens and is answered with a click on its OK.
  const auto openBox = []() -> CCtrlMsgBoxS* {
    for (CControl* c = g_pMainWnd->FirstChild(); c; c = c->m_pNext) {
      if (c->IsKindOf(&CCtrlMsgBoxS::s_TagClass)) return static_cast<CCtrlMsgBoxS*>(c);
    }
    return nullptr;
  };
  CCtrlMsgBoxS* box = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (box = openBox()) != nullptr; }));
  EXPECT_EQ(box->Request().strText, "你真的决定这样来安排你的小屋吗？");
  ASSERT_GT(box->m_pOkButton->m_nWidth, 0);
  ClickOn(box->m_pOkButton);
  ASSERT_TRUE(RunUntil([&] { return openBox() == nullptr; }));
  ASSERT_TRUE(RunUntil([this] {
    const std::string last = LastHouseRequest();
    return last.size() >= 12 && last.substr(10, 2) == std::string("\x04\x00", 2);
  }));
  // 1428 with operation 4 in its last header word, then the record {1, 5, "Villa"}.
  EXPECT_EQ(HouseRequests().back(),
            U32(0) + std::string("\x94\x05\0\0\0\0\x04\0", 8) + std::string("\x01\x00\x05\x00", 4) + "Villa");
  EXPECT_EQ(CHomeDetailMgr::Property().m_strName, "Villa");
}

}  // namespace
}  // namespace test
