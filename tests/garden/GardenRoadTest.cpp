// The garden's windows on the whole road against the scripted game server:
// the weather button clicked through the platform queue opens the weather
// report, whose request the server reads byte for byte and answers with a
// forecast the report shows; the exchange window takes a quantity typed
// through the queue, its confirm sells and asks for the fruit store, and the
// server's store refreshes the model.
#include <memory>

#include "garden/GardenExchangeWnd.h"
#include "garden/GardenMgr.h"
#include "garden/GardenLandItem.h"
#include "garden/GardenWeatherReport.h"
#include "garden/GardenWnd.h"
#include "garden/XmlGardenMgr.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "mainwnd/MainWndRoad.h"
#include "mainwnd/MonitorWnd.h"
#include "mainwnd/WeatherButton.h"
#include "platform/win32/Window.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/GardenWriter.h"
#include "tools/server/DemoGame.h"
#include "tools/server/ScriptServer.h"

namespace garden_road_test {

using namespace packwriter;

class GardenRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    g_pGameData->SetCharName("hero");
    CGardenMgr::Construct();
    g_XmlGardenMgr.Clear();
    ASSERT_TRUE(test::InitFromXml(g_XmlGardenMgr, GardenDataDocument(DemoGardenPlants())));
    const std::string own = GardenDataMsg(1, "hero", GardenInfo{}, {}, {}, {{101, 3}});
    CGardenMgr::ParseMsg(reinterpret_cast<const BYTE*>(own.data()), static_cast<int>(own.size()));
    CSelfHelper::FrameMsgs().clear();
    // The exchange window's frames (its three pages), of the size its
    // controls are laid out for.
    for (int style = 287; style <= 291; ++style) {
      for (int state = 0; state < 2; ++state) {
        test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(style, state))] = {300, 250};
      }
    }
  }
  void TearDown() override {
    m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
    m_pRoot->Msg(AUTO_GARDEN_EXCHANGE, AUTO_TYPE_CLOSE, 0);
    m_pRoot->Msg(AUTO_GARDEN_WEATHER_REPORT, AUTO_TYPE_CLOSE, 0);
    CGardenMgr::Construct();
    g_XmlGardenMgr.Clear();
    MainWndRoadTest::TearDown();
  }
  CGardenExchangeWnd* Exchange() {
    return static_cast<CGardenExchangeWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN_EXCHANGE));
  }
};

TEST_F(GardenRoadTest, WeatherReportAndFruitSaleAgainstTheServer) {
  const GardenPeriod periods[4] = {{4, 3, 2, 9}, {5, 1, 1, -2}, {0, 6, 0, 15}, {2, 2, 2, 7}};
  SGardenItem fruit{101, 30, 5};
  CScriptServer server({SServerStep::Expect(GardenMsg(29)), SServerStep::Send(GardenWeatherMsg(1700006400, periods)),
                        SServerStep::Expect(GardenMsg(28)), SServerStep::Expect(GardenMsg(12, 3, 101)),
                        SServerStep::Expect(GardenMsg(17)),
                        SServerStep::Send(GardenCountedMsg(506, 10, {GardenItemBytes(101, 27, 5)}))});
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));

  // The mini map's weather button opens the report, which asks for the forecast.
  auto* button = new CWeatherButton;
  m_pRoot->AddControl(button, -1);
  button->Create(m_pRoot, 20, 20, 0, 0, CS_NOBACK, 0, nullptr);
  ClickOn(button);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_GARDEN_WEATHER_REPORT) != nullptr; }));
  ASSERT_TRUE(FramesUntil([] { return CGardenMgr::Forecast(3).m_wKind == 2; })) << server.Error();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(CGardenMgr::Forecast(i).m_wKind, periods[i].kind) << i;
  EXPECT_EQ(CGardenMgr::Forecast(0).m_nStart, 1700006400);
  test::DrawLog().clear();
  ASSERT_TRUE(FramesUntil([] {
    const std::string drawn = test::JoinDrawLog();
    return drawn.find("text(当前天气：大雨)") != std::string::npos && drawn.find("text(预报天气：小雪)") != std::string::npos &&
           drawn.find("text(预报天气：晴)") != std::string::npos && drawn.find("text(预报天气：阴)") != std::string::npos;
  }));
  EXPECT_EQ(CGardenMgr::Forecast(0).GetKindButtonIcon(), 7976);  // heavy rain

  // The garden's fruit opens the exchange window: open, page, item, focus.
  m_pRoot->Msg(AUTO_GARDEN_EXCHANGE, AUTO_TYPE_OPEN, 0);
  m_pRoot->Msg(AUTO_GARDEN_EXCHANGE, CGardenExchangeWnd::TYPE_DATA, reinterpret_cast<intptr_t>(&fruit));
  CSelfHelper::PushFrameMsg(AUTO_GARDEN_EXCHANGE, CGardenExchangeWnd::TYPE_FOCUS, 0);
  CGardenExchangeWnd* wnd = Exchange();
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->GetFocusControl() == wnd->m_pQuantity; }));
  test::FrameRoad::Post(WM_KEYDOWN, VK_BACK, 0, 0);
  test::FrameRoad::Post(WM_CHAR, '3', 0, 0);
  ASSERT_TRUE(FramesUntil([&] { return std::string(wnd->m_pQuantity->GetText()) == "3"; }))
      << wnd->m_pQuantity->GetText();
  ClickOn(wnd->m_pConfirm);
  ASSERT_TRUE(FramesUntil([&] { return Exchange() == nullptr; }));
  ASSERT_TRUE(FramesUntil([] { return !CGardenMgr::FruitStore().empty(); })) << server.Error();
  EXPECT_EQ(CGardenMgr::FruitStore()[0].nValue1, 27);
  EXPECT_TRUE(server.Wait()) << server.Error();
}

// The demo's game server: the HUD's garden button clicked through the queue
// (request 4) opens the own garden and its fruit store; the report's request (29) is answered with a
// forecast that the weather button shows.
TEST_F(GardenRoadTest, TheDemoServerAnswersTheGardenButtonAndTheForecast) {
  auto game = std::make_shared<demogame::SDemoGame>();
  game->character = "hero";
  CScriptServer server(demogame::Script(game), 15000);
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));
  CGardenMgr::Construct();
  // The HUD's garden button, clicked through the queue, asks for the own
  // garden (4 without a body); the server's 501 opens the garden window.
  for (int face = 0; face < 3; ++face) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(842, face))] = {40, 40};
  auto* monitor = new CMonitorWndQ;
  m_pRoot->m_pMonitorWnd = monitor;
  m_pRoot->AddControl(monitor, -1);
  m_pRoot->RecordOpenSlot(&m_pRoot->m_pMonitorWnd);
  monitor->Create(m_pRoot, 0);
  ASSERT_NE(monitor->m_pButtons[CMonitorWndQ::SLOT_GARDEN], nullptr);
  // Shown as the player's feature flags show it.
  monitor->m_pButtons[CMonitorWndQ::SLOT_GARDEN]->SetShow(1);
  monitor->m_pButtons[CMonitorWndQ::SLOT_GARDEN]->SetEnable(1);
  ClickOn(monitor->m_pButtons[CMonitorWndQ::SLOT_GARDEN]);
  ASSERT_TRUE(FramesUntil([] { return CGardenMgr::Lands().size() == 6 && !CGardenMgr::FruitStore().empty(); }));
  EXPECT_TRUE(CGardenMgr::IsOwnGarden());
  EXPECT_EQ(CGardenMgr::OwnInfo().Wealth(), 1200);
  EXPECT_TRUE(CGardenMgr::IsPlantMature(1));
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_GARDEN) != nullptr; }));
  auto* garden = dynamic_cast<CGardenWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN));
  ASSERT_NE(garden, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return garden->Plot(1)->IsRipeForOwner(); }));
  EXPECT_FALSE(garden->Button(820)->IsShow());  // the own garden: no way back
  // Closed, the mini map's button is reachable again.
  m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  auto* button = new CWeatherButton;
  m_pRoot->AddControl(button, -1);
  button->Create(m_pRoot, 20, 20, 0, 0, CS_NOBACK, 0, nullptr);
  ClickOn(button);
  ASSERT_TRUE(FramesUntil([] { return CGardenMgr::Forecast(3).m_wKind == 2; }));
  EXPECT_EQ(CGardenMgr::Forecast(0).GetKindButtonIcon(), 7967);  // cloudy
  EXPECT_GT(CGardenMgr::Forecast(0).m_nStart, 0);
  EXPECT_NE(m_pRoot->FindAutoWnd(AUTO_GARDEN_WEATHER_REPORT), nullptr);
}

}  // namespace garden_road_test
