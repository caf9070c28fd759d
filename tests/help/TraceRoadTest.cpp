// The traces and the finder on the whole road against the demo's game server:
// the trace it sends on entry (870) fills the task and activity traces, the
// quest list's trace button clicked through the platform queue opens both
// windows, and a click on the village head's name in the task trace walks the
// player up to him; the finder's double click on a guide walks as well.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>

#include "data/NpcListMgr.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "help/MissionWnd.h"
#include "help/NpcListWnd.h"
#include "help/TraceWnd.h"
#include "mainwnd/MainWnd.h"
#include "help/TraceTitle.h"
#include "tools/packwriter/MapWriter.h"
#include "tools/server/DemoGame.h"
#include "world/AutoFight.h"
#include "world/AutoMapRouting.h"
#include "worldview/GameWnd.h"
#include "worldview/RoadFixture.h"

namespace test {
namespace {

constexpr int kTraceRoadTimeoutMs = 60000;

class TraceRoadTest : public DemoMapRoadTest {
 protected:
  void SetUp() override {
    DemoMapRoadTest::SetUp();
    // The finder data of the demo map, as the demo's data file places them.
    CMapNode& town = g_NpcListMgr.GetMaps()[packwriter::DEMO_MAP_NUMBER];
    town.m_nIndex = packwriter::DEMO_MAP_NUMBER;
    town.m_strName = "town";
    for (const auto& [name, x, y] : {std::tuple{"商人4", 40, 20}, std::tuple{"商人2", 20, 20}, std::tuple{"村长", 23, 23}}) {
      CNpcNode npc;
      npc.m_strName = name;
      npc.m_nX = x;
      npc.m_nY = y;
      town.m_Npcs.push_back(npc);
    }
  }
  void TearDown() override {
    g_NpcListMgr.Clear();
    g_TraceTaskTitle.ClearChildren();
    g_TraceActivityTitle.ClearChildren();
    DemoMapRoadTest::TearDown();
  }
  void EnterDemo(CScriptServer& server) {
    ASSERT_TRUE(server.Start());
    Enter(server, demogame::kEntryX);
    // The demo's entry does not name the player; the routes are the named player's.
    g_pCharacter->SetName("hero");
  }
  void ClickCentre(const CControl* c) { Click(c->m_nScreenX + c->m_nWidth / 2, c->m_nScreenY + c->m_nHeight / 2); }
  // The player's router was given a one-entry table naming the NPC.
  static bool Walks(const std::string& npc) {
    CAutoMapRouting* router = CAutoFight::GetRouting();
    const tagRouteTableEntry* entry = router ? router->FindTarget("hero") : nullptr;
    return entry && npc == entry->szNpcName;
  }
  // The route walks the player through the frames, each step accepted by the
  // server, up to the NPC at (x, y): it ends nearer than the player started,
  // within the router's near distance of the NPC or within three tiles on
  // both axes of its tile (the arrival of a route's last step). Each step's
  // answer is awaited without frames (see RunUntil), the last one too.
  void ExpectWalksUpTo(int x, int y) {
    const auto distance = [x, y] { return std::abs(g_pCharacter->m_nX - x) + std::abs(g_pCharacter->m_nY - y); };
    const int start = distance();
    ASSERT_TRUE(RunUntil([] { return !ActionAwaitsServer() && g_pMainWnd->m_pGameWnd->m_pNpcRoute == nullptr; }));
    const int px = g_pCharacter->m_nX, py = g_pCharacter->m_nY;
    EXPECT_LT(distance(), start) << "the player stands at " << px << "," << py;
    const bool near = CAutoFight::GetRouting()->IsNearTarget(packwriter::DEMO_MAP_NUMBER, px, py);
    EXPECT_TRUE(near || (std::abs(px - x) <= 3 && std::abs(py - y) <= 3)) << px << "," << py;
  }
};

TEST_F(TraceRoadTest, TheEntrysTraceFillsTheWindowsTheListOpensAndANpcNameWalks) {
  CScriptServer server(demogame::Script(game), kTraceRoadTimeoutMs);
  EnterDemo(server);
  ASSERT_TRUE(RunUntil([] { return g_TraceTaskTitle.m_Entries.size() == 2; }));
  EXPECT_EQ(g_TraceTaskTitle.m_Entries[0]->Title(), "拜见村长");
  ASSERT_EQ(g_TraceActivityTitle.m_Entries.size(), 1u);
  EXPECT_EQ(static_cast<const CTraceActivity*>(g_TraceActivityTitle.m_Entries[0].get())->m_Second.m_strText, "12:00");

  // Q opens the task list.
  Key('Q');
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pMissionWnd != nullptr; }));
  auto* list = dynamic_cast<CMissionWndQ*>(g_pMainWnd->m_pMissionWnd);
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(RunUntil([&] { return list->m_nExpected == 0; }));
  // The road's interface pack has no picture for the button: it gets a size.
  list->m_pTrace->ReSize(40, 20);
  ClickCentre(list->m_pTrace);
  ASSERT_TRUE(RunUntil([] {
    return g_pMainWnd->FindAutoWnd(AUTO_TASK_TRACE) && g_pMainWnd->FindAutoWnd(AUTO_ACTIVITY_TRACE);
  }));
  auto* tasks = dynamic_cast<CTraceWnd*>(g_pMainWnd->FindAutoWnd(AUTO_TASK_TRACE));
  ASSERT_NE(tasks, nullptr);
  // Two tasks of 3 and 4 lines under the row: eight lines, six shown.
  EXPECT_EQ(g_TraceTaskTitle.m_nLines, 8);
  EXPECT_TRUE(tasks->m_pScroll->m_bVisible);
  EXPECT_EQ(tasks->m_nHeight, 6 * 18 + 18);
  // Esc closes the task list; the trace windows stay.
  Key(VK_ESCAPE);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pMissionWnd == nullptr; }));
  tasks->Move(300, 200);
  RunUntilFrame();

  // The village head's name in the first task's first line.
  const CTraceText& name = *g_TraceTaskTitle.m_Entries[0]->m_Lines[0]->m_Pieces[1];
  ASSERT_EQ(name.m_strText, "村长");
  const int nameX = tasks->m_nScreenX + name.m_nX + name.m_nWidth / 2, nameY = tasks->m_nScreenY + name.m_nLine * 18 + 9;
  Click(nameX, nameY);
  ASSERT_TRUE(RunUntil([] { return Walks("村长"); }));
  const tagRouteTableEntry* entry = CAutoFight::GetRouting()->FindTarget("hero");
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(entry->szNpcName, "村长");
  EXPECT_EQ(entry->nX, 23);
  EXPECT_EQ(entry->nY, 23);
  EXPECT_NE(g_pMainWnd->FindAutoWnd(AUTO_TASK_TRACE), nullptr);
  ExpectWalksUpTo(23, 23);
}

TEST_F(TraceRoadTest, TheFindersDoubleClickOnAGuideWalks) {
  CScriptServer server(demogame::Script(game), kTraceRoadTimeoutMs);
  EnterDemo(server);
  // N opens the NPC finder.
  Key('N');
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_NPC_LIST) != nullptr; }));
  auto* finder = dynamic_cast<CNpcListWnd*>(g_pMainWnd->FindAutoWnd(AUTO_NPC_LIST));
  ASSERT_NE(finder, nullptr);
  ASSERT_FALSE(finder->m_Npcs.empty());
  finder->Move(100, 60);
  RunUntilFrame();
  EXPECT_EQ(CAutoFight::GetRouting() ? g_pMainWnd->m_pGameWnd->m_pNpcRoute : nullptr, nullptr);
  // The first guide's name cell.
  const CListGrid& grid = finder->m_Grid;
  DoubleClick(finder->m_nScreenX + grid.m_nLeft + 10, finder->m_nScreenY + grid.m_nTop + static_cast<int>(grid.m_fRowHeight / 2));
  const CNpcNode guide = finder->m_Npcs[0];
  ASSERT_TRUE(RunUntil([&] { return Walks(guide.m_strName); }));
  ExpectWalksUpTo(guide.m_nX, guide.m_nY);
  // N again closes it.
  Key('N');
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_NPC_LIST) == nullptr; }));
}

}  // namespace
}  // namespace test
