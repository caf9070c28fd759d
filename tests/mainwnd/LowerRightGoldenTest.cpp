// Frames of the lower-right window, the system hints and the rebirth
// countdown drawn by the real renderer on the headless device: the buttons'
// two rows at the lower right corner with three hints of which one is fading
// and one has gone (the fading one keeps the first row); the countdown half
// way through its twelfth second. Regenerate the images on purpose with
// ORVEK_UPDATE_GOLDEN=1 ctest -R mainwnd.
#include <gtest/gtest.h>

#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "gui/CtrlButton.h"
#include "gui/GuiFrameFixture.h"
#include "mainwnd/CountDownWnd.h"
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
    for (int digit = 0; digit < 10; digit++) {
      pack.Add(CCountDownWnd::kFirstDigit + digit, Framed(120, 160, 0xFFFF, static_cast<uint16_t>(0xF800 + digit * 0x11)));
    }
    pack.Add(CCountDownWnd::kUsePanel, Framed(300, 60, 0xFFFF, 0xF484));
    pack.Add(CCountDownWnd::kBuyPanel, Framed(300, 60, 0xFFFF, 0xF844));
    for (int look : {CCountDownWnd::kUseLook, CCountDownWnd::kBuyLook, CCountDownWnd::kQuitLook}) {
      for (int face = 0; face < 3; face++) {
        pack.Add(GetSkinTexId(look, face), Framed(90, 30, 0xFFFF, static_cast<uint16_t>(0xF468 + look)));
      }
    }
    StartGui(pack, 640, 480);
    gui_test::UsePatternFonts(dir.Path() + "/data");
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
  global.m_ImportHelp.AddImportHelp(5, 1, 1);  // the help-level button shows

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

TEST_F(LowerRightGoldenTest, RebirthCountdownInBuyMode) {
  g_pMainWnd->Msg(AUTO_COUNT_DOWN, AUTO_TYPE_OPEN, 20);
  ASSERT_NE(g_pMainWnd->FindAutoWnd(AUTO_COUNT_DOWN), nullptr);
  clock.now += 8500;  // 11.5 s left: "11" at 0.8 of its size, half faded
  DrawRoot();
  while (g_pTexManage->RunLoaderOnce()) {
  }
  DrawRoot();
  ExpectGuiGolden("rebirth_countdown", "tests/mainwnd/golden/");
  g_pMainWnd->Msg(AUTO_COUNT_DOWN, AUTO_TYPE_CLOSE, 0);
}

}  // namespace
