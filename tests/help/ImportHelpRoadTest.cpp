// The help on the whole road: the scripted game server's notice 1537 reaches
// the hub through the socket, queues the notice and opens the important-help
// window through the root with the article's page; a second notice of kind 2
// shows the next button, whose click through the platform queue shows the
// next article. An article's link opens the help viewer (code 800) on a local
// page, and the viewer's own links fill its right pane. The server's guide
// step 4 points the arrow at the pack button, whose click opens the pack and
// reports step 5 to the server.
#include <algorithm>
#include <atomic>
#include <memory>
#include <string>

#include "controls/CtrlScriptBox.h"
#include "engine/core/SharedTables.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "model/help/ImportHelpMgr.h"
#include "help/HelpWnd.h"
#include "help/ImportHelpWnd.h"
#include "model/help/NewBieGuide.h"
#include "model/help/ScriptData.h"
#include "mainwnd/GamePanelWnd.h"
#include "platform/win32/Window.h"
#include "mainwnd/MainWndRoad.h"
#include "tools/packwriter/HelpFileWriter.h"
#include "world/SelfHelper.h"
#include "tools/server/DemoGame.h"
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
                                            {HelpArticle::IMPORT_HELP, 6, 0, "next", "the next page"},
                                            {HelpArticle::IMPORT_HELP, 7, 0, "viewer",
                                             packwriter::PageLink("Bag help", "@3@help/bag.txt") + "\r\n"}}));
    m_dir.Write("data/game.ini", "[Config]\r\nHelp=help/main.txt\r\n");
    m_dir.Write("data/help/main.txt", packwriter::PageLink("Start", "help/start.txt") + "\r\n" +
                                          packwriter::PageLink("Pets", "help/pet.txt") + "\r\n");
    m_dir.Write("data/help/start.txt", "the start page");
    m_dir.Write("data/help/bag.txt", "the bag page");
    m_dir.Write("data/help/pet.txt", "the pet page");
    CHelpWndQ::PendingLink() = CHelpWndQ::SPendingLink();
    BuildShareText();  // as start-up does
    g_pGlobalData->m_ImportHelp.Init((m_dir.Path() + "/data/help/importhelp.txt").c_str());
  }
  void TearDown() override {
    g_NewBieGuide.Clear();
    m_pRoot->CloseMember(m_pRoot->m_pHelpWnd);
    m_pRoot->CloseMember(m_pRoot->m_pImportHelp);
    g_pGlobalData = m_pSavedGlobal;
    MainWndRoadTest::TearDown();
  }
  CImportHelpQ* Window() const { return dynamic_cast<CImportHelpQ*>(m_pRoot->m_pImportHelp); }
  std::string ShownPage() const {
    CImportHelpQ* wnd = Window();
    return wnd && wnd->m_pScriptBox && wnd->m_pScriptBox->GetScript() ? wnd->m_pScriptBox->GetScript()->GetScript() : "";
  }

  // A press, a frame that draws the links under it, and the release.
  void ClickAt(int x, int y) {
    platform::NoteCursorPos(POINT{x, y});
    test::FrameRoad::Post(WM_MOUSEMOVE, 0, x, y);
    test::FrameRoad::Post(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    road.RunUntilFrame();
    test::FrameRoad::Post(WM_LBUTTONUP, 0, x, y);
    road.RunUntilFrame();
  }
  static std::string RightPane() { return CHelpWndQ::Page(CHelpWndQ::PANE_RIGHT)->GetScript(); }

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
  EXPECT_STREQ(Window()->m_pNext->GetTips(), "显示下一篇");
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

TEST_F(ImportHelpRoadTest, AnArticlesLinkOpensTheViewerWhoseLinksFillTheRightPane) {
  std::atomic<bool> done{false};
  CScriptServer server({SServerStep::Send(Message(kImportHelpMsg, 0, 7, 0, 2)),
                        SServerStep::WaitUntil([&] { return done.load(); })},
                       20000);
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return ShownPage().find("@3@help/bag.txt") != std::string::npos; })) << ShownPage();
  road.RunUntilFrame();
  const CControl* box = Window()->m_pScriptBox;
  ClickAt(box->m_nScreenX + 12, box->m_nScreenY + 6);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pHelpWnd != nullptr && RightPane() == "the bag page"; }))
      << RightPane();
  EXPECT_EQ(CHelpWndQ::PendingLink().strText, "help/bag.txt");

  // The second topic of the left pane, clicked through the queue.
  const CControl* viewer = m_pRoot->m_pHelpWnd;
  ClickAt(viewer->m_nScreenX + CHelpWndQ::kPageX + 9, viewer->m_nScreenY + CHelpWndQ::kPageY + CHelpWndQ::kLeftLineHeight + 8);
  ASSERT_TRUE(FramesUntil([&] { return RightPane() == "the pet page"; })) << RightPane();
  done = true;
  EXPECT_TRUE(server.Wait()) << server.Error();
}

TEST_F(ImportHelpRoadTest, GuideStepFourAimsAtThePackWhoseOpeningReportsStepFive) {
  // Without its frame picture the panel spans the screen (the harness's
  // stand-in picture would make it narrower than its row of buttons).
  for (int state = 0; state < 2; ++state) {
    test::MissingImages().insert(test::ImageKey(kInterfacePack, GetWindowFrameTexId(2, state)));
  }
  // The game state arrives as a deferred message: the frame opens the HUD.
  m_pRoot->m_nGameState = GAMESTATE_SELECT;
  CSelfHelper::PushFrameMsg(GAMESTATE_GAME, 0, 0, nullptr, 0);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pGamePanel != nullptr; }));
  auto* panel = dynamic_cast<CGamePanelWndQ*>(m_pRoot->m_pGamePanel);
  ASSERT_NE(panel, nullptr);
  std::atomic<bool> reported{false}, done{false};
  // The guide's step 4; the HUD's own requests pass until the report of step 5.
  const std::string report = Message(834, 0, 5);
  CScriptServer server({SServerStep::Send(Message(835, 0, 4)),
                        SServerStep::Serve([&](const std::string& request, std::vector<std::string>&) {
                          return request == report;
                        }),
                        SServerStep::WaitUntil([&] { return (reported = true) && done.load(); })},
                       20000);
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  CControl* pack = panel->m_pButtons[1];
  ASSERT_TRUE(FramesUntil([&] { return g_NewBieGuide.m_nCurStep == 4; }));
  EXPECT_TRUE(pack->AnalyseNewbieAim()) << "the arrow points at the pack button";
  EXPECT_FALSE(panel->m_pButtons[0]->AnalyseNewbieAim());
  ClickAt(pack->m_nScreenX + 5, pack->m_nScreenY + 5);
  EXPECT_TRUE(FramesUntil([&] { return reported.load(); })) << server.Error();
  EXPECT_NE(m_pRoot->FindAutoWnd(AUTO_NEW_PACK), nullptr) << "the guide's steps use the new pack";
  done = true;
  EXPECT_TRUE(server.Wait()) << server.Error();
}

// The demo's game server queues the bag's notice on entry and, in the demo
// run, leads the basic guide from the pack to the equipment and ends it.
TEST(DemoGuideTest, TheEntryQueuesTheNoticeAndTheGuideStepsAnswerTheReports) {
  constexpr uint16_t kEntryRequest = 1033;
  demogame::SDemoGame game;
  game.character = "hero";
  game.guide = true;
  std::vector<std::string> replies;
  demogame::Serve(game, Message(kEntryRequest), replies);
  EXPECT_NE(std::find(replies.begin(), replies.end(), Message(kImportHelpMsg, 0, packwriter::kDemoHelpId, 1, 1)),
            replies.end());
  EXPECT_NE(std::find(replies.begin(), replies.end(), Message(835, 0, 4)), replies.end());
  const struct {
    uint16_t reported, next;
  } steps[] = {{5, 8}, {9, 99}};
  for (const auto& step : steps) {
    replies.clear();
    demogame::Serve(game, Message(834, 0, step.reported), replies);
    EXPECT_EQ(replies, std::vector<std::string>{Message(835, 0, step.next)}) << step.reported;
  }
}

}  // namespace
