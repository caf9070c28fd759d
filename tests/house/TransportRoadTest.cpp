// The pointing transport on the road: the client against the demo game
// server through the real socket layer and the platform queue. The device's
// request (40, as the zoom map's button sends it with the device in the
// pack) is answered with the map list and the recent points, which open the
// window; the start picture, a point and the confirmation's OK send the
// point (41) byte for byte, and the server moves the player there.
#include <gtest/gtest.h>

#include "house/HouseRoadFixture.h"
#include "house/PointingTransportWnd.h"
#include "house/TransportData.h"
#include "mainwnd/CtrlMsgBoxS.h"

namespace test {
namespace {

using TransportRoadTest = HouseRoadTest;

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

}  // namespace
}  // namespace test
