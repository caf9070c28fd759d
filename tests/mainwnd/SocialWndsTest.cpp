// The social windows opened by the main window: the name card (read-only for
// another player, editable and sent for the own card, pages rebuilt from the
// card), the team-room list (pages, joins), the room the player is in (the
// leader's buttons, the confirmations, collapsing off screen) and the party
// window (its menu, expel mode, width, whisper and trade).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "chat/PanelEdit.h"
#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "model/events/VolcanoIsland.h"
#include "events/VolcanoProtection.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "mainwnd/HudFixture.h"
#include "gui/CtrlMenuWndQ.h"
#include "gui/MenuManager.h"
#include "mainwnd/GamePanelWnd.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"
#include "social/NameCardWnd.h"
#include "social/TeamWnd.h"
#include "model/social/NameLists.h"
#include "social/TeamRoomWnds.h"
#include "social/TeamRooms.h"
#include "support/app/MsgBoxes.h"

namespace {

class SocialWndsTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    m_Player.SetName("Me");
    g_pGameData->SetCharName("Me");
    global.m_NameCard.ClearInfo();
    CTeamRoomMgr::Instance().Clear();
    CTeamMemberMgr::Instance().Clear();
  }
  void TearDown() override {
    g_pGameData->m_TeamMembers.clear();
    m_pRoot->Msg(WND_TEAM, 0, 0);
    g_VolcanoTeamAdcMgr.Clear();
    g_VolcanoIslandMgr = CVolcanoIslandMgr();
    CTeamRoomMgr::Instance().Clear();
    CTeamMemberMgr::Instance().Clear();
    global.m_NameCard.ClearInfo();
    HudTest::TearDown();
  }
  CNameCardWnd* Card() { return dynamic_cast<CNameCardWnd*>(m_pRoot->m_pNameCard); }
  static void Press(CControl* wnd, CCtrlButtonS* button) {
    ASSERT_NE(button, nullptr);
    wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(button));
  }
  // The texts of the edits shown, "|"-joined, and whether each is enabled.
  static std::string Edits(const CNameCardWnd* card) {
    std::string out;
    for (CControl* edit : card->m_pEdits) {
      if (!edit) continue;
      out += std::string(out.empty() ? "" : "|") + edit->GetText() + (edit->m_bEnabled ? "" : "~");
    }
    return out;
  }
  // Rooms "1".."n" led by "L1".."Ln".
  static void Rooms(int n) {
    std::string body;
    for (int i = 1; i <= n; i++) body += std::to_string(i) + '\0' + "L" + std::to_string(i) + '\0' + "30" + '\0' + "2" + '\0';
    CTeamRoomMgr::Instance().ParseData(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
  }
  static void Room(const std::string& leader, const std::vector<std::string>& names, WORD countdown) {
    CTeamMemberMgr::SRoom room;
    room.strLeader = leader;
    room.wCountdown = countdown;
    for (const std::string& n : names) room.members.push_back({n, "10级", "战士"});
    CTeamMemberMgr::Instance().m_Rooms.push_back(room);
  }
};

// A party of the given names, the first the leader, all at full health.
void Party(const std::vector<std::string>& names) {
  g_pGameData->m_TeamMembers.clear();
  for (const std::string& name : names) {
    STeamMember m;
    m.wLeader = g_pGameData->m_TeamMembers.empty() ? 1 : 0;
    m.byKept[0] = 100;
    std::snprintf(m.szName, sizeof m.szName, "%s", name.c_str());
    g_pGameData->m_TeamMembers.push_back(m);
  }
}

// The captions of the menu open now.
std::string MenuCaptions() {
  std::string out;
  const CCtrlMenuWndQ* menu = CCtrlMenuWndQ::GetOpenMenu();
  for (const tagMenuItem& item : menu ? menu->m_Items : std::vector<tagMenuItem>{}) {
    out += std::string(out.empty() ? "" : ",") + item.szText;
  }
  return out;
}

TEST_F(SocialWndsTest, PartyMenusFollowTheLeaderFlagAndTheOwnRow) {
  BuildShareText();  // the menu's entries lie there
  Party({"Ann", "Me", "Bo"});
  Send(WND_TEAM, 2, 0);
  auto* party = dynamic_cast<CTeamWndQ*>(m_pRoot->m_pTeamWnd);
  ASSERT_NE(party, nullptr);
  DrawFrame();
  EXPECT_FALSE(party->m_bLeader);
  EXPECT_GE(party->m_nWidth, CTeamWndQ::kMinWidth);
  EXPECT_EQ(party->m_nHeight, 3 * CTeamWndQ::kRowHeight + party->m_pVoice->m_nHeight + 12);
  EXPECT_FALSE(party->m_pExpel->m_bVisible);
  party->OnRightButtonUp(5, CTeamWndQ::kRowHeight + 5);  // the own row
  EXPECT_EQ(MenuCaptions(), "悄悄话,寻找");
  m_pRoot->Msg(CN_POPUPMENU, 0, 0);
  party->OnRightButtonUp(5, 5);
  EXPECT_EQ(MenuCaptions(), "悄悄话,寻找,跟随,交易");
  m_pRoot->Msg(CN_POPUPMENU, 0, 0);
  party->OnRightButtonUp(5, 3 * CTeamWndQ::kRowHeight + 5);  // past the party: no menu
  EXPECT_EQ(MenuCaptions(), "");

  // The leader flag, not the row order, makes the player the leader.
  g_pGameData->m_TeamMembers.front().wLeader = 0;
  std::next(g_pGameData->m_TeamMembers.begin())->wLeader = 1;
  DrawFrame();
  EXPECT_TRUE(party->m_bLeader);
  EXPECT_TRUE(party->m_pExpel->m_bVisible);
  party->OnRightButtonUp(5, CTeamWndQ::kRowHeight + 5);
  EXPECT_EQ(MenuCaptions(), "悄悄话,寻找,驱逐成员");
  m_pRoot->Msg(CN_POPUPMENU, 0, 0);
  FreeShareText();

  // Without expel mode a left click asks nothing; with it, the row's member.
  party->OnLeftButtonDown(5, 2 * CTeamWndQ::kRowHeight + 5);
  tagMsgBoxInfo box;
  EXPECT_FALSE(test::TakeMsgBox(box));
  party->m_pExpel->SetState(1);
  ASSERT_TRUE(party->IsDeleting());
  party->OnLeftButtonDown(5, 2 * CTeamWndQ::kRowHeight + 5);
  ASSERT_TRUE(test::AnswerMsgBox(box));
  EXPECT_EQ(box.strText, "你真的想从编组中删除Bo这个成员吗？");
  EXPECT_EQ(box.nOkCode, MB_GROUP_DELETE);
  EXPECT_EQ(box.nOkType, 2);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].type, 1022);
  EXPECT_EQ(Sent()[0].body, "Bo");
}

// The volcano island's protection buttons of the rows: another member in
// state 2 (with revive coins and the altar open) shows look 727 and widens the
// window; a click protects that member; state 3 opens the unprotection window
// at the button; the event's row lookup finds the rows while the window is open.
TEST_F(SocialWndsTest, PartyMemberButtonsFollowTheProtectionStates) {
  // The seconds count down by the frame clock: held still, they stay 30.
  const DWORD start = GetTickCount();
  platform::ScopedManualClock clock;
  clock.now = start;
  Party({"Ann", "Me"});
  m_Player.m_dwFrameTick = GetTickCount();  // the tick the frames store
  g_VolcanoTeamAdcMgr.AddMember("Ann");
  g_VolcanoTeamAdcMgr.AddMember("Me");
  g_VolcanoTeamAdcMgr.UpdateTeam("Ann", 4, 30);
  g_VolcanoTeamAdcMgr.UpdateTeam("Me", 4, 30);
  g_VolcanoIslandMgr.m_dwCoinTotal = 2;
  g_VolcanoIslandMgr.m_byAltar = 1;
  Send(WND_TEAM, 2, 0);
  auto* party = dynamic_cast<CTeamWndQ*>(m_pRoot->m_pTeamWnd);
  ASSERT_NE(party, nullptr);
  DrawFrame();
  LoadQueuedTextures();
  const std::string log = DrawFrame();
  CCtrlButtonS* ann = party->m_pMembers[0];
  ASSERT_NE(ann, nullptr);
  EXPECT_TRUE(ann->IsShow());
  // The remaining 30 seconds as digit pictures right of the button, 8 below its top.
  const int digitsX = ann->m_nScreenX + ann->m_nWidth, digitsY = ann->m_nScreenY + 8;
  EXPECT_NE(log.find("tex(3:" + std::to_string(4282 + '3') + ")@" + std::to_string(digitsX) + "," + std::to_string(digitsY) + "#"),
            std::string::npos) << log;
  EXPECT_NE(log.find("tex(3:" + std::to_string(4282 + '0') + ")@" + std::to_string(digitsX + 17) + "," + std::to_string(digitsY) + "#"),
            std::string::npos) << log;
  EXPECT_EQ(ann->m_nSkinType, 727);
  EXPECT_EQ(ann->m_nX, CTeamWndQ::kNameWidth);
  EXPECT_FALSE(party->m_pMembers[1]->IsShow()) << "never for the own row";
  EXPECT_EQ(party->m_nWidth, CTeamWndQ::kNameWidth + ann->m_nWidth);
  int x = 0, y = 0;
  ASSERT_TRUE(TeamMemberPos("Me", x, y));
  EXPECT_EQ(x, party->m_nScreenX + 40);
  EXPECT_EQ(y, party->m_nScreenY + CTeamWndQ::kRowHeight + 17);

  ForgetSent();
  Click(ann->m_nScreenX + 2, ann->m_nScreenY + 2);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].type, 856);
  EXPECT_EQ(Sent()[0].body, "Ann");

  g_VolcanoTeamAdcMgr.UpdateTeam("Ann", 3, 0);
  DrawFrame();
  EXPECT_EQ(ann->m_nSkinType, 736);
  Click(ann->m_nScreenX + 2, ann->m_nScreenY + 2);
  auto* unprotect = m_pRoot->FindAutoWnd(AUTO_UNPROTECTION);
  EXPECT_NE(unprotect, nullptr);

  g_VolcanoIslandMgr.m_byAltar = 0;  // outside the altar stage no button shows
  DrawFrame();
  EXPECT_FALSE(ann->IsShow());
  EXPECT_EQ(party->m_nWidth, CTeamWndQ::kMinWidth);
  m_pRoot->Msg(WND_TEAM, 0, 0);
  EXPECT_FALSE(TeamMemberPos("Me", x, y)) << "no rows once the window is closed";
}

TEST_F(SocialWndsTest, PartyWhisperPutsTheNameInTheChatLine) {
  CGamePanelWndQ* panel = OpenPanel();
  Party({"Ann", "Me"});
  Send(WND_TEAM, 2, 0);
  auto* party = dynamic_cast<CTeamWndQ*>(m_pRoot->m_pTeamWnd);
  ASSERT_NE(party, nullptr);
  party->Msg(3102, CTeamWndQ::MENU_WHISPER, 0);
  EXPECT_EQ(panel->GetEdit()->GetText(), std::string("/Ann "));
  party->Msg(3102, CTeamWndQ::MENU_TRADE, 0);  // Ann is not on the map: nothing
  party->Msg(3102, CTeamWndQ::MENU_WHISPER, 5);
  EXPECT_TRUE(Sent().empty());

  // On the map, a trade asks her by her character id.
  CSimpleCharacter* ann = global.m_MapArray.AddCharacter(5, 5, 901, false);
  ASSERT_NE(ann, nullptr);
  BYTE record[CHAR_RECORD_SIZE] = {};
  record[CHAR_ID] = 901 & 0xFF, record[CHAR_ID + 1] = 901 >> 8;
  std::memcpy(record + CHAR_TEXTS, "Ann", 4);
  ann->SetInfo(record, CHAR_RECORD_SIZE);
  party->Msg(3102, CTeamWndQ::MENU_TRADE, 0);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].type, 1025);
  EXPECT_EQ(Sent()[0].recog, 901);
  global.m_MapArray.Clear();
}

TEST_F(SocialWndsTest, AnotherPlayersCardIsReadOnlyAndTheOwnIsEditedAndSent) {
  global.m_NameCard.AssignInfo(0, "Ann");
  global.m_NameCard.AssignInfo(1, "hello");
  global.m_NameCard.AssignInfo(9, "nine");
  global.m_NameCard.AssignInfo(15, "free");
  Send(WND_NAME_CARD, 1, 0);
  CNameCardWnd* card = Card();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->m_pOK, nullptr);
  EXPECT_EQ(Edits(card), "nine~|~|~|~|~|~|free~");
  Press(card, card->m_pPageButton);
  EXPECT_EQ(Edits(card), "hello~|~|~|~|~|~|~|~");
  Send(WND_NAME_CARD, 0, 0);
  EXPECT_EQ(Card(), nullptr);

  // Type 2 asks for the own card; its answer opens it editable.
  Send(WND_NAME_CARD, 2, 0);
  EXPECT_EQ(Card(), nullptr);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].type, 74);
  EXPECT_EQ(Sent()[0].body, "Me");
  ForgetSent();
  global.m_NameCard.AssignInfo(0, "Me");
  Send(WND_NAME_CARD, 3, 0);
  card = Card();
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->m_pOK, nullptr);
  EXPECT_EQ(Edits(card), "nine||||||free");
  card->m_pEdits[1]->SetText("ten");
  Press(card, card->m_pPageButton);  // not confirmed: lost
  Press(card, card->m_pPageButton);
  EXPECT_EQ(Edits(card), "nine||||||free");
  card->m_pEdits[0]->SetText("");
  card->m_pEdits[2]->SetText("eleven");
  Press(card, card->m_pOK);  // every non-empty field, the other page's too
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].type, 64);
  EXPECT_EQ(Sent()[0].body, std::string("\x00Me\x00\x01hello\x00\x0B" "eleven\x00\x0F" "free\x00", 25));
}

TEST_F(SocialWndsTest, RoomListPagesAndJoins) {
  const struct {
    int rooms;
    int pages;
    int joinsOnLastPage;
  } cases[] = {{0, 0, 0}, {8, 1, 8}, {9, 2, 1}};
  for (const auto& c : cases) {
    CTeamRoomMgr::Instance().Clear();
    Rooms(c.rooms);
    Send(WND_TEAM_ROOM, 1, 0);
    auto* list = dynamic_cast<CTeamRoomWnd*>(m_pRoot->m_pTeamRoom);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_nPageCount, c.pages) << c.rooms;
    for (int i = 0; i < 3; i++) Press(list, list->m_pNext);  // stops at the last page
    DrawFrame();
    int shown = 0;
    for (CCtrlButtonS* join : list->m_pJoin) shown += join && join->m_bVisible;
    EXPECT_EQ(shown, c.joinsOnLastPage) << c.rooms;
  }
  auto* list = dynamic_cast<CTeamRoomWnd*>(m_pRoot->m_pTeamRoom);
  Press(list, list->m_pPrev);
  Press(list, list->m_pPrev);
  EXPECT_EQ(list->m_nPage, 0);
  ForgetSent();
  Press(list, list->m_pJoin[2]);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].type, 1044);
  EXPECT_EQ(Sent()[0].p3, 1);
  EXPECT_EQ(Sent()[0].body, "L3");
}

TEST_F(SocialWndsTest, TheLeaderStartsDissolvesAndRemovesMembersCollapsesAway) {
  platform::ScopedManualClock clock;
  clock.now = 100000;
  Room("Me", {"Me", "ann", "bo"}, 125);
  Send(WND_TEAM_MEMBER, 1, 0);
  auto* room = dynamic_cast<CTeamMemberWnd*>(m_pRoot->m_pTeamMember);
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(room->m_bLeader);
  EXPECT_EQ(room->m_pLeave, nullptr);
  clock.now += 5500;
  EXPECT_EQ(room->SecondsLeft(), 120);
  DrawFrame();
  int removable = 0;
  for (CCtrlButtonS* remove : room->m_pRemove) removable += remove && remove->m_bVisible;
  EXPECT_EQ(removable, 2);  // never the leader
  EXPECT_FALSE(room->m_pRemove[0]->m_bVisible);

  const struct {
    CCtrlButtonS* button;
    const char* text;
    int reply;
  } asks[] = {{room->m_pStart, "你确定要立即出发吗？", 7},
              {room->m_pDissolve, "你确定要取消组队房间吗？", 8},
              {room->m_pRemove[2], "你确定要请该队员离开房间吗？", 12}};
  for (const auto& a : asks) {
    Press(room, a.button);
    tagMsgBoxInfo box;
    ASSERT_TRUE(test::TakeMsgBox(box)) << a.text;
    EXPECT_EQ(box.strText, a.text);
    EXPECT_EQ(box.nOkCode, WND_TEAM_MEMBER);
    EXPECT_EQ(box.nOkType, a.reply);
  }
  ForgetSent();
  Send(WND_TEAM_MEMBER, 12, 0);
  Send(WND_TEAM_MEMBER, 13, 0);  // no such member: nothing
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].p3, 5);
  EXPECT_EQ(Sent()[0].body, "bo");

  Press(room, room->m_pCollapse);
  EXPECT_EQ(room->m_nScreenX, CTeamMemberWnd::kAwayX);
  EXPECT_TRUE(room->m_pExpand->m_bVisible);
  EXPECT_FALSE(room->m_pCollapse->m_bVisible);
  Press(room, room->m_pExpand);
  EXPECT_EQ(room->m_nScreenX, CTeamMemberWnd::kHomeX);
  EXPECT_EQ(room->m_nScreenY, CTeamMemberWnd::kHomeY);
}

TEST_F(SocialWndsTest, AMemberOnlyLeaves) {
  Room("ann", {"ann", "Me"}, 60);
  Send(WND_TEAM_MEMBER, 1, 0);
  auto* room = dynamic_cast<CTeamMemberWnd*>(m_pRoot->m_pTeamMember);
  ASSERT_NE(room, nullptr);
  EXPECT_FALSE(room->m_bLeader);
  EXPECT_EQ(room->m_pStart, nullptr);
  EXPECT_EQ(room->m_pRemove[1], nullptr);
  Press(room, room->m_pLeave);
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "你确定要离开房间吗？");
  EXPECT_EQ(box.nOkType, 9);
}

}  // namespace
