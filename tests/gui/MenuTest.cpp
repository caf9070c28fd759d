// The pop-up menu: its description in the shared work buffer and the menu
// window the root opens from it, placed inside the root and answering with
// window codes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/SharedTables.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMenuWndQ.h"
#include "gui/MenuManager.h"
#include "support/app/GuiHarness.h"

namespace {

using test::JoinEvents;

tagMenuItem Entry(DWORD code, int index, intptr_t sub, const char* text, const char* tip = nullptr) {
  tagMenuItem item{};
  return item.Set(code, index, sub, text, tip);
}

class MenuManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildShareText(); }
  void TearDown() override { FreeShareText(); }
  CMenuManager menu;
};

TEST_F(MenuManagerTest, TheCountIsMinusOneWhileBuildingAndPublishedAtTheEnd) {
  menu.BeginMenu();
  EXPECT_EQ(menu.GetCount(), -1);
  EXPECT_EQ(menu.AddItem(Entry(700, 1, 2, "one")), 0);
  EXPECT_EQ(menu.AddItem(Entry(701, 3, -4, "two", "tip")), 0);
  EXPECT_EQ(menu.m_nBuildCount, 2);
  EXPECT_EQ(menu.GetCount(), -1);
  menu.EndMenu();
  EXPECT_EQ(menu.GetCount(), 2);
  EXPECT_EQ(menu.m_nBuildCount, -1);
  // The count and the entries lie in the shared work buffer.
  int word = 0;
  memcpy(&word, g_pShareText, 4);
  EXPECT_EQ(word, 2);

  tagMenuItem out = Entry(1, 1, 1, "untouched");
  EXPECT_TRUE(menu.GetItem(1, out));
  EXPECT_EQ(out.dwCode, 701u);
  EXPECT_EQ(out.nIndex, 3);
  EXPECT_EQ(out.nSubIndex, -4);
  EXPECT_STREQ(out.szText, "two");
  EXPECT_STREQ(out.pszTip, "tip");
  for (int bad : {-1, 2}) {
    tagMenuItem kept = Entry(1, 1, 1, "untouched");
    EXPECT_FALSE(menu.GetItem(bad, kept));
    EXPECT_STREQ(kept.szText, "untouched");
  }
}

TEST_F(MenuManagerTest, ClearZeroesTheCountOnlyWhileEntriesAreBeingBuilt) {
  menu.BeginMenu();
  menu.AddItem(Entry(700, 0, 0, "a"));
  menu.EndMenu();
  menu.m_bTakeFocus = 0;
  menu.m_dwMenuWord = 9;
  menu.Clear();  // after EndMenu: the entries stay, the options are reset
  EXPECT_EQ(menu.GetCount(), 1);
  EXPECT_EQ(menu.m_bTakeFocus, 1);
  EXPECT_EQ(menu.m_dwMenuWord, 0u);
  menu.BeginMenu();
  menu.Clear();  // building, but no entry yet
  EXPECT_EQ(menu.GetCount(), -1);
  menu.AddItem(Entry(700, 0, 0, "a"));
  menu.Clear();
  EXPECT_EQ(menu.GetCount(), 0);
  // An empty menu publishes 0.
  menu.BeginMenu();
  menu.EndMenu();
  EXPECT_EQ(menu.GetCount(), 0);
}

TEST_F(MenuManagerTest, EntriesOutsideABuildOrBeyondTheBufferAreNotWritten) {
  menu.AddItem(Entry(700, 0, 0, "stray"));  // no menu is being built
  EXPECT_EQ(menu.m_nBuildCount, -1);
  int word = 0x01020304;
  memcpy(g_pShareText, &word, 4);
  menu.AddItem(Entry(700, 0, 0, "stray"));
  memcpy(&word, g_pShareText, 4);
  EXPECT_EQ(word, 0x01020304);

  const int capacity = CMenuManager::GetCapacity();
  EXPECT_EQ(capacity, (SHARE_TEXT_SIZE - 4) / static_cast<int>(sizeof(tagMenuItem)));
  menu.BeginMenu();
  for (int i = 0; i < capacity + 3; i++) menu.AddItem(Entry(700, i, 0, "x"));
  menu.EndMenu();
  EXPECT_EQ(menu.GetCount(), capacity);
  tagMenuItem last;
  ASSERT_TRUE(menu.GetItem(capacity - 1, last));
  EXPECT_EQ(last.nIndex, capacity - 1);

  // Without the buffer nothing is kept and nothing is offered.
  FreeShareText();
  menu.BeginMenu();
  menu.AddItem(Entry(700, 0, 0, "x"));
  menu.EndMenu();
  EXPECT_EQ(menu.GetCount(), 0);
  EXPECT_EQ(CMenuManager::GetCapacity(), 0);
}

TEST_F(MenuManagerTest, CaptionsAreCutTo19BytesOnACharacterBoundary) {
  EXPECT_STREQ(Entry(1, 0, 0, "abcdefghijklmnopqrstuvwxyz").szText, "abcdefghijklmnopqrs");
  EXPECT_STREQ(Entry(1, 0, 0, "abcdefghijklmnopqr\xD6\xD0").szText, "abcdefghijklmnopqr");
  EXPECT_STREQ(Entry(1, 0, 0, "abcdefghijklmnop\xD6\xD0z").szText, "abcdefghijklmnop\xD6\xD0z");
  EXPECT_STREQ(Entry(1, 0, 0, nullptr).szText, "");
  EXPECT_EQ(Entry(1, 0, 0, "a", nullptr).pszTip, nullptr);
}

// The root of the harness with the shared work buffer of the program.
class MenuWindowTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    BuildShareText();
  }
  void TearDown() override {
    GuiTest::TearDown();
    FreeShareText();
  }
  CMenuManager& Menu() { return g_pGameData->m_MenuManager; }
  // Builds a menu of the entries at (x, y) and asks the root to open it.
  CCtrlMenuWndQ* Open(std::initializer_list<tagMenuItem> entries, int x, int y, BYTE upward = 0, DWORD word = 0) {
    Menu().BeginMenu();
    for (const tagMenuItem& e : entries) Menu().AddItem(e);
    Menu().EndMenu();
    Menu().m_dwMenuWord = word;
    Menu().m_nX = x;
    Menu().m_nY = y;
    Menu().m_bUpward = upward;
    m_pRoot->Msg(526, 1, 0);
    return m_pRoot->m_pPopupMenu;
  }
};

TEST_F(MenuWindowTest, AButtonPerEntryInAColumnWithCaptionsAndTips) {
  test::FakeImages()[test::ImageKey(3, GetSkinTexId(197, 0))] = {60, 18};
  CCtrlMenuWndQ* menu = Open({Entry(700, 0, 10, "first"), Entry(701, 1, 11, "second", "a tip")}, 100, 50, 0, 77);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(CCtrlMenuWndQ::GetOpenMenu(), menu);
  ASSERT_EQ(menu->m_Buttons.size(), 2u);
  EXPECT_EQ(menu->m_nCount, 2);
  EXPECT_EQ(menu->m_Buttons[0]->m_nSkinType, 197);
  EXPECT_EQ(menu->m_Buttons[1]->m_nY, 18);
  EXPECT_STREQ(menu->m_Buttons[0]->GetText(), "first");
  EXPECT_EQ(menu->m_Buttons[0]->GetTips(), nullptr);
  EXPECT_STREQ(menu->m_Buttons[1]->GetTips(), "a tip");
  EXPECT_EQ(menu->m_nWidth, 60);
  EXPECT_EQ(menu->m_nHeight, 36);
  EXPECT_EQ(menu->m_nScreenX, 100);
  EXPECT_EQ(menu->m_nScreenY, 50);
  EXPECT_EQ(menu->m_bFixed, 1);
  EXPECT_EQ(menu->m_dwMenuWord, 77u);
  EXPECT_EQ(m_pRoot->GetFocusControl(), menu);
  // The description was cleared of its options; its entries stay published.
  EXPECT_EQ(Menu().m_dwMenuWord, 0u);
  EXPECT_EQ(Menu().GetCount(), 2);
}

TEST_F(MenuWindowTest, TheMenuIsKeptInsideTheRootWindow) {
  struct Case {
    int x, y;
    BYTE upward;
    int screenX, screenY;
  };
  // Buttons of 40 x 20: three entries make a menu of 40 x 60 in a root of 800 x 600.
  const Case cases[] = {
      {790, 100, 0, 760, 100},  // shifted left at the right edge
      {0, 590, 0, 0, 540},      // up at the bottom
      {-30, -5, 0, 0, 0},
      {300, 40, 1, 300, 0},     // opening upward near the top starts at 0
      {300, 400, 1, 300, 340},  // upward: above y
      {1, 1, 0, 1, 1},          // only a place below 1 becomes 0
  };
  for (const Case& c : cases) {
    CCtrlMenuWndQ* menu = Open({Entry(700, 0, 0, "a"), Entry(700, 1, 0, "b"), Entry(700, 2, 0, "c")}, c.x, c.y, c.upward);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_nScreenX, c.screenX) << c.x << "," << c.y;
    EXPECT_EQ(menu->m_nScreenY, c.screenY) << c.x << "," << c.y;
  }
}

TEST_F(MenuWindowTest, ChoosingAnEntrySendsItsCodeToTheRootThenCloses) {
  CCtrlMenuWndQ* menu = Open({Entry(1331, 7, 42, "trade"), Entry(526, 0, 0, "close")}, 10, 10);
  ASSERT_NE(menu, nullptr);
  test::EventLog().clear();
  Click(menu->m_Buttons[0]->m_nScreenX + 5, menu->m_Buttons[0]->m_nScreenY + 5);
  EXPECT_EQ(JoinEvents(), "root:1331(7,42) root:526(0,0)");
  EXPECT_EQ(m_pRoot->m_pPopupMenu, nullptr);
  EXPECT_EQ(CCtrlMenuWndQ::GetOpenMenu(), nullptr);

  // The close entry sends nothing but the close.
  menu = Open({Entry(1331, 7, 42, "trade"), Entry(526, 0, 0, "close")}, 10, 10);
  test::EventLog().clear();
  Click(menu->m_Buttons[1]->m_nScreenX + 5, menu->m_Buttons[1]->m_nScreenY + 5);
  EXPECT_EQ(JoinEvents(), "root:526(0,0)");
  EXPECT_EQ(m_pRoot->m_pPopupMenu, nullptr);
}

TEST_F(MenuWindowTest, OneMenuAtATimeAndNoneWithoutEntries) {
  CCtrlMenuWndQ* first = Open({Entry(700, 0, 0, "a")}, 10, 10);
  ASSERT_NE(first, nullptr);
  CCtrlMenuWndQ* second = Open({Entry(701, 0, 0, "b")}, 200, 200);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(m_pRoot->m_pPopupMenu, second);
  int menus = 0;
  for (CControl* c = m_pRoot->m_pFirstChild; c; c = c->m_pNext) menus += c->IsKindOf(&CCtrlMenuWndQ::s_TagClass);
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(CCtrlMenuWndQ::CancelMenu(), 1);
  EXPECT_EQ(m_pRoot->m_pPopupMenu, nullptr);
  EXPECT_EQ(CCtrlMenuWndQ::CancelMenu(), 0);
  // A menu built without entries opens nothing.
  EXPECT_EQ(Open({}, 10, 10), nullptr);
}

}  // namespace
