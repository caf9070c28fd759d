// The friend and party entries: the pages made from the groups, the group
// header menu with messaging off and on, deleting and moving a friend (byte
// for byte), and the party entry's buttons by party state, its leave and
// disband requests and its lines picked by hovering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/chat/TeamMember.h"
#include "model/chat/ZerbOrvek.h"
#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMenuWndQ.h"
#include "gui/MenuManager.h"
#include "mainwnd/HudFixture.h"
#include "social/ClubFriendItems.h"
#include "social/ClubWnds.h"
#include "social/FolderGroupQ.h"
#include "model/social/NameGroup.h"
#include "platform/modules/Messenger.h"
#include "support/app/GameState.h"
#include "support/app/MsgBoxes.h"
#include "SocialPanelHelpers.h"

namespace {

using social_test::AddPartyMember;
using social_test::Pages;

class ClubFriendTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    m_Player.SetName("Me");
    g_bIMEnable = 0;
    BuildShareText();  // the pop-up menu's entries lie in it
  }
  void TearDown() override {
    FreeShareText();
    g_bIMEnable = 0;
    CZerbOrvek::s = CZerbOrvek::SState{};  // no login left for the next test
    platform::ResetMessengerStandIn();
    g_pGameData->m_TeamMembers.clear();
    HudTest::TearDown();
  }
  CNameBase& Group(int list, const char* name) {
    CNameBase& group = *global.m_NameGroup[list].AddTeam();
    group.SetName(name);
    group.m_bShowRoleName = true;
    return group;
  }
  CClubFriendItem* OpenFriends() {
    Send(WND_CLUB_FRIEND, 2, 0);
    auto* wnd = dynamic_cast<CClubWndBase*>(m_pRoot->m_pClubFriend);
    return wnd ? dynamic_cast<CClubFriendItem*>(wnd->m_pItem) : nullptr;
  }
  std::vector<std::string> MenuTexts() { return social_test::MenuTexts(*m_pRoot); }
};

TEST_F(ClubFriendTest, MasterPagesComeFirstAndUnnamedGroupsGetNone) {
  Group(0, "Pals").AddMemberName("", "Ann", 0, 0, NM_ONLINE, NAME_ORDER_A);
  Group(0, "");
  Group(1, "Teachers");
  CClubFriendItem* item = OpenFriends();
  ASSERT_NE(item, nullptr);
  std::vector<CCtrlFolderR*> pages = Pages(item->m_pFolder);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(dynamic_cast<CFolderMasterQ*>(pages[0]), nullptr);
  EXPECT_STREQ(pages[1]->GetText(), "Pals");
  EXPECT_STREQ(pages[1]->Header()->GetTips(), "点一下可查看好友名单");
  EXPECT_EQ(pages[1]->m_nMenuCode, 3623u);
  EXPECT_EQ(pages[1]->m_nLineHeight, 16);
  EXPECT_EQ(pages[1]->Header()->GetState(), 0);  // opened only with messaging on
}

TEST_F(ClubFriendTest, TheGroupHeaderMenuOnlyWithMessagingOff) {
  Group(0, "Pals");
  CClubFriendItem* item = OpenFriends();
  ASSERT_NE(item, nullptr);
  CCtrlButtonS* header = Pages(item->m_pFolder)[0]->Header();
  // The header's right click posts 3622 with the button.
  test::EventLog().clear();
  header->OnRightButtonUp(2, 2);
  EXPECT_NE(test::JoinEvents().find("root:3622(1," + std::to_string(reinterpret_cast<intptr_t>(header)) + ")"),
            std::string::npos);
  EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"修改小组名", "删除小组"})) << test::JoinEvents();
  Send(CN_POPUPMENU, 0, 0);
  g_bIMEnable = 1;
  Send(3622, 1, reinterpret_cast<intptr_t>(header));
  EXPECT_TRUE(MenuTexts().empty());
  g_bIMEnable = 0;
  // Rename asks for the new name, at most 15 bytes.
  Send(3620, 1, reinterpret_cast<intptr_t>(header));
  std::vector<std::string> boxes = test::TakeMsgBoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "你要将Pals改为...");
}

TEST_F(ClubFriendTest, DeletingAFriendNeedsAFriendPickAndSendsItsName) {
  Group(0, "Pals").AddMemberName("", "Ann", 0, 0, NM_ONLINE, NAME_ORDER_A);
  CClubFriendItem* item = OpenFriends();
  ASSERT_NE(item, nullptr);
  auto delete_button = reinterpret_cast<intptr_t>(item->m_pTitleButtons[1]);
  item->Msg(CN_CLICK, 0, delete_button);
  EXPECT_TRUE(test::TakeMsgBoxTexts().empty());
  CCtrlFolderR* page = Pages(item->m_pFolder)[0];
  page->SetCurPick(page, 0, FOLDER_PICK_FRIEND, "Ann");
  item->Msg(CN_CLICK, 0, delete_button);
  EXPECT_EQ(test::TakeMsgBoxTexts(), (std::vector<std::string>{"你真的要从好友中删除Ann吗？"}));
  // The line menu's "删除" sends the button's click to the main window.
  Send(CN_CLICK, 0, delete_button);
  EXPECT_EQ(test::TakeMsgBoxTexts(), (std::vector<std::string>{"你真的要从好友中删除Ann吗？"}));
  ForgetSent();
  Send(3617, 0, 0);
  std::vector<hud_test::SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 67);
  EXPECT_EQ(sent[0].body, "Ann");
  EXPECT_EQ(item->m_pFolder->GetCurPick().pFolder, nullptr);
}

TEST_F(ClubFriendTest, AFriendInTwoGroupsMovesFromTheLastThatListsHer) {
  Group(0, "A").AddMemberName("", "Ann", 0, 0, NM_ONLINE, NAME_ORDER_A);
  Group(0, "B").AddMemberName("", "Ann", 0, 0, NM_ONLINE, NAME_ORDER_A);
  Group(0, "C");
  CClubFriendItem* item = OpenFriends();
  ASSERT_NE(item, nullptr);
  CCtrlFolderR* page = Pages(item->m_pFolder)[0];
  page->SetCurPick(page, 0, FOLDER_PICK_FRIEND, "Ann");
  // The line menu lists the groups, then the delete entry.
  Send(3623, 0, reinterpret_cast<intptr_t>(page));
  EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"A", "B", "C", "删除"}));
  ForgetSent();
  Send(3621, 1, 2);
  std::vector<hud_test::SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 73);
  EXPECT_EQ(sent[0].body, "Ann/B/C");
  ForgetSent();
  Send(3621, 1, 2);  // the pick is gone
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ClubFriendTest, WithMessagingOnTheAdapterDeletesAndTheLineTalksByNumber) {
  Group(0, "Pals").AddMemberName("ann", "Ann", 7, 9, NM_ONLINE | NM_IM_LINKED, NAME_ORDER_A);
  g_bIMEnable = 1;
  CZerbOrvek::Reset();
  CClubFriendItem* item = OpenFriends();
  ASSERT_NE(item, nullptr);
  CCtrlFolderR* page = Pages(item->m_pFolder)[0];
  EXPECT_EQ(page->m_nLineHeight, 18);
  EXPECT_EQ(page->Header()->GetState(), 1);  // opened silently
  const DWORD pair[2] = {7, 9};
  page->SetCurPick(page, 0, FOLDER_PICK_FRIEND, "Ann", pair);
  test::TakeMsgBoxTexts();
  item->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(item->m_pTitleButtons[1]));
  EXPECT_EQ(CZerbOrvek::PendingType(), CZerbOrvek::IM_DELETE_FRIEND);
  EXPECT_EQ(test::TakeMsgBoxTexts().size(), 1u);
  // The double click hands the pair to the adapter: a messenger line (type 1).
  test::EventLog().clear();
  page->OnLeftButtonDClick(5, 5);
  EXPECT_NE(test::JoinEvents().find("root:2055(1,0)"), std::string::npos);
  CZerbOrvek::Reset();
}

// With messaging on, every friend-entry action that the switch turns over
// reaches the messenger: the library records the friend operations, the
// line menu is the messenger's, its first entry talks to the client name by
// the number; the delete button follows the client's login.
TEST_F(ClubFriendTest, WithMessagingOnTheEntrysRequestsGoThroughTheMessenger) {
  Group(0, "Pals").AddMemberName("ann", "Ann", 7, 9, NM_ONLINE | NM_IM_LINKED, NAME_ORDER_A);
  Group(0, "Work");
  CZerbOrvek::Reset();
  platform::ResetMessengerStandIn();
  g_bIMEnable = 1;
  // Not logged in: the delete button is off, and the line menu has no "删除".
  CClubFriendItem* item = OpenFriends();
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->m_pTitleButtons[1]->IsEnable());
  Send(WND_CLUB_FRIEND, 0, 0);

  test::LogInMessenger("Me");
  item = OpenFriends();
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->m_pTitleButtons[1]->IsEnable());
  // The add button opens the add-friend picker.
  test::EventLog().clear();
  item->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(item->m_pTitleButtons[0]));
  EXPECT_NE(test::JoinEvents().find("root:820(0,2)"), std::string::npos) << test::JoinEvents();
  Send(820, 0, 5);

  CCtrlFolderR* page = Pages(item->m_pFolder)[0];
  const DWORD pair[2] = {7, 9};
  const auto pick = [&] { page->SetCurPick(page, 0, FOLDER_PICK_FRIEND, "Ann", pair); };
  pick();
  Send(3623, 0, reinterpret_cast<intptr_t>(page));
  std::vector<std::string> menu = MenuTexts();
  ASSERT_FALSE(menu.empty());
  EXPECT_EQ(menu.front(), "发送消息");
  EXPECT_EQ(menu.back(), "删除");
  Send(CN_POPUPMENU, 0, 0);
  // Entry 0 of that menu (3628): the client name, a messenger line.
  test::EventLog().clear();
  Send(3628, 0, 0);
  EXPECT_EQ(global.m_TalkMgr.GetTalkTarget(), std::string("ann"));
  EXPECT_NE(test::JoinEvents().find("root:2055(1,0)"), std::string::npos) << test::JoinEvents();
  // The delete answer and a move are the messenger's friend operations.
  Send(3617, 0, 0);
  EXPECT_EQ(test::MessengerCall("opIMFriend"), "opIMFriend 2 7 Pals");
  pick();
  ForgetSent();
  Send(3621, 1, 1);
  EXPECT_EQ(test::MessengerCall("opIMFriend"), "opIMFriend 3 7 Work");
  EXPECT_TRUE(Sent().empty());  // nothing to the game server
}

TEST_F(ClubFriendTest, PartyButtonsFollowThePartyState) {
  Send(WND_CLUB_GROUP, 2, 0);
  auto* wnd = dynamic_cast<CClubWndBase*>(m_pRoot->m_pClubGroup);
  ASSERT_NE(wnd, nullptr);
  auto* item = dynamic_cast<CClubGroupItem*>(wnd->m_pItem);
  ASSERT_NE(item, nullptr);
  const struct {
    const char* leader;
    int state, mask;
  } cases[] = {{nullptr, 0, 5}, {"Bo", 1, 2}, {"Me", 2, 3}};
  for (const auto& c : cases) {
    g_pGameData->m_TeamMembers.clear();
    if (c.leader) {
      AddPartyMember(c.leader, 1, 1);
      AddPartyMember(std::string(c.leader) == "Me" ? "Bo" : "Me", 2, 0);
    }
    item->Draw();
    EXPECT_EQ(item->m_nPartyState, c.state);
    EXPECT_EQ(item->m_nButtonMask, c.mask);
    for (int b = 0; b < 3; b++) EXPECT_EQ(item->m_pTitleButtons[b]->m_bVisible != 0, ((c.mask >> b) & 1) != 0);
  }
  // The leader disbands; a member leaves by the lock bit off and on.
  ForgetSent();
  item->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(item->m_pTitleButtons[1]));
  std::vector<hud_test::SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 1022);
  EXPECT_EQ(sent[0].body, "Me");
  g_pGameData->m_TeamMembers.clear();
  AddPartyMember("Bo", 1, 1);
  AddPartyMember("Me", 1, 0);
  item->Draw();
  ForgetSent();
  item->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(item->m_pTitleButtons[1]));
  sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].type, 1019);
  EXPECT_EQ(sent[0].p1, 0);
  EXPECT_EQ(sent[0].p2, 2);
  EXPECT_EQ(sent[1].p1, 1);
  EXPECT_EQ(sent[1].p2, 2);
}

TEST_F(ClubFriendTest, HoveringAPartyLinePicksIt) {
  AddPartyMember("Bo", 1, 1);
  AddPartyMember("Me", 2, 0);
  Send(WND_CLUB_GROUP, 2, 0);
  auto* wnd = dynamic_cast<CClubWndBase*>(m_pRoot->m_pClubGroup);
  ASSERT_NE(wnd, nullptr);
  auto* item = dynamic_cast<CClubGroupItem*>(wnd->m_pItem);
  ASSERT_NE(item->m_pPage, nullptr);
  DrawFrame();
  CFolderGroupQ* page = item->m_pPage;
  const int top = page->m_nScreenY + 2 * 16 - 14;  // Me's text top
  Feed(INPUT_MOUSEMOVE, page->m_nScreenX + 3, top + 1);
  DrawFrame();
  const tagFolderPick pick = page->GetCurPick();
  EXPECT_EQ(pick.pFolder, page);
  EXPECT_EQ(pick.nKind, FOLDER_PICK_PARTY);
  EXPECT_EQ(pick.strName, "Me");
}

}  // namespace
