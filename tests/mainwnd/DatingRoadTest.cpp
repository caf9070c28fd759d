// The dating centre and the searches on the whole road, through the socket,
// the platform message queue and the hub against the scripted game server:
// the NPC box opens the love tree over the server's lover and tree data, and
// water pressed and released on the tree goes out byte for byte; the player
// search sends its condition, shows the reply and, for the result picked,
// puts "/name " in the chat line; the master search asks for its first batch and, paging past it, for
// the next one with the continuation; the bottle's typed text goes to the
// NPC, and the blessings' next page is asked for with the last id; the gift
// box's typed message goes back with the exchange's token.
#include <atomic>
#include <tuple>

#include "chat/PanelEdit.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "mainwnd/GamePanelWnd.h"
#include "mainwnd/MainWndRoad.h"
#include "social/LoveTreeWnds.h"
#include "support/app/HeldWait.h"
#include "model/social/LoverData.h"
#include "social/MasterSearchWnd.h"
#include "model/social/NameLists.h"
#include "social/PlayerSearchWnds.h"
#include "social/ServerLists.h"
#include "social/SocialData.h"
#include "social/BlessingWnds.h"
#include "social/GiftWnds.h"
#include "tools/packwriter/RestaurantWriter.h"
#include "gui/CtrlMultiEdit.h"
#include "tools/packwriter/SocialListWriter.h"
#include "tools/server/DemoDating.h"
#include "tools/server/EventScript.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Message;

class DatingRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    g_pGlobalData = &global;
    m_Player.SetName("Me");
    m_Player.m_LoverData.Clear(0);
  }
  void TearDown() override {
    for (UINT code : {WND_LOVE_TREE, WND_PLAYER_SEARCH, WND_LOOK_FOR_MASTER, WND_DRIFTER_SEND, WND_XMAS_BLESS}) m_pRoot->Msg(code, 0, 0);
    m_pRoot->Msg(AUTO_VALENTINE_DAY_SEND, 0, 0);
    CGiftMgr::Instance().Clear();
    CXmasBlessMgr::Clear();
    if (m_pRoot->m_pLoveTree) m_pRoot->CloseMember(m_pRoot->m_pLoveTree);
    m_Player.m_LoverData.Clear(0);
    CPLayerSearchMgr::Instance().ClearSearchData();
    MainWndRoadTest::TearDown();
    g_pGlobalData = nullptr;
  }
  CGlobalData global;
};

TEST_F(DatingRoadTest, TheNpcBoxOpensTheLoveTreeAndWaterIsSent) {
  std::vector<SServerStep> script;
  for (const std::string& m : demogame::DemoLoveTree("Me")) script.push_back(SServerStep::Send(m));
  script.push_back(SServerStep::Expect(Message(1098, static_cast<int32_t>(demogame::kDemoTreeId), 5)));
  script.push_back(SServerStep::Send(demogame::DemoTreeAfter("Me", 5)));
  CScriptServer server(script);
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CLoveTreeWnd*>(m_pRoot->m_pLoveTree) != nullptr; })) << server.Error();
  auto* tree = static_cast<CLoveTreeWnd*>(m_pRoot->m_pLoveTree);
  road.RunUntilFrame();
  EXPECT_EQ(tree->m_nCurPage, 1);  // a love tree
  EXPECT_EQ(m_Player.m_LoverData.GetName(1), "Ann");
  PressAt(tree, 212 + 20, 161 + 20);
  // A frame takes the press, which sends the water; the answer is awaited
  // without frames: the reply shows for three seconds of the clock from the
  // press, which frames run while the answer is on its way would use up.
  road.RunUntilFrame();
  ASSERT_TRUE(test::TakeMessagesUntil([&] {
    const CLoveTreeData* shown = tree->Tree();
    return shown && shown->GetValue(CLoveTreeData::TAG_WATER) == 70;
  }, 60000)) << server.Error();
  EXPECT_STREQ(tree->Tree()->GetText(CLoveTreeData::TAG_REPLY), "你为树宝宝浇了水");
  EXPECT_TRUE(tree->m_bWaiting);
  EXPECT_TRUE(server.Wait()) << server.Error();
}

TEST_F(DatingRoadTest, APlayerSearchAnswersAndTheChosenNameGoesToTheChatLine) {
  auto* panel = new CGamePanelWndQ;
  m_pRoot->m_pGamePanel = panel;
  m_pRoot->AddControl(panel, -1);
  m_pRoot->RecordOpenSlot(&m_pRoot->m_pGamePanel);
  panel->Create(m_pRoot);
  SearchCondition sent;
  sent.m_wLevelRange = 0x631E;  // the window's start: any gender, levels 30 to 99
  // The server stays connected while the result is picked (a closed
  // connection puts its alert over the windows).
  std::atomic<bool> picked{false};
  CScriptServer server({
      SServerStep::Send(gamescript::NpcBoxMsg(101, 0)),
      SServerStep::Expect(Message(1095, 3, 0, 0, 0, sent.SearchBody())),
      SServerStep::Send(demogame::DemoSearchReply()),
      SServerStep::WaitUntil([&picked] { return picked.load(); }),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CPlayerSearchWnd*>(m_pRoot->m_pPlayerSearch) != nullptr; }))
      << server.Error();
  auto* search = static_cast<CPlayerSearchWnd*>(m_pRoot->m_pPlayerSearch);
  road.RunUntilFrame();
  ClickOn(search->m_pSearch);
  ASSERT_TRUE(FramesUntil([&] { return CPLayerSearchMgr::Instance().GetCount() == 4; })) << server.Error();
  // The first row is picked on the list, then the chat button.
  road.RunUntilFrame();
  PressAt(search, CPlayerSearchWnd::kListX + 10, CPlayerSearchWnd::kListY + 5);
  ASSERT_TRUE(FramesUntil([&] { return search->m_nSelected == 0; }));
  ClickOn(search->m_pChat);
  ASSERT_TRUE(FramesUntil([&] { return std::string(panel->GetEdit()->GetText()) == "/Ann "; }));
  EXPECT_STREQ(global.m_TalkMgr.GetTalkTarget(), "Ann");
  picked = true;
  EXPECT_TRUE(server.Wait()) << server.Error();
}

TEST_F(DatingRoadTest, TheMasterSearchPagesIntoTheNextBatch) {
  const std::string first("不限\0不限\0" "45\0" "99", 15), next("不限\0不限\0" "30\0" "99", 15);
  CScriptServer server({
      SServerStep::Send(gamescript::NpcBoxMsg(26, 1)),
      SServerStep::Expect(Message(2016, 0, 1, 0, 0, first)),
      SServerStep::Send(demogame::DemoMasterRows(1, 0)),
      SServerStep::Expect(Message(2016, 1, 1, 0, 0, next)),
      SServerStep::Send(demogame::DemoMasterRows(2, 6)),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CLookForMasterWnd*>(m_pRoot->m_pLookForMaster) != nullptr; }))
      << server.Error();
  auto* master = static_cast<CLookForMasterWnd*>(m_pRoot->m_pLookForMaster);
  EXPECT_EQ(master->m_nType, 1);
  road.RunUntilFrame();
  ClickOn(master->m_pSearch);
  ASSERT_TRUE(FramesUntil([&] { return master->m_List.GetCount() == 6; })) << server.Error();
  ClickOn(master->m_pNext);
  ASSERT_TRUE(FramesUntil([&] { return master->m_List.GetCount() == 12; })) << server.Error();
  EXPECT_EQ(master->m_nContinuation, 2);
  EXPECT_EQ(master->m_List.GetPageBegin(), 6);
  EXPECT_STREQ(master->m_List.GetItem(6, 0), "Master6");
  EXPECT_TRUE(server.Wait()) << server.Error();
}

TEST_F(DatingRoadTest, ATypedBottleAndTheNextPageOfBlessingsGoOut) {
  std::vector<packwriter::BlessingFields> page;
  for (uint32_t id = 1; id <= 10; id++) page.push_back({id, "Ann", "", "Merry days"});
  CScriptServer server({
      SServerStep::Send(gamescript::NpcBoxMsg(20, 0)),
      SServerStep::Expect(Message(26769, 0, 0, 0, 0, "see you")),
      SServerStep::Send(Message(1109, 0, 0, 1, 2, packwriter::BlessingsBody(page))),
      SServerStep::Expect(Message(1108, 10, 10)),
      SServerStep::Send(Message(1109, 0, 0, 2, 2, packwriter::BlessingsBody({{11, "Bo", "Me", "to me"}}))),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CDrifterSendWnd*>(m_pRoot->m_pDrifterSend) != nullptr; }))
      << server.Error();
  auto* bottle = static_cast<CDrifterSendWnd*>(m_pRoot->m_pDrifterSend);
  EXPECT_EQ(bottle->m_nMode, 1);
  ClickOn(bottle->m_pEdit);
  test::FrameRoad::Type("see you");
  ASSERT_TRUE(FramesUntil([&] { return std::string(bottle->m_pEdit->GetText()) == "see you"; }));
  ClickOn(bottle->m_pOk);
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CXmasBlessWnd*>(m_pRoot->m_pXmasBless) != nullptr; })) << server.Error();
  EXPECT_EQ(m_pRoot->m_pDrifterSend, nullptr);
  auto* blessings = static_cast<CXmasBlessWnd*>(m_pRoot->m_pXmasBless);
  road.RunUntilFrame();
  ClickOn(blessings->m_pNext);
  ASSERT_TRUE(FramesUntil([&] { return CXmasBlessMgr::GetCount() == 11; })) << server.Error();
  EXPECT_EQ(CXmasBlessMgr::s_nPage, 2);
  EXPECT_EQ(CXmasBlessMgr::GetRecord(10)->dwFlags, 3u);  // to the player: it blinks
  EXPECT_TRUE(blessings->m_pNext->m_bEnabled);
  EXPECT_TRUE(server.Wait()) << server.Error();
}

TEST_F(DatingRoadTest, TheGiftBoxSendsTheTypedMessageWithTheToken) {
  const std::string token("\x34\x12", 2);
  CScriptServer server({
      SServerStep::Send(gamescript::NpcBoxMsg(105, 0, packwriter::PropList({{1, "To Ann"}, {2, "write here"}, {16, token}}))),
      SServerStep::Expect(Message(26770, 0, 0, 0, 0, packwriter::PropList({{7, "be mine"}, {16, token}}))),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CValentineDaySendWnd*>(m_pRoot->FindAutoWnd(AUTO_VALENTINE_DAY_SEND)) != nullptr; }))
      << server.Error();
  auto* gift = static_cast<CValentineDaySendWnd*>(m_pRoot->FindAutoWnd(AUTO_VALENTINE_DAY_SEND));
  EXPECT_EQ(gift->m_strTitle, "To Ann");
  EXPECT_STREQ(gift->m_pEdit->GetText(), "write here");
  PressAt(gift, 23 + 10, 165 + 10);  // the hint goes when the edit takes the focus
  ASSERT_TRUE(FramesUntil([&] { return gift->m_pEdit->GetLength() == 0; })) << server.Error();
  test::FrameRoad::Type("be mine");
  ASSERT_TRUE(FramesUntil([&] { return std::string(gift->m_pEdit->GetText()) == "be mine"; }));
  PressAt(gift, gift->m_pOk->m_nX + 5, gift->m_pOk->m_nY + 5);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_VALENTINE_DAY_SEND) == nullptr; })) << server.Error();
  EXPECT_TRUE(server.Wait()) << server.Error();
}

// The demo's gift link: the sending box, then Ann's gift for the sent one, and
// nothing more for the answer to hers.
TEST(DemoDatingGift, TheGiftLinkSendsAndAnswersOnce) {
  std::vector<std::string> replies;
  ASSERT_TRUE(demogame::ServeDemoDating("Me", Message(1011, 7, 0, 0, 0, "@gift"), replies));
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(gamescript::TypeOf(replies[1]), 4627);
  EXPECT_EQ(replies[1].substr(6, 2), std::string("\x69\0", 2));  // the sending box
  const std::string sent = packwriter::PropList({{7, "hi"}, {16, std::string("\x01\0", 2)}});
  replies.clear();
  ASSERT_TRUE(demogame::ServeDemoDating("Me", Message(26770, 0, 0, 0, 0, sent), replies));
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].substr(6, 2), std::string("\x6A\0", 2));  // Ann's gift
  replies.clear();
  EXPECT_TRUE(demogame::ServeDemoDating("Me", Message(26770, 0, 0, 0, 0, packwriter::PropList({{16, std::string("\x02\0", 2)}})), replies));
  EXPECT_TRUE(replies.empty());
}

// The demo's bottle opens the bottle box; its blessing wall is ten blessings
// and, asked for the next page, two more, one of them to the player.
TEST(DemoDatingGift, TheBottleAndTheBlessingWallLinks) {
  std::vector<std::string> replies;
  ASSERT_TRUE(demogame::ServeDemoDating("Me", Message(1011, 7, 0, 0, 0, "@bottle"), replies));
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(gamescript::TypeOf(replies[1]), 4627);
  EXPECT_EQ(replies[1].substr(6, 2), std::string("\x14\0", 2));
  for (const auto& [request, page, count] : {std::tuple{Message(1011, 7, 0, 0, 0, "@blessings"), 1, 10},
                                              std::tuple{Message(1108, 10, 10), 2, 2}}) {
    replies.clear();
    ASSERT_TRUE(demogame::ServeDemoDating("Me", request, replies));
    const std::string& wall = replies.back();
    ASSERT_EQ(gamescript::TypeOf(wall), 1109);
    const std::string body = gamescript::BodyOf(wall);
    CXmasBlessMgr::Clear();
    CXmasBlessMgr::AssignData(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()), 2,
                              static_cast<WORD>(page));
    EXPECT_EQ(CXmasBlessMgr::GetCount(), count);
  }
  ASSERT_NE(CXmasBlessMgr::GetRecord(0), nullptr);
  EXPECT_EQ(CXmasBlessMgr::GetRecord(0)->strReceiver, "Me");
  CXmasBlessMgr::Clear();
}

}  // namespace
