// Frames of the login screens drawn by the real renderer on the headless
// device from the demo data's interface pictures, with the pattern fonts;
// whole frames are compared at half size, windows as their rectangles.
// Regenerate the images on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R login.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/GuiFrameFixture.h"
#include "login/LoginFixture.h"
#include "login/LoginState.h"
#include "login/LoginWnd.h"
#include "login/SelectServerWnd.h"
#include "support/app/DemoFolder.h"

namespace login_golden {

constexpr char kGoldenFolder[] = "tests/login/golden/";
constexpr int kWidth = 800, kHeight = 600;

class LoginGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    StartGui(test::DemoInterfacePackOnce(), kWidth, kHeight);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_LoginState = SLoginState{};
    CLoginWnd::Scenery() = SLoginScenery{};
    login_test::ResetLoginDecoration();
    g_nLoadRequestFrame = 1;  // no requests: there is no connection
    g_pMainWnd->m_nGameState = 0;
    g_pMainWnd->Msg(GAMESTATE_LOGIN, 0, 0);
    login = static_cast<CLoginWnd*>(g_pMainWnd->m_pLoginWnd);
  }
  void TearDown() override {
    g_LoginState = SLoginState{};
    login_test::ResetLoginDecoration();
    gui_test::GuiFrameTest::TearDown();
  }

  // Frames drawn, with the pictures asked for loaded between them.
  void DrawFrames(int count) {
    for (int i = 0; i < count; i++) {
      DrawRoot();
      while (g_pTexManage->RunLoaderOnce()) {
      }
    }
  }
  // The logo plays, then the scenery and its windows settle.
  void PastTheLogo() {
    while (login->GetLogoIndex() == 0) DrawFrames(1);
    DrawFrames(48);
  }
  // A window's rectangle of the back buffer.
  void ExpectRegion(const std::string& name, const CControl* wnd) { ExpectWindowGolden(name, wnd, kGoldenFolder); }
  // The whole frame at half size.
  void ExpectHalved(const std::string& name) {
    ExpectGolden(name, gui_test::Halved(BackBuffer(), kWidth, kHeight), kWidth / 2, kHeight / 2, kGoldenFolder);
  }

  CLoginWnd* login = nullptr;
};

}  // namespace login_golden
