// The important help on the whole road: the scripted game server's notice
// 1537 reaches the hub through the socket, queues the notice and opens the
// important-help window through the root with the article's page; a second
// notice of kind 2 shows the next button, whose click through the platform
// queue shows the next article.
#include <atomic>
#include <memory>
#include <string>

#include "controls/CtrlScriptBox.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "help/ImportHelpMgr.h"
#include "help/ImportHelpWnd.h"
#include "mainwnd/MainWndRoad.h"
#include "tools/packwriter/HelpFileWriter.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Message;
using packwriter::HelpArticle;

constexpr uint16_t kImportHelpMsg = 1537;

class ImportHelpRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    m_pGlobal = std::make_unique<CGlobalData>();
    m_pSavedGlobal = g_pGlobalData;
    g_pGlobalData = m_pGlobal.get();
    m_dir.Write("data/help/importhelp.txt",
                packwriter::ImportHelpText({{HelpArticle::IMPORT_HELP, 5, 1, "bag", "the bag's page"},
                                            {HelpArticle::IMPORT_HELP, 6, 0, "next", "the next page"}}));
    g_pGlobalData->m_ImportHelp.Init((m_dir.Path() + "/data/help/importhelp.txt").c_str());
  }
  void TearDown() override {
    m_pRoot->CloseMember(m_pRoot->m_pImportHelp);
    g_pGlobalData = m_pSavedGlobal;
    MainWndRoadTest::TearDown();
  }
  CImportHelpQ* Window() const { return dynamic_cast<CImportHelpQ*>(m_pRoot->m_pImportHelp); }
  std::string ShownPage() const {
    CImportHelpQ* wnd = Window();
    return wnd && wnd->m_pScriptBox && wnd->m_pScriptBox->GetScript() ? wnd->m_pScriptBox->GetScript()->GetScript() : "";
  }

  std::unique_ptr<CGlobalData> m_pGlobal;
  CGlobalData* m_pSavedGlobal = nullptr;
};

TEST_F(ImportHelpRoadTest, TheServersNoticeOpensTheWindowWithItsPageAndNextShowsTheOther) {
  std::atomic<bool> done{false};
  CScriptServer server({SServerStep::Send(Message(kImportHelpMsg, 0, 5, 1, 2)),
                        SServerStep::WaitUntil([&] { return done.load(); })},
                       20000);
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return ShownPage() == "the bag's page"; })) << ShownPage();
  EXPECT_EQ(g_pImportHelpWnd, Window());
  EXPECT_EQ(g_pGlobalData->m_ImportHelp.CurrentNotice(), (SImportHelpNotice{5, 1, 2}));
  road.RunUntilFrame();
  EXPECT_FALSE(Window()->m_pNext->IsShow()) << "no notice waits";

  // A second notice of kind 2 goes to the front; the button shows and leads to it.
  ASSERT_TRUE(g_pGlobalData->m_ImportHelp.AddImportHelp(6, 0, 2));
  road.RunUntilFrame();
  ASSERT_TRUE(Window()->m_pNext->IsShow());
  ClickOn(Window()->m_pNext);
  ASSERT_TRUE(FramesUntil([&] { return ShownPage() == "the next page"; })) << ShownPage();
  road.RunUntilFrame();
  EXPECT_FALSE(Window()->m_pNext->IsShow());
  done = true;
  EXPECT_TRUE(server.Wait()) << server.Error();
}

TEST_F(ImportHelpRoadTest, ANoticeWithoutAnArticleClosesTheWindowAtOnce) {
  ASSERT_TRUE(g_pGlobalData->m_ImportHelp.AddImportHelp(9, 9, 1));
  PostWnd(WND_IMPORT_HELP, 2, 0);
  ASSERT_NE(Window(), nullptr);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pImportHelp == nullptr; }));
  EXPECT_EQ(g_pImportHelpWnd, nullptr);
  EXPECT_TRUE(g_pGlobalData->m_ImportHelp.AddImportHelp(9, 9, 1)) << "the notice is no longer current";
}

}  // namespace
