// The program's own answers behind the player's seams: the requests of the
// player menu and the options reach the server, and the questions read the
// auto-pick settings, the messenger, the open windows and the market.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/chat/ZerbOrvek.h"
#include "platform/modules/Messenger.h"
#include "engine/game/GameData.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/handlers/MsgTable.h"
#include "tools/packwriter/AutoPickWriter.h"
#include "world/PlayerSeams.h"
#include "world/SelfHelper.h"
#include "world/WorldFixture.h"

namespace {

class PlayerSeamsTest : public test::WorldTest {
 protected:
  void SetUp() override {
    test::WorldTest::SetUp();
    SetPlayerSeams(nullptr);  // the program's own
    g_pGameControl = &control;
    g_pGameNet = &net;
  }
  void TearDown() override {
    g_pGameControl = nullptr;
    g_pGameNet = nullptr;
    test::WorldTest::TearDown();
  }
  // The request types sent so far.
  std::vector<int> SentTypes() {
    std::vector<int> types;
    for (const std::string& p : PendingPayloads(net)) {
      types.push_back(static_cast<uint8_t>(p[4]) | static_cast<uint8_t>(p[5]) << 8);
    }
    return types;
  }

  CGameControl control{kMsgFamilies, kMsgFamilyCount};
  CGameNet net{1, nullptr, 1124, 51};
};

TEST_F(PlayerSeamsTest, RequestsReachTheServer) {
  IPlayerSeams& seams = PlayerSeams();
  seams.SendEggPactExtDate();
  seams.SendGroupAdd("amy");
  seams.SendTradeGoin(50);
  seams.SendAddFriend("amy");
  g_pCharacter->m_BlackList.PushName("amy");  // an empty black list is not sent
  seams.SendBlockList(0);
  g_pCharacter->m_BlackList.Clear();
  EXPECT_EQ(SentTypes(), (std::vector<int>{874, 1021, 1025, 66, 76}));
}

TEST_F(PlayerSeamsTest, ThePlayerMenuSendsItsEntry) {
  CSimpleCharacter* other = Add(50, KIND_PLAYER, 11, 10, "amy");
  ASSERT_NE(other, nullptr);
  g_pCharacter->MoveTo(10, 10);
  CSelfHelper& helper = g_pCharacter->m_SelfHelper;
  helper.ExecuteAccelMenu(50, 0);  // join the team
  helper.ExecuteAccelMenu(50, 1);  // trade
  EXPECT_EQ(SentTypes(), (std::vector<int>{1021, 1025}));
  g_pMainWnd->m_pTradeWnd = g_pMainWnd;  // a trade runs: no second one
  helper.ExecuteAccelMenu(50, 1);
  g_pMainWnd->m_pTradeWnd = nullptr;
  EXPECT_EQ(SentTypes().size(), 2u);
}

TEST_F(PlayerSeamsTest, QuestionsReadTheSettingsTheMessengerAndTheWindows) {
  IPlayerSeams& seams = PlayerSeams();
  const std::vector<packwriter::AutoPickGroup> groups = {
      {"药品", {{"半成品红药", 1, 300, 0}, {"半成品蓝药", 1, -200, 1}}}};
  ASSERT_TRUE(packwriter::WriteXmlFile(m_dir.File("data/help/autopick.xml"), packwriter::AutoPickDocument(groups)));
  ASSERT_TRUE(g_pGlobalData->m_AutoPick.LoadFile(m_dir.File("data/help/autopick.xml").c_str()));
  EXPECT_FALSE(seams.IsUseSemiOn("半成品红药", 0));
  EXPECT_TRUE(seams.IsUseSemiOn("半成品蓝药", 1));
  EXPECT_TRUE(seams.IsUseSemiOn("无名药", 0));  // a name without a setting counts as on

  g_pGlobalData->m_NameGroup[0].Clear();
  CZerbOrvek::AddGameFriend("bo", 0, false);
  EXPECT_TRUE(seams.IsMessengerFriend("bo"));
  EXPECT_FALSE(seams.IsMessengerFriend("amy"));
  // A friend is on line only while the game says so; the name status marks a
  // listed name (bit 2) and a chat line's name (bit 3).
  const CSelfHelper& helper = g_pCharacter->m_SelfHelper;
  EXPECT_FALSE(seams.IsMessengerOnline("bo"));
  CZerbOrvek::SetFriendState("bo", 5, 0);
  EXPECT_TRUE(seams.IsMessengerOnline("bo"));
  EXPECT_EQ(helper.TranslateStatus(0, 0, "bo", 0) & 12u, 12u);
  EXPECT_EQ(helper.TranslateStatus(1, 0, "amy", 0) & 12u, 0u);
  EXPECT_EQ(helper.TranslateStatus(1, 0, "amy", 1) & 12u, 4u);
  g_pGlobalData->m_NameGroup[0].Clear();

  EXPECT_FALSE(seams.IsTrading());
  EXPECT_FALSE(seams.IsNpcWndOpen());
  g_pMainWnd->m_pNpcWnd = g_pMainWnd;
  EXPECT_TRUE(seams.IsNpcWndOpen());
  g_pMainWnd->m_pNpcWnd = nullptr;
  g_pCharacter->m_Market.m_dwMarketId = 444;
  EXPECT_EQ(seams.GetMarketNpc(), 444u);
  g_pCharacter->m_Market.m_dwMarketId = 0;

  // The messenger hears of places that have a display name that is no bare number.
  platform::ResetMessengerStandIn();
  CZerbOrvek::Init("t");
  seams.ZerbMoveTo("", "1", 3, 4);
  seams.ZerbMoveTo("105", "105", 3, 4);
  EXPECT_EQ(platform::MessengerStandIn().Last("moveto"), "");
  seams.ZerbMoveTo("长乐城", "1", 3, 4);
  EXPECT_EQ(platform::MessengerStandIn().Last("moveto").rfind("moveto 长乐城/", 0), 0u);
  CZerbOrvek::s = CZerbOrvek::SState{};
}

}  // namespace
