// The social side on the whole road: the demo server's friends and party come
// through the socket, the platform queue and the hub into the friend groups
// and the party window; the scripted game server's room list opens the
// list; a click on a join button sends the join byte for byte; the room that
// comes back opens the room window, whose leave button, confirmed, leaves.
#include "chat/ZerbOrvek.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "mainwnd/MainWndRoad.h"
#include "social/NameGroup.h"
#include "social/TeamRoomWnds.h"
#include "social/TeamWnd.h"
#include "social/TeamRooms.h"
#include "support/app/GameState.h"
#include "support/app/MsgBoxes.h"
#include "platform/modules/Messenger.h"
#include "tools/packwriter/MessengerRecords.h"
#include "tools/server/DemoSocial.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Message;

class SocialRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    g_pGlobalData = &global;
    m_Player.SetName("Me");
    for (int look : {740, 4}) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(look, 0))] = {40, 20};
  }
  void TearDown() override {
    if (g_pGameData) g_pGameData->m_TeamMembers.clear();
    m_pRoot->Msg(WND_TEAM, 0, 0);
    m_pRoot->Msg(WND_TEAM_ROOM, 0, 0);
    m_pRoot->Msg(WND_TEAM_MEMBER, 0, 0);
    CTeamRoomMgr::Instance().Clear();
    CTeamMemberMgr::Instance().Clear();
    CZerbOrvek::s = CZerbOrvek::SState{};  // no call or login left for the next test
    g_bIMEnable = 0;
    platform::ResetMessengerStandIn();
    MainWndRoadTest::TearDown();
    g_pGlobalData = nullptr;
  }
  CGlobalData global;
};

TEST_F(SocialRoadTest, ARoomIsJoinedFromTheListAndLeft) {
  CScriptServer server({
      SServerStep::Send(demogame::DemoRoomList()),
      SServerStep::Expect(Message(1044, 0, 0, 0, 1, "Ann")),
      SServerStep::Send(demogame::DemoRoom("Me")),
      SServerStep::Expect(Message(1044, 0, 0, 0, 2)),
      SServerStep::Send(Message(1044, 0, 0)),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());

  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CTeamRoomWnd*>(m_pRoot->m_pTeamRoom) != nullptr; }))
      << server.Error();
  auto* list = static_cast<CTeamRoomWnd*>(m_pRoot->m_pTeamRoom);
  road.RunUntilFrame();
  ASSERT_TRUE(list->m_pJoin[0]->m_bVisible);
  ClickOn(list->m_pJoin[0]);
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CTeamMemberWnd*>(m_pRoot->m_pTeamMember) != nullptr; }))
      << server.Error();
  EXPECT_EQ(m_pRoot->m_pTeamRoom, nullptr);
  auto* room = static_cast<CTeamMemberWnd*>(m_pRoot->m_pTeamMember);
  EXPECT_FALSE(room->m_bLeader);
  EXPECT_EQ(room->m_nCountdown, 300);
  road.RunUntilFrame();
  ClickOn(room->m_pLeave);
  road.RunUntilFrame();
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::AnswerMsgBox(box));
  EXPECT_EQ(box.strText, "你确定要离开房间吗？");
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pTeamMember == nullptr; })) << server.Error();
  EXPECT_TRUE(server.Wait()) << server.Error();
}

TEST_F(SocialRoadTest, TheDemoFriendsAndPartyArrive) {
  std::vector<SServerStep> script;
  for (const std::string& message : demogame::SocialEntry("Me")) script.push_back(SServerStep::Send(message));
  CScriptServer server(script);
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return g_pGameData->m_TeamMembers.size() == 2; })) << server.Error();
  EXPECT_TRUE(server.Wait()) << server.Error();
  CNameBase* friends = global.m_NameGroup[0].FindTeam(kGameFriendGroup);
  ASSERT_NE(friends, nullptr);
  ASSERT_EQ(friends->MemberCount(), 2);
  EXPECT_STREQ(friends->GetMemberShowName(0), "Ann");  // on line: first
  EXPECT_TRUE(friends->HasMemberFlag(0, 31));
  EXPECT_FALSE(friends->HasMemberFlag(1, 31));

  m_pRoot->Msg(WND_TEAM, 2, 0);  // as the world view does when the party appears
  auto* party = dynamic_cast<CTeamWndQ*>(m_pRoot->m_pTeamWnd);
  ASSERT_NE(party, nullptr);
  road.RunUntilFrame();
  EXPECT_FALSE(party->m_bLeader);
  int x = 0, y = 0;
  EXPECT_TRUE(party->GetMemberPos("Ann", &x, &y));
  EXPECT_EQ(y, party->m_nScreenY + 17);
}

// With the messaging service on ("-imenable:1"), a friend's telephone call
// relayed by the server asks the player; OK answers the caller through the
// server with the relay of type 6, result 1 and the call kind, byte for byte.
TEST_F(SocialRoadTest, AVoiceRelayAnsweredOkIsSentBack) {
  test::LogInMessenger("Me");  // before the game's connection: its version report goes nowhere
  CScriptServer server({
      SServerStep::Send(Message(2570, 0, 0, 0, 0,
                                packwriter::RelayMessageBody(packwriter::RelayRecord(CZerbOrvek::IM_VOICE_INVITE, 1, "Ann")))),
      SServerStep::Expect(Message(2570, 0, 0, 0, 0,
                                  packwriter::RelayRequestBody("Ann", CZerbOrvek::IM_VOICE_ANSWER, 1, "Me",
                                                               std::string("\x01\0", 2)))),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return CZerbOrvek::PendingType() == CZerbOrvek::IM_VOICE_INVITE; })) << server.Error();
  road.RunUntilFrame();
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::AnswerMsgBox(box));
  EXPECT_EQ(box.strText, "有人慕名而来，在电话亭呼叫您电话语音啦");
  EXPECT_TRUE(server.Wait()) << server.Error();
  EXPECT_TRUE(CZerbOrvek::IsVoicePeer("Ann"));
  EXPECT_EQ(test::MessengerCall("inviteTalk"), "inviteTalk Ann");
}

}  // namespace
