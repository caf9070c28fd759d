// The web pages on the whole road against the scripted game server and the
// loopback HTTP server of the page services: the hundred grid's recharge
// button clicked through the platform queue opens the payment page; the
// server's charge token opens the charge window, whose page the player's
// browser loads from the page service with the token escaped; the house
// board's answer starts the forum's page request, whose page-id page is
// fetched hidden from the page service and whose page id goes to the game
// server byte for byte; the forum token opens the forum window on its page.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "model/events/HundredGrid.h"
#include "events/HundredGridWnd.h"
#include "gui/CtrlButton.h"
#include "model/house/HomeDetail.h"
#include "model/house/HouseScene.h"
#include "mainwnd/MainWndRoad.h"
#include "mainwnd/MonitorWnd.h"
#include "platform/http/Http.h"
#include "platform/web/WebPage.h"
#include "platform/win32/Shell.h"
#include "controls/EmbedIE.h"
#include "shop/EmbeddedWnd.h"
#include "tools/packwriter/MallWriter.h"
#include "tools/server/EventScript.h"
#include "tools/server/GameScript.h"
#include "tools/server/HttpListener.h"
#include "tools/server/ScriptServer.h"
#include "shop/WebHostReset.h"

namespace web_page_road_test {

using gamescript::Message;

// game.ini values are read lower-cased, so the service's paths are too.
constexpr char kGuidPath[] = "/authid.ashx", kChargePath[] = "/gamedeposit/gamelogin.aspx";
constexpr char kForumPath[] = "/authtoken.ashx";
constexpr DWORD kHouseOwner = 60;

class WebPageRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    // The hidden pages wake the game window when their values wait.
    CInput::SetGameWindow(g_App.hWnd);
    // The player's browser: the addresses it is asked to open.
    platform::SetWebPageHook(
        [](const char* address, void* context) { static_cast<std::vector<std::string>*>(context)->push_back(address); },
        &opened);
    shop_test::ResetWebHost();
    for (int face = 0; face < 3; ++face) {
      test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(CHundredGridWnd::kChargeLook, face))] = {50, 20};
    }
    // The HUD's hundred-grid button, the grid's and the web windows' close
    // buttons.
    SizeLooks({884, 404});
    SizeLooks({4, 577}, 16, 16);  // the small × at the windows' right edges
    // The charge window's frame at its size, which holds its buttons.
    for (int state = 0; state < 2; ++state) {
      test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(CEmbeddedIEWnd::ClassValues().nFrame, state))] =
          {CEmbeddedIEWnd::kWidth, CEmbeddedIEWnd::kHeight};
    }
  }
  void TearDown() override {
    for (UINT code : {WND_IE_BBS, WND_EMBEDDED_IE}) m_pRoot->Msg(code, 0, 0);
    m_pRoot->Msg(AUTO_HUNDRED_GRID_SUB, AUTO_TYPE_CLOSE, 0);
    m_pRoot->Msg(AUTO_HUNDRED_GRID, AUTO_TYPE_CLOSE, 0);
    for (int face = 0; face < 3; ++face) {
      test::FakeImages().erase(test::ImageKey(kInterfacePack, GetSkinTexId(CHundredGridWnd::kChargeLook, face)));
    }
    platform::WaitWebFetches(10000);
    platform::TakeWebValues();
    shop_test::ResetWebHost();
    platform::SetWebPageHook(nullptr, nullptr);
    CHouseScene::SetInHouse(0);
    CHomeDetailMgr::Property().m_dwHouseId = 0;
    CInput::SetGameWindow(nullptr);
    if (g_pGameData) g_pGameData->m_Config.m_nSelfCursor = 0;
    MainWndRoadTest::TearDown();
  }
  // The page services' addresses in game.ini, on the loopback server.
  void PointPagesAt(const CHttpListener& http) {
    m_dir.Write("data/game.ini", "[Config]\r\nOrvekBBSGuid=" + http.Url(kGuidPath) + "\r\nOrvekBBS=" +
                                     http.Url(kForumPath) + "\r\nOrvekCharge=" + http.Url(kChargePath) + "\r\n");
  }
  // The browser loads an address it was asked to open.
  static bool LoadInBrowser(const std::string& address) {
    std::string body;
    return platform::HttpGet(address, 10000, body);
  }
  static bool Asked(CHttpListener& http, const std::string& target) {
    const std::vector<std::string> asked = http.Requested();
    return std::find(asked.begin(), asked.end(), target) != asked.end();
  }
  std::vector<std::string> opened;
};

TEST_F(WebPageRoadTest, TheChargeAndForumPagesAgainstTheGameServerAndThePageService) {
  CHttpListener http({{kGuidPath, 200, packwriter::MallPageIdPage("GUID", "pg7731")},
                      {kChargePath, 200, "<html>charge</html>"},
                      {kForumPath, 200, "<html>forum</html>"}});
  PointPagesAt(http);
  std::atomic<bool> charged{false}, boardShown{false}, done{false};
  CScriptServer server({
      // The hundred grid, joined: its board (none dug) opens the window.
      SServerStep::Expect(Message(256)),
      SServerStep::Send(gamescript::HundredGridMsg(2)),
      // The charge page's token (page 7, value 3), once the player asked for it.
      SServerStep::WaitUntil([&charged] { return charged.load(); }),
      SServerStep::Send(Message(1152, 7, 3, 0, CEmbedIE::TAG_CHARGE, "t k&1")),
      // The board of the house the player is in, with a topic: a forum page.
      SServerStep::WaitUntil([&boardShown] { return boardShown.load(); }),
      SServerStep::Send(Message(1409, kHouseOwner, 0, 5, 0)),
      SServerStep::Expect(Message(1152, 0, 0, 0, CEmbedIE::TAG_FORUM, "pg7731")),
      SServerStep::Send(Message(1152, 9, 4, 0, CEmbedIE::TAG_FORUM, "f/tok")),
      SServerStep::WaitUntil([&done] { return done.load(); }),
  });
  ASSERT_TRUE(server.Start());
  g_pGameData->m_Config.m_nSelfCursor = 1;  // the player draws the game's own cursor
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));

  // The HUD's hundred-grid button, then the grid's recharge button, clicked
  // through the queue: the payment page opens in the player's browser; the
  // charge has no page-id page.
  g_bHundredGridRequested = 0;
  CCtrlButtonS* join = OpenMonitor()->m_pButtons[CMonitorWndQ::SLOT_HUNDRED_GRID];
  ASSERT_NE(join, nullptr);
  join->SetShow(1);  // the event's button, shown while the event runs
  join->SetEnable(1);
  ASSERT_TRUE(FramesUntil([&] { return join->m_nWidth > 0; }));
  ClickOn(join);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_HUNDRED_GRID) != nullptr; })) << server.Error();
  auto* grid = dynamic_cast<CHundredGridWnd*>(m_pRoot->FindAutoWnd(AUTO_HUNDRED_GRID));
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return grid->m_pCharge->IsShow() && grid->m_pCharge->m_nWidth > 0; }));
  ClickOn(grid->m_pCharge);
  ASSERT_TRUE(FramesUntil([&] { return !opened.empty(); }));
  EXPECT_NE(opened[0].find("/billing/pay/paygame.jsp"), std::string::npos) << opened[0];
  EXPECT_EQ(CEmbedIE::GetInstance()->m_nPageTag, CEmbedIE::TAG_CHARGE);

  // The charge token opens the charge window: its page with the token
  // escaped, and the portal's login beside it.
  charged = true;
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pEmbeddedIE != nullptr && opened.size() >= 3; })) << server.Error();
  EXPECT_EQ(opened[1], http.Url(kChargePath) + "?id=7_3&token=t%20k%261&gamenumid=2");
  EXPECT_NE(opened[2].find("/new/login/login03.htm"), std::string::npos) << opened[2];
  ASSERT_TRUE(LoadInBrowser(opened[1]));
  EXPECT_TRUE(Asked(http, std::string(kChargePath) + "?id=7_3&token=t%20k%261&gamenumid=2"));
  EXPECT_FALSE(Asked(http, kGuidPath)) << "the charge fetched a page id";
  EXPECT_EQ(g_pGraphic->IsSelfCursor(), 0) << "the game's cursor is off while web controls live";

  // Past the request gap, the board of the house the player visits: the
  // forum's page-id page is fetched hidden, its id goes to the game server,
  // and the forum's token opens the forum window on its page.
  CHouseScene::SetInHouse(1);
  CHomeDetailMgr::Property().m_dwHouseId = kHouseOwner;
  road.clock.Advance(CEmbedIE::kRequestGap + 1);
  boardShown = true;
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pIEBBS != nullptr && opened.size() >= 4; })) << server.Error();
  EXPECT_TRUE(Asked(http, kGuidPath));
  EXPECT_EQ(opened.size(), 4u) << "the page-id page is never shown";
  EXPECT_EQ(opened[3], http.Url(kForumPath) + "?TopicID=5&token=f%2Ftok&numid=1234&topictype=2");
  ASSERT_TRUE(LoadInBrowser(opened[3]));
  EXPECT_TRUE(Asked(http, std::string(kForumPath) + "?TopicID=5&token=f%2Ftok&numid=1234&topictype=2"));
  EXPECT_EQ(GetBBSWnd(), m_pRoot->m_pIEBBS);
  // The grid and both web windows closed by their close buttons, the front
  // one first: every web control gone, the game's cursor follows the
  // setting again.
  for (int round = 0; round < 3; ++round) {
    CCtrlWindowS* front = nullptr;
    for (CControl* c = m_pRoot->FirstChild(); c && !front; c = c->m_pNext) {
      if (c == m_pRoot->m_pIEBBS || c == m_pRoot->m_pEmbeddedIE || c == m_pRoot->FindAutoWnd(AUTO_HUNDRED_GRID)) {
        front = dynamic_cast<CCtrlWindowS*>(c);
      }
    }
    ASSERT_NE(front, nullptr) << round;
    CControl* close = front->m_pCloseButton;
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return close->IsShow() && close->m_nWidth > 0; }));
    ClickOn(close);
    ASSERT_TRUE(FramesUntil([&] { return !m_pRoot->HasChild(front); })) << front->GetTagClass()->m_szClassName;
  }
  done = true;
  ASSERT_TRUE(server.Wait()) << server.Error();
  EXPECT_EQ(CEmbedIE::GetInstance()->WebCount(), 0);
  EXPECT_EQ(g_pGraphic->IsSelfCursor(), 1);
}

}  // namespace web_page_road_test
