// The guild entry: its buttons by guild state, the tree of pages (no page
// and no menu entry for the placeholder group), the guild data asked for once
// per opening, the applicants' page and menu, and the guild requests byte
// for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMenuWndQ.h"
#include "mainwnd/HudFixture.h"
#include "social/ClubGuildItem.h"
#include "social/ClubWnds.h"
#include "support/app/MsgBoxes.h"
#include "SocialPanelHelpers.h"

namespace {

using social_test::Pages;

// The player starts as the guild's head, with the placeholder group "<XXX>" and two real groups, A
// and B. Tests change the manager's data or the player's title, then open, draw or message the
// entry and read its state or the requests it sent. The share text is built before that data is
// filled in and freed before the base teardown.
class ClubGuildTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    BuildShareText();
    SetGuild("Wolves", "<团长>");
    Mgr().info.guildName = "Wolves";
    Mgr().info.headName = "Me";
    Mgr().memberCount = 3;
    AddGroup("<XXX>", {"Me"});
    AddGroup("A", {"Ann", "Al"});
    AddGroup("B", {"Bo"});
  }
  void TearDown() override {
    FreeShareText();
    HudTest::TearDown();
  }
  CGuildMgr& Mgr() { return m_Player.m_GuildMgr; }
  void SetGuild(const char* guild, const char* title) { social_test::SetPlayerGuild(m_Player, guild, title); }
  // Numbers the members from 100 upward, starting again for each group, so a key identifies a
  // member only within its own group. It leaves memberCount alone, which is why SetUp sets that by
  // hand.
  void AddGroup(const char* name, const std::vector<std::string>& members) {
    GuildGroup group;
    group.name = name;
    DWORD key = 100;
    for (const std::string& m : members) {
      GuildMember member;
      member.name = m;
      member.online = 1;
      group.members.emplace(key++, member);
    }
    Mgr().groups.push_back(group);
  }
  // Opens the window through the root and digs out its entry. A missing window or an entry of
  // another class gives null, so the tests assert the result before they use it.
  CClubGuildItem* OpenGuild() {
    Send(WND_CLUB_GUILD, 2, 0);
    auto* wnd = dynamic_cast<CClubWndBase*>(m_pRoot->m_pClubGuild);
    return wnd ? dynamic_cast<CClubGuildItem*>(wnd->m_pItem) : nullptr;
  }
  std::vector<std::string> MenuTexts() { return social_test::MenuTexts(*m_pRoot); }
  // The guild requests sent since the last call: "sub-type/A/B:body".
  std::vector<std::string> GuildRequests() {
    std::vector<std::string> out;
    for (const hud_test::SRequest& r : Sent()) {
      // Requests of other types are left out of the result, but ForgetSent below drops them too. A
      // test that also needs those must read Sent() before calling this.
      if (r.type != 883) continue;
      out.push_back(std::to_string(r.p1) + "/" + std::to_string(r.p2) + "/" + std::to_string(r.p3) + ":" + r.body);
    }
    ForgetSent();
    return out;
  }
  // Matches the caption among the group pages alone, so one of the fixed pages with the same text
  // could not be returned. Null means that the group has no page.
  CCtrlFolderR* Team(CClubGuildItem* item, const char* caption) {
    for (CCtrlFolderR* page : Pages(item->m_pGuildPage)) {
      if (dynamic_cast<CFolderTeamQ*>(page) && std::strcmp(page->GetText(), caption) == 0) return page;
    }
    return nullptr;
  }
};

// The mask is read after a Draw, because drawing brings it up to date with the changed names.
// OpenItem(0) leaves the entry closed, so the later values 2 and 5 belong to a closed entry.
TEST_F(ClubGuildTest, MainButtonsFollowTheGuildStateAndTheOpenEntry) {
  CClubGuildItem* item = OpenGuild();
  ASSERT_NE(item, nullptr);
  item->Draw();
  EXPECT_EQ(item->m_nButtonMask, 11);  // a header, open
  item->OpenItem(0);
  item->Draw();
  EXPECT_EQ(item->m_nButtonMask, 4);   // closed: the allow toggle only
  Mgr().info.headName = "Zed";
  item->Draw();
  EXPECT_EQ(item->m_nButtonMask, 2);
  SetGuild("", "");
  item->Draw();
  EXPECT_EQ(item->m_nButtonMask, 5);
  item->OpenItem(1);
  EXPECT_FALSE(item->IsOpen());  // no guild: the entry does not open
}

TEST_F(ClubGuildTest, ThePlaceholderGroupHasNoPageAndNoMenuEntry) {
  CClubGuildItem* item = OpenGuild();
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->m_pGuildPage, nullptr);
  std::vector<std::string> captions;
  for (CCtrlFolderR* page : Pages(item->m_pGuildPage)) captions.push_back(page->GetText());
  // Three fixed pages come first, then the groups in the order they were added, with "<XXX>"
  // skipped. Other tests rely on this order when they take pages 0 to 2 by index.
  EXPECT_EQ(captions, (std::vector<std::string>{"友好旅团", "敌对旅团", "申请人列表", "A", "B"}));
  ASSERT_NE(item->m_pMoveButton, nullptr);  // the title is "<团长>"
  CCtrlFolderR* a = Team(item, "A");
  // The pick has to be set before the move menu is used, since the request takes the member's name
  // from it. Once the move is sent the pick is empty again.
  a->SetCurPick(a, 1, FOLDER_PICK_GUILD_MEMBER, "Al");
  item->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(item->m_pMoveButton));
  EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"A", "B"}));
  ForgetSent();
  Send(3588, 1, 1);
  // The body is the member, a NUL and the target group. The length 12 (8 for "107/0/0:" and 4 for
  // the body) is given because a plain literal would end at the NUL.
  EXPECT_EQ(GuildRequests(), (std::vector<std::string>{std::string("107/0/0:Al\0B", 12)}));
  EXPECT_EQ(item->m_pFolder->GetCurPick().pFolder, nullptr);
  // Without the head's title there is no move button.
  SetGuild("Wolves", "<副团长>");
  item->UpdateButton();
  EXPECT_EQ(item->m_pMoveButton, nullptr);
}

TEST_F(ClubGuildTest, AnEmptyGuildIsAskedForOncePerOpening) {
  Mgr().groups.clear();
  ForgetSent();
  CClubGuildItem* item = OpenGuild();
  ASSERT_NE(item, nullptr);
  // Two frames are drawn to show that the request belongs to the opening and is not repeated by
  // drawing while the answer is still awaited.
  DrawFrame();
  DrawFrame();
  EXPECT_EQ(GuildRequests(), (std::vector<std::string>{"100/0/0:"}));
  item->OpenItem(0);
  EXPECT_TRUE(GuildRequests().empty());
  item->OpenItem(1);
  EXPECT_EQ(GuildRequests(), (std::vector<std::string>{"100/0/0:"}));
}

TEST_F(ClubGuildTest, ApplicantsShowToHeadsButTheirMenuToTheHeadOnly) {
  Mgr().proposers.push_back({"Cy", 0, 1, "let me in"});
  const struct {
    const char* head;
    const char* agent;
    const char* sub;
    bool page;
    UINT menu;
  } cases[] = {{"Me", "", "", true, 3596}, {"Zed", "Me", "", true, 0}, {"Zed", "", "Me", true, 0},
               {"Zed", "", "", false, 0}};
  for (const auto& c : cases) {
    Mgr().info.headName = c.head;
    Mgr().info.agentName = c.agent;
    Mgr().info.subHeadNames[0] = c.sub;
    // Closing the window first makes OpenGuild build the pages anew from this case's names.
    m_pRoot->CloseMember(m_pRoot->m_pClubGuild);
    CClubGuildItem* item = OpenGuild();
    ASSERT_NE(item, nullptr);
    CFolderProposerQ* applicants = nullptr;
    for (CCtrlFolderR* page : Pages(item->m_pGuildPage)) {
      if (auto* p = dynamic_cast<CFolderProposerQ*>(page)) applicants = p;
    }
    EXPECT_EQ(applicants != nullptr, c.page) << c.head << c.agent << c.sub;
    // The menu code is compared where a page exists; the 0 in the last case is therefore not used.
    if (applicants) EXPECT_EQ(applicants->m_nMenuCode, c.menu) << c.head;
  }
}

TEST_F(ClubGuildTest, GuildRequestsCarryTheirBodiesByteForByte) {
  Mgr().friendlyGuilds = {"Bears"};
  Mgr().hostileGuilds = {"Crows"};
  Mgr().proposers.push_back({"Cy", 0, 1, "let me in"});
  CClubGuildItem* item = OpenGuild();
  ASSERT_NE(item, nullptr);
  ForgetSent();
  CCtrlFolderR* a = Team(item, "A");
  a->SetCurPick(a, 0, FOLDER_PICK_GUILD_MEMBER, "Ann");
  Send(3587, 0, 0);  // expel
  Send(3607, 2, reinterpret_cast<intptr_t>(a));  // invite (clears the pick)
  // The invitation cleared the pick, so this second expel adds nothing, and the expected list
  // holds one 103 request. The invitation itself does not show up among the 883 requests either.
  Send(3587, 0, 0);  // nothing picked: nothing
  std::vector<CCtrlFolderR*> pages = Pages(item->m_pGuildPage);
  pages[0]->SetCurPick(pages[0], 0, FOLDER_PICK_FRIENDLY_GUILD, "Bears");
  Send(3598, 1, 0);
  pages[1]->SetCurPick(pages[1], 0, FOLDER_PICK_HOSTILE_GUILD, "Crows");
  Send(3600, 1, 0);
  pages[2]->SetCurPick(pages[2], 0, FOLDER_PICK_APPLICANT, "Cy");
  Send(3601, 1, 0);
  Send(3602, 2, 0);
  // Friendly and hostile guilds share sub-type 123 and differ in the second number, 0 or 1. Cy's
  // pick outlives the first applicant request, as the second one still carries the name.
  EXPECT_EQ(GuildRequests(), (std::vector<std::string>{"103/0/0:Ann", "123/0/1:Bears", "123/1/1:Crows",
                                                       "102/0/0:Cy", "110/0/0:Cy"}));
  Send(3603, 3, 0);
  EXPECT_EQ(test::TakeMsgBoxTexts(), (std::vector<std::string>{"let me in"}));
  // A member leaves with no body.
  Mgr().info.headName = "Zed";
  // The same message that expelled a member for the head now makes the player leave: the sub-type
  // stays 103 and the empty body tells the two apart.
  Send(3587, 0, 0);
  EXPECT_EQ(GuildRequests(), (std::vector<std::string>{"103/0/0:"}));
}

TEST_F(ClubGuildTest, TheMemberMenuAndTheHeadersBoxes) {
  CClubGuildItem* item = OpenGuild();
  ASSERT_NE(item, nullptr);
  CCtrlFolderR* a = Team(item, "A");
  Send(3593, 0, reinterpret_cast<intptr_t>(a));
  EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"加为好友", "邀请入队", "开除"}));
  // Main button 1 of the head: with nothing picked no box; a member picked:
  // the expel box.
  test::TakeMsgBoxTexts();
  item->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(item->m_pTitleButtons[1]));
  EXPECT_TRUE(test::TakeMsgBoxTexts().empty());
  a->SetCurPick(a, 1, FOLDER_PICK_GUILD_MEMBER, "Al");
  item->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(item->m_pTitleButtons[1]));
  EXPECT_EQ(test::TakeMsgBoxTexts(), (std::vector<std::string>{"你真的要开除Al吗？"}));
}

}  // namespace
