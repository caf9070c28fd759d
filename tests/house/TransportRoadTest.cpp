// The pointing transport on the road: the client against the demo game
// server through the real socket layer and the platform queue. The device's
// request (40, as the zoom map's button sends it with the device in the
// pack) is answered with the map list and the recent points, which open the
// window; the start picture, a point and the confirmation's OK send the
// point (41) byte for byte, and the server moves the player there.
#include <gtest/gtest.h>

#include "gui/CtrlButton.h"
#include "house/FireplaceTransportWnd.h"
#include "house/HouseEntryWnds.h"
#include "house/HouseRoadFixture.h"
#include "house/PointingTransportWnd.h"
#include "house/TransportData.h"
#include "mainwnd/CtrlMsgBoxS.h"

namespace test {
namespace {

class TransportRoadTest : public HouseRoadTest {
 protected:
  // The newest message box once it is open.
  CCtrlMsgBoxS* WaitForBox() {
    CCtrlMsgBoxS* box = nullptr;
    RunUntil([&box] {
      for (CControl* c = g_pMainWnd->FirstChild(); c && !box; c = c->m_pNext) {
        if (c->IsKindOf(&CCtrlMsgBoxS::s_TagClass)) box = static_cast<CCtrlMsgBoxS*>(c);
      }
      return box != nullptr;
    });
    return box;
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
  CScriptServer server(Script(), kHouseRoadTimeoutMs);
  ASSERT_TRUE(server.Start());
  Enter(server, demogame::kEntryX);
  g_pGameControl->SEND_HouseOper(40);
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
  CCtrlMsgBoxS* box = nullptr;
  ASSERT_TRUE(RunUntil([&box] {
    for (CControl* c = g_pMainWnd->FirstChild(); c && !box; c = c->m_pNext) {
      if (c->IsKindOf(&CCtrlMsgBoxS::s_TagClass)) box = static_cast<CCtrlMsgBoxS*>(c);
    }
    return box != nullptr;
  }));
  EXPECT_EQ(box->Request().strText, "是否传送到这个点，传送将消耗1个竹蜻蜓？");
  box->OnClickOkButton();
  ASSERT_TRUE(RunUntil([this] { return HouseRequests().size() == 2; }));
  const std::string point = std::string(g_pGameMap->GetMapName()) + '\0' + std::to_string(cellX) + '\0' +
                            std::to_string(cellY) + '\0' + "0";
  EXPECT_EQ(HouseRequests()[1].substr(10), std::string("\x29\x00", 2) + point);
  ASSERT_TRUE(RunUntil([cellX, cellY] { return g_pCharacter->m_nX == cellX && g_pCharacter->m_nY == cellY; }));
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_POINTING_TRANSPORT) == nullptr; }));
}

// In the own house the fireplace's ring menu searches; the server's answer
// opens the fireplace, and a centre and OK search around it: the hits arrive.
// (The road's interface pack holds no hit icons to point at; following a hit
// is driven in the window's own tests.)
TEST_F(TransportRoadTest, TheFireplaceRingMenuSearchesAroundAPickedCentre) {
  CScriptServer server(Script(), kHouseRoadTimeoutMs);
  WalkIntoTheHouse(server);
  constexpr uint32_t kFireplace = packwriter::DEMO_FIREPLACE_ID;  // the demo house's own
  ASSERT_EQ(CHouseMiscMgr::FindDoodadType(0), kFireplace);
  ASSERT_EQ(CHouseMiscMgr::FindDoodadType(1), packwriter::DEMO_CRYSTAL_BALL_ID);
  g_pMainWnd->Msg(AUTO_DOODAD_ENTRY, AUTO_TYPE_OPEN, kFireplace);  // as a click on the furniture opens it
  auto* menu = dynamic_cast<CDoodadEntryWnd*>(g_pMainWnd->FindAutoWnd(AUTO_DOODAD_ENTRY));
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(RunUntil([menu] { return menu->m_dwOpenTick == 0; }));  // the buttons have flown out
  ASSERT_NE(menu->ButtonOfKind(CDoodadEntryWnd::KIND_SEARCH), nullptr);
  // The road's interface pack is empty: the button takes a size to be clicked.
  menu->ButtonOfKind(CDoodadEntryWnd::KIND_SEARCH)->ReSize(40, 40);
  int frames = 0;
  RunUntil([&frames] { return ++frames > 2; });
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
  CCtrlMsgBoxS* box = WaitForBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Request().strText, "是否以该点为中心进行搜索？");
  box->OnClickOkButton();
  ASSERT_TRUE(RunUntil([this] { return Sent(34) == 1; }));
  const std::string centre{char(cellX), char(cellX >> 8), char(cellY), char(cellY >> 8)};
  EXPECT_EQ(LastBody(34), centre + std::to_string(CFireplaceTransportMgr::s_wFireplaceMapId));
  ASSERT_TRUE(RunUntil([] { return CFireplaceTransportMgr::s_Targets.size() == 2; }));
  EXPECT_EQ(CFireplaceTransportMgr::s_Targets[0].strName, "Ann");
  EXPECT_EQ(CFireplaceTransportMgr::s_Targets[1].strOwner, "Bo");
  EXPECT_EQ(CFireplaceTransportMgr::s_Targets[0].nX, cellX + 1);
}

}  // namespace
}  // namespace test
