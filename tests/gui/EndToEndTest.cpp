// A root window with buttons driven through the whole input road: messages
// posted to the main window, the window procedure, CInput, the frame loop's
// pass and the root's routing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TempDir.h"
#include "engine/app/App.h"
#include "gui/CtrlButton.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Window.h"
#include "support/app/GuiHarness.h"
#include "support/app/Globals.h"

namespace {

using test::EventLog;
using test::JoinEvents;
using test::Probe;

class EndToEndTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    clock.now = 100000;
    road.Start(m_pGraphic, m_dir.Path());
  }
  void TearDown() override {
    GuiTest::TearDown();
    road.Stop();
  }

  void Post(UINT message, int x, int y) { PostMessage(g_App.hWnd, message, 0, MAKELPARAM(x, y)); }
  void RunUntilFrame() { road.RunUntilFrame(); }

  platform::ScopedManualClock clock;
  test::InputRoad road;
};

TEST_F(EndToEndTest, PostedClicksReachTheButtonsThroughTheFrameLoop) {
  Probe* window = AddProbe(m_pRoot, "w", 100, 100, 300, 200);
  CCtrlButtonS* ok = nullptr;
  CCtrlButtonS* toggle = nullptr;
  window->CreateButton(20, 20, &ok, 4, 1, 1, "ok");
  window->CreateButton(120, 20, &toggle, 8, 1, 1, nullptr);
  toggle->m_nMaxState = 1;
  ok->SetText("ok");
  toggle->SetText("t");
  ok->SetStateMsg(0, 1600, 3, 0, 0);

  Post(WM_LBUTTONDOWN, 125, 125);  // the ok button at (120, 120), 40 x 20
  Post(WM_LBUTTONUP, 126, 126);
  Post(WM_LBUTTONDOWN, 225, 125);
  Post(WM_LBUTTONUP, 225, 125);
  Post(WM_LBUTTONDOWN, 225, 125);
  Post(WM_LBUTTONUP, 380, 280);  // released elsewhere in the window: still a click
  RunUntilFrame();

  EXPECT_EQ(JoinEvents(), "w:focus w:513(0,ok) root:1600(3,0) w:focus w:513(0,t) w:focus w:513(0,t)");
  EXPECT_EQ(toggle->GetState(), 0);  // two clicks: 1, then back to 0
  EXPECT_EQ(m_pRoot->GetFocusControl(), window);  // the buttons pass the focus on
  EXPECT_STREQ(ok->GetTips(), "ok");
}

}  // namespace
