// The transport devices on the road: the client against the demo game server
// through the real socket layer and the platform queue, played by the
// player's keys and clicks. On a map too large for the mini map alone the
// zoom map opens with M, and its pointing-transport button, with the device
// in the bag, asks for the device (40); the answer opens the window; the
// start picture, a point and a click on the confirmation's OK send the point
// (41) byte for byte, and the server moves the player there. In the own house
// a click on the magic fireplace opens its ring menu, whose search opens the
// fireplace; a centre and OK search around it, and a click on a friend among
// the hits and on OK asks to follow that friend (37).
#include <gtest/gtest.h>

#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "gui/CtrlButton.h"
#include "house/FireplaceTransportWnd.h"
#include "house/HouseEntryWnds.h"
#include "house/HouseRoadFixture.h"
#include "house/PointingTransportWnd.h"
#include "model/house/TransportData.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "mainwnd/MiniZoomMap.h"
#include "tools/packwriter/MapWriter.h"

namespace test {
namespace {

// A map larger than the mini map shows alone (more than 200 x 150 cells),
// with its picture, for the zoom map.
constexpr int kWideMap = 13, kWideMapWidth = 220, kWideMapHeight = 160;
constexpr int kZoomMapFrame = 174;  // the zoom map window's frame style
// What the road clicks takes its size from its pictures: the zoom map's
// pointing-transport button and the fireplace menu's search button.
constexpr int kZoomHomeLook = 697, kFireplaceSearchLook = 640;

class TransportRoadTest : public HouseRoadTest {
 protected:
  void SetUp() override {
    // The small maps' pack before the demo world's writer (which keeps a
    // pack that is there): the demo map's picture and the wide map's.
    packwriter::PackWriter smallMaps;
    smallMaps.Add(packwriter::DEMO_MAP_NUMBER, packwriter::DemoMapPicture());
    smallMaps.Add(kWideMap, packwriter::MapPictureRecord(kWideMapWidth * 2, kWideMapHeight * 2,
                                                         std::vector<uint16_t>(kWideMapWidth * kWideMapHeight * 4, 0xF6A6)));
    std::filesystem::create_directories(dir.File("data"));
    ASSERT_TRUE(smallMaps.Write(dir.File("data/mmap.sgl")));
    HouseRoadTest::SetUp();
    packwriter::MapGrid wide(kWideMapWidth, kWideMapHeight);
    for (packwriter::MapCell& cell : wide.cells) cell.tile = 1;
    wide.BlockBorder(2);
    WriteMapFile(dir, std::to_string(kWideMap), packwriter::MapFileV3(wide));
  }
  // The zoom map's frame, which gives the window its size, the buttons the
  // road clicks, and the fireplace's hits: a player's icon and a house's.
  void AddInterfacePictures(packwriter::PackWriter& pack) override {
    for (int state = 0; state < 2; state++) {
      pack.Add(GetWindowFrameTexId(kZoomMapFrame, state), gui_test::Framed(400, 320, 0xFFFF, 0xF345));
    }
    HouseRoadTest::AddInterfacePictures(pack);
    AddButtonPictures(pack, kZoomHomeLook, 24, 24);
    AddButtonPictures(pack, kFireplaceSearchLook, 40, 40);
    pack.Add(CFireplaceTransportWnd::PLAYER_ICON, gui_test::Block(16, 16, 0xF0F0));
    pack.Add(CFireplaceTransportWnd::HOUSE_ICON, gui_test::Block(16, 16, 0xFF00));
  }
  size_t Sent(WORD operation) {
    size_t n = 0;
    for (const std::string& r : HouseRequests()) n += r.substr(10, 2) == std::string{char(operation), 0};
    return n;
  }
  std::string LastBody(WORD operation) {
    std::string body;
    for (const std::string& r : HouseRequests()) {
      if (r.substr(10, 2) == std::string{char(operation), 0}) body = r.substr(12);
    }
    return body;
  }
};

TEST_F(TransportRoadTest, APointPickedOnThePointingDeviceMovesThePlayer) {
  game->map = std::to_string(kWideMap);
  CScriptServer server(Script(), kHouseRoadTimeoutMs);
  ASSERT_TRUE(server.Start());
  Enter(server, demogame::kEntryX);
  ASSERT_TRUE(RunUntil([] { return g_pGameMap->m_bLoaded && g_pGameMap->m_nWidth == kWideMapWidth; }));
  // The pointing transport device lies in the bag.
  tagGood& device = CCtrlGoodIcon::FindPackHead(47)[3];
  device.SetSerial(9901);
  device.SetStdMode(161);
  // M opens the zoom map; its pointing-transport button asks for the device.
  Key('M');
  CMiniZoomMapQ* zoom = nullptr;
  ASSERT_TRUE(RunUntil([&zoom] {
    zoom = dynamic_cast<CMiniZoomMapQ*>(g_pMainWnd->m_pZoomMap);
    return zoom != nullptr && zoom->m_pHome != nullptr;
  }));
  ClickOn(zoom->m_pHome);
  CPointingTransportWnd* wnd = nullptr;
  ASSERT_TRUE(RunUntil([&wnd] {
    wnd = dynamic_cast<CPointingTransportWnd*>(g_pMainWnd->FindAutoWnd(AUTO_POINTING_TRANSPORT));
    return wnd != nullptr && CPointingTransportMgr::s_nMapWidth > 0;
  }));
  EXPECT_EQ(CPointingTransportMgr::s_Recent.size(), 1u);
  ASSERT_EQ(HouseRequests().size(), 1u);
  EXPECT_EQ(HouseRequests()[0].substr(10), std::string("\x28\x00", 2));  // 40 with no body
  // The start picture starts the marker; a point of the view is picked.
  Click(wnd->m_nScreenX + 285, wnd->m_nScreenY + 250);
  ASSERT_TRUE(RunUntil([wnd] { return wnd->m_bMarkerActive != 0; }));
  const int px = wnd->m_nScreenX + 20 + 100, py = wnd->m_nScreenY + 64 + 80;
  int cellX = 0, cellY = 0;
  ASSERT_TRUE(wnd->ScreenToMap(px - wnd->m_nScreenX, py - wnd->m_nScreenY, cellX, cellY));
  Click(px, py);
  EXPECT_EQ(AnswerBox().strText, "是否传送到这个点，传送将消耗1个竹蜻蜓？");
  ASSERT_TRUE(RunUntil([this] { return HouseRequests().size() == 2; }));
  const std::string point = std::string(g_pGameMap->GetMapName()) + '\0' + std::to_string(cellX) + '\0' +
                            std::to_string(cellY) + '\0' + "0";
  EXPECT_EQ(HouseRequests()[1].substr(10), std::string("\x29\x00", 2) + point);
  ASSERT_TRUE(RunUntil([cellX, cellY] { return g_pCharacter->m_nX == cellX && g_pCharacter->m_nY == cellY; }));
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_POINTING_TRANSPORT) == nullptr; }));
}

// In the own house a click on the magic fireplace opens its ring menu, whose
// search opens the fireplace; a centre and OK search around it, the hits
// arrive, and a click on the friend among them and OK ask to follow her.
TEST_F(TransportRoadTest, TheFireplaceSearchesAroundAPickedCentreAndFollowsAFriend) {
  CScriptServer server(Script(), kHouseRoadTimeoutMs);
  WalkIntoTheHouse(server);
  constexpr uint32_t kFireplace = packwriter::DEMO_FIREPLACE_ID;  // the demo house's own
  ASSERT_EQ(CHouseMiscMgr::FindDoodadType(0), kFireplace);
  ASSERT_EQ(CHouseMiscMgr::FindDoodadType(1), packwriter::DEMO_CRYSTAL_BALL_ID);
  // The pointer over the fireplace hovers it; a click opens its ring menu.
  CDoodad* fireplace = CHouseScene::FindDoodadById(kFireplace);
  ASSERT_NE(fireplace, nullptr);
  int sx = 0, sy = 0;
  fireplace->GetSubCell(sx, sy);
  POINT hover{};
  for (int dy = -40; dy <= 8 && !CHouseScene::GetHoveredDoodad(); dy += 4) {
    for (int dx = -8; dx <= 40 && !CHouseScene::GetHoveredDoodad(); dx += 4) {
      const POINT at = ScreenOf(sx, sy);
      hover = {at.x + dx, at.y + dy};
      MouseTo(hover.x, hover.y);
      int frames = 0;
      RunUntil([&frames] { return ++frames > 1; });
    }
  }
  ASSERT_EQ(CHouseScene::GetHoveredDoodad(), fireplace);
  Click(hover.x, hover.y);
  CDoodadEntryWnd* menu = nullptr;
  ASSERT_TRUE(RunUntil([&menu] {
    menu = dynamic_cast<CDoodadEntryWnd*>(g_pMainWnd->FindAutoWnd(AUTO_DOODAD_ENTRY));
    return menu != nullptr;
  }));
  ASSERT_TRUE(RunUntil([menu] { return menu->m_dwOpenTick == 0; }));  // the buttons have flown out
  ASSERT_NE(menu->ButtonOfKind(CDoodadEntryWnd::KIND_SEARCH), nullptr);
  ClickOn(menu->ButtonOfKind(CDoodadEntryWnd::KIND_SEARCH));
  ASSERT_TRUE(RunUntil([this] { return Sent(36) == 1; }));
  EXPECT_EQ(LastBody(36), U32(1));  // the house's id
  CFireplaceTransportWnd* wnd = nullptr;
  ASSERT_TRUE(RunUntil([&wnd] {
    wnd = dynamic_cast<CFireplaceTransportWnd*>(g_pMainWnd->FindAutoWnd(AUTO_FIREPLACE_TRANSPORT));
    return wnd != nullptr;
  }));
  ASSERT_GT(CFireplaceTransportMgr::s_nMapWidth, 0);
  Click(wnd->m_nScreenX + 285, wnd->m_nScreenY + 250);  // the start picture
  ASSERT_TRUE(RunUntil([wnd] { return wnd->m_bMarkerActive != 0; }));
  const int px = 27 + 150, py = 95 + 100;
  int cellX = 0, cellY = 0;
  ASSERT_TRUE(wnd->ScreenToMap(px, py, cellX, cellY));
  Click(wnd->m_nScreenX + px, wnd->m_nScreenY + py);
  EXPECT_EQ(AnswerBox().strText, "是否以该点为中心进行搜索？");
  ASSERT_TRUE(RunUntil([this] { return Sent(34) == 1; }));
  const std::string centre{char(cellX), char(cellX >> 8), char(cellY), char(cellY >> 8)};
  EXPECT_EQ(LastBody(34), centre + std::to_string(CFireplaceTransportMgr::s_wFireplaceMapId));
  ASSERT_TRUE(RunUntil([] { return CFireplaceTransportMgr::s_Targets.size() == 2; }));
  EXPECT_EQ(CFireplaceTransportMgr::s_Targets[0].strName, "Ann");
  EXPECT_EQ(CFireplaceTransportMgr::s_Targets[1].strOwner, "Bo");
  EXPECT_EQ(CFireplaceTransportMgr::s_Targets[0].nX, cellX + 1);
  // Ann's icon, a cell east of the centre: the pointer on it hovers her.
  int annX = 0, annY = 0;
  for (int x = px; x < px + 80 && !wnd->m_bTargetHovered; x += 2) {
    for (int y = py - 24; y <= py + 24 && !wnd->m_bTargetHovered; y += 4) {
      annX = wnd->m_nScreenX + x, annY = wnd->m_nScreenY + y;
      PointerTo(POINT{annX, annY});
      int settle = 0;
      RunUntil([&settle] { return ++settle > 1; });
    }
  }
  ASSERT_TRUE(wnd->m_bTargetHovered);
  ASSERT_EQ(wnd->m_Hovered.strName, "Ann");
  Click(annX, annY);
  EXPECT_EQ(AnswerBox().strText, "你当前选择的是Ann，是否跟踪传送？");
  ASSERT_TRUE(RunUntil([this] { return Sent(37) == 1; }));
  EXPECT_EQ(LastBody(37), std::string("Ann") + '\0');  // her name, a NUL and no owner
}

}  // namespace
}  // namespace test
