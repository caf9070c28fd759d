// The demo's start on the whole road: the demo data files read by the
// start-up loader without a log line, the demo game server entered through
// the real socket layer, and the hands-free settings window opened from the
// HUD's settings entry with its skill options at their places, ticked by a
// click through the platform queue; help files naming every help tag class
// read at start-up into their managers.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/help/AssTipMgr.h"
#include "model/help/ImportHelpMgr.h"
#include "support/app/DemoDataChecks.h"
#include "support/app/HelpTags.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/server/DemoGame.h"
#include "social/AutoFightWnds.h"
#include "social/HandsFreeFixture.h"
#include "worldview/RoadFixture.h"

namespace test {
namespace {

constexpr int kStartupRoadTimeoutMs = 60000;

class StartupRoadTest : public DemoMapRoadTest {
 protected:
  void SetUp() override {
    // The demo's data files stand in the folder before the loader runs, which
    // reads them from the working directory as the client does from bin/.
    ClearStartupManagers();
    ASSERT_TRUE(packwriter::WriteDemoDataFiles(dir.File("data")));
    WriteHelpFiles();
    std::filesystem::create_directories(dir.File("bin"));
    std::filesystem::current_path(dir.File("bin"));
    DemoMapRoadTest::SetUp();
  }
  void TearDown() override {
    DemoMapRoadTest::TearDown();
    ClearStartupManagers();
    std::filesystem::current_path(oldDir);
  }
  // A road's own help files, written over the demo's before the loader runs.
  virtual void WriteHelpFiles() {}
  void AddInterfacePictures(packwriter::PackWriter& pack) override { gui_test::AddHandsFreePictures(pack); }
  std::string Log() const { return dir.Read("exception.log"); }

  const std::filesystem::path oldDir = std::filesystem::current_path();
};

TEST_F(StartupRoadTest, TheDemoStartsWithEveryDataFileReadAndTheHandsFreeOptionsTick) {
  ExpectDemoStartupFilesRead();
  EXPECT_EQ(Log(), "");

  CScriptServer server(demogame::Script(game), kStartupRoadTimeoutMs);
  ASSERT_TRUE(server.Start());
  Enter(server, demogame::kEntryX);
  g_pGlobalData->m_AutoPick.m_dwFlags = 0;  // no option set: the click's tick is its own

  // The HUD's settings entry posts 875 with type 2.
  PostWnd(WND_HANDS_FREE, 2, 0);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pHandsFree != nullptr; }));
  auto* wnd = static_cast<CHandsFreeWndS*>(g_pMainWnd->m_pHandsFree);
  ASSERT_TRUE(wnd->IsKindOf(&CHandsFreeWndS::s_TagClass));
  Settle();
  gui_test::ExpectHandsFreeSkillPlaces(*wnd);
  ASSERT_FALSE(HasFatalFailure());
  // A click on "智能叉叉波" ticks it, and only it.
  ClickOn(wnd->m_pBoxes[1]);
  ASSERT_TRUE(RunUntil([] { return g_pGlobalData->m_AutoPick.IsAutoFlagOn(1) != 0; }));
  EXPECT_EQ(wnd->m_pBoxes[1]->GetState(), 1);
  EXPECT_EQ(g_pGlobalData->m_AutoPick.IsAutoFlagOn(2), 0);
  EXPECT_EQ(Log(), "");
}

// The import help and the local tips both name every help tag class: the
// loader makes each by its name, and each manager keeps the kinds it takes.
class StartupHelpRoadTest : public StartupRoadTest {
 protected:
  void WriteHelpFiles() override {
    const std::string file = HelpFileOfEveryTag();
    ASSERT_FALSE(file.empty());
    dir.Write("data/help/importhelp.txt", file);
    dir.Write("data/help/localtips.txt", file);
  }
};

TEST_F(StartupHelpRoadTest, HelpFilesNamingEveryTagClassFillTheirManagers) {
  CScriptServer server(demogame::Script(game), kStartupRoadTimeoutMs);
  ASSERT_TRUE(server.Start());
  Enter(server, demogame::kEntryX);
  const CImportHelpMgr& help = g_pGlobalData->m_ImportHelp;
  ASSERT_NE(help.TestEntry(), nullptr);
  EXPECT_STREQ(help.TestEntry()->GetDTIName(), "CScripterTester");
  ASSERT_EQ(help.NewBieEntries().size(), 1u);
  EXPECT_STREQ(help.NewBieEntries()[0]->GetDTIName(), "CNewBieHelp");
  ASSERT_EQ(help.Entries().size(), 1u);
  EXPECT_STREQ(help.Entries()[0]->GetDTIName(), "CImportHelp");
  const CAssTipMgr& tips = g_pGlobalData->m_AssTip;
  ASSERT_NE(tips.GoodBye(), nullptr);
  EXPECT_STREQ(tips.GoodBye()->GetDTIName(), "CGoodByeTip");
  ASSERT_EQ(tips.Tips().size(), 1u);
  EXPECT_STREQ(tips.Tips()[0]->GetDTIName(), "CLocalTips");
  ASSERT_NE(tips.Frequency(), nullptr);
  EXPECT_STREQ(tips.Frequency()->GetDTIName(), "CLocalFreq");
  EXPECT_EQ(Log(), "");
}

}  // namespace
}  // namespace test
