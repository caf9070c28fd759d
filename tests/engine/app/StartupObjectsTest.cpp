// The program's global objects as static initialisation leaves them, before
// the entry function's first step. A fresh run of this test program with only
// the checking test selected sees them untouched by other tests: the routing
// registry built before the routers that register with it, the newbie guides
// each of their own class and idle, the rebirth record cleared, the house
// element table with its name tables and no elements, the main window's extra
// control set empty, the fixed texts filled and the other objects empty.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "data/ClientGoodBuf.h"
#include "data/StringMgr.h"
#include "model/events/HundredGrid.h"
#include "model/events/VolcanoIsland.h"
#include "gui/ExclusiveInput.h"
#include "model/help/NewBieGuide.h"
#include "model/house/HElement.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "character/RebirthMgr.h"
#include "world/AutoFight.h"
#include "world/AutoMapRouting.h"
#include "world/AutoPatrol.h"
#include "world/AutoSendMail.h"

namespace {

constexpr char kFreshRunVariable[] = "ORVEK_STARTUP_FRESH_RUN";

// Runs this test program again with only `filter` selected; true when that
// run passed.
bool PassesInAFreshRun(const std::string& filter) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv(kFreshRunVariable, "1", 1);
    const std::string arg = "--gtest_filter=" + filter;
    execl("/proc/self/exe", "tests_engine_app", arg.c_str(), "--gtest_brief=1", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(StartupObjects, TheGlobalObjectsStandAsTheirConstructorsLeftThem) {
  if (std::getenv(kFreshRunVariable)) GTEST_SKIP() << "the fresh run checks the objects";
  EXPECT_TRUE(PassesInAFreshRun("StartupObjectsFresh.*"));
}

// Each check names its row of the start-up table.
TEST(StartupObjectsFresh, ObjectsInTheirFirstState) {
  if (!std::getenv(kFreshRunVariable)) GTEST_SKIP() << "runs in a fresh run of the program";
  // 5, 6: the routing registry is there before the mail router registers with
  // it; 7: the auto-fight's patrol is made with its members at start-up and
  // registers then.
  EXPECT_TRUE(g_RoutingRegistry.HasClient(&g_AutoSendMail));
  EXPECT_EQ(g_RoutingRegistry.Reports(), 0);
  EXPECT_EQ(CAutoFight::GetPatrol(), nullptr);
  CAutoFight::InitMembers();
  EXPECT_TRUE(g_RoutingRegistry.HasClient(CAutoFight::GetPatrol()));
  CAutoFight::ReleaseMembers();
  // 10: no boxes asked for or shown.
  EXPECT_EQ(CMsgBoxMgr::QueuedCount(), 0);
  EXPECT_EQ(CMsgBoxMgr::TrackedCount(), 0);
  // 14: the house element table: its three name tables, no elements.
  EXPECT_EQ(g_HElementMgr.GetCount(), 0);
  EXPECT_EQ(g_HElementMgr.GetKindNames().nCount, 23);
  EXPECT_EQ(g_HElementMgr.GetLayerNames().nCount, 4);
  EXPECT_EQ(g_HElementMgr.GetSideNames().nCount, 3);
  // 17-21: five guides, each of its own class, with no steps and idle.
  const CNewBieGuide* guides[] = {&g_NewBieGuide, &g_HouseGuide, &g_VolcanoGuide, &g_GardenGuide, &g_RestaurantGuide};
  const std::type_info* classes[] = {&typeid(CNewBieGuide), &typeid(CNewBieGuide_House), &typeid(CNewBieGuide_Volcano),
                                     &typeid(CNewBieGuide_Garden), &typeid(CNewBieGuide_Restaurant)};
  for (int i = 0; i < 5; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(typeid(*guides[i]), *classes[i]);
    EXPECT_EQ(guides[i]->m_nStepCount, 0);
    EXPECT_EQ(guides[i]->m_nCurStep, 0);
    EXPECT_FALSE(guides[i]->IsActive());
  }
  // 27: the fixed interface texts are filled.
  ASSERT_NE(g_StringMgr.m_szNoMoney, nullptr);
  EXPECT_NE(g_StringMgr.m_szNoMoney[0], '\0');
  // 33: sixteen empty volcano texts.
  for (int slot = 0; slot < CXmlVolcanoMgr::kScripts; slot++) EXPECT_STREQ(g_XmlVolcanoMgr.GetScript(slot), "") << slot;
  // 42, 64: the rebirth-drug counter is cleared whichever clears it first.
  EXPECT_EQ(g_RebirthMgr.m_nDrugCount, 0);
  EXPECT_EQ(g_RebirthMgr.m_nSum, 0);
  EXPECT_EQ(g_RebirthMgr.m_dwSerial, 0u);
  // 54: the exclusive input group is inactive.
  EXPECT_EQ(g_ExclusiveInput.GetId(), 0);
  // 56: the main window's extra control set is empty.
  EXPECT_TRUE(ExtraControlSet().empty());
  // 81, 82: the item buffer's 32 records and the hundred-grid's cells cleared.
  EXPECT_EQ(g_ClientGoodBufMgr.GetGoodCount(), 0);
  for (int cell = 0; cell < CHundredGridMgr::kCells; cell++) EXPECT_EQ(g_HundredGridMgr.GetCellState(cell), 0) << cell;
}

}  // namespace
