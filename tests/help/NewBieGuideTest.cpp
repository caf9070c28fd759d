// The newbie guides: their step tables, going to steps, the events that end
// a step, and the arrow's item target.
#include <gtest/gtest.h>

#include "data/NpcListMgr.h"
#include "model/help/NewBieGuide.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "model/house/HouseMiscMgr.h"
#include "net/handlers/WorldMsgFixture.h"
#include "model/restaurant/RestaurantMgr.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/RestaurantWriter.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/handlers/MsgTable.h"
#include "support/app/GameWorld.h"
#include "support/app/WorldFiles.h"
#include "tools/server/GameScript.h"
#include "world/AutoMapRouting.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "worldview/GameWnd.h"

namespace {

class NewBieGuideTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (CNewBieGuide* guide : std::initializer_list<CNewBieGuide*>{&g_NewBieGuide, &g_HouseGuide, &g_VolcanoGuide,
                                static_cast<CNewBieGuide*>(&g_GardenGuide), static_cast<CNewBieGuide*>(&g_RestaurantGuide)}) {
      guide->Clear();
    }
    g_wGuideItemKind = 533;
  }
};

TEST_F(NewBieGuideTest, EachGuideBuildsItsTableAndAMissingStepEndsIt) {
  const struct {
    CNewBieGuide* guide;
    int count;
    int first;  // a step the guide has
  } guides[] = {{&g_NewBieGuide, 47, 3}, {&g_HouseGuide, 27, 3}, {&g_VolcanoGuide, 1, 0},
                {&g_GardenGuide, 21, 1}, {&g_RestaurantGuide, 17, 1}};
  for (const auto& g : guides) {
    EXPECT_EQ(g.guide->GotoStep(g.first), 1) << g.count;
    EXPECT_TRUE(g.guide->IsActive());
    EXPECT_EQ(g.guide->m_nStepCount, g.count);
    EXPECT_EQ(g.guide->GotoStep(99), 0) << "no such step";
    EXPECT_FALSE(g.guide->IsActive());
    EXPECT_EQ(g.guide->m_nStepCount, 0);
  }
  EXPECT_EQ(g_RestaurantGuide.GotoStep(0), 0) << "the restaurant guide has no step 0";
  EXPECT_FALSE(g_RestaurantGuide.IsActive());
  // Its steps are listed 1-14, 16, 15, 17.
  g_RestaurantGuide.GotoStep(1);
  EXPECT_EQ(g_RestaurantGuide.m_pSteps[14]->m_wStep, 16);
  EXPECT_EQ(g_RestaurantGuide.m_pSteps[15]->m_wStep, 15);
  EXPECT_EQ(g_RestaurantGuide.m_pSteps[15]->m_strText, "选择购买数量后\n点击确定购买");
}

TEST_F(NewBieGuideTest, WindowEventsEndOnlyTheStepThatWaitsForThem) {
  g_NewBieGuide.GotoStep(34);
  EXPECT_FALSE(g_NewBieGuide.CheckWndStep(876, 0)) << "step 34 waits for the mall to open";
  EXPECT_TRUE(g_NewBieGuide.CheckWndStep(876, 1));
  g_NewBieGuide.GotoStep(36);
  EXPECT_TRUE(g_NewBieGuide.CheckWndStep(876, 0));
  EXPECT_FALSE(g_NewBieGuide.CheckMsgStep(0, 0, 876, 1)) << "the furniture event's values differ";
  g_NewBieGuide.Clear();
  EXPECT_FALSE(g_NewBieGuide.CheckWndStep(876, 0)) << "an idle guide takes no event";
}

TEST_F(NewBieGuideTest, WalkTargetsThatAreNumbersJump) {
  g_NewBieGuide.GotoStep(1);
  g_NewBieGuide.GoTo("3");
  EXPECT_EQ(g_NewBieGuide.m_nCurStep, 3);
  g_NewBieGuide.GoTo("99");
  EXPECT_EQ(g_NewBieGuide.m_nCurStep, 0) << "past the steps: step 0";
  g_NewBieGuide.GotoStep(14);
  EXPECT_EQ(g_NewBieGuide.RouteTarget(), "考拉");
}

TEST_F(NewBieGuideTest, TheHouseGuidesStepTwelveGoesOnByItself) {
  g_HouseGuide.GotoStep(12);
  g_HouseGuide.CheckGoodStep(40, 2089);
  EXPECT_EQ(g_HouseGuide.m_nCurStep, 13);
  g_HouseGuide.GotoStep(5);
  EXPECT_TRUE(g_HouseGuide.CheckMsgStep(1, 0xFFFF, 1, 37));
}

TEST_F(NewBieGuideTest, GardenStepsFollowEachOtherAndEndAfterTheLast) {
  g_RestaurantGuide.GotoStep(14);
  for (int expected : {15, 16, 17}) {
    g_RestaurantGuide.NextStep();
    EXPECT_EQ(g_RestaurantGuide.m_nCurStep, expected);
  }
  g_RestaurantGuide.NextStep();
  EXPECT_FALSE(g_RestaurantGuide.IsActive());
  g_GardenGuide.GotoStep(9);
  EXPECT_EQ(g_GardenGuide.GetCurStep()->m_nState, 2);
}

// The first step of the restaurant guide welcomes the player in a box whose
// OK answers the boxes' own code, asks the server for its guide state and
// forgets the employees shown.
TEST_F(NewBieGuideTest, TheRestaurantGuideBeginsWithAWelcome) {
  CMsgBoxMgr::Clear();
  packwriter::RestaurantEmployeeImage chef;
  chef.id = 7;
  chef.name = "Li";
  chef.role = 1;
  const std::string staff =
      packwriter::RestaurantMsg(3, 0, 0, 0, packwriter::PropList({{2, packwriter::RestaurantEmployeeBytes(chef)}}));
  g_RestaurantMgr.ParseRestaurantMsg(reinterpret_cast<const BYTE*>(staff.data()), static_cast<int>(staff.size()));
  ASSERT_EQ(g_RestaurantMgr.GetCurRestaurant().Employees().size(), 1u);
  g_RestaurantGuide.GotoStep(1);
  tagMsgBoxInfo box;
  ASSERT_TRUE(CMsgBoxMgr::PopMsg(box));
  const std::string opening = "欢迎进入奥维餐厅，您的餐厅已经开业，请您根据提示进行设定，使餐厅能够正常开始营业 ";
  const std::string closing = " 目前餐厅资金：100";
  EXPECT_EQ(box.strText.rfind(opening, 0), 0u) << box.strText;
  ASSERT_GE(box.strText.size(), closing.size());
  EXPECT_EQ(box.strText.substr(box.strText.size() - closing.size()), closing);
  EXPECT_EQ(box.nOkCode, 878);
  EXPECT_EQ(box.nOkStyle, 4);
  EXPECT_EQ(box.dwFlags, 0x380u);
  g_RestaurantGuide.GotoStep(2);
  EXPECT_FALSE(CMsgBoxMgr::PopMsg(box)) << "only the first step welcomes";
  EXPECT_TRUE(g_RestaurantMgr.GetCurRestaurant().Employees().empty());
  CMsgBoxMgr::Clear();
  g_RestaurantMgr.Reset();
}

// The house guide's last step opens the house edit window only when no house
// window is open, then turns it to its guide page.
class HouseGuideRootTest : public world_msg_test::WorldMsgTest {
 protected:
  void TearDown() override {
    g_HouseGuide.Clear();
    root.Msg(AUTO_HOME_EDIT, AUTO_TYPE_CLOSE, 0);
    WorldMsgTest::TearDown();
  }
  std::vector<std::string> HomeEditCodes() {
    std::vector<std::string> out;
    for (const std::string& c : root.codes) {
      if (c.rfind("4356/", 0) == 0) out.push_back(c);
    }
    root.codes.clear();
    return out;
  }
};

TEST_F(HouseGuideRootTest, TheLastStepOpensTheHouseWindowOnlyWhenNoneIsOpen) {
  root.m_nGameState = GAMESTATE_GAME;
  g_HouseGuide.GotoStep(21);
  EXPECT_EQ(HomeEditCodes(), (std::vector<std::string>{"4356/1/0", "4356/8/0"}));
  ASSERT_TRUE(CHouseMiscMgr::IsHomeWndOpen());
  g_HouseGuide.GotoStep(21);
  EXPECT_EQ(HomeEditCodes(), (std::vector<std::string>{"4356/8/0"}));
}

TEST_F(NewBieGuideTest, ItemStepsAimAtTheSlotOrTheItemKind) {
  g_NewBieGuide.GotoStep(6);  // the guide item double-clicked in pack 1, wherever it is
  EXPECT_TRUE(g_NewBieGuide.IsAimGood(533, 1, 17));
  EXPECT_FALSE(g_NewBieGuide.IsAimGood(534, 1, 17));
  EXPECT_FALSE(g_NewBieGuide.IsAimGood(533, 2, 17));
  g_NewBieGuide.GotoStep(12);  // put down on slot 0 of pack 1
  EXPECT_TRUE(g_NewBieGuide.IsAimGood(1, 1, 0));
  EXPECT_FALSE(g_NewBieGuide.IsAimGood(533, 1, 1));
  g_NewBieGuide.GotoStep(10);  // picked up from place 4
  EXPECT_EQ(g_NewBieGuide.CheckPickGoodStep(3, 533), 0);
  EXPECT_EQ(g_NewBieGuide.CheckPickGoodStep(4, 533), 1);
  g_HouseGuide.GotoStep(5);  // the furniture icon of kind 37 in window 47
  EXPECT_TRUE(g_HouseGuide.IsAimGood(37, 47, 3));
  EXPECT_FALSE(g_HouseGuide.IsAimGood(36, 47, 3));
}

// The basic guide's walk steps on a small world: the player "hero" on map 12,
// the first guide NPC listed there and another on map 13; the requests go to
// an idle connection.
class GuideRouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteMarkedMap(world.dir, "12", 20, 20, 1);
    player.SetName("hero");
    player.MoveTo(15, 15);
    ASSERT_TRUE(map.LoadMap("12"));
    mainWnd.m_pGameWnd = &gameWnd;
    g_pCharacter = &player;
    g_pGameMap = &map;
    g_pMainWnd = &mainWnd;
    g_pGameControl = &control;
    g_pGameNet = &net;
    AddNpc(12, "\xC1\xFA\xBE\xC5\xCD\xFE", 5, 5);  // the first guide NPC
    AddNpc(13, "\xBF\xBC\xC0\xAD", 3, 4);
  }
  void TearDown() override {
    g_NewBieGuide.Clear();
    g_NpcListMgr.Clear();
    g_pGameNet = nullptr;
    g_pGameControl = nullptr;
    g_pMainWnd = nullptr;
    g_pGameMap = nullptr;
    g_pCharacter = nullptr;
  }
  static void AddNpc(int map, const char* name, int x, int y) {
    CMapNode& node = g_NpcListMgr.GetMaps()[static_cast<uint16_t>(map)];
    node.m_nIndex = map;
    CNpcNode npc;
    npc.m_strName = name;
    npc.m_nX = x;
    npc.m_nY = y;
    node.m_Npcs.push_back(npc);
  }

  test::GameWorld world;
  CCharacter player;
  CGameMap map;
  CGameWnd gameWnd;
  CMainWnd mainWnd;
  CGameControl control{kMsgFamilies, kMsgFamilyCount};
  CGameNet net{1, nullptr, 1124, 51};
};

TEST_F(GuideRouteTest, AWalkStepRoutesToItsNpcAndTheArrivalReportsTheNextStepOnce) {
  g_NewBieGuide.GotoStep(2);
  CAutoMapRouting* route = g_NewBieGuide.Route();
  ASSERT_NE(route, nullptr);
  EXPECT_TRUE(route->IsActive());
  EXPECT_EQ(route->m_nMode, 2);
  EXPECT_EQ(gameWnd.m_pNpcRoute, route) << "the guide's route is the world view's active one";
  const tagRouteTarget& target = route->GetTarget();
  EXPECT_EQ(target.nMapNo, 12);
  EXPECT_EQ(target.nX, 5);
  EXPECT_EQ(target.nY, 5);
  EXPECT_STREQ(target.szNpcName, "\xC1\xFA\xBE\xC5\xCD\xFE");
  EXPECT_TRUE(PendingPayloads(net).empty());

  // Far away nothing arrives; beside the NPC the leg walk arrives, and the
  // world view's end of the route reports the same arrival again.
  EXPECT_NE(route->AdvanceLegs(12, 15, 15, &map), CAutoMapRouting::ADVANCE_ARRIVED);
  EXPECT_TRUE(PendingPayloads(net).empty());
  EXPECT_EQ(route->AdvanceLegs(12, 5, 6, &map), CAutoMapRouting::ADVANCE_ARRIVED);
  route->OnArrived();
  EXPECT_EQ(PendingPayloads(net), std::vector<std::string>{gamescript::Message(834, 0, 3)});

  // An NPC listed on another map only is routed to there.
  g_NewBieGuide.GoTo("\xBF\xBC\xC0\xAD");
  ASSERT_EQ(g_NewBieGuide.Route(), route);
  EXPECT_EQ(route->GetTarget().nMapNo, 13);
  EXPECT_EQ(route->GetTarget().nY, 4);

  g_NewBieGuide.Clear();
  EXPECT_EQ(g_NewBieGuide.Route(), nullptr);
  EXPECT_EQ(gameWnd.m_pNpcRoute, nullptr) << "the world view keeps no pointer to the dropped route";
}

}  // namespace
