// The name lists and the partner list: pushing keeps one entry a name, the
// oldest non-lover goes beyond the capacity; the partner list opens on the
// newest names, picks one into the chat line, and moves names to and from
// the black list through its menu.
#include <gtest/gtest.h>

#include <string>

#include "chat/PanelEdit.h"
#include "model/chat/TalkMgr.h"
#include "chat/TalkNameWnd.h"
#include "model/chat/ZerbOrvek.h"
#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "gui/CtrlScroll.h"
#include "gui/CtrlMenuWndQ.h"
#include "mainwnd/HudFixture.h"
#include "model/social/NameLists.h"
#include "platform/win32/Window.h"

namespace {

TEST(NameHistory, PushKeepsOneEntryANameAndTrimsTheOldestNonLover) {
  CNameHistory list(3);
  struct Case {
    const char* name;
    bool taken;
  } blanks[] = {{nullptr, false}, {"", false}, {" \t", false}, {"\xA1\x20\xA1\x20", false},
                {"\xA1\x20x", true}, {"\xA1\x41", true}};
  for (const Case& c : blanks) EXPECT_EQ(list.PushName(c.name), c.taken) << (c.name ? c.name : "null");
  EXPECT_STREQ(list.GetName(0), "\xA1\x20x");  // leading blanks stay
  list.Clear();
  list.PushName("amy", 7, 1);  // a lover's name
  list.PushName("bo");
  list.PushName("amy", 0, 0);  // known: moves newest, keeps number and flags
  EXPECT_STREQ(list.GetName(0), "bo");
  EXPECT_STREQ(list.GetName(1), "amy");
  EXPECT_EQ(list.GetNameId(1), 7u);
  EXPECT_EQ(list.GetNameFlags(1), 1u);
  list.PushName("cy");
  list.PushName("dee");  // beyond 3: "bo" goes, the lover stays although older
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.FindName("bo"), -1);
  EXPECT_EQ(list.FindName("amy"), 0);
  EXPECT_FALSE(list.RemoveName("am"));  // exact names only
  EXPECT_TRUE(list.RemoveName("amy"));
  CNameHistory lovers(2);
  for (const char* name : {"a", "b", "c"}) lovers.PushName(name, 0, 1);
  EXPECT_EQ(lovers.Count(), 3);  // lovers' names only: nothing to drop
}

class TalkNameWndTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    m_Player.m_NameHistory.Clear();
    m_Player.m_BlackList.Clear();
    panel = OpenPanel();
  }
  CTalkNameWndQ* Open() {
    Send(WND_TALK_NAME, 1, 0);
    return dynamic_cast<CTalkNameWndQ*>(m_pRoot->m_pTalkName);
  }
  int RowY(const CTalkNameWndQ* list, int row) const {
    return list->m_nScreenY + CTalkNameWndQ::kFirstRowY + row * CTalkNameWndQ::kRowHeight + 5;
  }
  CGamePanelWndQ* panel = nullptr;
};

TEST_F(TalkNameWndTest, TwelveNamesOpenOnTheLastTenAndFourMarkTheFourth) {
  for (int i = 0; i < 12; i++) m_Player.m_NameHistory.PushName(("p" + std::to_string(i)).c_str());
  CTalkNameWndQ* list = Open();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->m_nScrollTop, 2);
  EXPECT_EQ(list->m_nHover, 11);  // beyond the rows: no row is marked
  EXPECT_FALSE(list->SendName());
  Send(WND_TALK_NAME, 0, 0);
  m_Player.m_NameHistory.Clear();
  for (int i = 0; i < 4; i++) m_Player.m_NameHistory.PushName(("p" + std::to_string(i)).c_str());
  list = Open();
  EXPECT_EQ(list->m_nScrollTop, 0);
  EXPECT_EQ(list->m_nHover, 3);
  EXPECT_TRUE(list->SendName());
  EXPECT_STREQ(global.m_TalkMgr.GetTalkTarget(), "p3");
}

TEST_F(TalkNameWndTest, AClickPicksANameIntoTheLineAndClosesTheList) {
  m_Player.m_NameHistory.PushName("Ann");
  m_Player.m_NameHistory.PushName("Zed", 0x500000007ull, 0);  // came through the messenger
  CTalkNameWndQ* list = Open();
  ASSERT_NE(list, nullptr);
  Feed(260, list->m_nScreenX + 20, RowY(list, 0));
  Click(list->m_nScreenX + 20, RowY(list, 0));
  EXPECT_EQ(m_pRoot->m_pTalkName, nullptr);
  EXPECT_EQ(panel->GetEdit()->GetText(), std::string("/Ann "));
  list = Open();
  Feed(260, list->m_nScreenX + 20, RowY(list, 1));
  Click(list->m_nScreenX + 20, RowY(list, 1));
  EXPECT_EQ(panel->GetEdit()->GetText(), std::string("$Zed "));
  // A click away from an open list closes it.
  list = Open();
  ASSERT_NE(list, nullptr);
  Click(list->m_nScreenX + list->m_nWidth + 200, list->m_nScreenY + 5);
  EXPECT_EQ(m_pRoot->m_pTalkName, nullptr);
}

TEST_F(TalkNameWndTest, KeysMoveTheMarkEnterChoosesAndEscCloses) {
  for (const char* name : {"a1", "b2", "c3"}) m_Player.m_NameHistory.PushName(name);
  // The keys come from the queue; the main window hands them to the list.
  CTalkNameWndQ* list = Open();
  Key(VK_DOWN);
  EXPECT_EQ(list->m_nHover, 2);  // not beyond the last entry
  for (int i = 0; i < 4; i++) Key(VK_UP);
  EXPECT_EQ(list->m_nHover, 0);
  Key(VK_RETURN);
  DrawFrame();  // the posted close
  EXPECT_EQ(m_pRoot->m_pTalkName, nullptr);
  EXPECT_STREQ(global.m_TalkMgr.GetTalkTarget(), "a1");
  list = Open();
  Key(VK_ESCAPE);
  DrawFrame();
  EXPECT_EQ(m_pRoot->m_pTalkName, nullptr);
}

TEST_F(TalkNameWndTest, TheMenuMovesNamesBetweenTheListsAndSendsTheBlackList) {
  m_Player.m_NameHistory.PushName("Ann");
  m_Player.m_NameHistory.PushName("Zed", 9, 0);
  m_Player.m_NameHistory.PushName("Luv", 0, 1);
  BuildShareText();  // the menu's entries lie there
  CTalkNameWndQ* list = Open();
  const struct {
    int row;
    int items;  // a messenger partner or a lover cannot be black-listed here
  } rows[] = {{0, 1}, {1, 0}, {2, 0}};
  for (const auto& r : rows) {
    m_pRoot->Msg(CN_POPUPMENU, 0, 0);
    Feed(260, list->m_nScreenX + 20, RowY(list, r.row));
    Feed(265, list->m_nScreenX + 20, RowY(list, r.row));
    Feed(266, list->m_nScreenX + 20, RowY(list, r.row));
    const CCtrlMenuWndQ* menu = CCtrlMenuWndQ::GetOpenMenu();
    EXPECT_EQ(menu ? static_cast<int>(menu->m_Items.size()) : 0, r.items) << r.row;
  }
  ForgetSent();
  Send(MW_TALK_NAME_WND, CTalkNameWndQ::MENU_BLOCK, 0);
  EXPECT_EQ(m_Player.m_NameHistory.FindName("Ann"), -1);
  EXPECT_EQ(m_Player.m_BlackList.FindName("Ann"), 0);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].type, 76);
  EXPECT_EQ(Sent()[0].body, "Ann");
  // Page 1: restore and delete.
  Feed(260, list->m_pSwitch->m_nScreenX + 2, list->m_pSwitch->m_nScreenY + 2);
  Click(list->m_pSwitch->m_nScreenX + 2, list->m_pSwitch->m_nScreenY + 2);
  EXPECT_EQ(list->m_nPage, 1);
  m_Player.m_BlackList.PushName("Pest");
  Send(MW_TALK_NAME_WND, CTalkNameWndQ::MENU_RESTORE, 0);
  EXPECT_EQ(m_Player.m_NameHistory.FindName("Ann"), 2);
  Send(MW_TALK_NAME_WND, CTalkNameWndQ::MENU_DELETE, 0);
  EXPECT_EQ(m_Player.m_BlackList.Count(), 0);
  m_pRoot->Msg(CN_POPUPMENU, 0, 0);
  FreeShareText();
}

}  // namespace
