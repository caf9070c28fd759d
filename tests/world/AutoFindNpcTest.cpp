// The walk-to-NPC shortcut: what it hands the router and the world view.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "data/NpcListMgr.h"
#include "support/app/GameWorld.h"
#include "support/app/WorldFiles.h"
#include "world/AutoFindNpc.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "world/AutoFight.h"
#include "world/AutoMapRouting.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/SelfHelper.h"
#include "worldview/GameWnd.h"
#include "support/app/MsgBoxes.h"

namespace {

// Runs the name search against a small in-memory world and checks its three outcomes. A found NPC
// becomes a route entry keyed by the player's name, which the router copies into its target while
// the world view gets a pointer to that router. An unknown name queues the message below, and a
// missing prerequisite returns false with no message. The fixture wires globals to its own
// members, so setup and teardown must stay paired around each search.
const char kNotOnThisMap[] =
    "对不起，因为你查找的目标不在当前地图，或者路径太远，所以无法自动走过去！只要目标和你在同一个地图就可以自动寻路了。祝你好运！";

// The player "hero" on map "12" in the game, with two NPCs listed for map 12.
class AutoFindNpcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteMarkedMap(world.dir, "12", 20, 20, 1);
    test::WriteMarkedMap(world.dir, "13", 20, 20, 1);
    player.SetName("hero");
    player.MoveTo(30, 40);
    ASSERT_TRUE(map.LoadMap("12"));
    mainWnd.m_pGameWnd = &gameWnd;
    g_pCharacter = &player;
    g_pGameMap = &map;
    g_pMainWnd = &mainWnd;
    CMapNode& node = g_NpcListMgr.GetMaps()[12];
    node.m_nIndex = 12;
    // The hex escape ends at the "s" because that is not a hex digit; a name going on with a
    // letter from a to f would be read into the escape.
    AddNpc(node, "\xD6\xD0smith", 55, 66);  // "中smith"
    AddNpc(node, "guard", 7, 8);
    // A second "guard" at other coordinates makes the choice visible: a route to (7, 8) proves
    // that the first listed match wins.
    AddNpc(node, "guard", 9, 9);
    CAutoFight::InitMembers();
    CMsgBoxMgr::Clear();
  }
  // The global pointers aim at fixture members that die with the test, so they are reset here. The
  // NPC list outlives the fixture too, and without clearing it the next setup would start from
  // leftover entries.
  void TearDown() override {
    CAutoFight::ReleaseMembers();
    CMsgBoxMgr::Clear();
    g_NpcListMgr.Clear();
    g_pCharacter = nullptr;
    g_pGameMap = nullptr;
    g_pMainWnd = nullptr;
  }
  static void AddNpc(CMapNode& node, const char* name, int x, int y) {
    CNpcNode npc;
    npc.m_strName = name;
    npc.m_nX = x;
    npc.m_nY = y;
    node.m_Npcs.push_back(npc);
  }
  // Dereferences without a check, so it may be called only between InitMembers and ReleaseMembers.
  CAutoMapRouting& Router() { return *CAutoFight::GetRouting(); }

 public:
  // Public because the lambdas in the last test reach these through an AutoFindNpcTest reference;
  // C++ refuses a derived test class protected access through a base reference.
  test::GameWorld world;
  CCharacter player;
  CGameMap map;
  CGameWnd gameWnd;
  CMainWnd mainWnd;
};

TEST_F(AutoFindNpcTest, RoutesToTheFirstNpcOfThatNameWithinTwoTiles) {
  ASSERT_TRUE(AutoFindNpcMOnster("guard"));
  CAutoMapRouting& router = Router();
  EXPECT_TRUE(router.IsActive());
  EXPECT_EQ(gameWnd.m_pNpcRoute, &router);
  EXPECT_EQ(router.m_nNearDist, 2);

  // The table holds one entry named after the player, which RouteTo took.
  const tagRouteTableEntry* entry = router.FindTarget("hero");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->nFlags, 2);
  EXPECT_EQ(entry->nMapNo, 12);
  EXPECT_EQ(entry->nX, 7);
  EXPECT_EQ(entry->nY, 8);
  EXPECT_EQ(entry->nLink, 0);
  EXPECT_STREQ(entry->szPlace, "12");
  EXPECT_STREQ(entry->szNpcName, "guard");
  // Entries are looked up by the player's name, so the NPC's name finds nothing.
  EXPECT_EQ(router.FindTarget("guard"), nullptr);
  const tagRouteTarget& target = router.GetTarget();
  EXPECT_STREQ(target.szName, "hero");
  EXPECT_EQ(target.nX, 7);
  EXPECT_STREQ(target.szNpcName, "guard");

  // Arrival: the sum of the tile distances below 2.
  struct Case {
    int map, x, y;
    bool near;
  };
  // From (7, 8), tile (8, 8) is at distance 1 and counts as near, while (8, 9) gives 1 + 1 = 2 and
  // does not. The last case has the right tile on the wrong map.
  const Case cases[] = {{12, 7, 8, true}, {12, 8, 8, true}, {12, 8, 9, false}, {12, 7, 10, false}, {13, 7, 8, false}};
  for (const Case& c : cases) EXPECT_EQ(router.IsNearTarget(c.map, c.x, c.y), c.near) << c.x << "," << c.y;
  EXPECT_EQ(CMsgBoxMgr::QueuedCount(), 0);
}

// The router keeps a pointer to the entry: it must stay where it is, and a
// later search refills the same one.
TEST_F(AutoFindNpcTest, EverySearchRefillsTheOneLastingRouteEntry) {
  ASSERT_TRUE(AutoFindNpcMOnster("\xD6\xD0smith"));
  const tagRouteTableEntry* entry = Router().FindTarget("hero");
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(entry->szNpcName, "\xD6\xD0smith");
  EXPECT_EQ(entry->nX, 55);
  ASSERT_TRUE(AutoFindNpcMOnster("guard"));
  EXPECT_EQ(Router().FindTarget("hero"), entry);
  // Read through the pointer taken before the second search, so the new name shows that the entry
  // was overwritten in place.
  EXPECT_STREQ(entry->szNpcName, "guard");
  EXPECT_EQ(Router().GetTarget().nX, 7);
}

// The entry holds 63 bytes of a text and the router's target 15: longer
// names are cut before the character that would not fit.
TEST_F(AutoFindNpcTest, LongNamesAreCutToWholeCharacters) {
  std::string longName;
  for (int i = 0; i < 40; ++i) longName += "\xD6\xD0";
  AddNpc(g_NpcListMgr.GetMaps()[12], longName.c_str(), 1, 1);
  ASSERT_TRUE(AutoFindNpcMOnster(longName.c_str()));
  const tagRouteTableEntry* entry = Router().FindTarget("hero");
  ASSERT_NE(entry, nullptr);
  // The name is 80 bytes of two-byte characters. A limit of 63 would split the 32nd, leaving 31
  // characters or 62 bytes; a limit of 15 leaves 7 characters or 14 bytes.
  EXPECT_EQ(std::string(entry->szNpcName), longName.substr(0, 62));
  EXPECT_EQ(std::string(Router().GetTarget().szNpcName), longName.substr(0, 14));
}

TEST_F(AutoFindNpcTest, UnknownNameClosesTheBoxesAndTellsThePlayer) {
  int openBox = 0;
  CMsgBoxMgr::AddMsgBoxTrack(&openBox);
  EXPECT_FALSE(AutoFindNpcMOnster("nobody"));
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, kNotOnThisMap);
  EXPECT_EQ(CMsgBoxMgr::TrackedCount(), 0);  // the box open before is gone
  EXPECT_FALSE(Router().IsActive());
  EXPECT_EQ(gameWnd.m_pNpcRoute, nullptr);
}

TEST_F(AutoFindNpcTest, NothingHappensWithoutANameAListAWorldViewOrARouter) {
  struct Case {
    const char* name;
    std::function<void(AutoFindNpcTest&)> arrange;
    const char* target;
  };
  const Case cases[] = {
      {"empty name", [](AutoFindNpcTest&) {}, ""},
      {"null name", [](AutoFindNpcTest&) {}, nullptr},
      {"map without a list", [](AutoFindNpcTest& t) { ASSERT_TRUE(t.map.LoadMap("13")); }, "guard"},
      {"outside the game", [](AutoFindNpcTest& t) { t.mainWnd.m_pGameWnd = nullptr; }, "guard"},
      {"no root window", [](AutoFindNpcTest&) { g_pMainWnd = nullptr; }, "guard"},
      {"no map", [](AutoFindNpcTest&) { g_pGameMap = nullptr; }, "guard"},
      {"no router", [](AutoFindNpcTest&) { CAutoFight::ReleaseMembers(); }, "guard"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case breaks part of the world, so it is rebuilt first. The first pass undoes the setup
    // that the test framework already ran.
    TearDown();
    SetUp();
    c.arrange(*this);
    EXPECT_FALSE(AutoFindNpcMOnster(c.target));
    EXPECT_EQ(gameWnd.m_pNpcRoute, nullptr);
    EXPECT_EQ(CMsgBoxMgr::QueuedCount(), 0);
    // The "no router" case has released it, and Router() would dereference null.
    if (CAutoFight::GetRouting()) {
      EXPECT_FALSE(Router().IsActive());
    }
  }
}

}  // namespace
