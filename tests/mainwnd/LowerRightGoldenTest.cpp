// A frame of the lower-right window and the system hints drawn by the real
// renderer on the headless device: the buttons' two rows at the lower right
// corner, and three hints of which one is fading and one has gone (the
// fading one keeps the first row). Regenerate the image on purpose with
// ORVEK_UPDATE_GOLDEN=1 ctest -R mainwnd.
#include <gtest/gtest.h>

#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "gui/CtrlButton.h"
#include "gui/GuiFrameFixture.h"
#include "mainwnd/LowerRightWnd.h"
#include "mainwnd/SysHint.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"

namespace {

using gui_test::Framed;

class LowerRightGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    clock.now = 100000;
    packwriter::PackWriter pack;
    const struct {
      int look, width, height;
      uint16_t shade;
    } looks[] = {{451, 60, 24, 0xF48C}, {466, 40, 40, 0xF8C4}, {209, 40, 40, 0xFC84}, {766, 40, 40, 0xF4C8},
                 {452, 40, 40, 0xF88C}};
    for (const auto& l : looks) {
      for (int face = 0; face < 3; face++) pack.Add(GetSkinTexId(l.look, face), Framed(l.width, l.height, 0xFFFF, l.shade));
    }
    StartGui(pack, 640, 480);
    gui_test::WritePatternFonts(dir.Path() + "/data");
    delete g_pFontCache;
    g_pFontCache = new CFontCacheD3D;
    g_pCharacter = &player;
    g_pGlobalData = &global;
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
  }
  void TearDown() override {
    g_pMainWnd->CloseMember(g_pMainWnd->m_pLowerRight);
    gui_test::GuiFrameTest::TearDown();
    g_pGlobalData = nullptr;
    g_pCharacter = nullptr;
  }

  platform::ScopedManualClock clock;
  CCharacter player;
  CGlobalData global;
};

TEST_F(LowerRightGoldenTest, ButtonsAndFadingHints) {
  player.m_SelfHelper.SetStatus(CLowerRightWndQ::kNamesRankingStatusBit);
  CLowerRightWndQ::ClassValues() = {-1, 400, 0, true};
  g_pMainWnd->OpenMember(g_pMainWnd->m_pLowerRight, "CLowerRightWndQ", 0, 0, false);
  ASSERT_NE(g_pMainWnd->m_pLowerRight, nullptr);
  global.m_ImportHelp.SetTopHelp(1);  // the help-level button shows

  CSysHint hints;
  hints.m_Lines.push_back({"GONE HINT", 0xFFFFFFFF, clock.now - 23000});
  hints.m_Lines.push_back({"FADING HINT", 0xFFFFFF00, clock.now - 21000});
  hints.m_Lines.push_back({"NEW HINT", 0xFF80FF80, clock.now - 100});
  DrawRoot();
  while (g_pTexManage->RunLoaderOnce()) {
  }
  Begin(0xFF000000);
  g_pMainWnd->Draw();
  hints.DrawSysHint();
  End();
  ExpectGuiGolden("lower_right_hints", "tests/mainwnd/golden/");
}

}  // namespace
