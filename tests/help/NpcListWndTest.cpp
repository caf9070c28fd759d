// The task-guide finder: the guides of the player's map, the search, the
// selection kept while the list scrolls, and the walk on the own map only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/NpcListMgr.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "help/NpcListWnd.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "support/app/GameWorld.h"
#include "support/app/MsgBoxes.h"
#include "support/app/WorldFiles.h"
#include "world/AutoFight.h"
#include "world/AutoMapRouting.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "worldview/GameWnd.h"

namespace {

// The player "hero" on map 12 with fifteen guides listed there ("guide0"
// to "guide14" at (i, i + 1)), and one on map 13.
class NpcListWndTest : public ::testing::Test {
 protected:
  // The map, the guides and the global pointers are in place before message 1 opens the window,
  // because the tests expect its list to hold the player's map as soon as it is open. Opening it
  // earlier would leave nothing to list.
  void SetUp() override {
    test::WriteMarkedMap(world.dir, "12", 40, 40, 1);
    player.SetName("hero");
    player.MoveTo(30, 30);
    ASSERT_TRUE(map.LoadMap("12"));
    root.m_pGameWnd = &gameWnd;
    root.m_nGameState = GAMESTATE_GAME;
    g_pCharacter = &player;
    g_pGameMap = &map;
    g_pMainWnd = &root;
    CMapNode& here = g_NpcListMgr.GetMaps()[12];
    here.m_nIndex = 12;
    here.m_strName = "town";
    for (int i = 0; i < 15; i++) AddNpc(here, "guide" + std::to_string(i), i, i + 1);
    CMapNode& other = g_NpcListMgr.GetMaps()[13];
    other.m_nIndex = 13;
    other.m_strName = "fields";
    AddNpc(other, "ranger", 3, 3);
    CAutoFight::InitMembers();
    CMsgBoxMgr::Clear();
    root.Msg(AUTO_NPC_LIST, 1, 0);
    // The window is looked up in the root, not made here, so the pointer is borrowed and must not
    // be used once the window has been closed.
    wnd = dynamic_cast<CNpcListWnd*>(root.FindAutoWnd(AUTO_NPC_LIST));
    ASSERT_NE(wnd, nullptr);
  }
  // The window closes first, while the guide list, the routing members and the global pointers it
  // may still use exist; they are dropped after it.
  void TearDown() override {
    root.Msg(AUTO_NPC_LIST, 0, 0);
    CAutoFight::ReleaseMembers();
    CMsgBoxMgr::Clear();
    g_NpcListMgr.Clear();
    g_pCharacter = nullptr;
    g_pGameMap = nullptr;
    g_pMainWnd = nullptr;
  }
  static void AddNpc(CMapNode& node, const std::string& name, int x, int y) {
    CNpcNode npc;
    npc.m_strName = name;
    npc.m_strJob = "job";
    npc.m_nX = x;
    npc.m_nY = y;
    node.m_Npcs.push_back(npc);
  }
  // The clicked control travels as the message's data, so the window tells its buttons apart by
  // their addresses.
  void Click(CControl* control) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(control)); }
  void Search(const char* text) {
    wnd->m_pName->SetText(text);
    Click(wnd->m_pSearch);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const CNpcNode& npc : wnd->m_Npcs) names.push_back(npc.m_strName);
    return names;
  }

  test::GameWorld world;
  CCharacter player;
  CGameMap map;
  CGameWnd gameWnd;
  CMainWnd root;
  CNpcListWnd* wnd = nullptr;
};

// Without its spaces the first search reads "guide11", which one of the fifteen names holds. The
// three searches then cover a hit, a text that is empty once its spaces are gone, and a miss.
TEST_F(NpcListWndTest, ASearchKeepsTheNamesHoldingTheTextWithoutItsSpaces) {
  EXPECT_EQ(wnd->m_wOwnMap, 12);
  EXPECT_EQ(wnd->m_Npcs.size(), 15u);
  Search(" g u i d e 1 1");
  EXPECT_EQ(Names(), std::vector<std::string>{"guide11"});
  Search("   ");
  EXPECT_EQ(test::TakeMsgBoxTexts(), std::vector<std::string>{"请输入要搜索的内容"});
  EXPECT_EQ(Names(), std::vector<std::string>{"guide11"}) << "an empty search changes nothing";
  Search("nobody");
  EXPECT_TRUE(wnd->m_Npcs.empty());
  EXPECT_EQ(wnd->m_nEmptyState, CNpcListWnd::EMPTY_NOT_FOUND);
  // Choice 0 is the player's own map and choice 1 the fields. Choosing a map fills the list
  // afresh, which undoes the failed search.
  wnd->Msg(CN_CHOICE, 0, reinterpret_cast<intptr_t>(wnd->m_pMapChoice));  // the map again
  EXPECT_EQ(wnd->m_Npcs.size(), 15u);
}

// The selected row counts from the top of the shown part, so scrolling down by n takes n off it:
// row 4 becomes 1 after three rows and 0 after four. After five the guide has left the view and
// the selection is -1.
TEST_F(NpcListWndTest, TheSelectionFollowsItsGuideWhileTheListScrolls) {
  const struct {
    int scroll, row;
  } cases[] = {{3, 1}, {4, 0}, {5, -1}};
  for (const auto& c : cases) {
    // Back to the top first, so that row 4 means the same guide in each case.
    wnd->ScrollMove(0);
    wnd->m_nSelectedRow = 4;
    wnd->ScrollMove(c.scroll);
    EXPECT_EQ(wnd->m_nSelectedRow, c.row) << c.scroll;
    EXPECT_EQ(wnd->m_nTopRow, c.scroll);
  }
}

TEST_F(NpcListWndTest, ADoubleClickWalksToTheGuideOnTheOwnMapOnly) {
  wnd->Msg(CN_CHOICE, 1, reinterpret_cast<intptr_t>(wnd->m_pMapChoice));  // the fields
  ASSERT_EQ(wnd->m_Npcs.size(), 1u);
  wnd->m_nSelectedRow = 0;
  Click(wnd->m_pWalk);
  EXPECT_EQ(test::TakeMsgBoxTexts(), std::vector<std::string>{"自动寻找任务引导员功能仅限于当前地图使用"});
  EXPECT_EQ(gameWnd.m_pNpcRoute, nullptr);

  wnd->Msg(CN_CHOICE, 0, reinterpret_cast<intptr_t>(wnd->m_pMapChoice));
  // With the top row at 2, shown row 2 is list index 4, hence guide4. The click's y of 88 + 52 + 5
  // = 145 lies five pixels into the third row, the rows being 26 high and starting at 88.
  wnd->ScrollMove(2);
  // The third shown row: guide4.
  wnd->OnLeftButtonDClick(30, 88 + 26 * 2 + 5);  // the window's own coordinates
  CAutoMapRouting* router = CAutoFight::GetRouting();
  EXPECT_EQ(gameWnd.m_pNpcRoute, router);
  EXPECT_EQ(router->m_nMode, 2);
  // The route entry is found by the player's name, while its contents describe the guide: name,
  // position (4, 5) and the name of the map.
  const tagRouteTableEntry* entry = router->FindTarget("hero");
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(entry->szNpcName, "guide4");
  EXPECT_EQ(entry->nX, 4);
  EXPECT_EQ(entry->nY, 5);
  EXPECT_STREQ(entry->szPlace, "town");
}

}  // namespace
