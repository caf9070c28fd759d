// The important-help window drawn by the real renderer on the headless
// device, beside the feature window its notice names, with a second notice of
// kind 2 waiting behind it; the tutorial on its first and last page. Regenerate the image on purpose with
// ORVEK_UPDATE_GOLDEN=1 ctest -R help.
#include <gtest/gtest.h>

#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "gui/CtrlButton.h"
#include "gui/GuiFrameFixture.h"
#include "gui/PlainPanel.h"
#include "model/help/ImportHelpMgr.h"
#include "help/ImportHelpWnd.h"
#include "help/TutorialWnd.h"
#include "mainwnd/MainWnd.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/HelpFileWriter.h"
#include "TempDir.h"

namespace {

using packwriter::HelpArticle;

constexpr int kPetWindow = 13;  // the feature window of sub-id 13: the pet window

class ImportHelpGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter pack;
    StartGui(pack, 640, 480);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pGlobalData = &global;
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    // Articles are found by both ids, so the first must carry the same pair that Open queues. The
    // 6/0 article backs the waiting notice, and the two newcomer ids give the tutorial its two
    // pages.
    files.Write("importhelp.txt",
                packwriter::ImportHelpText(
                    {{HelpArticle::IMPORT_HELP, CImportHelpQ::kBesideWindow, kPetWindow, "pet",
                      "<Pets/color:ffffff00>\r\n\r\nFeed your pet before a fight. " + packwriter::PageLink("More", "help/pet.txt") +
                          "\r\n"},
                     {HelpArticle::IMPORT_HELP, 6, 0, "next", "next"},
                     {HelpArticle::NEWBIE, 1, 0, "", "<Step one/color:ffffff00>\r\nTalk to the elder by the gate."},
                     {HelpArticle::NEWBIE, 2, 0, "", "<Step two/color:ffffff00>\r\nOpen the bag."}}));
    global.m_ImportHelp.Init(files.File("importhelp.txt").c_str());
  }
  // The help window is closed while the main window still exists, and the global pointer is
  // cleared only after the base teardown, before the member it points to is destroyed.
  void TearDown() override {
    g_pMainWnd->CloseMember(g_pMainWnd->m_pImportHelp);
    g_pMainWnd->m_pPetWnd = nullptr;
    gui_test::GuiFrameTest::TearDown();
    g_pGlobalData = nullptr;
  }
  // A plain panel standing for the pet window at (x, y), 200 x 300.
  CCtrlWindowS* PetWindow(int x, int y) {
    auto* pet = new CCtrlWindowS;
    g_pMainWnd->AddControl(pet, -1);
    pet->Create(g_pMainWnd, x, y, 200, 300, 0, 0xFF203040, nullptr);
    MakePlainPanel(*pet, 200, 300);
    pet->Move(x, y);
    // Set by hand because no real pet window is opened; the help window is placed against this
    // member when the notice's sub-id is 13.
    g_pMainWnd->m_pPetWnd = pet;
    DrawRoot();  // places it on the screen
    return pet;
  }
  // Queues the notice before posting the open code, since the window takes its article from the
  // queue. Gives null when no help window came up.
  CImportHelpQ* Open(int id, int subId) {
    global.m_ImportHelp.AddImportHelp(id, subId, 2);
    PostWnd(WND_IMPORT_HELP, 2, 0);
    return dynamic_cast<CImportHelpQ*>(g_pMainWnd->m_pImportHelp);
  }

  platform::ScopedManualClock clock;
  CGlobalData global;
  TempDir files;
};

TEST_F(ImportHelpGoldenTest, BesideThePetWindowWithANextNoticeWaiting) {
  PetWindow(400, 60);
  CImportHelpQ* wnd = Open(CImportHelpQ::kBesideWindow, kPetWindow);
  ASSERT_NE(wnd, nullptr);
  // The help window's right edge meets the panel's left edge at 400, and their tops align.
  EXPECT_EQ(wnd->m_nX, 400 - wnd->m_nWidth) << "left of the window it names";
  EXPECT_EQ(wnd->m_nY, 60);
  // Queued only once the first notice is on show, so it stays waiting and the next draw has a
  // reason to show the button.
  global.m_ImportHelp.AddImportHelp(6, 0, 2);
  DrawRoot();
  // The first draw asks for the textures, this loop runs the loader until it has nothing left, and
  // the second draw shows them. Without it the image could miss pictures still loading.
  while (g_pTexManage->RunLoaderOnce()) {
  }
  DrawRoot();
  EXPECT_TRUE(wnd->m_pNext->IsShow());
  // The region takes in both windows with a margin of 10 at each side: 10 + help width + 200 for
  // the panel + 10. It ends at x = 610, ten past the panel's right edge at 600.
  ExpectRegionGolden("import_help_beside", wnd->m_nX - 10, 50, wnd->m_nWidth + 220, 390, "tests/help/golden/");
}

// A panel at x = 100 leaves too little space on its left, so the window starts at the panel's
// right edge, 100 + 200 = 300.
TEST_F(ImportHelpGoldenTest, NoRoomOnTheLeftPlacesItOnTheRight) {
  PetWindow(100, 40);
  CImportHelpQ* wnd = Open(CImportHelpQ::kBesideWindow, kPetWindow);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_nX, 300);
  EXPECT_EQ(wnd->m_nY, 40);
}

TEST_F(ImportHelpGoldenTest, TutorialFirstAndLastPage) {
  PostWnd(WND_TUTORIAL, 1, 0);
  auto* tutorial = dynamic_cast<CTutorialWndQ*>(g_pMainWnd->m_pTutorialWnd);
  ASSERT_NE(tutorial, nullptr);
  tutorial->Move(100, 40);
  DrawRoot();
  while (g_pTexManage->RunLoaderOnce()) {
  }
  DrawRoot();
  ExpectWindowGolden("tutorial_first_page", tutorial, "tests/help/golden/");
  // Sends the parent the notification a button click would give, with the button as sender. With
  // two pages loaded, one click reaches the last.
  tutorial->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(tutorial->m_pNext));
  DrawRoot();
  ExpectWindowGolden("tutorial_last_page", tutorial, "tests/help/golden/");
  // Closed here because TearDown closes only the important-help window.
  g_pMainWnd->CloseMember(g_pMainWnd->m_pTutorialWnd);
}

}  // namespace
