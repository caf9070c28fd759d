// The social windows drawn by the real renderer on the headless device: the
// name card of another player and the own card (with OK), the room list's
// first page, the room window of its leader, the party window of its
// leader in expel mode, the main club window and three name pickers. Regenerate on purpose with
// ORVEK_UPDATE_GOLDEN=1 ctest -R mainwnd.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "TempDir.h"
#include "engine/core/AppState.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/GuiFrameFixture.h"
#include "platform/win32/Clock.h"
#include "social/ClubItem.h"
#include "social/ClubPartnerItem.h"
#include "social/ClubWnds.h"
#include "social/CtrlFolderR.h"
#include "social/NameCardWnd.h"
#include "social/NameListWnds.h"
#include "social/TeamWnd.h"
#include "social/TeamRoomWnds.h"
#include "social/TeamRooms.h"
#include "world/Character.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

namespace {

using gui_test::Framed;
// Passed with each golden's name to ExpectWindowGolden, so the pictures compared here are kept in
// one folder.
constexpr char kSocialFolder[] = "tests/mainwnd/golden/";

// Each test fills the game data a window reads, opens the window by sending its code to
// g_pMainWnd, draws the whole root and compares the window's part with a stored picture. Data goes
// in before the opening message, and changes to an open window are followed by another draw before
// the comparison.
class SocialGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    // Time stands still at 50000 for the whole test, so nothing that follows this clock can differ
    // from one run to the next.
    clock.now = 50000;
    packwriter::PackWriter interface;
    // Look number, size and inside colour of each button picture. The frame is 0xFFFF for all of
    // them, so looks of equal size differ by their inside alone.
    const struct {
      int look;
      int width, height;
      uint16_t inside;
    } buttons[] = {{1, 16, 16, 0xF446}, {2, 16, 16, 0xF484}, {4, 40, 18, 0xF446}, {9, 16, 16, 0xF484}, {10, 16, 16, 0xF848}, {97, 16, 16, 0xF628},
                   {98, 16, 16, 0xF628}, {99, 14, 14, 0xF864}, {100, 14, 14, 0xF864}, {740, 28, 16, 0xF0CF},
                   {263, 20, 16, 0xF446}, {264, 20, 16, 0xF864}, {453, 20, 16, 0xF484}, {454, 20, 16, 0xF848},
                   {252, 150, 16, 0xF468}, {250, 20, 16, 0xF4A6}, {251, 20, 16, 0xF6A4}, {255, 20, 16, 0xF66A},
                   {CCtrlClubItem::kScrollTrack, 20, 35, 0xF468}};
    for (const auto& b : buttons) {
      // Pieces 0 to 2 of a look get the same picture, making 57 for the 19 looks; a golden
      // therefore does not show which piece was drawn.
      for (int piece = 0; piece < 3; piece++) interface.Add(GetSkinTexId(b.look, piece), Framed(b.width, b.height, 0xFFFF, b.inside));
    }
    interface.Add(3230, Framed(12, 12, 0xFFFF, 0xFFE0));
    // The club entries' titles (normal, hover, open) and the open entry's body.
    const uint16_t clubTitles[] = {0xF468, 0xF6A8, 0xF8CA};
    for (int kind : {0, 2, 3, 4}) {
      // Three pictures in a row belong to a kind: kind 2, the friends, starts at 500 + 3 * 245 =
      // 1235 and uses 1235 to 1237. The elf's entry takes its own picture number instead of 243 +
      // kind.
      const int first = 500 + 3 * (kind == CCtrlClubItem::KIND_ELF ? CElfItem::kPictureNumber : 243 + kind);
      for (int i = 0; i < 3; i++) interface.Add(first + i, Framed(188, 35, 0xFFFF, clubTitles[i]));
    }
    interface.Add(CCtrlClubItem::kOpenPicture, Framed(178, 260, 0xF888, 0xF223));
    // The pictures are all added by now, since this call hands the pack to the GUI.
    StartGui(interface, 800, 600);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    // The globals borrow the fixture's own objects, so TearDown has to clear them before those
    // objects die.
    g_pCharacter = &player;
    player.SetName("Me");
    global = std::make_unique<CGlobalData>();
    g_pGlobalData = global.get();
  }
  // Windows close first, while the player, the global data and the GUI they may use still exist.
  // The base class then takes the GUI down, and the global data goes last.
  void TearDown() override {
    g_pGameData->m_TeamMembers.clear();
    g_pMainWnd->CloseMember(g_pMainWnd->m_pNameListQ);
    g_pMainWnd->CloseMember(g_pMainWnd->m_pNameList);
    g_pMainWnd->CloseMember(g_pMainWnd->m_pTypeinName);
    global->m_MapArray.Clear();
    g_pMainWnd->CloseMember(g_pMainWnd->m_pTeamWnd);
    g_pMainWnd->CloseMember(g_pMainWnd->m_pClubMaster);
    g_pMainWnd->CloseMember(g_pMainWnd->m_pNameCard);
    g_pMainWnd->CloseMember(g_pMainWnd->m_pTeamRoom);
    g_pMainWnd->CloseMember(g_pMainWnd->m_pTeamMember);
    // The room managers are shared by the whole process; rooms left in them would show up in the
    // next test.
    CTeamRoomMgr::Instance().Clear();
    CTeamMemberMgr::Instance().Clear();
    gui_test::GuiFrameTest::TearDown();
    g_pGlobalData = nullptr;
    global.reset();
    g_pCharacter = nullptr;
  }
  // A player of the map beside the local player's tile (50, 50).
  void AddPlayerNearby(DWORD id, const char* name) {
    CSimpleCharacter* c = global->m_MapArray.AddCharacter(50, 50, id, false);
    // A failed assertion leaves this helper but not the test that called it; the trade picker's
    // count of 3 would then fail there.
    ASSERT_NE(c, nullptr);
    // Zeroed first, so that fields not set below read as 0.
    BYTE record[CHAR_RECORD_SIZE] = {};
    std::memcpy(record + CHAR_ID, &id, 4);
    record[CHAR_KIND] = KIND_PLAYER;
    std::snprintf(reinterpret_cast<char*>(record + CHAR_TEXTS), 16, "%s", name);
    c->SetInfo(record, CHAR_RECORD_SIZE);
    // The record was given no position, so the tile is set by hand once SetInfo has run.
    c->m_nX = 50, c->m_nY = 50;
  }
  // Declared before the player and the global data, so it is destroyed after them.
  platform::ScopedManualClock clock;
  CCharacter player;
  std::unique_ptr<CGlobalData> global;
};

TEST_F(SocialGoldenTest, NameCardsOfAnotherPlayerAndTheOwn) {
  CNameCard& card = global->m_NameCard;
  // Field 0 holds whose card it is and has no edit. The first page shows fields 9 to 15, the page
  // button leads to fields 1 to 8.
  card.AssignInfo(0, "Ann");
  card.AssignInfo(9, "Ann Lee");
  card.AssignInfo(10, "18");
  card.AssignInfo(13, "Orvek town");
  card.AssignInfo(15, "Likes long walks in the fields east of town");
  g_pMainWnd->Msg(WND_NAME_CARD, 1, 0);
  ASSERT_NE(g_pMainWnd->m_pNameCard, nullptr);
  g_pMainWnd->m_pNameCard->Move(100, 100);
  DrawRootLoaded();
  ExpectWindowGolden("name_card_other", g_pMainWnd->m_pNameCard, kSocialFolder);
  g_pMainWnd->Msg(WND_NAME_CARD, 0, 0);
  // Ann's fields 9 to 15 stay in the card, but the page drawn next shows fields 1 to 8, where the
  // greeting is.
  card.AssignInfo(0, "Me");
  card.AssignInfo(1, "Hello from the own card");
  g_pMainWnd->Msg(WND_NAME_CARD, 3, 0);
  auto* own = dynamic_cast<CNameCardWnd*>(g_pMainWnd->m_pNameCard);
  ASSERT_NE(own, nullptr);
  own->Move(100, 100);
  // A click as the button reports it to its parent, with the button's address as the last
  // argument.
  own->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(own->m_pPageButton));
  DrawRootLoaded();
  ExpectWindowGolden("name_card_own_page1", own, kSocialFolder);
}

TEST_F(SocialGoldenTest, RoomListAndTheLeadersRoom) {
  // A room is four texts ended by zero bytes, so the lengths are given: 6 + 3 + 2 = 11 for Ann's.
  // Splitting the literals keeps the digits of "10" out of the \0 escape. The last room has 9
  // bytes, as its final text ends with the data and not with a zero.
  const std::string rooms = std::string("1\0Ann\0" "10\0" "2\0", 11) + std::string("2\0Bob\0" "30\0" "1\0", 11) +
                            std::string("3\0Cy\0" "45\0" "4", 9);
  CTeamRoomMgr::Instance().ParseData(reinterpret_cast<const BYTE*>(rooms.data()), static_cast<int>(rooms.size()));
  g_pMainWnd->Msg(WND_TEAM_ROOM, 1, 0);
  ASSERT_NE(g_pMainWnd->m_pTeamRoom, nullptr);
  g_pMainWnd->m_pTeamRoom->Move(100, 100);
  DrawRootLoaded();
  ExpectWindowGolden("team_room_list", g_pMainWnd->m_pTeamRoom, kSocialFolder);
  g_pMainWnd->Msg(WND_TEAM_ROOM, 0, 0);

  CTeamMemberMgr::SRoom room;
  // Equal to the player's name, which makes this the leader's window.
  room.strLeader = "Me";
  room.wCountdown = 125;
  room.members = {{"Me", "30级", "战士"}, {"Ann", "12级", "法师"}, {"Bob", "20级", "7"}};
  CTeamMemberMgr::Instance().m_Rooms.push_back(room);
  g_pMainWnd->Msg(WND_TEAM_MEMBER, 1, 0);
  ASSERT_NE(g_pMainWnd->m_pTeamMember, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("team_room_leader", g_pMainWnd->m_pTeamMember, kSocialFolder);
}

TEST_F(SocialGoldenTest, ThePartyOfItsLeaderInExpelMode) {
  // The leader stands in the second row, as the flag and not the order decides who leads.
  const struct {
    const char* name;
    WORD colour, leader;
    BYTE hp;
  } members[] = {{"Ann", 1, 0, 80}, {"Me", 0, 1, 100}, {"Bob", 2, 0, 25}};
  for (const auto& m : members) {
    STeamMember record;
    record.wValue = m.colour;
    record.wLeader = m.leader;
    record.byKept[0] = m.hp;
    std::snprintf(record.szName, sizeof record.szName, "%s", m.name);
    g_pGameData->m_TeamMembers.push_back(record);
  }
  g_pMainWnd->Msg(WND_TEAM, 2, 0);
  auto* party = dynamic_cast<CTeamWndQ*>(g_pMainWnd->m_pTeamWnd);
  ASSERT_NE(party, nullptr);
  party->Move(100, 100);
  // The leader state is worked out while drawing, so one draw precedes expel mode and a second one
  // shows it.
  DrawRootLoaded();
  party->m_pExpel->SetState(1);
  DrawRootLoaded();
  ASSERT_TRUE(party->m_bLeader);
  ExpectWindowGolden("party_expel_mode", party, kSocialFolder);
}

// The main club window with its friends entry open: the group's page open on
// a member on line and one off line, the other entries closed below it.
TEST_F(SocialGoldenTest, TheClubWindowWithItsFriendsOpen) {
  CNameBase& group = *global->m_NameGroup[0].AddTeam();
  group.SetName("Pals");
  group.m_bShowRoleName = true;
  group.AddMemberName("", "Ann", 0, 0, NM_GAME_ONLINE, NAME_ORDER_A);
  group.AddMemberName("", "Bob", 0, 0, 0, NAME_ORDER_A);
  g_pMainWnd->Msg(WND_CLUB, 2, 0);
  auto* club = dynamic_cast<CMMClubWndS*>(g_pMainWnd->m_pClubMaster);
  ASSERT_NE(club, nullptr);
  club->Move(100, 40);
  g_pMainWnd->Msg(3629, 2, 0);
  CCtrlFolderR* root = club->m_pItems[2]->m_pFolder;
  ASSERT_NE(root, nullptr);
  auto* page = dynamic_cast<CCtrlFolderR*>(root->m_pFirstChild);
  ASSERT_NE(page, nullptr);
  // A page lists its members only while open.
  page->SetOpen(true);
  DrawRootLoaded();
  ExpectWindowGolden("club_friends_open", club, kSocialFolder);
}

// Three name pickers: the team picker with two players clicked in the world,
// the second selected, and a typed third; the trade list of the players
// nearby with one selected; the wedding card's guest names in two rows.
TEST_F(SocialGoldenTest, ThreeNamePickers) {
  player.m_nX = 50, player.m_nY = 50;
  AddPlayerNearby(1, "Ann");
  AddPlayerNearby(2, "Bob");
  AddPlayerNearby(3, "Cy");
  g_pMainWnd->Msg(WND_NAME_LIST_Q, 0, CNameListWndQ::KIND_TEAM);
  auto* team = dynamic_cast<CNameListWndQ*>(g_pMainWnd->m_pNameListQ);
  ASSERT_NE(team, nullptr);
  team->Move(100, 60);
  g_pMainWnd->Msg(WND_NAME_LIST_Q, 1, 0);  // world clicks on Ann and Bob
  g_pMainWnd->Msg(WND_NAME_LIST_Q, 2, 0);
  ASSERT_EQ(team->m_Items.size(), 2u);
  // Rows count from 0, so this is Bob.
  team->SelectRow(1);
  ASSERT_NE(team->m_pEdit, nullptr);
  team->m_pEdit->SetText("Cy");
  DrawRootLoaded();
  ExpectWindowGolden("picker_team", team, kSocialFolder);
  g_pMainWnd->Msg(WND_NAME_LIST_Q, 0, 5);

  g_pGameData->m_TradeData.m_bInviteIdle = 1;  // selectable: no request pending, the lock off
  player.m_dwLockWord = 0;
  g_pMainWnd->Msg(WND_NAME_LIST_S, 1, 0);
  auto* trade = dynamic_cast<CNameListWndS*>(g_pMainWnd->m_pNameList);
  ASSERT_NE(trade, nullptr);
  ASSERT_EQ(trade->m_Items.size(), 3u);
  trade->Move(100, 60);
  trade->m_dwSelected = 2;
  DrawRootLoaded();
  // Checked after the draw, so that a selection dropped while drawing cannot slip into the golden.
  ASSERT_EQ(trade->m_dwSelected, 2u);
  ExpectWindowGolden("picker_trade", trade, kSocialFolder);
  g_pMainWnd->Msg(WND_NAME_LIST_S, 0, 0);

  g_pMainWnd->Msg(WND_TYPEIN_NAME, 1, 0);
  auto* guests = dynamic_cast<CTypeinNameWnd*>(g_pMainWnd->m_pTypeinName);
  ASSERT_NE(guests, nullptr);
  guests->Move(100, 60);
  guests->m_pEdits[0]->SetText("Ann");
  guests->m_pEdits[3]->SetText("Bob");
  DrawRootLoaded();
  ExpectWindowGolden("picker_guests", guests, kSocialFolder);
}

}  // namespace
