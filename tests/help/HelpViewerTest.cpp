// The help viewer, the help index and the HUD's help windows on the real
// renderer: the start page and the link followed at the first draw, local
// pages and their errors, the customer-service command, the right pane's
// scroll kept between openings; the index's two modes and its kept text; the
// alarm and the question bar's page; and the basic guide's arrow on the game
// panel with the rest of the HUD masked. Regenerate the images on purpose with
// ORVEK_UPDATE_GOLDEN=1 ctest -R help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/CtrlScroll.h"
#include "gui/GuiFrameFixture.h"
#include "gui/NewbieAim.h"
#include "help/HelpAlarmWnd.h"
#include "help/HelpIndexWnd.h"
#include "help/HelpWnd.h"
#include "model/help/NewBieGuide.h"
#include "model/help/ScriptData.h"
#include "controls/EmbedIE.h"
#include "mainwnd/GamePanelWnd.h"
#include "mainwnd/MainWnd.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Shell.h"
#include "tools/packwriter/HelpFileWriter.h"
#include "world/SelfHelper.h"

namespace {

using packwriter::PageLink;

std::string PageOf(int pane) {
  const CScriptData* page = CHelpWndQ::Page(pane);
  return page ? page->GetScript() : "";
}

class HelpViewerTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    // The guide's panel tiles and arrows, and the game panel's buttons.
    packwriter::PackWriter pack;
    for (int id = 4460; id <= 4468; id++) pack.Add(id, gui_test::Block(GUIDE_TILE_W, GUIDE_TILE_H, 0xFEEC));
    pack.Add(GUIDE_ARROW_UP, gui_test::Framed(16, 16, 0xFF00, 0xFC00));
    pack.Add(GUIDE_ARROW_DOWN, gui_test::Framed(16, 16, 0xFF00, 0xFC00));
    for (int look = 6; look <= 15; look++) {
      for (int piece = 0; piece < 4; piece++) pack.Add(GetSkinTexId(look, piece), gui_test::Framed(40, 38, 0xFFFF, 0xF35A));
    }
    StartGui(pack, 1024, 768);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pGlobalData = &global;
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    BuildShareText();
    CHelpWndQ::PendingLink() = CHelpWndQ::SPendingLink();
    CHelpWndQ::SavedScrollPos() = 0;
    CHelpIndexWndQ::TextKept() = false;
    CHelpIndexWndQ::KeptText().clear();
    dir.Write("data/game.ini", "[Config]\r\nHelp=help/main.txt\r\n");
    dir.Write("data/help/main.txt", "<Topics/color:ffffff00>\r\n" + PageLink("Bag", "help/bag.txt") + "\r\n" +
                                        PageLink("Pets", "help/pet.txt") + "\r\n" + PageLink("Service", "@1") + "\r\n");
    dir.Write("data/help/bag.txt", "The bag holds your items.\r\nDouble-click one to use it.");
    std::string longPage;
    for (int i = 0; i < 40; i++) longPage += "line " + std::to_string(i) + "\r\n";
    dir.Write("data/help/pet.txt", longPage);
  }
  void TearDown() override {
    g_NewBieGuide.Clear();
    g_pMainWnd->CloseMember(g_pMainWnd->m_pHelpWnd);
    gui_test::GuiFrameTest::TearDown();
    g_pGlobalData = nullptr;
    CHelpIndexWndQ::TextKept() = false;
    CHelpIndexWndQ::KeptText().clear();
  }
  CHelpWndQ* Viewer() const { return dynamic_cast<CHelpWndQ*>(g_pMainWnd->m_pHelpWnd); }
  CHelpWndQ* OpenViewer() {
    PostWnd(WND_HELP, 1, 0);
    DrawRoot();
    return Viewer();
  }
  // A press and release on the link box that the press drew, at its middle.
  void ClickLink(CHelpWndQ* wnd, int x, int y) {
    wnd->OnMouseMove(x, y);
    wnd->OnLeftButtonDown(x, y);
    DrawRoot();
    wnd->OnLeftButtonUp(x, y);
  }
  static int LinkX(int pane) { return (pane == 0 ? CHelpWndQ::kPageX : CHelpWndQ::kPageX + CHelpWndQ::kRightOffset) + 9; }
  static int LineY(int line) { return CHelpWndQ::kPageY + line * CHelpWndQ::kLeftLineHeight + 8; }

  platform::ScopedManualClock clock;
  CGlobalData global;
};

TEST_F(HelpViewerTest, TheStartPageFillsTheLeftPaneAndItsFirstLinkTheRight) {
  CHelpWndQ* wnd = OpenViewer();
  ASSERT_NE(wnd, nullptr);
  EXPECT_NE(PageOf(0).find("help/bag.txt"), std::string::npos);
  EXPECT_EQ(PageOf(1), "The bag holds your items.\r\nDouble-click one to use it.");
  EXPECT_EQ(CHelpWndQ::PendingLink().strText, "help/bag.txt");
  EXPECT_FALSE(wnd->m_pScroll->IsEnable()) << "a short page needs no scrolling";

  // A click on the second topic shows it, from the top, with the bar's range.
  ClickLink(wnd, LinkX(0), LineY(2));
  EXPECT_EQ(PageOf(1).substr(0, 6), "line 0");
  EXPECT_EQ(CHelpWndQ::PendingLink().strText, "help/pet.txt");
  EXPECT_TRUE(wnd->m_pScroll->IsEnable());
  EXPECT_EQ(wnd->m_nScrollPos, 0);

  // The hovered link in its colour, the page under the bar.
  wnd->OnMouseMove(LinkX(0), LineY(1));
  DrawRootLoaded();
  ExpectWindowGolden("help_viewer_hover", wnd, "tests/help/golden/");
}

TEST_F(HelpViewerTest, TheServiceCommandOpensTheServiceWindowAndKeepsThePendingLink) {
  CHelpWndQ* wnd = OpenViewer();
  ASSERT_NE(wnd, nullptr);
  ClickLink(wnd, LinkX(0), LineY(3));
  EXPECT_NE(g_pMainWnd->m_pServiceWnd, nullptr);
  EXPECT_EQ(CHelpWndQ::PendingLink().strText, "help/bag.txt");
  g_pMainWnd->CloseMember(g_pMainWnd->m_pServiceWnd);
}

TEST_F(HelpViewerTest, StartPagesOfEveryKind) {
  const struct {
    const char* setting;
    int mode;
    const char* left;  // the start of the left page
  } cases[] = {
      {"help/missing.txt", CHelpWndQ::START_SETTING, "文件打开错误"},
      {"../config.ini", CHelpWndQ::START_SETTING, "文件打开错误"},
      {"help/missing.txt", CHelpWndQ::START_RESTAURANT, "文件打开错误"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    dir.Write("data/game.ini", std::string("[Config]\r\nHelp=") + c.setting + "\r\n");
    if (c.mode == CHelpWndQ::START_RESTAURANT) dir.Write("data/help/restaurantmain.txt", "the restaurant");
    PostWnd(WND_HELP, 2, c.mode);
    DrawRoot();
    ASSERT_NE(Viewer(), nullptr);
    EXPECT_EQ(PageOf(0).rfind(c.mode == CHelpWndQ::START_RESTAURANT ? "the restaurant" : c.left, 0), 0u) << PageOf(0);
    EXPECT_EQ(PageOf(1), "") << "no link on the left page: the right pane stays empty";
    PostWnd(WND_HELP, 0, 0);
  }
}

// The left page's first link is followed again on reopening, at the scroll
// position the right pane had when the viewer closed.
TEST_F(HelpViewerTest, ReopeningKeepsTheScrollPositionAndGoLinkStartsAtTheTop) {
  std::string bag;
  for (int i = 0; i < 30; i++) bag += "bag " + std::to_string(i) + "\r\n";
  dir.Write("data/help/bag.txt", bag);
  dir.Write("data/help/main.txt", PageLink("Pets", "help/pet.txt") + "\r\n" + PageLink("Bag", "help/bag.txt") + "\r\n");
  CHelpWndQ* wnd = OpenViewer();
  wnd->Msg(CN_SCROLL, 7, 0);
  PostWnd(WND_HELP, 0, 0);
  ASSERT_EQ(Viewer(), nullptr);
  wnd = OpenViewer();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(PageOf(1).substr(0, 6), "line 0");
  EXPECT_EQ(wnd->m_nScrollPos, 7);

  // 800 type 3 names a link in the shared buffer: shown from the top.
  snprintf(g_pShareText, g_nShareTextSize, "%s", "help/bag.txt");
  PostWnd(WND_HELP, 3, SCRIPT_LINK_LOCAL);
  DrawRoot();
  EXPECT_EQ(PageOf(1).substr(0, 5), "bag 0");
  EXPECT_EQ(CHelpWndQ::PendingLink().strText, "help/bag.txt");
  EXPECT_EQ(wnd->m_nScrollPos, 0);
}

TEST_F(HelpViewerTest, TheHelpIndexInBothModes) {
  CHelpIndexWndQ* index = CHelpIndexWndQ::Open(CHelpIndexWndQ::MODE_LIST);
  ASSERT_NE(index, nullptr);
  index->Move(40, 40);
  ASSERT_EQ(index->m_Entries.size(), 5u);
  const CHelpIndexWndQ::SEntry basic = index->m_Entries[4];
  EXPECT_EQ(basic.strText, "基本说明");
  EXPECT_EQ(basic.right, 22 + 12 * 8 / 2);
  index->OnMouseMove(basic.x + 2, basic.y + 2);
  DrawRootLoaded();
  ExpectWindowGolden("help_index_list", index, "tests/help/golden/");
  index->OnMouseMove(30, 30);  // "FAQ" is not clickable
  EXPECT_EQ(index->m_nHover, -1);
  index->OnLeftButtonUp(basic.x + 2, basic.y + 2);
  EXPECT_NE(Viewer(), nullptr) << "基本说明 opens the help viewer";
  PostWnd(WND_TUTORIAL, 0, 0);
  EXPECT_EQ(g_pHelpIndexWnd, nullptr);
  PostWnd(WND_HELP, 0, 0);

  // Mode 2 keeps the shared text once its close button was used.
  snprintf(g_pShareText, g_nShareTextSize, "%s", "Remember to feed your pet.");
  index = CHelpIndexWndQ::Open(CHelpIndexWndQ::MODE_NOTICE);
  index->Move(40, 40);
  DrawRootLoaded();
  ExpectWindowGolden("help_index_notice", index, "tests/help/golden/");
  index->OnClickCloseButton();
  ASSERT_EQ(g_pHelpIndexWnd, nullptr);
  EXPECT_TRUE(CHelpIndexWndQ::TextKept());
  snprintf(g_pShareText, g_nShareTextSize, "%s", "another text");
  index = CHelpIndexWndQ::Open(CHelpIndexWndQ::MODE_NOTICE);
  EXPECT_STREQ(index->m_pText->GetText(), "Remember to feed your pet.");
  // "不再提示" lets the text go with the window.
  const CHelpIndexWndQ::SEntry noMore = index->m_Entries.back();
  index->OnLeftButtonUp(noMore.x + 1, noMore.y + 1);
  EXPECT_EQ(g_pHelpIndexWnd, nullptr);
  EXPECT_FALSE(CHelpIndexWndQ::TextKept());
}

TEST_F(HelpViewerTest, TheAlarmSwallowsItsCodeAndTheQuestionBarOpensItsPage) {
  g_pMainWnd->OpenMember(g_pMainWnd->m_pHelpAlarm, "CHelpAlarmWnd", 0, 0, false);
  ASSERT_NE(dynamic_cast<CHelpAlarmWnd*>(g_pMainWnd->m_pHelpAlarm), nullptr);
  EXPECT_TRUE(g_pMainWnd->m_pHelpAlarm->Msg(WND_IMPORT_HELP, 1, 0));
  DrawRoot();

  std::vector<std::string> pages;
  platform::SetWebPageHook([](const char* a, void* ctx) { static_cast<std::vector<std::string>*>(ctx)->push_back(a); },
                           &pages);
  for (const char* setting : {"abc", "https://help.example.org/ask"}) {
    dir.Write("data/game.ini", std::string("[Config]\r\nOrvekCharge=") + setting + "\r\n");
    PostWnd(AUTO_QUESTION_BAR, AUTO_TYPE_OPEN, 0);
    ASSERT_NE(g_pQuestionBar, nullptr);
    EXPECT_EQ(g_pMainWnd->FindAutoWnd(AUTO_QUESTION_BAR), g_pQuestionBar);
    PostWnd(AUTO_QUESTION_BAR, AUTO_TYPE_OPEN, 0);  // an open bar stays as it is
    PostWnd(AUTO_QUESTION_BAR, AUTO_TYPE_MOVE, 30 | (20 << 16));
    EXPECT_EQ(g_pQuestionBar->m_pWeb->m_Rect.left, 30);
    EXPECT_EQ(g_pQuestionBar->m_pWeb->m_Rect.bottom, 120);
    PostWnd(AUTO_QUESTION_BAR, AUTO_TYPE_CLOSE, 0);
    EXPECT_EQ(g_pQuestionBar, nullptr);
  }
  platform::SetWebPageHook(nullptr, nullptr);
  EXPECT_EQ(pages, (std::vector<std::string>{CQuestionBarWnd::kDefaultPage, "https://help.example.org/ask"}));
}

TEST_F(HelpViewerTest, TheGuideArrowPointsAtThePackButtonOverTheMaskedPanel) {
  g_pMainWnd->m_nGameState = GAMESTATE_SELECT;
  CSelfHelper::PushFrameMsg(GAMESTATE_GAME, 0, 0, nullptr, 0);
  DrawRoot();
  auto* panel = dynamic_cast<CGamePanelWndQ*>(g_pMainWnd->m_pGamePanel);
  ASSERT_NE(panel, nullptr);
  g_NewBieGuide.GotoStep(4);
  DrawRootLoaded();
  EXPECT_TRUE(panel->m_pButtons[1]->AnalyseNewbieAim()) << "the pack button";
  ExpectRegionGolden("guide_arrow_panel", panel->m_nScreenX, panel->m_nScreenY - 80, panel->m_nWidth,
                     panel->m_nHeight + 80, "tests/help/golden/");
}

}  // namespace
