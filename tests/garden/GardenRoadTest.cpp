// The garden's windows on the whole road against the scripted game server:
// the weather button clicked through the platform queue opens the weather
// report, whose request the server reads byte for byte and answers with a
// forecast the report shows; the garden's store shows the server's fruit,
// whose sale button opens the exchange window; it takes a quantity typed
// through the queue, its confirm sells and asks for the fruit store, and the
// server's store refreshes the model.
#include <algorithm>
#include <atomic>
#include <memory>

#include "garden/GardenCellMgr.h"
#include "garden/GardenCellWnd.h"
#include "garden/GardenExchangeWnd.h"
#include "garden/GardenFriendWnd.h"
#include "garden/GardenMgr.h"
#include "garden/GardenPanels.h"
#include "garden/GardenProductEstimate.h"
#include "garden/GardenRank.h"
#include "garden/GardenResearchWnd.h"
#include "garden/GardenSetWnd.h"
#include "garden/PlantLvlUpWnd.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "controls/AutoTip.h"
#include "engine/core/Config.h"
#include "garden/GardenLandItem.h"
#include "garden/GardenStores.h"
#include "garden/GardenToolCardWnd.h"
#include "garden/GardenWeatherReport.h"
#include "garden/GardenWnd.h"
#include "garden/XmlGardenMgr.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/HoverTipBox.h"
#include "mainwnd/MainWndRoad.h"
#include "mainwnd/MonitorWnd.h"
#include "mainwnd/WeatherButton.h"
#include "platform/win32/Window.h"
#include "support/app/MsgBoxes.h"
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
    // The yield estimate's, the research window's and the hive's frames.
    for (int state = 0; state < 2; ++state) {
      test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(286, state))] = {760, 560};
      test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(302, state))] = {620, 360};
      test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(305, state))] = {770, 540};
    }
  }
  void TearDown() override {
    m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
    m_pRoot->Msg(AUTO_GARDEN_EXCHANGE, AUTO_TYPE_CLOSE, 0);
    m_pRoot->Msg(AUTO_GARDEN_WEATHER_REPORT, AUTO_TYPE_CLOSE, 0);
    SetConfigExString("OpenStealCardTip", "Yes");
    SetConfigExString("AutoUseStealCard", "Yes");
    SetConfigExString("AutoUseGenePoint", "No");
    CGardenFriendWnd::s_nCurTab = 0;  // the friend window's tab is kept for the run
    CGardenRank::s_dwLastRequest = 0;  // the rankings are asked at most every 30 s of the run
    CGardenMgr::Construct();
    g_XmlGardenMgr.Clear();
    MainWndRoadTest::TearDown();
  }
  CGardenExchangeWnd* Exchange() {
    return static_cast<CGardenExchangeWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN_EXCHANGE));
  }
  // The HUD's garden button, shown as the player's feature flags show it and
  // clicked through the queue: it asks for the own garden (4 without a body).
  void ClickGardenButton() {
    CCtrlButtonS* button = OpenMonitor()->m_pButtons[CMonitorWndQ::SLOT_GARDEN];
    ASSERT_NE(button, nullptr);
    button->SetShow(1);
    button->SetEnable(1);
    ClickOn(button);
  }
  // The demo's game server for the player "hero", connected; null when it
  // could not start or the client could not connect.
  std::unique_ptr<CScriptServer> ConnectDemo() {
    auto game = std::make_shared<demogame::SDemoGame>();
    game->character = "hero";
    auto server = std::make_unique<CScriptServer>(demogame::Script(game));
    if (!server->Start()) return nullptr;
    ConnectGame(server->Port());
    if (!FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; })) return nullptr;
    return server;
  }
  // A scripted server that answers the garden's opening (4) with the own
  // garden of one land and `info`, then keeps the line until `done`; the
  // client connected to it.
  std::unique_ptr<CScriptServer> ConnectOwnGarden(const GardenInfo& info, const std::atomic<bool>& done) {
    auto server = std::make_unique<CScriptServer>(std::vector<SServerStep>{
        SServerStep::Expect(GardenMsg(4)),
        SServerStep::Send(GardenDataMsg(0, "hero", info, {GardenLandBytes(1, 0, 3, 1)}, {}, {{101, 1}})),
        SServerStep::WaitUntil([&done] { return done.load(); })});
    if (!server->Start()) return nullptr;
    ConnectGame(server->Port());
    if (!FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; })) return nullptr;
    return server;
  }
  // Waits until the control has kept its place on the screen for a few
  // frames (a panel that slides in), so that a click lands on it.
  bool StandsStill(const CControl* control) {
    int x = control->m_nScreenX, y = control->m_nScreenY, still = 0;
    return FramesUntil([&] {
      still = control->m_nScreenX == x && control->m_nScreenY == y ? still + 1 : 0;
      x = control->m_nScreenX;
      y = control->m_nScreenY;
      return still >= 3;
    });
  }
  // A level-up research's show, clicked through: each slot, then, once the
  // level-up window's cells have slid into place, the second plant's cell.
  void ChooseSecondPlant(CGardenResearchWnd* research) {
    for (CCtrlButtonS* slot : research->m_pSlot) {
      ClickOn(slot);
      ASSERT_TRUE(FramesUntil([&] { return !slot->IsShow(); }));
    }
    ASSERT_TRUE(FramesUntil([&] { return research->LevelUpWnd() != nullptr; }));
    CPlantLvlUpWnd* lvl = research->LevelUpWnd();
    ASSERT_TRUE(FramesUntil([&] { return lvl->Cells()[0]->m_nX == 0; }));  // slid into place
    ClickOn(lvl->Cells()[1]);
  }
  // The HUD's garden button clicked; the garden window once it has opened.
  CGardenWnd* OpenGarden() {
    ClickGardenButton();
    if (!FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_GARDEN) != nullptr; })) return nullptr;
    return dynamic_cast<CGardenWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN));
  }
  // "查看好友花园" clicked; the friend window once the server's list of
  // `count` friends has arrived.
  CGardenFriendWnd* OpenFriends(CGardenWnd* garden, size_t count) {
    ClickOn(garden->Button(818));
    CGardenFriendWnd* friends = nullptr;
    if (!FramesUntil([&] {
          return (friends = dynamic_cast<CGardenFriendWnd*>(garden->SlotWnd(CGardenWnd::SLOT_FRIEND))) != nullptr;
        })) {
      return nullptr;
    }
    return FramesUntil([&] { return CGardenMgr::FriendGardens(0).size() == count; }) ? friends : nullptr;
  }
  // The own garden at level 3 with one plot, its guide already run (none of
  // its boxes).
  static std::string OwnGardenMsg() {
    GardenInfo info;
    info.level = 3;
    std::string own = GardenDataMsg(0, "hero", info, {GardenLandBytes(1, 0, 3, 1)}, {}, {{101, 1}});
    const size_t at = own.find(GardenInfoBytes(info));
    if (at != std::string::npos) own[at + 24] = 1;
    return own;
  }
  // Connected to the server, with the looks of "查看好友花园" and of the
  // friend window at the sizes their clicks and rows want.
  bool ConnectWithFriendLooks(CScriptServer& server) {
    ConnectGame(server.Port());
    for (int face = 0; face < 3; ++face) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(818, face))] = {40, 40};
    for (int state = 0; state < 2; ++state) {
      test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(293, state))] = {220, 300};
    }
    return FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; });
  }
  // The own garden as a research wants it: gene points, fragments, its guide
  // already run (none of its boxes), and the plants at the levels given.
  static std::string ResearchGardenMsg(const std::vector<std::pair<uint16_t, uint16_t>>& levels) {
    GardenInfo info;
    info.level = 3;
    info.genePoints = 100;
    info.researchCost = 10;
    info.fragments = 25;
    std::string opened = GardenDataMsg(0, "hero", info, {}, {}, levels);
    const size_t at = opened.find(GardenInfoBytes(info));
    if (at != std::string::npos) opened[at + 24] = 1;
    return opened;
  }
  // Connects to the server, opens the garden by the HUD's button and its
  // research window by "植物研究"; null when one of them does not come.
  CGardenResearchWnd* OpenResearch(CScriptServer& server, CGardenWnd*& garden) {
    ConnectGame(server.Port());
    if (!FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; })) return nullptr;
    garden = OpenGarden();
    if (!garden || !FramesUntil([] { return CGardenMgr::OwnInfo().GeneFragments() == 25; })) return nullptr;
    ClickOn(garden->Button(813));
    if (!FramesUntil([&] { return garden->SlotWnd(CGardenWnd::SLOT_RESEARCH) != nullptr; })) return nullptr;
    return dynamic_cast<CGardenResearchWnd*>(garden->SlotWnd(CGardenWnd::SLOT_RESEARCH));
  }
  // The pointer moved onto the middle of a control, through the platform queue.
  static void HoverOn(const CControl* control) {
    const int x = control->m_nScreenX + control->m_nWidth / 2, y = control->m_nScreenY + control->m_nHeight / 2;
    platform::NoteCursorPos(POINT{x, y});
    test::FrameRoad::Post(WM_MOUSEMOVE, 0, x, y);
  }
};

TEST_F(GardenRoadTest, WeatherReportAndFruitSaleAgainstTheServer) {
  const GardenPeriod periods[4] = {{4, 3, 2, 9}, {5, 1, 1, -2}, {0, 6, 0, 15}, {2, 2, 2, 7}};
  std::string own = GardenDataMsg(0, "hero", GardenInfo{}, {}, {}, {{101, 3}});
  const size_t at = own.find(GardenInfoBytes(GardenInfo{}));
  ASSERT_NE(at, std::string::npos);
  own[at + 24] = 1;  // the garden's guide has been run: none of its boxes
  CScriptServer server({SServerStep::Expect(GardenMsg(29)), SServerStep::Send(GardenWeatherMsg(1700006400, periods)),
                        SServerStep::Expect(GardenMsg(4)),
                        SServerStep::Send(own), SServerStep::Expect(GardenMsg(17)),
                        SServerStep::Send(GardenCountedMsg(506, 10, {GardenItemBytes(101, 30, 5)})),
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

  // The garden's store ("仓库") asks for the fruits; the sale button of the
  // fruit's cell opens the exchange window on it, its quantity focused.
  for (int style : {842, 878, 815, 836}) {
    for (int face = 0; face < 3; ++face) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(style, face))] = {40, 30};
  }
  ASSERT_NO_FATAL_FAILURE(ClickGardenButton());
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_GARDEN) != nullptr; })) << server.Error();
  auto* garden = dynamic_cast<CGardenWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN));
  ASSERT_NE(garden, nullptr);
  ClickOn(garden->Button(815));
  CGardenFruitWnd* store = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (store = dynamic_cast<CGardenFruitWnd*>(garden->SlotWnd(CGardenWnd::SLOT_FRUIT))) != nullptr; }));
  ASSERT_TRUE(FramesUntil([&] { return store->Cell(0)->PlantId() == 101 && store->Cell(0)->m_pSale->IsShow(); }))
      << server.Error();
  ASSERT_TRUE(StandsStill(store->Cell(0)->m_pSale));
  ClickOn(store->Cell(0)->m_pSale);
  CGardenExchangeWnd* wnd = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (wnd = Exchange()) != nullptr; }));
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->GetFocusControl() == wnd->m_pQuantity; }));
  test::FrameRoad::Post(WM_KEYDOWN, VK_BACK, 0, 0);
  test::FrameRoad::Post(WM_CHAR, '3', 0, 0);
  ASSERT_TRUE(FramesUntil([&] { return std::string(wnd->m_pQuantity->GetText()) == "3"; }))
      << wnd->m_pQuantity->GetText();
  ClickOn(wnd->m_pConfirm);
  ASSERT_TRUE(FramesUntil([&] { return Exchange() == nullptr; }));
  ASSERT_TRUE(FramesUntil([] { return !CGardenMgr::FruitStore().empty() && CGardenMgr::FruitStore()[0].nValue1 == 27; }))
      << server.Error();
  EXPECT_TRUE(server.Wait()) << server.Error();
}

// The demo's game server: the HUD's garden button clicked through the queue
// (request 4) opens the own garden and its fruit store, and the honey cell
// button's request its cells; the report's request (29) is answered with a
// forecast that the weather button shows.
TEST_F(GardenRoadTest, TheDemoServerAnswersTheGardenButtonAndTheForecast) {
  SizeMsgBoxFrames();
  g_pCharacter->SetLevel(20);  // the hive's sealed cell wants level 1
  const std::unique_ptr<CScriptServer> server = ConnectDemo();
  ASSERT_NE(server, nullptr);
  CGardenMgr::Construct();
  // The HUD's garden button, clicked through the queue, asks for the own
  // garden (4 without a body); the server's 501 opens the garden window.
  for (int style : {842, 878}) {
    for (int face = 0; face < 3; ++face) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(style, face))] = {40, 40};
  }
  ASSERT_NO_FATAL_FAILURE(ClickGardenButton());
  ASSERT_TRUE(FramesUntil([] { return CGardenMgr::Lands().size() == 6 && !CGardenMgr::FruitStore().empty(); }));
  EXPECT_TRUE(CGardenMgr::IsOwnGarden());
  EXPECT_EQ(CGardenMgr::OwnInfo().Wealth(), 1200);
  EXPECT_TRUE(CGardenMgr::IsPlantMature(1));
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_GARDEN) != nullptr; }));
  auto* garden = dynamic_cast<CGardenWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN));
  ASSERT_NE(garden, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return garden->Plot(1)->IsRipeForOwner(); }));
  EXPECT_FALSE(garden->Button(820)->IsShow());  // the own garden: no way back
  // The demo's lands answer the tools, each chosen and used by clicks: land
  // 6 is ploughed and watered, the ripe land 1 harvested.
  ClickOn(garden->Button(807));
  ASSERT_TRUE(FramesUntil([&] { return garden->ToolMode() == CGardenWnd::TOOL_PLOW; }));
  ClickOn(garden->Plot(6)->Tile());
  ASSERT_TRUE(FramesUntil([&] { return garden->Plot(6)->Tile()->Land().Kind() == 1; })) << server->Error();
  // "务农"'s row, hovered: "浇水".
  HoverOn(garden->Button(809));
  ASSERT_TRUE(FramesUntil([&] { return garden->SubOper()->IsShow() && garden->SubOper()->Button(857) != nullptr; }));
  ClickOn(garden->SubOper()->Button(857));
  ASSERT_TRUE(FramesUntil([&] { return garden->ToolMode() == CGardenWnd::TOOL_WATER; }));
  ClickOn(garden->Plot(6)->Tile());
  ASSERT_TRUE(FramesUntil([&] { return garden->Plot(6)->Tile()->Land().Moisture() == 3; })) << server->Error();
  ClickOn(garden->Button(810));
  ASSERT_TRUE(FramesUntil([&] { return garden->ToolMode() == CGardenWnd::TOOL_REAP; }));
  ClickOn(garden->Plot(1)->Tile());
  ASSERT_TRUE(FramesUntil([&] {
    const auto texts = garden->Plot(1)->PopTexts();
    return std::find(texts.begin(), texts.end(), "收获数量：10") != texts.end();
  }));
  // A seed's estimate is answered with three stars, a research with a plant
  // level-up, an integration with its fragments; each asked for by clicks.
  HoverOn(garden->Button(808));
  ASSERT_TRUE(FramesUntil([&] { return garden->SlotWnd(CGardenWnd::SLOT_SEED) != nullptr; }));
  auto* strip = dynamic_cast<CGardenSeedWnd*>(garden->SlotWnd(CGardenWnd::SLOT_SEED));
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return strip->Cell(0)->PlantId() == 101; })) << server->Error();
  ASSERT_TRUE(StandsStill(strip->Cell(0)));
  ClickOn(strip->Cell(0));
  ASSERT_TRUE(FramesUntil([&] { return garden->SlotWnd(CGardenWnd::SLOT_ESTIMATE) != nullptr; })) << server->Error();
  ASSERT_TRUE(FramesUntil([] { return CGardenMgr::GetYieldEstimate() == 3; })) << server->Error();
  auto* estimate = dynamic_cast<CGardenProductEstimate*>(garden->SlotWnd(CGardenWnd::SLOT_ESTIMATE));
  ASSERT_NE(estimate, nullptr);
  ASSERT_TRUE(StandsStill(estimate->m_pSow));
  ClickOn(estimate->m_pSow);  // sow closes the estimate
  ASSERT_TRUE(FramesUntil([&] { return garden->SlotWnd(CGardenWnd::SLOT_ESTIMATE) == nullptr; }));
  // "植物研究": start and the box's OK send 38; the level-up's slots, then the
  // cell of plant 102, send 39; the primary integration sends 46.
  ClickOn(garden->Button(813));
  ASSERT_TRUE(FramesUntil([&] { return garden->SlotWnd(CGardenWnd::SLOT_RESEARCH) != nullptr; }));
  auto* research = dynamic_cast<CGardenResearchWnd*>(garden->SlotWnd(CGardenWnd::SLOT_RESEARCH));
  ASSERT_NE(research, nullptr);
  ASSERT_TRUE(StandsStill(research->m_pStart));
  ClickOn(research->m_pStart);
  AnswerBox();
  ASSERT_TRUE(FramesUntil([] { return CGardenMgr::GetResearchKind() == 2; })) << server->Error();
  ASSERT_TRUE(FramesUntil([&] { return research->m_pSlot[2]->IsShow(); }));
  ASSERT_NO_FATAL_FAILURE(ChooseSecondPlant(research));
  ASSERT_TRUE(FramesUntil([] { return CGardenMgr::GetOwnPlantLevel(102) == 6; })) << server->Error();
  ASSERT_TRUE(FramesUntil([&] { return research->LevelUpWnd() == nullptr && research->m_pIntegrate[0]->IsEnable(); }));
  ClickOn(research->m_pIntegrate[0]);
  ASSERT_TRUE(FramesUntil([] { return CGardenMgr::GetResearchKind() == 5; })) << server->Error();
  EXPECT_EQ(CGardenMgr::ResearchResult().I32(16), -20);
  g_AutoTip.RemoveAllTips();
  ClickOn(research->m_pCloseButton);
  ASSERT_TRUE(FramesUntil([&] { return garden->SlotWnd(CGardenWnd::SLOT_RESEARCH) == nullptr; }));
  // "花园蜂巢" asks for the honey cells, whose answer opens their window.
  ClickOn(garden->CellButton());
  ASSERT_TRUE(FramesUntil([&] { return garden->SlotWnd(CGardenWnd::SLOT_CELL) != nullptr; })) << server->Error();
  // The hive's sealed cell, hit where its picture has pixels (a stand-in
  // picture's left half), opens by its button; then the demo's tasks,
  // records, friends and rankings arrive in their windows.
  auto* hive = dynamic_cast<CGardenCellWnd*>(garden->SlotWnd(CGardenWnd::SLOT_CELL));
  ASSERT_NE(hive, nullptr);
  const CControl* cell = hive->CellButton(0);
  ASSERT_TRUE(FramesUntil([&] { return cell->m_nWidth > 0; }));
  ASSERT_TRUE(StandsStill(cell));
  ClickAt(cell->m_nScreenX + cell->m_nWidth / 4, cell->m_nScreenY + cell->m_nHeight / 2);
  ASSERT_TRUE(FramesUntil([&] { return hive->OpenButton()->IsShow() && hive->OpenButton()->IsEnable(); }));
  ClickOn(hive->OpenButton());
  ASSERT_TRUE(FramesUntil([] { return CGardenCellMgr::GetCellState(1) == CGardenCellMgr::CELL_OPENED; })) << server->Error();
  ClickOn(hive->m_pCloseButton);
  ASSERT_TRUE(FramesUntil([&] { return garden->SlotWnd(CGardenWnd::SLOT_CELL) == nullptr; }));
  // "任务", "花园动态", "查看好友花园" and "排名榜", each clicked.
  ClickOn(garden->Button(812));
  ASSERT_TRUE(FramesUntil([] { return CGardenMgr::GetTaskCount() == 4; })) << server->Error();
  ClickOn(garden->Button(805));
  ASSERT_TRUE(FramesUntil([] { return CGardenMgr::GardenRecords().size() == 3; })) << server->Error();
  ClickOn(garden->Button(818));
  ASSERT_TRUE(FramesUntil([] { return CGardenMgr::FriendGardens(0).size() == 4; })) << server->Error();
  ClickOn(garden->Button(814));
  ASSERT_TRUE(FramesUntil([] { return CGardenMgr::WealthRanking().size() == 12 && CGardenMgr::PlantRankings().size() == 2; }))
      << server->Error();
  ClickOn(garden->Button(814));
  ASSERT_TRUE(FramesUntil([&] { return garden->SlotWnd(CGardenWnd::SLOT_RANK) == nullptr; }));
  // Closed by its close button, the mini map's button is reachable again.
  ASSERT_NE(garden->m_pCloseButton, nullptr);
  ClickOn(garden->m_pCloseButton);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_GARDEN) == nullptr; }));
  // Opened again (the window comes with the server's answer), the garden
  // shows what the tools did: land 6 ploughed and watered, land 1 harvested
  // and waiting for the plough, its crop gone; land 2 still growing.
  ASSERT_NO_FATAL_FAILURE(ClickGardenButton());
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_GARDEN) != nullptr; })) << server->Error();
  EXPECT_EQ(CGardenMgr::Lands().at(6).Kind(), 1);
  EXPECT_EQ(CGardenMgr::Lands().at(6).Moisture(), 3);
  EXPECT_EQ(CGardenMgr::Lands().at(1).Kind(), 2);
  EXPECT_FALSE(CGardenMgr::HasCrop(1));
  EXPECT_TRUE(CGardenMgr::HasCrop(2));
  garden = dynamic_cast<CGardenWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN));
  ASSERT_NE(garden, nullptr);
  ClickOn(garden->m_pCloseButton);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_GARDEN) == nullptr; }));
  auto* button = new CWeatherButton;
  m_pRoot->AddControl(button, -1);
  button->Create(m_pRoot, 20, 20, 0, 0, CS_NOBACK, 0, nullptr);
  ClickOn(button);
  ASSERT_TRUE(FramesUntil([&] {
    return m_pRoot->FindAutoWnd(AUTO_GARDEN_WEATHER_REPORT) != nullptr && CGardenMgr::Forecast(3).m_wKind == 2 &&
           CGardenMgr::Forecast(0).m_nStart > 0;
  }));
  EXPECT_EQ(CGardenMgr::Forecast(0).GetKindButtonIcon(), 7967);  // cloudy
  EXPECT_GT(CGardenMgr::Forecast(0).m_nStart, 0);
  EXPECT_NE(m_pRoot->FindAutoWnd(AUTO_GARDEN_WEATHER_REPORT), nullptr);
}

}  // namespace garden_road_test

namespace garden_road_test {

// One function window at a time, also after "播种": the pointer on its way
// to the button opens the seed store by hover, and the click closes that
// store; the tasks window opened before is still the function window, so
// that "排名榜" afterwards closes it. Every step goes through the queue.
TEST_F(GardenRoadTest, TheSowButtonsStoreLeavesTheFunctionWindowInItsSlot) {
  const std::unique_ptr<CScriptServer> server = ConnectDemo();
  ASSERT_NE(server, nullptr);
  CGardenMgr::Construct();
  for (int style : {808, 812, 814}) {
    for (int face = 0; face < 3; ++face) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(style, face))] = {40, 40};
  }
  for (int state = 0; state < 2; ++state) {
    test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(303, state))] = {580, 420};
  }
  ASSERT_NO_FATAL_FAILURE(ClickGardenButton());
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_GARDEN) != nullptr; })) << server->Error();
  auto* garden = dynamic_cast<CGardenWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN));
  ASSERT_NE(garden, nullptr);

  ClickOn(garden->Button(812));
  ASSERT_TRUE(FramesUntil([&] { return garden->SlotWnd(CGardenWnd::SLOT_TASK) != nullptr; }));
  HoverOn(garden->Button(808));
  ASSERT_TRUE(FramesUntil([&] { return garden->SlotWnd(CGardenWnd::SLOT_SEED) != nullptr; }));
  // The store's answer first: arriving with the store closed, it would open it again.
  auto* strip = dynamic_cast<CGardenSeedWnd*>(garden->SlotWnd(CGardenWnd::SLOT_SEED));
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return strip->Cell(0)->PlantId() == 101; })) << server->Error();
  ClickOn(garden->Button(808));
  ASSERT_TRUE(FramesUntil([&] { return garden->SlotWnd(CGardenWnd::SLOT_SEED) == nullptr; }));
  EXPECT_EQ(garden->CurrentSlot(), CGardenWnd::SLOT_TASK);
  ClickOn(garden->Button(814));
  ASSERT_TRUE(FramesUntil([&] { return garden->SlotWnd(CGardenWnd::SLOT_RANK) != nullptr; }));
  EXPECT_EQ(garden->SlotWnd(CGardenWnd::SLOT_TASK), nullptr) << "two function windows open at once";
  EXPECT_EQ(garden->CurrentSlot(), CGardenWnd::SLOT_RANK);
}

}  // namespace garden_road_test

namespace garden_road_test {

// The garden window's tools against a scripted server, every click through
// the platform queue: "犁地" on a land waiting for ploughing sends 5 and the
// server's 502 redraws it; a seed, the estimate's choice and the land send 6;
// "收获" sends one 13 per ripe land and 507 shows the harvest over the land.
TEST_F(GardenRoadTest, PloughSowAndHarvestThroughTheQueue) {
  const uint32_t ripe = 9 * 3600;
  GardenInfo info;
  info.level = 2;
  const std::string opened =
      GardenDataMsg(0, "hero", info, {GardenLandBytes(1, 0, 3, 1), GardenLandBytes(6, 0, 3, 2)},
                    {GardenCropBytes(101, 1, ripe, "hero")}, {{101, 1}});
  const std::string ploughed = GardenMsg(502, 0, 0, 0, GardenItem(12, GardenLandBytes(6, 0, 3, 1)));
  const std::string sown = GardenMsg(502, 0, 0, 0, GardenItem(13, GardenCropBytes(101, 6, 30, "hero")));
  const std::string seeds = GardenCountedMsg(505, 4, {GardenLe16(101) + GardenLe16(2)});
  // The strip's second answer differs, so that the test can see it arrive: a
  // store answer that finds the strip closed opens it again (and asks again).
  const std::string moreSeeds = GardenCountedMsg(505, 4, {GardenLe16(101) + GardenLe16(3)});
  const std::string reaped = GardenMsg(507, 0, 7, 0, GardenItem(12, GardenLandBytes(1, 0, 3, 2)));
  // Set once the server has read the strip's first request: the plough's
  // request must not overtake it.
  std::atomic<bool> stripAsked{false};
  CScriptServer server({SServerStep::Expect(GardenMsg(4)), SServerStep::Send(opened),
                        // The seed store opens the strip, which asks for it again.
                        SServerStep::Send(seeds), SServerStep::Expect(GardenMsg(16)),
                        SServerStep::WaitUntil([&stripAsked] { return stripAsked = true; }),
                        SServerStep::Expect(GardenMsg(5, 0, 6)), SServerStep::Send(ploughed),
                        SServerStep::Expect(GardenMsg(16)), SServerStep::Send(moreSeeds),
                        // The seed's tip asks for the estimate; the click opens
                        // the estimate window: the forecast, then the estimate.
                        SServerStep::Expect(GardenMsg(30, 0, 101)), SServerStep::Expect(GardenMsg(29)),
                        SServerStep::Expect(GardenMsg(30, 0, 101)),
                        SServerStep::Expect(GardenMsg(6, 0, 6, 101)), SServerStep::Send(sown),
                        SServerStep::Expect(GardenMsg(13, 0, 1, 0, "hero")), SServerStep::Send(reaped),
                        SServerStep::Expect(GardenMsg(17))});
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));
  // Pictures for the buttons and the land tiles, so that they can be hit.
  for (int style : {807, 808, 810, 4}) {
    for (int face = 0; face < 3; ++face) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(style, face))] = {40, 40};
  }
  for (int id = 101; id <= 200; ++id) test::FakeImages()[test::ImageKey(CGardenMgr::kLandPack, id)] = {120, 60};
  ASSERT_NO_FATAL_FAILURE(ClickGardenButton());
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_GARDEN) != nullptr; })) << server.Error();
  auto* garden = dynamic_cast<CGardenWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN));
  ASSERT_NE(garden, nullptr);
  ASSERT_TRUE(FramesUntil([] { return !CGardenMgr::SeedStore().empty(); })) << server.Error();
  ASSERT_TRUE(FramesUntil([&] { return stripAsked.load(); })) << server.Error();

  ClickOn(garden->Button(807));
  ASSERT_TRUE(FramesUntil([&] { return garden->ToolMode() == CGardenWnd::TOOL_PLOW; }));
  ClickOn(garden->Plot(6)->Tile());
  ASSERT_TRUE(FramesUntil([&] { return garden->Plot(6)->Stage() == 4 && garden->Plot(6)->Tile()->Land().Kind() == 1; }))
      << server.Error();

  // Hovering "播种" opens the seed strip; its seed asks for the estimate,
  // whose choice (4453/10) picks the seed for the land.
  HoverOn(garden->Button(808));
  ASSERT_TRUE(FramesUntil([&] { return garden->SlotWnd(CGardenWnd::SLOT_SEED) != nullptr; }));
  auto* strip = dynamic_cast<CGardenSeedWnd*>(garden->SlotWnd(CGardenWnd::SLOT_SEED));
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return strip->Cell(0)->PlantId() == 101; }));
  ASSERT_TRUE(FramesUntil([] { return !CGardenMgr::SeedStore().empty() && CGardenMgr::SeedStore()[0].wCount == 3; }))
      << server.Error();
  ClickOn(strip->Cell(0));
  ASSERT_TRUE(FramesUntil([&] { return garden->SlotWnd(CGardenWnd::SLOT_ESTIMATE) != nullptr; })) << server.Error();
  auto* estimate = dynamic_cast<CGardenProductEstimate*>(garden->SlotWnd(CGardenWnd::SLOT_ESTIMATE));
  ASSERT_NE(estimate, nullptr);
  ClickOn(estimate->m_pSow);  // sow closes the estimate and chooses its seed
  ASSERT_TRUE(FramesUntil([&] { return garden->ToolMode() == CGardenWnd::TOOL_SOW; }));
  EXPECT_EQ(garden->SlotWnd(CGardenWnd::SLOT_ESTIMATE), nullptr);
  ClickOn(garden->Plot(6)->Tile());
  ASSERT_TRUE(FramesUntil([] { return CGardenMgr::HasCrop(6); })) << server.Error();

  ClickOn(garden->Button(810));
  ASSERT_TRUE(FramesUntil([&] { return garden->ToolMode() == CGardenWnd::TOOL_REAP; }));
  ClickOn(garden->Plot(6)->Tile());
  ASSERT_TRUE(FramesUntil([&] {
    const auto texts = garden->Plot(1)->PopTexts();
    return std::find(texts.begin(), texts.end(), "收获数量：7") != texts.end();
  })) << server.Error();
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace garden_road_test

namespace garden_road_test {

// A visit, every step a click through the platform queue: "查看好友花园"
// opens the friend window, which asks for the friends (11); a double click on
// the server's friend asks for her garden (4 with her name), which opens in
// the garden window. "采摘" shows its row, whose pick button takes the tool;
// a click on the ripe land asks about the card, and the question's cancel
// picks without one (13); "返回花园" asks for the own garden without a body.
// Back home, "设置" turns both picking-card switches off; the garden stays
// open, and the next visit's pick goes out at once, asking nothing.
TEST_F(GardenRoadTest, AVisitPicksAndGoesBack) {
  SizeMsgBoxFrames();
  GardenInfo info;
  info.level = 3;
  const std::string rose = GardenDataMsg(0, "rose", info, {GardenLandBytes(1, 0, 3, 1)},
                                         {GardenCropBytes(101, 1, 9 * 3600, "rose")}, {{101, 1}});
  std::string own = GardenDataMsg(0, "hero", info, {GardenLandBytes(1, 0, 3, 1)}, {}, {{101, 1}});
  const size_t at = own.find(GardenInfoBytes(info));
  ASSERT_NE(at, std::string::npos);
  own[at + 24] = 1;  // the garden's guide has been run: none of its boxes
  SetConfigExString("OpenStealCardTip", "Yes");
  SetConfigExString("AutoUseStealCard", "Yes");
  std::atomic<bool> pickedAgain{false};
  CScriptServer server({SServerStep::Expect(GardenMsg(4)), SServerStep::Send(own), SServerStep::Expect(GardenMsg(11)),
                        SServerStep::Send(GardenCountedMsg(512, 17, {GardenFriendBytes("rose", 1)})),
                        SServerStep::Expect(GardenMsg(4, 0, 0, 0, "rose")), SServerStep::Send(rose),
                        SServerStep::Expect(GardenMsg(13, 0, 1, 0, "rose")), SServerStep::Expect(GardenMsg(4)),
                        SServerStep::Send(own), SServerStep::Expect(GardenMsg(41)), SServerStep::Expect(GardenMsg(11)),
                        SServerStep::Send(GardenCountedMsg(512, 17, {GardenFriendBytes("rose", 1)})),
                        SServerStep::Expect(GardenMsg(4, 0, 0, 0, "rose")), SServerStep::Send(rose),
                        SServerStep::Expect(GardenMsg(13, 0, 1, 0, "rose")),
                        SServerStep::WaitUntil([&pickedAgain] { return pickedAgain = true; })});
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));
  for (int style : {818, 819, 820, 811, 860, 861, 146, 4, 1, 852, 853, 854}) {
    for (int face = 0; face < 3; ++face) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(style, face))] = {40, 40};
  }
  for (int state = 0; state < 2; ++state) {
    test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(293, state))] = {220, 300};
    test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(292, state))] = {380, 360};
  }
  for (int id = 101; id <= 200; ++id) test::FakeImages()[test::ImageKey(CGardenMgr::kLandPack, id)] = {120, 60};
  g_pInput->EnableDoubleClick(1);
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr) << server.Error();

  CGardenFriendWnd* friends = OpenFriends(garden, 1);
  ASSERT_NE(friends, nullptr) << server.Error();
  const int rowX = friends->m_nScreenX + 14 + 40, rowY = friends->m_nScreenY + 59 + 10;
  platform::NoteCursorPos(POINT{rowX, rowY});
  test::FrameRoad::Post(WM_MOUSEMOVE, 0, rowX, rowY);
  ASSERT_TRUE(FramesUntil([&] { return friends->HoverRow() == 0; }));
  test::FrameRoad::Post(WM_LBUTTONDOWN, MK_LBUTTON, rowX, rowY);
  test::FrameRoad::Post(WM_LBUTTONUP, 0, rowX, rowY);
  test::FrameRoad::Post(WM_LBUTTONDBLCLK, MK_LBUTTON, rowX, rowY);
  test::FrameRoad::Post(WM_LBUTTONUP, 0, rowX, rowY);
  ASSERT_TRUE(FramesUntil([] { return !CGardenMgr::IsOwnGarden(); })) << server.Error();
  EXPECT_EQ(garden->SlotWnd(CGardenWnd::SLOT_FRIEND), nullptr);
  ASSERT_TRUE(FramesUntil([&] { return garden->Button(820)->IsShow(); }));

  HoverOn(garden->Button(811));
  ASSERT_TRUE(FramesUntil([&] { return garden->SubOper()->IsShow() && garden->SubOper()->Button(860) != nullptr; }));
  ClickOn(garden->SubOper()->Button(860));
  ASSERT_TRUE(FramesUntil([&] { return garden->ToolMode() == CGardenWnd::TOOL_STEAL; }));
  ClickOn(garden->Plot(1)->Tile());
  CCtrlMsgBoxS* box = nullptr;
  ASSERT_TRUE(FramesUntil([&] {
    box = static_cast<CCtrlMsgBoxS*>(m_pRoot->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass));
    return box != nullptr && box->m_pCancelButton != nullptr;
  }));
  EXPECT_EQ(box->Request().nOkType, 30);
  EXPECT_EQ(box->Request().nCancelType, 31);
  EXPECT_EQ(box->Request().strCheckText, "以后不再显示");
  road.RunUntilFrame();
  ClickOn(box->m_pCancelButton);  // no card
  ASSERT_TRUE(FramesUntil([&] { return !m_pRoot->HasChild(box); }));

  ClickOn(garden->Button(820));
  ASSERT_TRUE(FramesUntil([] { return CGardenMgr::IsOwnGarden(); })) << server.Error();
  EXPECT_FALSE(garden->Button(820)->IsShow());

  // "设置": both switches clicked off, then OK; the garden window stays.
  ClickOn(garden->Button(819));
  CGardenSetWnd* set = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (set = dynamic_cast<CGardenSetWnd*>(garden->SlotWnd(CGardenWnd::SLOT_SET))) != nullptr; }));
  ASSERT_TRUE(set->TipSwitch()->IsOn());
  ClickOn(set->TipSwitch());
  ASSERT_TRUE(FramesUntil([&] { return !set->TipSwitch()->IsOn(); }));
  ClickOn(set->AutoUseSwitch());
  ASSERT_TRUE(FramesUntil([&] { return !set->AutoUseSwitch()->IsOn(); }));
  ClickOn(set->OkButton());
  ASSERT_TRUE(FramesUntil([&] { return garden->SlotWnd(CGardenWnd::SLOT_SET) == nullptr; }));
  ASSERT_EQ(m_pRoot->FindAutoWnd(AUTO_GARDEN), garden);

  // The same visit again: the pick asks nothing and takes no card.
  friends = OpenFriends(garden, 1);
  ASSERT_NE(friends, nullptr) << server.Error();
  platform::NoteCursorPos(POINT{rowX, rowY});
  test::FrameRoad::Post(WM_MOUSEMOVE, 0, rowX, rowY);
  ASSERT_TRUE(FramesUntil([&] { return friends->HoverRow() == 0; }));
  DoubleClickAt(rowX, rowY);
  ASSERT_TRUE(FramesUntil([] { return !CGardenMgr::IsOwnGarden(); })) << server.Error();
  HoverOn(garden->Button(811));
  ASSERT_TRUE(FramesUntil([&] { return garden->SubOper()->IsShow() && garden->SubOper()->Button(860) != nullptr; }));
  ClickOn(garden->SubOper()->Button(860));
  ASSERT_TRUE(FramesUntil([&] { return garden->ToolMode() == CGardenWnd::TOOL_STEAL; }));
  ClickOn(garden->Plot(1)->Tile());
  ASSERT_TRUE(FramesUntil([&] { return pickedAgain.load(); })) << server.Error();
  EXPECT_EQ(m_pRoot->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass), nullptr) << "no question";
  EXPECT_TRUE(server.Wait()) << server.Error();
  g_pInput->EnableDoubleClick(0);
}

}  // namespace garden_road_test

namespace garden_road_test {

// The farm-work row on the road, the pointer moved through the platform
// queue: hovering "务农" shows its row of three above it, "浇水" keeps it and a
// click on it takes the watering can (operation 3); hovering "采摘" tells the
// picking skill and shows its row, whose "采摘状态" fills the picking status tip.
TEST_F(GardenRoadTest, HoveringFarmWorkShowsItsRowAndWateringIsChosen) {
  GardenInfo info;
  info.level = 3;
  info.stamina = 7;
  info.pickExp = 42;
  std::atomic<bool> done{false};
  const std::unique_ptr<CScriptServer> server = ConnectOwnGarden(info, done);
  ASSERT_NE(server, nullptr);
  for (int style : {809, 811}) {
    for (int face = 0; face < 3; ++face) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(style, face))] = {50, 40};
  }
  ASSERT_NO_FATAL_FAILURE(ClickGardenButton());
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_GARDEN) != nullptr; })) << server->Error();
  auto* garden = dynamic_cast<CGardenWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN));
  ASSERT_NE(garden, nullptr);
  ASSERT_TRUE(FramesUntil([] { return CGardenMgr::OwnInfo().Stamina() == 7; })) << server->Error();
  CGardenSubOperWnd* row = garden->SubOper();
  ASSERT_FALSE(row->IsShow());

  CCtrlButtonS* farm = garden->Button(809);
  HoverOn(farm);
  ASSERT_TRUE(FramesUntil([&] { return row->IsShow() && row->Kind() == CGardenSubOperWnd::KIND_FARM; }));
  EXPECT_EQ(row->m_nWidth, 50 * 3 - 10);
  EXPECT_EQ(row->m_nY, farm->m_nY - 50);
  CCtrlButtonS* water = row->Button(857);
  ASSERT_NE(water, nullptr);
  EXPECT_STREQ(water->GetText(), "浇水");
  HoverOn(water);
  int frames = 0;
  ASSERT_TRUE(FramesUntil([&] { return ++frames > 2; }));
  EXPECT_TRUE(row->IsShow()) << "the pointer on the row keeps it";
  EXPECT_EQ(row->Button(857), water) << "and its buttons";
  ClickOn(water);
  ASSERT_TRUE(FramesUntil([&] { return garden->ToolMode() == CGardenWnd::TOOL_WATER; }));
  EXPECT_EQ(CGardenWnd::TOOL_WATER, 3);
  EXPECT_FALSE(row->IsShow());

  // "采摘": the skill's tip and the own garden's row of the status alone.
  g_HoverTipBox.Reset();
  HoverOn(garden->Button(811));
  ASSERT_TRUE(FramesUntil([&] { return row->IsShow() && row->Kind() == CGardenSubOperWnd::KIND_PICK; }));
  ASSERT_GT(g_HoverTipBox.GetLineCount(), 0);
  EXPECT_EQ(g_HoverTipBox.LineText(0), "1级采摘术");
  EXPECT_EQ(row->Button(860), nullptr);
  ASSERT_NE(row->Button(861), nullptr);
  HoverOn(row->Button(861));
  ASSERT_TRUE(FramesUntil([] { return g_HoverTipBox.GetLineCount() == 12; }));
  EXPECT_EQ(g_HoverTipBox.LineText(0), "采摘状态");
  EXPECT_EQ(g_HoverTipBox.LineText(2), "采摘经验值：42/100");
  EXPECT_EQ(g_HoverTipBox.LineText(3), "体力值：7/10");
  done = true;
  EXPECT_TRUE(server->Wait()) << server->Error();
}

}  // namespace garden_road_test

namespace garden_road_test {

// The tool's picture belongs to the tool: watering chosen from the farm row
// draws the can for the pointer over a land; a right click on a land puts the
// tool down (view), and the land then shows the ordinary pointer again.
TEST_F(GardenRoadTest, ARightClickOnALandPutsTheToolAndItsPictureDown) {
  XmlElement doc = GardenDataDocument(DemoGardenPlants());
  doc.Add(XmlElement("animation").Attr("id", static_cast<int>(CGardenWnd::TOOL_WATER)).Attr("tex", 600));
  g_XmlGardenMgr.Clear();
  ASSERT_TRUE(test::InitFromXml(g_XmlGardenMgr, doc));
  std::atomic<bool> done{false};
  CScriptServer server({SServerStep::Expect(GardenMsg(4)),
                        SServerStep::Send(GardenDataMsg(0, "hero", GardenInfo{}, {GardenLandBytes(1, 0, 3, 1)}, {}, {{101, 1}})),
                        SServerStep::WaitUntil([&done] { return done.load(); })});
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));
  for (int face = 0; face < 3; ++face) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(809, face))] = {50, 40};
  for (int id = 101; id <= 200; ++id) test::FakeImages()[test::ImageKey(CGardenMgr::kLandPack, id)] = {120, 60};
  ASSERT_NO_FATAL_FAILURE(ClickGardenButton());
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_GARDEN) != nullptr; })) << server.Error();
  auto* garden = dynamic_cast<CGardenWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN));
  ASSERT_NE(garden, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return garden->Plot(1)->Tile()->Land().Number() == 1; })) << server.Error();

  HoverOn(garden->Button(809));
  ASSERT_TRUE(FramesUntil([&] { return garden->SubOper()->Button(857) != nullptr; }));
  ClickOn(garden->SubOper()->Button(857));
  ASSERT_TRUE(FramesUntil([&] { return garden->ToolMode() == CGardenWnd::TOOL_WATER; }));
  const CLandItem* tile = garden->Plot(1)->Tile();
  const auto canOverTheLand = [&] {
    HoverOn(tile);
    test::DrawLog().clear();
    int frames = 0;
    EXPECT_TRUE(FramesUntil([&] { return ++frames > 2; }));
    return test::JoinDrawLog().find("tex(91:600)") != std::string::npos;
  };
  EXPECT_TRUE(canOverTheLand());

  const int x = tile->m_nScreenX + tile->m_nWidth / 2, y = tile->m_nScreenY + tile->m_nHeight / 2;
  test::FrameRoad::Post(WM_RBUTTONDOWN, MK_RBUTTON, x, y);
  test::FrameRoad::Post(WM_RBUTTONUP, 0, x, y);
  ASSERT_TRUE(FramesUntil([&] { return garden->ToolMode() == CGardenWnd::TOOL_VIEW; }));
  EXPECT_EQ(garden->PointerPicture(), nullptr);
  EXPECT_FALSE(canOverTheLand()) << "the can stays the pointer of the view tool";
  done = true;
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace garden_road_test

namespace garden_road_test {

// Gene research on the whole road: "植物研究" clicked through the queue opens
// the research window; start asks, the ticked box's OK sends 38; the answer
// (a level-up, kind 2) reveals the slots, whose clicks run the show up to the
// level-up window; a cell sends 39; the answer's effect ends in a tip and the
// window is removed; the primary integration then sends 46.
TEST_F(GardenRoadTest, AResearchRunsFromTheButtonToTheLevelUpAndAnIntegration) {
  SizeMsgBoxFrames();
  CScriptServer server({SServerStep::Expect(GardenMsg(4)), SServerStep::Send(ResearchGardenMsg({{101, 12}, {102, 5}, {103, 1}})),
                        SServerStep::Expect(GardenMsg(38)),
                        SServerStep::Send(GardenResearchMsg(2, 0, 0, {101, 102, 103}, 0)),
                        SServerStep::Expect(GardenMsg(39, 0, 102, 2)), SServerStep::Send(GardenLevelUpMsg(102, 1, 6, 3)),
                        SServerStep::Expect(GardenMsg(46, 0, 0))});
  ASSERT_TRUE(server.Start());
  CGardenWnd* garden = nullptr;
  CGardenResearchWnd* research = OpenResearch(server, garden);
  ASSERT_NE(research, nullptr) << server.Error();
  ClickOn(research->m_pStart);
  CCtrlMsgBoxS* box = nullptr;
  ASSERT_TRUE(FramesUntil([&] {
    box = static_cast<CCtrlMsgBoxS*>(m_pRoot->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass));
    return box != nullptr && box->m_pCheckBox != nullptr;
  }));
  // Ticked and answered with clicks on its check box and its OK.
  EXPECT_FALSE(box->IsChecked());
  road.RunUntilFrame();
  ClickOn(box->m_pCheckBox);
  ASSERT_TRUE(FramesUntil([&] { return box->IsChecked(); }));
  ClickOn(box->m_pOkButton);
  ASSERT_TRUE(FramesUntil([&] { return !m_pRoot->HasChild(box); }));
  EXPECT_TRUE(g_pGameData->m_bAutoUseGenePoint) << "the tick asks no more";
  // The answer shows the slots; each click runs its show.
  ASSERT_TRUE(FramesUntil([&] { return research->m_pSlot[2]->IsShow(); })) << server.Error();
  ASSERT_NO_FATAL_FAILURE(ChooseSecondPlant(research));
  ASSERT_TRUE(FramesUntil([&] { return research->LevelUpWnd() == nullptr; })) << server.Error();
  ASSERT_FALSE(g_AutoTip.Tips().empty());
  EXPECT_EQ(g_AutoTip.Tips().back().lines.front().strText, "恭喜你,你的[番茄]等级提升了");
  g_AutoTip.RemoveAllTips();
  ASSERT_TRUE(FramesUntil([&] { return research->m_pIntegrate[0]->IsEnable(); }));
  ClickOn(research->m_pIntegrate[0]);
  // The buttons go off with the request; frames carry it out.
  ASSERT_TRUE(FramesUntil([&] { return !research->m_pStart->IsEnable(); }));
  int frames = 0;
  ASSERT_TRUE(FramesUntil([&] { return ++frames > 2; }));
  EXPECT_TRUE(server.Wait()) << server.Error();
  EXPECT_EQ(CGardenMgr::GetOwnPlantLevel(102), 6);
}

// A plant above level 41 on the road: its cell's click asks first; the box's
// OK, clicked through the queue, reaches the level-up window through the
// garden and research windows and sends 39.
TEST_F(GardenRoadTest, AHighPlantAsksBeforeItsLevelUpAndTheBoxOkSendsIt) {
  SizeMsgBoxFrames();
  SetConfigExString("AutoUseGenePoint", "Yes");  // start asks nothing
  CScriptServer server({SServerStep::Expect(GardenMsg(4)), SServerStep::Send(ResearchGardenMsg({{101, 12}, {102, 45}, {103, 1}})),
                        SServerStep::Expect(GardenMsg(38)), SServerStep::Send(GardenResearchMsg(2, 0, 0, {101, 102, 103}, 0)),
                        SServerStep::Expect(GardenMsg(39, 0, 102, 2)), SServerStep::Send(GardenLevelUpMsg(102, 1, 46, 3))});
  ASSERT_TRUE(server.Start());
  CGardenWnd* garden = nullptr;
  CGardenResearchWnd* research = OpenResearch(server, garden);
  ASSERT_NE(research, nullptr) << server.Error();
  ClickOn(research->m_pStart);
  ASSERT_TRUE(FramesUntil([&] { return research->m_pSlot[2]->IsShow(); })) << server.Error();
  ASSERT_NO_FATAL_FAILURE(ChooseSecondPlant(research));
  EXPECT_EQ(ClickBoxOk(), "你的[番茄]将进行升级，由于你的[番茄]等级高于41级，升级失败有可能降低等级，确认升级吗？");
  ASSERT_TRUE(FramesUntil([] { return CGardenMgr::GetOwnPlantLevel(102) == 46; })) << server.Error();
  EXPECT_TRUE(server.Wait()) << server.Error();
}

// The tool cards' hover follows the pointer: on a card (its icon included)
// the cell is hovered, and it is no longer once the pointer has left the
// window, so neither its frame nor its item tip stays behind. A press
// selects a card and the use button, clicked, tells where a steal card works.
TEST_F(GardenRoadTest, AToolCardIsHoveredOnlyWhileThePointerIsOnIt) {
  const WORD indexes[] = {7440, 8087};  // an ordinary card, then a steal card
  for (int i = 0; i < 2; ++i) {
    BYTE image[GOOD_IMAGE_SIZE] = {};
    image[GOOD_OFS_KIND] = GOOD_KIND_ITEM;
    image[GOOD_OFS_INDEX] = static_cast<BYTE>(indexes[i]);
    image[GOOD_OFS_INDEX + 1] = static_cast<BYTE>(indexes[i] >> 8);
    tagGood& card = m_Player.m_Items[CGardenToolCardWnd::kFirstSlot + i];
    card.SetWire(image, 1);
    card.SetSerial(static_cast<DWORD>(i + 1));
    card.SetAmount(1);
  }
  for (int state = 0; state < 2; ++state) {
    test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(295, state))] = {460, 400};
  }
  GardenInfo info;
  info.level = 3;
  std::atomic<bool> done{false};
  const std::unique_ptr<CScriptServer> server = ConnectOwnGarden(info, done);
  ASSERT_NE(server, nullptr);
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr) << server->Error();
  ASSERT_TRUE(FramesUntil([] { return CGardenMgr::OwnInfo().Level() == 3; })) << server->Error();
  ClickOn(garden->Button(817));
  ASSERT_TRUE(FramesUntil([&] { return garden->SlotWnd(CGardenWnd::SLOT_TOOLCARD) != nullptr; }));
  auto* cards = dynamic_cast<CGardenToolCardWnd*>(garden->SlotWnd(CGardenWnd::SLOT_TOOLCARD));
  ASSERT_NE(cards, nullptr);
  ASSERT_EQ(cards->MyCards().size(), 2u);
  const POINT second = CGardenToolCardWnd::CellPos(1);
  const struct {
    int x, y, hover;
  } moves[] = {
      {second.x - 5, second.y + 90, 1},  // beside the icon, inside the cell
      {CGardenToolCardWnd::CellPos(0).x + 10, CGardenToolCardWnd::CellPos(0).y + 10, 0},  // on the first card's icon
      {-40, -40, -1},  // off the window, straight from the card
  };
  for (const auto& m : moves) {
    PointAt(cards, m.x, m.y);
    EXPECT_TRUE(FramesUntil([&] { return cards->Hover() == m.hover; })) << m.x << "," << m.y << ": " << cards->Hover();
  }
  // A press on the steal card selects it; use only says where it works.
  g_AutoTip.RemoveAllTips();
  PressAt(cards, second.x - 5, second.y + 90);
  ASSERT_TRUE(FramesUntil([&] { return cards->Selected() == 1; }));
  ClickOn(cards->UseButton());
  ASSERT_TRUE(FramesUntil([] { return !g_AutoTip.Tips().empty(); }));
  EXPECT_EQ(g_AutoTip.Tips().back().lines.front().strText, "请在花园设置中选择自动使用和开启提示使用幻影助收卡");
  g_AutoTip.RemoveAllTips();
  done = true;
  EXPECT_TRUE(server->Wait()) << server->Error();
}

// The friend window's hover and double click belong to its rows: once the
// pointer has left a row for the name edit or the garden beside the window,
// the row is no longer hovered, and a double click there visits nobody and
// leaves the window open.
TEST_F(GardenRoadTest, ADoubleClickBesideTheFriendWindowVisitsNobody) {
  const std::string own = OwnGardenMsg();
  std::atomic<bool> done{false};
  CScriptServer server({SServerStep::Expect(GardenMsg(4)), SServerStep::Send(own), SServerStep::Expect(GardenMsg(11)),
                        SServerStep::Send(GardenCountedMsg(512, 17, {GardenFriendBytes("rose", 1)})),
                        SServerStep::WaitUntil([&done] { return done.load(); })});
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(ConnectWithFriendLooks(server));
  g_pInput->EnableDoubleClick(1);
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr) << server.Error();
  CGardenFriendWnd* friends = OpenFriends(garden, 1);
  ASSERT_NE(friends, nullptr) << server.Error();
  const POINT away[] = {{20 + 75, 33 + 7}, {-30, 59 + 10}};  // the name edit; the garden left of the window
  for (const POINT& p : away) {
    PointAt(friends, 14 + 40, 59 + 10);
    ASSERT_TRUE(FramesUntil([&] { return friends->HoverRow() == 0; }));
    PointAt(friends, p.x, p.y);
    EXPECT_TRUE(FramesUntil([&] { return friends->HoverRow() == -1; })) << p.x << "," << p.y;
    DoubleClickIn(friends, p.x, p.y);
    int frames = 0;
    ASSERT_TRUE(FramesUntil([&] { return ++frames > 5; }));
    EXPECT_EQ(garden->SlotWnd(CGardenWnd::SLOT_FRIEND), friends) << p.x << "," << p.y << ": the window stays";
    EXPECT_FALSE(garden->VisitPending()) << p.x << "," << p.y << ": no visit";
    if (garden->SlotWnd(CGardenWnd::SLOT_FRIEND) != friends) break;
  }
  done = true;
  EXPECT_TRUE(server.Wait()) << server.Error();
  g_pInput->EnableDoubleClick(0);
}

// A list scrolled by the wheel, then another tab: the new list is shown from
// its first row, as its scroll bar is.
TEST_F(GardenRoadTest, AnotherFriendTabShowsItsListFromTheTop) {
  const std::string own = OwnGardenMsg();
  std::vector<std::string> friendRows, mates;
  for (int i = 0; i < 15; ++i) friendRows.push_back(GardenFriendBytes("friend" + std::to_string(i), 0));
  for (int i = 0; i < 3; ++i) mates.push_back(GardenFriendBytes("mate" + std::to_string(i), 0));
  std::atomic<bool> done{false};
  CScriptServer server({SServerStep::Expect(GardenMsg(4)), SServerStep::Send(own), SServerStep::Expect(GardenMsg(11)),
                        SServerStep::Send(GardenCountedMsg(512, 17, friendRows)), SServerStep::Expect(GardenMsg(31)),
                        SServerStep::Send(GardenCountedMsg(523, 17, mates)),
                        SServerStep::WaitUntil([&done] { return done.load(); })});
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(ConnectWithFriendLooks(server));
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr) << server.Error();
  CGardenFriendWnd* friends = OpenFriends(garden, 15);
  ASSERT_NE(friends, nullptr) << server.Error();
  PointAt(friends, 14 + 40, 59 + 10);
  ASSERT_TRUE(FramesUntil([&] { return friends->HoverRow() == 0; }));
  const int x = friends->m_nScreenX + 14 + 40, y = friends->m_nScreenY + 59 + 10;
  for (int notch = 0; notch < 3; ++notch) {
    test::FrameRoad::Post(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<uint16_t>(-120)) << 16, x, y);
  }
  ASSERT_TRUE(FramesUntil([&] { return friends->FirstRow() > 0; }));
  ClickOn(friends->Tabs()->m_Buttons[1]);
  ASSERT_TRUE(FramesUntil([] { return CGardenMgr::FriendGardens(1).size() == 3; })) << server.Error();
  EXPECT_EQ(friends->FirstRow(), 0);
  EXPECT_EQ(friends->Scroll()->GetPos(), 0);
  done = true;
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace garden_road_test
