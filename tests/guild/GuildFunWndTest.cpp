// The guild function window: the head's rights, the announcement and its
// alerts, paging the cards, the learn mode and its tabs, the events list and
// the figures drawn.
#include <gtest/gtest.h>

#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "guild/GuildFunWnd.h"
#include "model/guild/GuildRequests.h"
#include "GuildWndFixture.h"

namespace guild_test {
namespace {

// Opens the window by its code through the root window and acts on its controls by direct
// notifications. Guild data is written straight into the manager, so a refresh message is needed
// where the window keeps a copy of it, as the announcement edit and the event list do.
class GuildFunWndTest : public GuildWndTest {
 protected:
  CGuildFunWnd* Open() {
    m_pRoot->Msg(AUTO_GUILD_FUN, 2, 0);
    return Window();
  }
  CGuildFunWnd* Window() { return dynamic_cast<CGuildFunWnd*>(m_pRoot->FindAutoWnd(AUTO_GUILD_FUN)); }
  // For the tabs, type carries the page that was chosen; for plain buttons it stays 0.
  static void Click(CGuildFunWnd* wnd, CControl* ctrl, intptr_t type = 0) {
    wnd->Msg(CN_CLICK, type, reinterpret_cast<intptr_t>(ctrl));
  }
  // A control counts as visible only when it is both shown and enabled, and a null pointer counts
  // as not visible. Tests that care about one half alone ask IsShow or IsEnable directly.
  static bool Visible(const CControl* ctrl) {
    auto* c = const_cast<CControl*>(ctrl);
    return c && c->IsShow() && c->IsEnable();
  }
};

TEST_F(GuildFunWndTest, TheHeadEditsAndAMemberOnlyReads) {
  Mgr().info.announcement = "hello";
  CGuildFunWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(Visible(wnd->m_pAnnounceButton));
  EXPECT_STREQ(wnd->m_pAnnounce->GetText(), "hello");
  // This copy is the text that later edits are compared with to decide whether anything changed.
  EXPECT_EQ(wnd->m_strLastAnnouncement, "hello");
  for (int i = 0; i < CGuildFunWnd::kCards; i++) EXPECT_TRUE(wnd->m_pBuildings[i]->m_pUpgrade->IsEnable());
  // Type 0 closes the window, so the next Open builds a new one that takes its rights from the
  // changed head name.
  m_pRoot->Msg(AUTO_GUILD_FUN, 0, 0);

  Mgr().info.headName = "boss";
  wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_FALSE(wnd->m_pAnnounceButton->IsShow());
  // Typing reaches no text.
  wnd->m_pAnnounce->SetFocus();
  // The character goes straight to the edit, past any keyboard routing, so it is the edit itself
  // that must refuse it.
  wnd->m_pAnnounce->OnChar('x');
  EXPECT_STREQ(wnd->m_pAnnounce->GetText(), "hello");
  for (int i = 0; i < CGuildFunWnd::kCards; i++) {
    EXPECT_FALSE(wnd->m_pBuildings[i]->m_pUpgrade->IsEnable());
    EXPECT_FALSE(wnd->m_pSkills[i]->m_pUpgrade->IsEnable());
  }
  // The button's click does nothing for a member.
  Click(wnd, wnd->m_pAnnounceButton);
  // The button is hidden for a member, but the notification is sent anyway: the window has to
  // check the right itself and not rely on the button being out of reach.
  EXPECT_TRUE(TakeBoxes().empty());
  // Information naming the player head, arriving after the opening, gives
  // the head's rights.
  Mgr().info.headName = "hero";
  // The window stays open here. The message alone must make it work out the rights again, for the
  // cards as well as for the announcement.
  m_pRoot->Msg(GUILD_INFO_CHANGED, 0, 0);
  EXPECT_TRUE(Visible(wnd->m_pAnnounceButton));
  EXPECT_TRUE(wnd->m_pSkills[0]->m_pUpgrade->IsEnable());
  wnd->m_pAnnounce->OnChar('x');
  EXPECT_STREQ(wnd->m_pAnnounce->GetText(), "xhello");  // the caret stands at the start
}

// A click passes two checks before the confirmation: an empty text, then a text equal to the last
// known one. The message is sent only on the confirmation's reply code, and the text sent then
// becomes the new basis for comparison.
TEST_F(GuildFunWndTest, TheAnnouncementIsSentOnlyWhenChangedAndConfirmed) {
  Mgr().info.announcement = "old";
  CGuildFunWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  const std::string unchanged = " 您尚未修改旅团公告内容，请直接在旅团公告栏内编辑，之后再点击修改公告按钮。";
  const struct {
    const char* text;
    const char* alert;  // null: the confirmation
  } cases[] = {{"", "输入旅团公告不能为空"}, {"old", unchanged.c_str()}, {"new", nullptr}};
  // The empty text also differs from "old", so its row shows that emptiness is tested in its own
  // right and does not pass as a change.
  for (const auto& c : cases) {
    wnd->m_pAnnounce->SetText(c.text);
    Click(wnd, wnd->m_pAnnounceButton);
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << c.text;
    EXPECT_EQ(boxes[0].strText, c.alert ? c.alert : "是否确认修改？");
    // The alerts carry reply code 0, so pressing OK on them cannot set off the sending.
    EXPECT_EQ(boxes[0].nOkCode, c.alert ? 0 : CGuildFunWnd::kReplyAnnounce);
  }
  EXPECT_TRUE(TakeSent().empty());
  m_pRoot->Msg(CGuildFunWnd::kReplyAnnounce, 0, 0);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{packwriter::GuildMessage(GUILD_REQ_ANNOUNCE, 0, 0, "new")});
  // The basis moves to the sent text at once, without waiting for an answer, so a second click on
  // the same text gives the unchanged alert.
  EXPECT_EQ(wnd->m_strLastAnnouncement, "new");
  Click(wnd, wnd->m_pAnnounceButton);
  EXPECT_EQ(TakeBoxes()[0].strText, unchanged);

  // A refresh fills the edit and compares against the refreshed text.
  Mgr().info.announcement = "server";
  m_pRoot->Msg(GUILD_INFO_CHANGED, 0, 0);
  EXPECT_STREQ(wnd->m_pAnnounce->GetText(), "server");
  Click(wnd, wnd->m_pAnnounceButton);
  EXPECT_EQ(TakeBoxes()[0].strText, unchanged);
  // "new" was the text sent last, yet it counts as a change again because the refresh made
  // "server" the basis.
  wnd->m_pAnnounce->SetText("new");
  Click(wnd, wnd->m_pAnnounceButton);
  EXPECT_EQ(TakeBoxes()[0].nOkCode, CGuildFunWnd::kReplyAnnounce);
  // An empty announcement from the server leaves the edit as it is.
  Mgr().info.announcement.clear();
  m_pRoot->Msg(GUILD_INFO_CHANGED, 0, 0);
  EXPECT_STREQ(wnd->m_pAnnounce->GetText(), "new");
}

// Three cards show consecutive entries and a click moves them by one. Five buildings give first
// cards 1 to 3, and eleven skills give 1 to 9. Clicks beyond an edge must change nothing, even
// though they are sent past the hidden buttons.
TEST_F(GuildFunWndTest, PagingStopsAtTheEdgesOfBuildingsAndSkills) {
  CGuildFunWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  const auto indexes = [wnd] {
    return std::vector<int>{wnd->m_pBuildings[0]->m_wIndex, wnd->m_pBuildings[1]->m_wIndex, wnd->m_pBuildings[2]->m_wIndex};
  };
  const auto skills = [wnd] {
    return std::vector<int>{wnd->m_pSkills[0]->m_wSkill, wnd->m_pSkills[1]->m_wSkill, wnd->m_pSkills[2]->m_wSkill};
  };
  wnd->UpdateCardStatus();
  EXPECT_EQ(indexes(), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(Visible(wnd->m_pPrevButton));
  EXPECT_TRUE(Visible(wnd->m_pNextButton));
  Click(wnd, wnd->m_pPrevButton);
  EXPECT_EQ(indexes(), (std::vector<int>{1, 2, 3}));
  // Two of the four clicks move the cards, from 1-2-3 to 3-4-5; the other two meet the edge.
  for (int i = 0; i < 4; i++) Click(wnd, wnd->m_pNextButton);
  EXPECT_EQ(indexes(), (std::vector<int>{3, 4, 5}));
  // The paging buttons are brought up to date by UpdateCardStatus, so it has to run before their
  // visibility is checked.
  wnd->UpdateCardStatus();
  EXPECT_TRUE(Visible(wnd->m_pPrevButton));
  EXPECT_FALSE(Visible(wnd->m_pNextButton));

  // The skills tab: its own cards, 1-2-3 up to 9-10-11.
  Click(wnd, wnd->m_pTabs, CGuildFunWnd::PAGE_SKILLS);
  EXPECT_EQ(wnd->m_byPage, CGuildFunWnd::PAGE_SKILLS);
  EXPECT_TRUE(Visible(wnd->m_pSkills[0]) && !Visible(wnd->m_pBuildings[0]) && !Visible(wnd->m_pPower));
  // Eight clicks reach 9-10-11 and four more are ignored. The buildings keep their own place,
  // 3-4-5, meanwhile.
  for (int i = 0; i < 12; i++) Click(wnd, wnd->m_pNextButton);
  EXPECT_EQ(skills(), (std::vector<int>{9, 10, 11}));
  EXPECT_EQ(indexes(), (std::vector<int>{3, 4, 5}));
  wnd->UpdateCardStatus();
  EXPECT_TRUE(Visible(wnd->m_pPrevButton));
  EXPECT_FALSE(Visible(wnd->m_pNextButton));
  // Powers: one card, no paging.
  Click(wnd, wnd->m_pTabs, CGuildFunWnd::PAGE_POWERS);
  Click(wnd, wnd->m_pPrevButton);
  wnd->UpdateCardStatus();
  EXPECT_TRUE(Visible(wnd->m_pPower) && !Visible(wnd->m_pSkills[0]));
  EXPECT_FALSE(wnd->m_pPrevButton->IsShow() || wnd->m_pNextButton->IsShow());
  EXPECT_EQ(skills(), (std::vector<int>{9, 10, 11}));
}

TEST_F(GuildFunWndTest, LearningShowsTheSkillsAndAnyTabEndsIt) {
  // The guild has skill 2 at level 1 and the player does not have it, which is the condition for
  // the learn button to blink, though only on the skills page.
  SetLevel(Mgr().guildSkills, 2, 1);
  CGuildFunWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->UpdateCardStatus();
  EXPECT_EQ(wnd->m_pLearnButton->m_bBlink, 0);  // not on the skills page
  Click(wnd, wnd->m_pLearnButton);
  EXPECT_EQ(CGuildSkillCard::s_bLearnMode, 1);
  EXPECT_EQ(wnd->m_pLearnButton->GetState(), 1);
  EXPECT_EQ(wnd->m_byPage, CGuildFunWnd::PAGE_SKILLS);
  EXPECT_TRUE(Visible(wnd->m_pSkills[0]));
  // Learning shows the skills page without marking its tab, so none of the three tabs may appear
  // switched on.
  for (int i = 0; i < 3; i++) EXPECT_FALSE(wnd->m_pTabs->m_Buttons[i]->m_bCheckBox && wnd->m_pTabs->m_Buttons[i]->IsOn());
  wnd->UpdateCardStatus();
  EXPECT_EQ(wnd->m_pLearnButton->m_bBlink, 1);  // skill 2: own 0 < guild 1
  // With the own level raised to the guild's level, 1 against 1, nothing is left to learn and the
  // blinking stops.
  SetLevel(Mgr().selfSkills, 2, 1);
  wnd->UpdateCardStatus();
  EXPECT_EQ(wnd->m_pLearnButton->m_bBlink, 0);

  // The skills tab itself ends the learn mode too.
  Click(wnd, wnd->m_pTabs, CGuildFunWnd::PAGE_SKILLS);
  EXPECT_EQ(CGuildSkillCard::s_bLearnMode, 0);
  EXPECT_EQ(wnd->m_pLearnButton->GetState(), 0);
  EXPECT_EQ(wnd->m_byPage, CGuildFunWnd::PAGE_SKILLS);
}

TEST_F(GuildFunWndTest, TheCoreAndMembersButtonsOpenTheirWindows) {
  CGuildFunWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  Click(wnd, wnd->m_pCoreButton);
  EXPECT_NE(m_pRoot->FindAutoWnd(AUTO_GUILD_MCRYSTAL), nullptr);
  // The members window must still be absent here, which shows that the core button opens its own
  // window and no other.
  EXPECT_EQ(m_pRoot->m_pClubMaster, nullptr);
  Click(wnd, wnd->m_pMembersButton);
  EXPECT_NE(m_pRoot->m_pClubMaster, nullptr);
}

TEST_F(GuildFunWndTest, SixteenEventsOpenScrolledToTheLastLine) {
  for (int i = 0; i < 16; i++) Mgr().events.push_back("event " + std::to_string(i));
  CGuildFunWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  // The separator stands between events and not after the last, so sixteen events make sixteen
  // lines and no empty one at the end.
  std::string joined = "event 0";
  for (int i = 1; i < 16; i++) joined += "\r\nevent " + std::to_string(i);
  EXPECT_EQ(wnd->m_pEvents->GetText(), joined);
  EXPECT_EQ(wnd->m_pEvents->GetLineCount(), 16);
  // The list shows fifteen lines, so the last of sixteen is in view when the top line is 16 - 15 =
  // 1.
  EXPECT_EQ(wnd->m_pEvents->m_nTopLine, 1);
  // Fewer lines than the list shows: nothing scrolls.
  Mgr().events.resize(3);
  m_pRoot->Msg(GUILD_EVENTS, 0, 0);
  EXPECT_EQ(wnd->m_pEvents->GetLineCount(), 3);
  EXPECT_EQ(wnd->m_pEvents->m_nTopLine, 0);
}

TEST_F(GuildFunWndTest, FiguresAreDrawnAndTheTipCoversTheEventList) {
  // The name has 35 bytes and is drawn with its first 31, ending in "32B".
  Mgr().info.guildName = "AVeryLongGuildNameOfMoreThan32Bytes";
  Mgr().memberCount = 5;
  Mgr().stateBlock.memberLimit = 40;
  Mgr().stateBlock.coreStock = 321;
  Mgr().info.dailyCoreUse = 12;
  // The guild level drawn below is the level of building 1.
  SetLevel(Mgr().buildings, 1, 3);
  CGuildFunWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  const int x = wnd->m_nScreenX, y = wnd->m_nScreenY;
  const std::string log = Drawn(*wnd);
  // Builds the end of a log entry: the screen position, from the window's corner plus an offset,
  // and the white colour. Matching it with the text checks all three at once.
  const auto at = [&](int dx, int dy) { return ")@" + std::to_string(x + dx) + "," + std::to_string(y + dy) + "#FFFFFFFF"; };
  EXPECT_TRUE(Has(log, "text(AVeryLongGuildNameOfMoreThan32B" + at(78, 47))) << log;
  EXPECT_TRUE(Has(log, "text(0" + at(120, 73))) << log;
  EXPECT_TRUE(Has(log, "text(旅团等级： 3" + at(495, 60))) << log;
  EXPECT_TRUE(Has(log, "text(旅团人数： 5/40" + at(495, 78))) << log;
  EXPECT_TRUE(Has(log, "text(库存魔核数量： 321" + at(495, 98))) << log;
  EXPECT_TRUE(Has(log, "text(每日消耗魔核： 12" + at(495, 118))) << log;

  // A name of sixteen two-byte characters keeps fifteen (30 bytes), not half
  // of the sixteenth.
  std::string wide;
  for (int i = 0; i < 16; i++) wide += "星";
  Mgr().info.guildName = wide;
  const std::string cut = Drawn(*wnd);
  EXPECT_TRUE(Has(cut, "text(" + wide.substr(0, 30) + at(78, 47))) << cut;

  // The area covers x 495 to 652 and y 171 to 359 with both ends included. The first two rows are
  // opposite corners; each of the others lies one pixel outside a different edge.
  const struct {
    int dx, dy;
    bool tip;
  } cases[] = {{495, 171, true}, {652, 359, true}, {494, 200, false}, {653, 200, false}, {600, 170, false}, {600, 360, false}};
  for (const auto& c : cases) {
    // The mouse position is given in screen coordinates, hence the added window corner; DrawTips
    // then decides on the tip from that position.
    Feed(INPUT_MOUSEMOVE, x + c.dx, y + c.dy);
    wnd->DrawTips();
    EXPECT_EQ(wnd->GetTips() != nullptr, c.tip) << c.dx << "," << c.dy;
  }
}

}  // namespace
}  // namespace guild_test
