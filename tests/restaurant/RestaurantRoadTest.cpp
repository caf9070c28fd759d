// The restaurant on the whole road: the HUD's restaurant button, clicked
// through the platform message queue, asks the scripted server for the own
// restaurant; the server's answers come back through the socket, the queue
// and the hub, fill the own restaurant and the restaurant item pack, and
// open the restaurant window.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <initializer_list>

#include "controls/CtrlGoodIcon.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/Input.h"
#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlRadioGroup.h"
#include "mainwnd/MainWndRoad.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlMenuWndQ.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "mainwnd/MonitorWnd.h"
#include "restaurant/RestaurantEmployeeInfo.h"
#include "restaurant/RestaurantEmployeeManage.h"
#include "restaurant/RestaurantEmployeeRecruit.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "restaurant/RestaurantContainer.h"
#include "restaurant/RestaurantGoodCtrl.h"
#include "restaurant/RestaurantChampionWnd.h"
#include "restaurant/RestaurantChooseChefEatWnd.h"
#include "restaurant/RestaurantFriendWnd.h"
#include "restaurant/RestaurantInfoWnd.h"
#include "restaurant/RestaurantRankWnd.h"
#include "restaurant/RestaurantSetWnd.h"
#include "restaurant/RestaurantWashWnd.h"
#include "gui/TextContext.h"
#include "tools/server/DemoGame.h"
#include "restaurant/RestaurantKitchenWnd.h"
#include "restaurant/RestaurantMenuWnd.h"
#include "restaurant/RestaurantNpcTimeWnd.h"
#include "model/restaurant/RestaurantMgr.h"
#include "restaurant/RestaurantQuickBuyWnd.h"
#include "restaurant/RestaurantResBuyWnd.h"
#include "restaurant/RestaurantStorageWnd.h"
#include "restaurant/RestaurantTableCtrl.h"
#include "engine/core/GbkText.h"
#include "platform/win32/Clipboard.h"
#include "restaurant/RestaurantTieJiangPuWnd.h"
#include "controls/AutoTip.h"
#include "restaurant/RestaurantWnd.h"
#include "support/app/GuiHarness.h"
#include "support/app/MsgBoxes.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/RestaurantWriter.h"
#include "tools/server/ScriptServer.h"

namespace {

class RestaurantRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    SizeMsgBoxFrames();
    g_pGlobalData = &global;
    m_Player.SetName("Ann");
    BuildShareText();  // the pop-up menus' entries
    CRestaurantWnd::ChampionShown() = false;
    ASSERT_TRUE(test::InitFromXml(g_XmlRestaurantMgr, packwriter::RestaurantDataXml()));
  }
  void TearDown() override {
    CRestaurantWnd::ChampionShown() = false;
    g_XmlRestaurantMgr.Clear();
    g_RestaurantMgr.Reset();
    g_RestaurantEquipMgr.Clear();
    MainWndRoadTest::TearDown();
    FreeShareText();
    g_pGlobalData = nullptr;
  }
  // The panels' pictures at their sizes: a panel takes its picture's size,
  // and its buttons lie inside it.
  static void SizePanels(std::initializer_list<std::array<int, 3>> pictures) {
    for (const auto& p : pictures) test::FakeImages()[test::ImageKey(kInterfacePack, p[0])] = {p[1], p[2]};
  }

  // Closes the restaurant's open sub-window, if any, with a click on its
  // close button.
  bool CloseSub(CRestaurantWnd* wnd) {
    if (!wnd->GetSubWnd()) return true;
    auto* sub = dynamic_cast<CRestaurantContainer*>(wnd->GetSubWnd());
    if (!sub || !sub->CloseButton()) return false;
    ClickOn(sub->CloseButton());
    return FramesUntil([wnd] { return wnd->GetSubWnd() == nullptr; });
  }

  // The steps that answer the HUD's button with the own restaurant of the
  // scene: its messages but the equipment, sent once the window asked for it.
  static std::vector<SServerStep> OwnRestaurantSteps(const packwriter::RestaurantScene& scene) {
    std::vector<SServerStep> steps = {SServerStep::Expect(packwriter::RestaurantMsg(1, 0, 0, 0, "Ann"))};
    std::vector<std::string> messages = packwriter::RestaurantSceneMessages(scene, true);
    const std::string equipment = messages.back();
    messages.pop_back();
    for (const std::string& msg : messages) steps.push_back(SServerStep::Send(msg));
    steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(9)));
    steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(57)));
    steps.push_back(SServerStep::Send(equipment));
    return steps;
  }
  // Connects to the started server and enters the own restaurant from the
  // HUD; the restaurant window, or none.
  CRestaurantWnd* EnterOwnRestaurant(CScriptServer& server) {
    ConnectGame(server.Port());
    CMonitorWndQ* monitor = OpenMonitor();
    if (!FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; })) return nullptr;
    ClickOn(monitor->m_pButtons[CMonitorWndQ::SLOT_RESTAURANT]);
    if (!FramesUntil([] { return g_RestaurantEquipMgr.IsHaveEquipData(); })) return nullptr;
    return dynamic_cast<CRestaurantWnd*>(m_pRoot->FindAutoWnd(AUTO_RESTAURANT));
  }

  CGlobalData global;
};

TEST_F(RestaurantRoadTest, TheRestaurantButtonOpensTheOwnRestaurantTheServerSends) {
  // Three tables open: the fourth may open at the restaurant's level.
  const packwriter::RestaurantScene scene = packwriter::SampleRestaurant("Ann", "Ann's Diner", 5, 3);
  std::vector<SServerStep> steps = {SServerStep::Expect(packwriter::RestaurantMsg(1, 0, 0, 0, "Ann"))};
  // The own restaurant's messages but its last, the equipment (57): held back
  // until asked for, so the window always lays out without it.
  std::vector<std::string> ownScene = packwriter::RestaurantSceneMessages(scene, true);
  const std::string equipment = ownScene.back();
  ownScene.pop_back();
  for (const std::string& msg : ownScene) steps.push_back(SServerStep::Send(msg));
  // The window laid out the own restaurant: it asks for its extras and the
  // equipment not received yet; closing it leaves the restaurant.
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(9)));
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(57)));
  steps.push_back(SServerStep::Send(equipment));
  // The champions' window opened by the first data asks for the champion; the
  // information window for the figures, the records, the events and the menu.
  for (const std::string& ask : {packwriter::RestaurantMsg(33), packwriter::RestaurantMsg(35, 0, 0, 0, "Ann"),
                                 packwriter::RestaurantMsg(12), packwriter::RestaurantMsg(17),
                                 packwriter::RestaurantMsg(2, 0, 0, 0, "Ann")}) {
    steps.push_back(SServerStep::Expect(ask));
  }
  // The owner's operations, in the order the test makes them: a table opened,
  // the level-up confirmed, a stored good destroyed (the list is filled once
  // the test knows the table and the good).
  std::atomic<bool> operationsKnown{false};
  std::vector<std::string> operations;
  steps.push_back(SServerStep::WaitUntil([&operationsKnown] { return operationsKnown.load(); }));
  steps.push_back(SServerStep::ExpectEach(&operations));
  // Then, once the test has looked at the own one, another player's
  // restaurant is shown; its "返回" asks for the own one.
  std::atomic<bool> visit{false};
  steps.push_back(SServerStep::WaitUntil([&visit] { return visit.load(); }));
  for (const std::string& msg :
       packwriter::RestaurantSceneMessages(packwriter::SampleRestaurant("Bo", "Bo's Inn"), false)) {
    steps.push_back(SServerStep::Send(msg));
  }
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(5, 0, 0, 0, "Ann")));
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(6)));
  CScriptServer server(steps);
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  CMonitorWndQ* monitor = OpenMonitor();
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));

  const CControl* button = monitor->m_pButtons[CMonitorWndQ::SLOT_RESTAURANT];
  ASSERT_NE(button, nullptr);
  ClickOn(button);
  const CRestaurant& own = g_RestaurantMgr.GetRestaurant(true);
  ASSERT_TRUE(FramesUntil([&] {
    return own.IsLoaded() && !own.MenuItems().empty() && !own.Candidates().empty() &&
           g_RestaurantEquipMgr.IsHaveEquipData();
  })) << server.Error();

  auto* wnd = dynamic_cast<CRestaurantWnd*>(m_pRoot->FindAutoWnd(AUTO_RESTAURANT));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->GetMode(), CRestaurantWnd::MODE_OWN);
  // The first data of the run opens the champions; its close button closes it
  // on the next frame.
  ASSERT_NE(wnd->GetSubWnd(), nullptr);
  EXPECT_STREQ(wnd->GetSubWnd()->GetDTIName(), "CRestaurantChampionWnd");
  ASSERT_NE(wnd->GetSubWnd()->CloseButton(), nullptr);
  ClickOn(wnd->GetSubWnd()->CloseButton());
  ASSERT_TRUE(FramesUntil([&] { return wnd->GetSubWnd() == nullptr; }));
  // "信息" opens its window and a second click closes it.
  ClickOn(wnd->GetButton(0));
  ASSERT_TRUE(FramesUntil([&] { return wnd->GetSubWnd() != nullptr; }));
  EXPECT_STREQ(wnd->GetSubWnd()->GetDTIName(), "CRestaurantInfoWnd");
  ClickOn(wnd->GetButton(0));
  ASSERT_TRUE(FramesUntil([&] { return wnd->GetSubWnd() == nullptr; }));

  // A closed table that may open: a click shows "开启", which rises to the
  // table's top and asks to open the table.
  CRestaurantTableCtrl* table = nullptr;
  for (int i = 0; i < CRestaurantWnd::TABLES && !table; i++) {
    CRestaurantTableCtrl* t = wnd->GetTable(i);
    if (t && !t->IsTableOpen() && t->CanOpenTable()) table = t;
  }
  ASSERT_NE(table, nullptr) << "the sample has a table that may open";
  ASSERT_NE(table->Record(), nullptr);
  operations.push_back(packwriter::RestaurantMsg(7, 0, table->Record()->GetIndex(), 0));
  operations.push_back(packwriter::RestaurantMsg(8));
  // "采购" builds the purchase window's page 0 and then its kitchenware page;
  // its first tab builds page 0 again.
  for (WORD list : {0, 3, 0, 3}) operations.push_back(packwriter::RestaurantMsg(3, 0, list, 0));
  operations.push_back(packwriter::RestaurantMsg(60, 0, 0, 0, "Ann"));
  for (WORD list : {0, 3}) operations.push_back(packwriter::RestaurantMsg(3, 0, list, 0));
  ASSERT_FALSE(own.MaterialGoods().empty());
  const CRestaurantGoodEntry& stored = own.MaterialGoods()[0];
  operations.push_back(packwriter::RestaurantMsg(3, 0, 1, stored.wGoodId));
  operationsKnown = true;
  const int tx = table->m_nScreenX + 60, ty = table->m_nScreenY + 150;
  test::FrameRoad::Post(WM_MOUSEMOVE, 0, tx, ty);
  test::FrameRoad::Post(WM_LBUTTONDOWN, 0, tx, ty);
  test::FrameRoad::Post(WM_LBUTTONUP, 0, tx, ty);
  ASSERT_TRUE(FramesUntil([&] { return table->m_pOpenButton && table->m_pOpenButton->m_nY == 56; }));
  ClickOn(table->m_pOpenButton);
  ASSERT_TRUE(FramesUntil([&] { return table->m_pOpenButton == nullptr; }));
  // The arrow asks whether to raise the level; the box's OK does.
  ClickOn(wnd->GetButton(CRestaurantWnd::CTRL_ARROW));
  EXPECT_EQ(AnswerBox().nOkType, 113);
  // The purchase window's storage button (on its goods pages) opens the
  // storage in its place, whose cell menu destroys a good after its box. (The
  // test pack has no purchase or storage picture: the windows take the size
  // of their panels.)
  for (int picture : {8507, 8508, 8520}) test::MissingImages().insert(test::ImageKey(kInterfacePack, picture));
  ClickOn(wnd->GetButton(3));
  CRestaurantResBuyWnd* buy = nullptr;
  ASSERT_TRUE(FramesUntil([&] {
    buy = dynamic_cast<CRestaurantResBuyWnd*>(wnd->GetSubWnd());
    return buy && buy->GetPage() == CRestaurantResBuyWnd::PAGE_KITCHENWARE;
  })) << server.Error();
  ClickOn(buy->PageGroup()->m_Buttons[0]);
  ASSERT_TRUE(FramesUntil([&] { return buy->GetPage() == CRestaurantResBuyWnd::PAGE_STUFF && buy->StorageButton(); }));
  ClickOn(buy->StorageButton());
  CRestaurantStorageWnd* storage = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (storage = dynamic_cast<CRestaurantStorageWnd*>(wnd->GetSubWnd())) != nullptr; }));
  CRestaurantGoodCtrl* cell = storage->Cell(0);
  ASSERT_TRUE(FramesUntil([&] { return cell->m_bHasGood != 0; }));
  const int cx = cell->m_nScreenX + cell->m_nWidth / 2, cy = cell->m_nScreenY + cell->m_nHeight / 2;
  test::FrameRoad::Post(WM_MOUSEMOVE, 0, cx, cy);
  test::FrameRoad::Post(WM_RBUTTONDOWN, MK_RBUTTON, cx, cy);
  test::FrameRoad::Post(WM_RBUTTONUP, 0, cx, cy);
  ASSERT_TRUE(FramesUntil([] { return CCtrlMenuWndQ::GetOpenMenu() && !CCtrlMenuWndQ::GetOpenMenu()->m_Buttons.empty(); }));
  CCtrlMenuWndQ* menu = CCtrlMenuWndQ::GetOpenMenu();
  ASSERT_STREQ(menu->m_Items[0].szText, "销毁");
  ClickOn(menu->m_Buttons[0]);
  EXPECT_EQ(AnswerBox().strText, "你确定要销毁该物品吗？");
  ASSERT_TRUE(CloseSub(wnd));

  EXPECT_TRUE(g_RestaurantMgr.IsShowingOwn());
  EXPECT_EQ(own.GetName(), "Ann's Diner");
  EXPECT_EQ(own.GetLevel(), 3);
  EXPECT_EQ(own.CountChefs(), 3);
  EXPECT_EQ(own.CountWaiters(), 2);
  EXPECT_EQ(own.GetOpenTableCount(), 3);
  EXPECT_EQ(own.MenuItems().size(), 6u);
  EXPECT_EQ(own.GetCoupons(), 300u);
  EXPECT_EQ(own.MaterialStock().size(), 3u);
  EXPECT_GT(own.CountDishPortions(1), 0);
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(48)[6 * 48].GetSerial(), 9001u);

  visit = true;
  ASSERT_TRUE(FramesUntil([&] { return wnd->GetMode() == CRestaurantWnd::MODE_VISITED; })) << server.Error();
  ASSERT_TRUE(FramesUntil([&] { return g_RestaurantMgr.GetCurRestaurant().GetOwnerName() == "Bo"; }));
  EXPECT_TRUE(wnd->GetButton(11)->IsShow());
  ClickOn(wnd->GetButton(11));

  ASSERT_NE(wnd->m_pCloseButton, nullptr);
  ClickOn(wnd->m_pCloseButton);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_RESTAURANT) == nullptr; }));
  EXPECT_TRUE(server.Wait()) << server.Error();
}

// The owner's purchases: the bar's purchase button builds page 0 and then the
// kitchenware page; the offers' refresh, warned about a high-grade offer, is
// confirmed in its box; on page 0 a quantity typed into a row is bought.
TEST_F(RestaurantRoadTest, ThePurchaseWindowRefreshesTheOffersAndBuysTypedQuantities) {
  CRestaurantWnd::ChampionShown() = true;  // no champions' window in the way
  const packwriter::RestaurantScene scene = packwriter::SampleRestaurant("Ann", "Ann's Diner", 5, 3);
  std::vector<SServerStep> steps = OwnRestaurantSteps(scene);
  const std::string stock = packwriter::RestaurantMsg(3, 0, 0), garden = packwriter::RestaurantMsg(3, 0, 3);
  for (const std::string& page : {stock, garden, stock, garden}) steps.push_back(SServerStep::Expect(page));
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(60, 0, 0, 0, "Ann")));
  packwriter::ItemImage pot;
  pot.name = "铁锅";
  pot.stdMode = 63;
  pot.ac2 = 3;
  pot.serial = 7001;
  const packwriter::Bytes potBytes = packwriter::ItemImageBytes(pot);
  steps.push_back(SServerStep::Send(packwriter::RestaurantMsg(
      60, 21600, 0, 0, packwriter::PropList({{0, std::string(1, '\0') + std::string(potBytes.begin(), potBytes.end())}}))));
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(60, 0, 1, 0, "Ann")));
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(60, 0, 2, 0, "Ann")));
  steps.push_back(SServerStep::Expect(stock));
  steps.push_back(SServerStep::Expect(garden));
  steps.push_back(SServerStep::Expect(
      packwriter::RestaurantMsg(3, 0, 2, 0, packwriter::RestaurantStockBytes({{102, 25}}))));
  steps.push_back(SServerStep::Expect(stock));  // back from the storage
  steps.push_back(SServerStep::Expect(garden));
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(6)));
  CScriptServer server(steps);
  ASSERT_TRUE(server.Start());
  SizePanels({{8508, 700, 420}, {8520, 700, 420}});

  CRestaurantWnd* wnd = EnterOwnRestaurant(server);
  ASSERT_NE(wnd, nullptr) << server.Error();
  ClickOn(wnd->GetButton(3));
  CRestaurantResBuyWnd* buy = nullptr;
  ASSERT_TRUE(FramesUntil([&] {
    buy = dynamic_cast<CRestaurantResBuyWnd*>(wnd->GetSubWnd());
    return buy && buy->GetPage() == CRestaurantResBuyWnd::PAGE_KITCHENWARE && buy->RefreshButton()->IsEnable();
  })) << server.Error();
  // The refresh warns of the high-grade offer; the warning's OK refreshes.
  ClickOn(buy->RefreshButton());
  EXPECT_EQ(AnswerBox().strText, "当前列表中有高级厨具，确定要继续刷新吗？");

  // With the settings file the hint asks first; its box answered with the
  // box ticked refreshes and turns the hint off.
  ASSERT_NE(g_pGameData, nullptr);
  const auto packReader = g_EngineSettings.pfnPackReaderExists;
  g_EngineSettings.pfnPackReaderExists = [] { return true; };
  ASSERT_TRUE(g_pGameData->m_Config.GetBuyKitchenwareHint());
  const DWORD clicked = GetTickCount();
  ASSERT_TRUE(FramesUntil([clicked] { return GetTickCount() - clicked >= 1000; }));
  ClickOn(buy->SeniorRefreshButton());
  CCtrlMsgBoxS* hint = nullptr;
  ASSERT_TRUE(FramesUntil([&] {
    return (hint = static_cast<CCtrlMsgBoxS*>(g_pMainWnd->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass))) != nullptr;
  }));
  EXPECT_EQ(hint->Request().nOkType, 137);
  ASSERT_NE(hint->m_pCheckBox, nullptr);
  road.RunUntilFrame();  // laid out and drawn once
  ClickOn(hint->m_pCheckBox);
  ASSERT_TRUE(FramesUntil([&] { return hint->IsChecked(); }));
  ClickOn(hint->m_pOkButton);
  ASSERT_TRUE(FramesUntil([] { return g_pMainWnd->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass) == nullptr; }));
  EXPECT_FALSE(g_pGameData->m_Config.GetBuyKitchenwareHint()) << "the ticked box wrote \"no\"";
  g_EngineSettings.pfnPackReaderExists = packReader;

  ClickOn(buy->PageGroup()->m_Buttons[0]);
  ASSERT_TRUE(FramesUntil([&] { return buy->GetPage() == CRestaurantResBuyWnd::PAGE_STUFF; }));
  CCtrlEdit* field = buy->QuantityField(1);
  ASSERT_NE(field, nullptr);
  ClickOn(field);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->GetFocusControl() == field; }));
  test::FrameRoad::Post(WM_KEYDOWN, VK_BACK, 0, 0);
  test::FrameRoad::Type("25");
  ASSERT_TRUE(FramesUntil([&] { return buy->Quantities(0).count(1) && buy->Quantities(0).at(1) == 25; }))
      << field->GetText();
  ClickOn(buy->BuyButton());
  ASSERT_TRUE(FramesUntil([&] { return buy->Quantities(0).empty(); }));

  // The storage button shows the storage in the purchase window's place; its
  // second tab shows the garden produce, its return button the purchase again.
  test::MissingImages().insert(test::ImageKey(kInterfacePack, 8507));
  ClickOn(buy->StorageButton());
  CRestaurantStorageWnd* storage = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (storage = dynamic_cast<CRestaurantStorageWnd*>(wnd->GetSubWnd())) != nullptr; }));
  ASSERT_TRUE(FramesUntil([&] { return storage->PageGroup()->IsShow(); }));
  ClickOn(storage->PageGroup()->m_Buttons[1]);
  ASSERT_TRUE(FramesUntil([&] { return storage->GetPage() == 1 && storage->ReturnButton(); }));
  EXPECT_EQ(storage->Cell(0)->m_nKind, CRestaurantGoodCtrl::KIND_GARDEN);
  ClickOn(storage->ReturnButton());
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CRestaurantResBuyWnd*>(wnd->GetSubWnd()) != nullptr; }));

  ASSERT_NE(wnd->m_pCloseButton, nullptr);
  ClickOn(wnd->m_pCloseButton);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_RESTAURANT) == nullptr; }));
  EXPECT_TRUE(server.Wait()) << server.Error();
}

// The kitchen: "厨房" asks for the goods and the menu; the second dish's chef,
// picked from the drop-down list with the mouse, is set and its rate sent again.
TEST_F(RestaurantRoadTest, TheKitchenSetsTheChefPickedFromItsList) {
  CRestaurantWnd::ChampionShown() = true;
  packwriter::RestaurantScene scene = packwriter::SampleRestaurant("Ann", "Ann's Diner", 5, 3);
  scene.employees[2].dishesAtOnce = 3;  // chef 103 has room for one more dish
  std::vector<SServerStep> steps = OwnRestaurantSteps(scene);
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(3, 0, 0)));
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(3, 0, 3)));
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(2, 0, 0, 0, "Ann")));
  steps.push_back(SServerStep::Send(packwriter::RestaurantMsg(4, 0, 0, 12, packwriter::RestaurantMenuBytes(scene.menu))));
  steps.push_back(SServerStep::Send(packwriter::RestaurantMsg(5, 0, 3, 0, packwriter::RestaurantStockBytes({{7, 50}}))));
  // Dish 5 is chef 102's at 110%: chef 103 takes it at the same rate.
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(2, 103, 2, 5, "Ann")));
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(2, 110, 3, 5, "Ann")));
  // Ten portions of dish 5 (two of 103 and one of the garden's 7 each).
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(3, 0, 2, 0, packwriter::RestaurantStockBytes({{103, 20}}))));
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(3, 0, 4, 0, packwriter::RestaurantStockBytes({{7, 10}}))));
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(6)));
  CScriptServer server(steps);
  ASSERT_TRUE(server.Start());
  SizePanels({{8509, 740, 520}, {8516, 340, 340}});

  CRestaurantWnd* wnd = EnterOwnRestaurant(server);
  ASSERT_NE(wnd, nullptr) << server.Error();
  ClickOn(wnd->GetButton(1));
  CRestaurantKitchenWnd* kitchen = nullptr;
  ASSERT_TRUE(FramesUntil([&] {
    kitchen = dynamic_cast<CRestaurantKitchenWnd*>(wnd->GetSubWnd());
    return kitchen && kitchen->Selected() != nullptr;
  })) << server.Error();
  const int rx = kitchen->m_nScreenX + 60, ry = kitchen->m_nScreenY + 83 + 21 + 10;
  test::FrameRoad::Post(WM_MOUSEMOVE, 0, rx, ry);
  test::FrameRoad::Post(WM_LBUTTONDOWN, 0, rx, ry);
  test::FrameRoad::Post(WM_LBUTTONUP, 0, rx, ry);
  ASSERT_TRUE(FramesUntil([&] { return kitchen->GetSelRow() == 1; }));
  ASSERT_EQ(kitchen->Selected()->m_nId, 5);
  // The edit opens its list when it takes the focus.
  ClickOn(kitchen->ChefEdit());
  CControl* list = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (list = m_pRoot->GetSonCtrl(&CEditPoper::s_TagClass)) != nullptr; }));
  ASSERT_EQ(kitchen->Candidates().size(), 2u);
  const int lx = list->m_nScreenX + 20, ly = list->m_nScreenY + CEditPoper::ROW_HEIGHT + CEditPoper::ROW_HEIGHT / 2;
  test::FrameRoad::Post(WM_MOUSEMOVE, 0, lx, ly);
  test::FrameRoad::Post(WM_LBUTTONDOWN, 0, lx, ly);
  test::FrameRoad::Post(WM_LBUTTONUP, 0, lx, ly);
  ASSERT_TRUE(FramesUntil([&] { return std::string(kitchen->ChefEdit()->GetText()) == "老王"; }))
      << kitchen->ChefEdit()->GetText() << server.Error();

  // The quick purchase: 10 portions typed, the import confirmed in its box.
  ASSERT_TRUE(FramesUntil([] { return !g_RestaurantMgr.GetRestaurant(true).ProduceGoods().empty() &&
                                      g_RestaurantMgr.GetRestaurant(true).ProduceGoods()[0].dwPrice == 50; }));
  ClickOn(kitchen->QuickBuyButton());
  CRestaurantQuickBuyWnd* quick = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (quick = dynamic_cast<CRestaurantQuickBuyWnd*>(kitchen->QuickBuyWnd())); }));
  ClickOn(quick->QuantityEdit());
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->GetFocusControl() == quick->QuantityEdit(); }));
  test::FrameRoad::Post(WM_KEYDOWN, VK_BACK, 0, 0);
  test::FrameRoad::Type("10");
  ASSERT_TRUE(FramesUntil([&] { return quick->GetQuantity() == 10; })) << quick->QuantityEdit()->GetText();
  ClickOn(quick->BuyButton());
  EXPECT_EQ(AnswerBox().nOkCode, 3137);
  ASSERT_TRUE(FramesUntil([&] { return kitchen->QuickBuyWnd() == nullptr; })) << server.Error();

  ClickOn(wnd->m_pCloseButton);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_RESTAURANT) == nullptr; }));
  EXPECT_TRUE(server.Wait()) << server.Error();
}

// A guest in Bo's restaurant: "吃饭" at a free table, an own employee chosen
// to eat; the server starts the order and the menu opens as the order form 50
// frames later; a dish is ordered, and closing the form before the order is
// accepted gives up the seat.
TEST_F(RestaurantRoadTest, AGuestOrdersForItsEmployeeAndGivesUpTheSeatByClosingTheForm) {
  CRestaurantWnd::ChampionShown() = true;
  const packwriter::RestaurantScene scene = packwriter::SampleRestaurant("Ann", "Ann's Diner", 5, 3);
  std::vector<SServerStep> steps = OwnRestaurantSteps(scene);
  std::atomic<bool> visit{false}, seated{false}, ordered{false};
  steps.push_back(SServerStep::WaitUntil([&visit] { return visit.load(); }));
  for (const std::string& msg :
       packwriter::RestaurantSceneMessages(packwriter::SampleRestaurant("Bo", "Bo's Inn", 5, 10), false)) {
    steps.push_back(SServerStep::Send(msg));
  }
  std::vector<std::string> seat, order;
  steps.push_back(SServerStep::WaitUntil([&seated] { return seated.load(); }));
  steps.push_back(SServerStep::ExpectEach(&seat));
  steps.push_back(SServerStep::Send(packwriter::RestaurantMsg(10, 0, 0, 0)));  // the order starts
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(2, 0, 0, 0, "Bo")));
  steps.push_back(SServerStep::WaitUntil([&ordered] { return ordered.load(); }));
  steps.push_back(SServerStep::ExpectEach(&order));
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(6)));
  CScriptServer server(steps);
  ASSERT_TRUE(server.Start());
  SizePanels({{8510, 600, 340}, {8511, 700, 400}});

  CRestaurantWnd* wnd = EnterOwnRestaurant(server);
  ASSERT_NE(wnd, nullptr) << server.Error();
  visit = true;
  ASSERT_TRUE(FramesUntil([&] {
    return wnd->GetMode() == CRestaurantWnd::MODE_VISITED && g_RestaurantMgr.GetCurRestaurant().GetOwnerName() == "Bo";
  })) << server.Error();
  CRestaurantTableCtrl* table = nullptr;
  ASSERT_TRUE(FramesUntil([&] {
    for (int i = 0; i < CRestaurantWnd::TABLES && !table; i++) {
      CRestaurantTableCtrl* t = wnd->GetTable(i);
      if (t && t->IsTableOpen() && t->HasFreeSeat() && t->Record() && t->Record()->GetShape() == 0) table = t;
    }
    return table != nullptr;
  }));
  const int tx = table->m_nScreenX + 60, ty = table->m_nScreenY + 150;
  test::FrameRoad::Post(WM_MOUSEMOVE, 0, tx, ty);
  test::FrameRoad::Post(WM_LBUTTONDOWN, 0, tx, ty);
  test::FrameRoad::Post(WM_LBUTTONUP, 0, tx, ty);
  ASSERT_TRUE(FramesUntil([&] { return table->m_pEatButton && table->m_pEatButton->m_nY == 56; }));
  ClickOn(table->m_pEatButton);
  CRestaurantChooseChefEatWnd* eaters = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (eaters = dynamic_cast<CRestaurantChooseChefEatWnd*>(wnd->GetSubWnd())) != nullptr; }));
  const BYTE tableIndex = g_RestaurantMgr.m_byTable;
  seat.push_back(packwriter::RestaurantMsg(11, 101, 0, tableIndex));
  seated = true;
  ASSERT_TRUE(FramesUntil([&] { return eaters->RowButton(0)->IsShow() && eaters->RowButton(0)->IsEnable(); }));
  ClickOn(eaters->RowButton(0));
  CRestaurantMenuWnd* menu = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (menu = dynamic_cast<CRestaurantMenuWnd*>(wnd->GetSubWnd())) != nullptr; }))
      << server.Error();
  ASSERT_NE(menu->OrderButton(), nullptr);
  ASSERT_TRUE(FramesUntil([&] { return menu->EntryOfRow(0) != nullptr; }));
  const int mx = menu->m_nScreenX + 60, my = menu->m_nScreenY + 62 + 10;
  test::FrameRoad::Post(WM_MOUSEMOVE, 0, mx, my);
  test::FrameRoad::Post(WM_LBUTTONDOWN, 0, mx, my);
  test::FrameRoad::Post(WM_LBUTTONUP, 0, mx, my);
  ASSERT_TRUE(FramesUntil([&] { return menu->GetSelRow() == 0 && menu->GetHoverRow() == 0; }));
  const CRestaurantMenuItem* entry = menu->EntryOfRow(0);
  std::string body = packwriter::U32Bytes(entry->dwChef);
  body += std::string{static_cast<char>(entry->wDish & 0xFF), static_cast<char>(entry->wDish >> 8),
                      static_cast<char>(entry->wPricePercent & 0xFF), static_cast<char>(entry->wPricePercent >> 8)};
  order.push_back(packwriter::RestaurantMsg(11, 0, 2, tableIndex, body));
  order.push_back(packwriter::RestaurantMsg(11, 101, 1, tableIndex));
  ordered = true;
  ClickOn(menu->OrderButton());
  ASSERT_TRUE(FramesUntil([&] { return g_RestaurantMgr.m_bOrderActive != 0; }));
  ASSERT_NE(menu->CloseButton(), nullptr);
  ClickOn(menu->CloseButton());
  ASSERT_TRUE(FramesUntil([&] { return wnd->GetSubWnd() == nullptr; }));
  EXPECT_EQ(g_RestaurantMgr.m_bOrderActive, 0);

  ClickOn(wnd->m_pCloseButton);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_RESTAURANT) == nullptr; }));
  EXPECT_TRUE(server.Wait()) << server.Error();
}

// The staff sheet: employee 101 made a chef from the position list and
// trained from its row's menu; the recruit window lists the server's
// candidates and hires one; the information sheet distributes two points and
// renames the employee.
TEST_F(RestaurantRoadTest, TheStaffSheetTrainsRecruitsDistributesAndRenames) {
  CRestaurantWnd::ChampionShown() = true;
  // The recruit windows' shared minute starts with this test's first one.
  CRestaurantEmployeeRecruit::MinuteTaken() = false;
  CRestaurantEmployeeRecruit::RefreshClickTick() = 0;
  packwriter::RestaurantScene scene = packwriter::SampleRestaurant("Ann", "Ann's Diner", 5, 3);
  scene.record.money = 100000;
  scene.employees[0].trainingsLeft = 2;
  scene.employees[0].attributes[5] = 4;
  packwriter::PropEntries candidates;
  for (uint32_t id : {501u, 502u}) {
    packwriter::RestaurantEmployeeImage c;
    c.id = id;
    c.name = "Cand" + std::to_string(id);
    c.talent = 15;
    candidates.push_back({2, std::string(1, '\0') + packwriter::RestaurantEmployeeBytes(c)});
  }
  std::vector<SServerStep> steps = OwnRestaurantSteps(scene);
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(10, 101, 4, 1)));
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(10, 101, 2, 0)));
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(10)));
  steps.push_back(SServerStep::Send(
      packwriter::RestaurantMsg(8, 0, 0, 0, packwriter::U32Bytes(600) + packwriter::PropList(candidates))));
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(10, 501, 1)));
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(10, 101, 7, 0, std::string("\x02\0\0\0\0\0\0\0\0\0", 10))));
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(10, 101, 5, 0, "Chef")));
  // The smithy asks for the equipment, gets a chopping board, strengthens it
  // with the stone the player carries and hears of the new level.
  packwriter::ItemImage board;
  board.serial = 9300;
  board.name = "砧板";
  board.stdMode = 60;
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(57)));
  steps.push_back(SServerStep::Send(
      packwriter::RestaurantMsg(57, 0, 0, 0, packwriter::PropList({packwriter::RestaurantPackEntry(5 * 48, &board)}))));
  steps.push_back(SServerStep::Expect(
      packwriter::RestaurantMsg(59, 0, 0, 0, packwriter::U32Bytes(9300) + packwriter::U32Bytes(7001))));
  steps.push_back(SServerStep::Send(packwriter::RestaurantMsg(59, 0, 0, 1)));
  steps.push_back(SServerStep::Expect(packwriter::RestaurantMsg(6)));
  CScriptServer server(steps);
  ASSERT_TRUE(server.Start());
  SizePanels({{8512, 460, 500}, {8513, 560, 340}, {8514, 720, 400}, {8519, 660, 345}});

  CRestaurantWnd* wnd = EnterOwnRestaurant(server);
  ASSERT_NE(wnd, nullptr) << server.Error();
  ClickOn(wnd->GetButton(2));
  CRestaurantEmployeeManage* manage = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (manage = dynamic_cast<CRestaurantEmployeeManage*>(wnd->GetSubWnd())); }));
  ASSERT_EQ(manage->SelectedId(), 101u);
  // "厨师" from the position list.
  ClickOn(manage->PositionField());
  CControl* list = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (list = m_pRoot->GetSonCtrl(&CEditPoper::s_TagClass)) != nullptr; }));
  const int lx = list->m_nScreenX + 20, ly = list->m_nScreenY + CEditPoper::ROW_HEIGHT + CEditPoper::ROW_HEIGHT / 2;
  test::FrameRoad::Post(WM_MOUSEMOVE, 0, lx, ly);
  test::FrameRoad::Post(WM_LBUTTONDOWN, 0, lx, ly);
  test::FrameRoad::Post(WM_LBUTTONUP, 0, lx, ly);
  ASSERT_TRUE(FramesUntil([&] { return std::string(manage->PositionField()->GetText()) == "厨师"; }));
  // The row's menu: "进修", confirmed.
  const int rx = manage->m_nScreenX + 250, ry = manage->m_nScreenY + 72 + 10;
  test::FrameRoad::Post(WM_MOUSEMOVE, 0, rx, ry);
  test::FrameRoad::Post(WM_RBUTTONDOWN, MK_RBUTTON, rx, ry);
  test::FrameRoad::Post(WM_RBUTTONUP, 0, rx, ry);
  ASSERT_TRUE(FramesUntil([] { return CCtrlMenuWndQ::GetOpenMenu() && CCtrlMenuWndQ::GetOpenMenu()->m_Buttons.size() == 8; }));
  CCtrlMenuWndQ* menu = CCtrlMenuWndQ::GetOpenMenu();
  ASSERT_STREQ(menu->m_Items[3].szText, "进修");
  ClickOn(menu->m_Buttons[3]);
  EXPECT_EQ(AnswerBox().strText, "此次进修需要花费资金100,确定要进修吗？");

  // Recruiting: the list asked for, the server's candidates, the first hired.
  ClickOn(manage->RecruitButton());
  CRestaurantEmployeeRecruit* recruit = nullptr;
  ASSERT_TRUE(FramesUntil([&] {
    return (recruit = dynamic_cast<CRestaurantEmployeeRecruit*>(manage->SubWnd(CRestaurantEmployeeManage::SUB_RECRUIT)));
  }));
  ASSERT_TRUE(FramesUntil([] { return g_RestaurantMgr.GetRestaurant(true).Candidates().size() == 2; })) << server.Error();
  ASSERT_TRUE(FramesUntil([&] { return recruit->RecruitButton(0) && recruit->RecruitButton(0)->IsShow(); }));
  ClickOn(recruit->RecruitButton(0));

  // The information sheet: two points on the first attribute, then a new name.
  ClickOn(manage->DetailButton());
  CRestaurantEmployeeInfo* info = nullptr;
  ASSERT_TRUE(FramesUntil([&] {
    return (info = dynamic_cast<CRestaurantEmployeeInfo*>(manage->SubWnd(CRestaurantEmployeeManage::SUB_INFO)));
  }));
  ASSERT_TRUE(FramesUntil([&] { return info->PlusButton(0) && info->PlusButton(0)->IsEnable(); }));
  ClickOn(info->PlusButton(0));
  ClickOn(info->PlusButton(0));
  ClickOn(info->DistributeButton());
  tagGood& card = CCtrlGoodIcon::FindPackHead(1)[0];
  card.SetStdMode(268);
  card.SetShape(1599);
  ClickOn(info->RenameButton());
  CCtrlMsgBoxS* box = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (box = static_cast<CCtrlMsgBoxS*>(g_pMainWnd->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass))); }));
  ASSERT_NE(box->m_pEdit, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->GetFocusControl() == box->m_pEdit; }));
  test::FrameRoad::Type("Chef");
  ASSERT_TRUE(FramesUntil([&] { return std::string(box->m_pEdit->GetText()) == "Chef"; }));
  EXPECT_EQ(AnswerBox().nOkCode, 1628);
  card = tagGood();

  // The smithy: the board taken, one strengthening paid with a stone.
  card.SetSerial(7001);
  card.SetStdMode(268);
  card.SetShape(1607);
  ASSERT_TRUE(CloseSub(wnd));  // the staff sheet covers the bar
  ClickOn(wnd->GetButton(12));
  CRestaurantTieJiangPuWnd* smithy = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (smithy = dynamic_cast<CRestaurantTieJiangPuWnd*>(wnd->GetSubWnd())); }));
  ASSERT_TRUE(FramesUntil([&] { return smithy->SelectedItem() && smithy->StrengthenButton()->IsEnable(); }))
      << server.Error();
  ClickOn(smithy->StrengthenButton());
  ASSERT_TRUE(FramesUntil([&] { return smithy->Mode() == CRestaurantTieJiangPuWnd::MODE_SINGLE; }));
  const auto tipped = [] {
    for (const auto& tip : g_AutoTip.Tips()) {
      if (!tip.lines.empty() && tip.lines[0].strText == "强化成功,当前等级1") return true;
    }
    return false;
  };
  ASSERT_TRUE(FramesUntil(tipped)) << server.Error();
  EXPECT_EQ(smithy->Mode(), CRestaurantTieJiangPuWnd::MODE_IDLE);
  card = tagGood();

  ClickOn(wnd->m_pCloseButton);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_RESTAURANT) == nullptr; }));
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace

namespace {

// The demo's game server behind the restaurant's neighbours: every request
// it read, taken in order from the last look.
class RestaurantNeighboursRoadTest : public RestaurantRoadTest {
 protected:
  void SetUp() override {
    RestaurantRoadTest::SetUp();
    game = std::make_shared<demogame::SDemoGame>();
    game->character = "Ann";
    game->ownRestaurant = packwriter::DemoRestaurant("Ann", true);
    game->neighbour = "Bo";
    game->neighbourRestaurant = packwriter::DemoRestaurant("Bo", false);
    // The panels' pictures at their sizes, so that their buttons lie inside.
    SizePanels({{8517, 240, 370}, {8524, 240, 370}, {8501, 700, 520}, {8523, 700, 520}, {20086, 260, 290},
                {8502, 700, 420}, {8506, 640, 400}, {8505, 360, 260}, {8504, 450, 230}, {8515, 450, 220}});
    if (g_pInput) g_pInput->EnableDoubleClick(1);
  }
  void TearDown() override {
    if (g_pInput) g_pInput->EnableDoubleClick(0);
    RestaurantRoadTest::TearDown();
  }
  // Whether the server read that request since the last one found.
  bool Asked(const std::string& request) {
    const std::vector<std::string> all = game->RestaurantRequests();
    for (size_t i = seen; i < all.size(); i++) {
      if (all[i] == request) return seen = i + 1, true;
    }
    return false;
  }
  bool AskedInOrder(const std::vector<std::string>& requests) {
    for (const std::string& r : requests) {
      if (!FramesUntil([&] { return Asked(r); })) return false;
    }
    return true;
  }
  void DoubleClickAt(int x, int y) {
    test::FrameRoad::Post(WM_MOUSEMOVE, 0, x, y);
    test::FrameRoad::Post(WM_LBUTTONDOWN, 0, x, y);
    test::FrameRoad::Post(WM_LBUTTONUP, 0, x, y);
    test::FrameRoad::Post(WM_LBUTTONDBLCLK, 0, x, y);
    test::FrameRoad::Post(WM_LBUTTONUP, 0, x, y);
  }
  // Back to the own restaurant through "返回".
  bool BackHome(CRestaurantWnd* wnd) {
    if (!FramesUntil([] { return !g_RestaurantMgr.IsShowingOwn(); }) || !CloseSub(wnd)) return false;
    ClickOn(wnd->GetButton(11));
    return FramesUntil([wnd] { return g_RestaurantMgr.IsShowingOwn() && wnd->GetMode() == CRestaurantWnd::MODE_OWN; });
  }
  std::shared_ptr<demogame::SDemoGame> game;
  size_t seen = 0;
};

TEST_F(RestaurantNeighboursRoadTest, InformationFriendsRankingsAndTheChampionAgainstTheDemoServer) {
  CScriptServer server(demogame::Script(game));
  ASSERT_TRUE(server.Start());
  CRestaurantWnd* wnd = EnterOwnRestaurant(server);
  ASSERT_NE(wnd, nullptr) << server.Error();
  // The first data of the run opens the champion, which asks for it.
  ASSERT_TRUE(AskedInOrder({packwriter::RestaurantMsg(33)})) << server.Error();
  CRestaurantChampionWnd* champion = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (champion = dynamic_cast<CRestaurantChampionWnd*>(wnd->GetSubWnd())) && champion->HasData(); }));
  EXPECT_FALSE(champion->IsOwnChampion());
  EXPECT_EQ(champion->GetChartMaximum(), 20000u);
  ASSERT_TRUE(CloseSub(wnd));

  // "信息": the figures, records, events and menu asked for; the answers
  // draw the curves and fill the records.
  ClickOn(wnd->GetButton(0));
  CRestaurantInfoWnd* info = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (info = dynamic_cast<CRestaurantInfoWnd*>(wnd->GetSubWnd())) != nullptr; }));
  ASSERT_TRUE(AskedInOrder({packwriter::RestaurantMsg(35, 0, 0, 0, "Ann"), packwriter::RestaurantMsg(12),
                            packwriter::RestaurantMsg(17), packwriter::RestaurantMsg(2, 0, 0, 0, "Ann")}));
  ASSERT_TRUE(FramesUntil([&] { return info->ShownSeries().size() == 7 && info->ShownSeries()[6] == 640; }));
  EXPECT_EQ(info->GetChartMaximum(), 2000u);
  ASSERT_TRUE(FramesUntil([&] { return info->RecordDoc()->ParagraphCount() == 2; }));
  // The events come last: an event list that arrives while no sub-window is
  // open opens the information again, so it is closed once it shows them.
  ASSERT_TRUE(FramesUntil([&] {
    const std::vector<std::string> events = info->EventDoc()->Paragraphs();
    return events.size() == 1 && events[0].find("美食评论家") != std::string::npos;
  })) << server.Error();
  ClickOn(wnd->GetButton(0));
  ASSERT_TRUE(FramesUntil([&] { return wnd->GetSubWnd() == nullptr; }));

  // "好友": the friends' restaurants of kind 0; a double click on Bo visits.
  ClickOn(wnd->GetButton(8));
  CRestaurantFriendWnd* friends = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (friends = dynamic_cast<CRestaurantFriendWnd*>(wnd->GetSubWnd())) != nullptr; }));
  ASSERT_TRUE(AskedInOrder({packwriter::RestaurantMsg(31, 0, 0, 0, "Ann")}));
  ASSERT_TRUE(FramesUntil([] { return g_RestaurantMgr.Friends().size() == 2; }));
  EXPECT_EQ(g_RestaurantMgr.Friends()[0].Owner(), "Bo");
  DoubleClickAt(friends->m_nScreenX + 40, friends->m_nScreenY + 59 + 8);
  ASSERT_TRUE(AskedInOrder({packwriter::RestaurantMsg(5, 0, 0, 0, "Bo")})) << server.Error();
  ASSERT_TRUE(BackHome(wnd));

  // "排行": the rankings, zlib-packed, fill the tabs; the champion's visit
  // button visits its restaurant.
  ASSERT_TRUE(CloseSub(wnd));
  CRestaurantRankWnd::RequestTick() = 0;
  ClickOn(wnd->GetButton(7));
  CRestaurantRankWnd* rank = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (rank = dynamic_cast<CRestaurantRankWnd*>(wnd->GetSubWnd())) != nullptr; }));
  ASSERT_TRUE(AskedInOrder({packwriter::RestaurantMsg(34)}));
  ASSERT_TRUE(FramesUntil([&] { return g_RestaurantMgr.RankList(4).size() == 12; })) << server.Error();
  EXPECT_EQ(g_RestaurantMgr.RankList(0).size(), 12u);
  EXPECT_EQ(rank->RankingSize(), 12);
  EXPECT_EQ(g_RestaurantMgr.DishRanks().at("所有菜").size(), 1u);
  ClickOn(rank->ChampionButton());
  ASSERT_TRUE(FramesUntil([&] { return (champion = dynamic_cast<CRestaurantChampionWnd*>(wnd->GetSubWnd())) && champion->HasData(); }));
  ClickOn(champion->VisitButton());
  ASSERT_TRUE(AskedInOrder({packwriter::RestaurantMsg(5, 0, 0, 0, "Bo")})) << server.Error();
  ASSERT_TRUE(BackHome(wnd));
  CRestaurantRankWnd::StoredTab() = 0;
  CRestaurantRankWnd::RequestTick() = 0;
}

// The mouse on the scene and in the rankings: a right click on the owner line
// copies the owner's name; in the rankings the wheel scrolls the rows and a
// double click on a row visits that player's restaurant.
TEST_F(RestaurantNeighboursRoadTest, TheOwnerLineCopiesAndTheRankingsScrollAndVisitByMouse) {
  CScriptServer server(demogame::Script(game));
  ASSERT_TRUE(server.Start());
  CRestaurantWnd* wnd = EnterOwnRestaurant(server);
  ASSERT_NE(wnd, nullptr) << server.Error();
  ASSERT_TRUE(FramesUntil([&] { return wnd->GetSubWnd() != nullptr; }));
  ASSERT_TRUE(CloseSub(wnd));

  const std::string before = platform::GetClipboardText();
  platform::SetClipboardText("");
  const int ox = wnd->m_nScreenX + 100, oy = wnd->m_nScreenY + 550;
  test::FrameRoad::Post(WM_MOUSEMOVE, 0, ox, oy);
  test::FrameRoad::Post(WM_RBUTTONDOWN, 0, ox, oy);
  test::FrameRoad::Post(WM_RBUTTONUP, 0, ox, oy);
  const bool copied = FramesUntil([] { return platform::GetClipboardText() == "Ann"; });
  platform::SetClipboardText(before);
  EXPECT_TRUE(copied) << "the clipboard holds \"" << platform::GetClipboardText() << "\"";

  CRestaurantRankWnd::RequestTick() = 0;
  ClickOn(wnd->GetButton(7));
  CRestaurantRankWnd* rank = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (rank = dynamic_cast<CRestaurantRankWnd*>(wnd->GetSubWnd())) != nullptr; }));
  ASSERT_TRUE(FramesUntil([&] { return rank->RankingSize() == 12; })) << server.Error();
  const int rx = rank->m_nScreenX + 200, ry = rank->m_nScreenY + CRestaurantRankWnd::kRowsY + 10;
  test::FrameRoad::Post(WM_MOUSEMOVE, 0, rx, ry);
  test::FrameRoad::Post(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<uint16_t>(-120)) << 16, rx, ry);
  ASSERT_TRUE(FramesUntil([&] { return rank->Scroll()->GetPos() > 0; }));
  const int first = rank->Scroll()->GetPos();
  const std::string name = ImageText(g_RestaurantMgr.RankList(0)[static_cast<size_t>(first)].data(), 142, 2, 16);
  DoubleClickAt(rx, ry);
  ASSERT_TRUE(AskedInOrder({packwriter::RestaurantMsg(5, 0, 0, 0, name)})) << name << " " << server.Error();
  EXPECT_EQ(wnd->GetSubWnd(), rank) << "the rankings stay open";
  CRestaurantRankWnd::StoredTab() = 0;
  CRestaurantRankWnd::RequestTick() = 0;
}

// "顾客时间": a card's use button asks for it; "buy" puts one invitation card
// into the mall's basket, whose window opens in its restaurant kind, and
// asks the restaurant for nothing.
TEST_F(RestaurantNeighboursRoadTest, TheCustomerTimeWindowBuysAnInvitationCardIntoTheBasket) {
  test::FakeImages()[test::ImageKey(3, 8522)] = {500, 490};
  CScriptServer server(demogame::Script(game));
  ASSERT_TRUE(server.Start());
  CRestaurantWnd* wnd = EnterOwnRestaurant(server);
  ASSERT_NE(wnd, nullptr) << server.Error();
  ClickOn(wnd->GetButton(13));
  CRestaurantNpcTimeWnd* cards = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (cards = dynamic_cast<CRestaurantNpcTimeWnd*>(wnd->GetSubWnd())) != nullptr; }));
  // Each card's text wraps in its box of 295 × 40 at (72, 25) of its row.
  const std::string box = "scroll(客流加快)@" + std::to_string(cards->m_pRows[0]->m_nScreenX + 72) + "," +
                          std::to_string(cards->m_pRows[0]->m_nScreenY + 25) + "#FFFFFFFF/295x40";
  test::DrawLog().clear();
  ASSERT_TRUE(FramesUntil([&] { return test::JoinDrawLog().find(box) != std::string::npos; })) << test::JoinDrawLog();
  // The first card, with the uses the own restaurant's record gives it, is asked for.
  ClickOn(cards->m_pRows[0]->m_pUse);
  ASSERT_TRUE(AskedInOrder({packwriter::RestaurantMsg(16, 0, 1, 0, "Ann")})) << server.Error();
  const size_t asked = game->RestaurantRequests().size();
  ClickOn(cards->m_pBuyGood);
  const tagGood* basket = CCtrlGoodIcon::FindPackHead(13);
  ASSERT_NE(basket, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return basket[0].GetIndex() == 7779; }));
  EXPECT_EQ(basket[0].GetAmount(), 1);
  EXPECT_EQ(basket[0].GetTagValue(), 1);
  char name[32] = {};
  basket[0].GetName(name, sizeof name);
  EXPECT_STREQ(name, "富豪邀请卡");
  EXPECT_EQ(global.m_TradeHelper.m_bRestaurantPurchase, 1);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pItemService[5] != nullptr; }));  // 917
  EXPECT_EQ(game->RestaurantRequests().size(), asked);
}

TEST_F(RestaurantNeighboursRoadTest, WashingSettingsAndTheClockAgainstTheDemoServer) {
  CScriptServer server(demogame::Script(game));
  ASSERT_TRUE(server.Start());
  CRestaurantWnd* wnd = EnterOwnRestaurant(server);
  ASSERT_NE(wnd, nullptr) << server.Error();
  ASSERT_TRUE(FramesUntil([&] { return wnd->GetSubWnd() != nullptr; }));
  ASSERT_TRUE(CloseSub(wnd));

  // The dirty-plate indicator shows the washing panel; a run asks once after
  // two seconds, the stop's answer shows the result.
  CControl* indicator = wnd->GetButton(CRestaurantWnd::CTRL_WASH_A);
  ASSERT_TRUE(FramesUntil([&] { return indicator->IsShow(); }));
  ClickOn(indicator);
  auto* wash = dynamic_cast<CRestaurantWashWnd*>(wnd->GetWashWnd());
  ASSERT_NE(wash, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return wash->IsShow(); }));
  ClickOn(wash->Button(CRestaurantWashWnd::BT_START));
  ASSERT_TRUE(FramesUntil([&] { return wash->GetWashPage() == CRestaurantWashWnd::PAGE_WASHING; }));
  ASSERT_TRUE(AskedInOrder({packwriter::RestaurantMsg(50, 0, 0, 0, "Ann")})) << server.Error();
  wash->UpdateWash();
  ClickOn(wash->Button(CRestaurantWashWnd::BT_STOP));
  ASSERT_TRUE(AskedInOrder({packwriter::RestaurantMsg(51, 0, 0, 0, "Ann")}));
  ASSERT_TRUE(FramesUntil([&] { return wash->GetWashPage() == CRestaurantWashWnd::PAGE_RESULT; }));
  EXPECT_EQ(g_RestaurantMgr.GetWashedDishes(), 3);
  ClickOn(wash->CloseButton());
  ASSERT_TRUE(FramesUntil([&] { return !wash->IsShow(); }));

  // The settings' confirm sends the reward and the leave words.
  ClickOn(wnd->GetButton(6));
  CRestaurantSetWnd* set = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (set = dynamic_cast<CRestaurantSetWnd*>(wnd->GetSubWnd())) != nullptr; }));
  // The reward's fifth choice, picked from its list with the mouse.
  ClickOn(set->RewardField());
  CControl* list = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (list = m_pRoot->GetSonCtrl(&CEditPoper::s_TagClass)) != nullptr; }));
  const int lx = list->m_nScreenX + 20, ly = list->m_nScreenY + 4 * CEditPoper::ROW_HEIGHT + CEditPoper::ROW_HEIGHT / 2;
  test::FrameRoad::Post(WM_MOUSEMOVE, 0, lx, ly);
  test::FrameRoad::Post(WM_LBUTTONDOWN, 0, lx, ly);
  test::FrameRoad::Post(WM_LBUTTONUP, 0, lx, ly);
  ASSERT_TRUE(FramesUntil([&] { return std::string(set->RewardField()->GetText()) == "5" && !list->IsShow(); }))
      << set->RewardField()->GetText();
  const std::string words = set->WordsField()->GetText();
  ClickOn(set->ConfirmButton());
  const std::string body = packwriter::PropList({{2, packwriter::U32Bytes(5)}, {1, words}});
  ASSERT_TRUE(AskedInOrder({packwriter::RestaurantMsg(30, 0, 0, 0, body)})) << server.Error();
  ASSERT_TRUE(FramesUntil([&] { return wnd->GetSubWnd() == nullptr; }));

  // A click on the clock opens the experience window; withdrawing asks for it.
  const int cx = wnd->m_nScreenX + 215, cy = wnd->m_nScreenY + 20;  // the clock, clear of tables and staff
  test::FrameRoad::Post(WM_MOUSEMOVE, 0, cx, cy);
  ASSERT_TRUE(FramesUntil([&] { return wnd->IsClockHovered(); }));
  test::FrameRoad::Post(WM_LBUTTONDOWN, 0, cx, cy);
  test::FrameRoad::Post(WM_LBUTTONUP, 0, cx, cy);
  CRestaurantExpWnd* exp = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (exp = dynamic_cast<CRestaurantExpWnd*>(wnd->GetSubWnd())) != nullptr; }));
  ASSERT_TRUE(FramesUntil([&] { return exp->WithdrawButton()->IsEnable(); }));
  ClickOn(exp->WithdrawButton());
  ASSERT_TRUE(AskedInOrder({packwriter::RestaurantMsg(13)})) << server.Error();
}

}  // namespace
