// The social side on the whole road: the demo server's friends and party come
// through the socket, the platform queue and the hub into the friend groups
// and the party window; the friends key opens the club window on them, and
// a click on the guild's title opens the guild in their place; the scripted
// game server's room list opens the
// list; a click on a join button sends the join byte for byte; the room that
// comes back opens the room window, whose leave button, confirmed, leaves.
#include "model/chat/ZerbOrvek.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "model/guild/GuildRequests.h"
#include "mainwnd/MainWndRoad.h"
#include "social/ClubGuildItem.h"
#include "social/ClubPartnerItem.h"
#include "social/ClubWnds.h"
#include "social/CtrlFolderR.h"
#include "model/social/NameGroup.h"
#include "social/TeamRoomWnds.h"
#include "social/TeamWnd.h"
#include "social/TeamRooms.h"
#include "support/app/GameState.h"
#include "platform/modules/Messenger.h"
#include "tools/packwriter/GuildWriter.h"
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
    SizeMsgBoxFrames();  // the boxes are answered by clicks on their OK
    g_pGlobalData = &global;
    m_Player.SetName("Me");
    for (int look : {740, 4}) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(look, 0))] = {40, 20};
  }
  void TearDown() override {
    if (g_pGameData) g_pGameData->m_TeamMembers.clear();
    m_pRoot->Msg(WND_CLUB, 0, 0);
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

// Renaming a guild group: the club page's rename entry asks for the new name
// in an edit box. OK with nothing typed sends nothing; a typed name goes out
// as the old and the new name joined by a zero byte. The box is answered by
// clicks and keys through the platform queue.
TEST_F(SocialRoadTest, AGroupIsRenamedOnlyToATypedName) {
  SizeMsgBoxFrames();
  CScriptServer server({SServerStep::Expect(
      packwriter::GuildMessage(GUILD_REQ_RENAME_GROUP, 0, 0, std::string("archers") + '\0' + "bows"))});
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; })) << server.Error();
  static const char kGroup[] = "archers";
  const auto answer = [&](const std::string& typed) {
    CMsgBoxMgr::PopEditBox("你要将archers改为...", MB_GUILD_MEMBER_TITLE, 0, reinterpret_cast<intptr_t>(kGroup), false, 0, 0,
                           0, 0);
    CCtrlMsgBoxS* box = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
      box = static_cast<CCtrlMsgBoxS*>(m_pRoot->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass));
      return box && box->m_pOkButton && box->m_pEdit;
    }));
    road.RunUntilFrame();  // laid out and drawn once
    ClickOn(box->m_pEdit);
    for (char c : typed) test::FrameRoad::Post(WM_CHAR, static_cast<unsigned char>(c), 0, 0);
    ASSERT_TRUE(FramesUntil([&] { return box->m_pEdit->GetText() == typed; }));
    ClickOn(box->m_pOkButton);
    ASSERT_TRUE(FramesUntil([&] { return !m_pRoot->HasChild(box); }));
  };
  answer("");
  answer("bows");
  EXPECT_TRUE(server.Wait()) << server.Error();
}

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
  EXPECT_EQ(AnswerBox().strText, "你确定要离开房间吗？") << server.Error();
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

  // The player's record names the guild; the relation list holds the master.
  EXPECT_STREQ(m_Player.GetInfoText(5), demogame::kDemoGuildName);
  EXPECT_STREQ(m_Player.GetInfoText(6), demogame::kDemoGuildTitle);
  CNameBase* masters = global.m_NameGroup[1].FindTeam(demogame::kDemoMasterGroup);
  ASSERT_NE(masters, nullptr);
  ASSERT_EQ(masters->MemberCount(), 1);
  EXPECT_STREQ(masters->GetMemberIMName(0), demogame::kDemoMaster);
  EXPECT_TRUE(masters->HasMemberFlag(0, 0));  // on line

  m_pRoot->Msg(WND_TEAM, 2, 0);  // as the world view does when the party appears
  auto* party = dynamic_cast<CTeamWndQ*>(m_pRoot->m_pTeamWnd);
  ASSERT_NE(party, nullptr);
  road.RunUntilFrame();
  EXPECT_FALSE(party->m_bLeader);
  int x = 0, y = 0;
  EXPECT_TRUE(party->GetMemberPos("Ann", &x, &y));
  EXPECT_EQ(y, party->m_nScreenY + 17);
}

// The friends key (Y) through the platform queue opens the main club window
// with its friends entry open; the window asks for its two status pages
// byte for byte; the demo's relation group and game friends are its pages,
// and a click on the friends' page header lists Ann and Bob. A click on the
// guild entry's title closes the friends and opens the guild, which asks for
// the guild (883/100) and builds its groups from the answer.
TEST_F(SocialRoadTest, TheFriendsKeyOpensTheClubOnTheDemoFriendsAndTheGuildAfterThem) {
  m_pRoot->m_nGameState = GAMESTATE_GAME;
  // The entries' titles and the open body at their sizes, so that the open
  // entry's view holds its pages.
  for (int kind : {CCtrlClubItem::KIND_FRIEND, CCtrlClubItem::KIND_GUILD, CCtrlClubItem::KIND_PARTNER}) {
    for (int i = 0; i < 3; i++) {
      test::FakeImages()[test::ImageKey(kInterfacePack, CCtrlClubItem::kTitlePictureBase + 3 * (243 + kind) + i)] = {188, 35};
    }
  }
  for (int i = 0; i < 3; i++) {
    test::FakeImages()[test::ImageKey(kInterfacePack, CCtrlClubItem::kTitlePictureBase + 3 * CElfItem::kPictureNumber + i)] = {188, 35};
  }
  test::FakeImages()[test::ImageKey(kInterfacePack, CCtrlClubItem::kOpenPicture)] = {178, 260};
  bool done = false;
  std::vector<SServerStep> script;
  for (const std::string& message : demogame::SocialEntry("Me")) script.push_back(SServerStep::Send(message));
  const auto statusPage = [](uint16_t group, uint16_t page) { return Message(1538, 0, group, page); };
  script.push_back(SServerStep::Expect(statusPage(23, 10)));  // the club
  script.push_back(SServerStep::Expect(statusPage(42, 1)));   // 33: the friends
  script.push_back(SServerStep::Expect(Message(883, 0, 100)));
  script.push_back(SServerStep::Send(packwriter::GuildMessage(200, 0, 0, packwriter::GuildInfoBody(packwriter::DemoGuildInfo("Me")))));
  script.push_back(
      SServerStep::Send(packwriter::GuildMessage(201, 0, 0, packwriter::GuildGroupsBody(packwriter::DemoGuildGroups("Me")))));
  script.push_back(SServerStep::Expect(statusPage(23, 11)));  // the guild
  script.push_back(SServerStep::WaitUntil([&done] { return done; }));
  CScriptServer server(script);
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return g_pGameData->m_TeamMembers.size() == 2; })) << server.Error();

  m_pRoot->SetFocusControl(nullptr);  // hot keys work while no edit holds the keyboard
  const LPARAM scanned = 1 | (0x15 << 16);
  PostMessage(g_App.hWnd, WM_KEYDOWN, 'Y', scanned);
  PostMessage(g_App.hWnd, WM_KEYUP, 'Y', scanned | (3u << 30));
  CMMClubWndS* club = nullptr;
  ASSERT_TRUE(FramesUntil([&] {
    club = dynamic_cast<CMMClubWndS*>(m_pRoot->m_pClubMaster);
    return club && club->m_pItems[CCtrlClubItem::KIND_FRIEND]->IsOpen();
  })) << server.Error();
  road.RunUntilFrame();
  CCtrlClubItem* friends = club->m_pItems[CCtrlClubItem::KIND_FRIEND];
  ASSERT_NE(friends->m_pFolder, nullptr);
  std::vector<CCtrlFolderR*> pages;
  for (CControl* c = friends->m_pFolder->m_pFirstChild; c; c = c->m_pNext) {
    if (auto* page = dynamic_cast<CCtrlFolderR*>(c)) pages.push_back(page);
  }
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_STREQ(pages[0]->Header()->GetText(), demogame::kDemoMasterGroup);
  EXPECT_STREQ(pages[1]->Header()->GetText(), "本服好友");
  CCtrlFolderR* gameFriends = pages[1];
  const int closedHeight = gameFriends->m_nHeight;
  ClickOn(gameFriends->Header());
  ASSERT_TRUE(FramesUntil([&] { return gameFriends->Header()->GetState() == 1; })) << server.Error();
  road.RunUntilFrame();
  EXPECT_EQ(gameFriends->m_nHeight, closedHeight + 2 * gameFriends->m_nLineHeight);  // Ann and Bob

  // The guild's title: the friends close, the guild opens and asks.
  CCtrlClubItem* guild = club->m_pItems[CCtrlClubItem::KIND_GUILD];
  ClickOn(guild);
  ASSERT_TRUE(FramesUntil([&] { return guild->IsOpen(); })) << server.Error();
  EXPECT_FALSE(friends->IsOpen());
  EXPECT_EQ(club->m_nCurPage, 1);
  ASSERT_TRUE(FramesUntil([&] { return m_Player.m_GuildMgr.FindGroup("新星组") != nullptr; })) << server.Error();
  auto* guildItem = dynamic_cast<CClubGuildItem*>(guild);
  ASSERT_NE(guildItem, nullptr);
  ASSERT_TRUE(FramesUntil([&] {
    for (CControl* c = guildItem->m_pGuildPage ? guildItem->m_pGuildPage->m_pFirstChild : nullptr; c; c = c->m_pNext) {
      auto* page = dynamic_cast<CCtrlFolderR*>(c);
      if (page && std::string(page->GetText()) == "新星组") return true;
    }
    return false;
  })) << server.Error();
  done = true;
  EXPECT_TRUE(server.Wait()) << server.Error();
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
  EXPECT_EQ(AnswerBox().strText, "有人慕名而来，在电话亭呼叫您电话语音啦") << server.Error();
  EXPECT_TRUE(server.Wait()) << server.Error();
  EXPECT_TRUE(CZerbOrvek::IsVoicePeer("Ann"));
  EXPECT_EQ(test::MessengerCall("inviteTalk"), "inviteTalk Ann");
}

}  // namespace
