// A root window with buttons driven through the whole input road: messages
// posted to the main window, the window procedure, CInput, the frame loop's
// pass and the root's routing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TempDir.h"
#include "engine/app/App.h"
#include "engine/core/SharedTables.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMenuWndQ.h"
#include "gui/MenuManager.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Window.h"
#include "support/app/FrameRoad.h"
#include "support/app/GuiHarness.h"

namespace {

using test::EventLog;
using test::JoinEvents;
using test::Probe;

class EndToEndTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    road.Open(m_pGraphic);
  }
  void TearDown() override {
    road.Close();
    GuiTest::TearDown();
    platform::ResetWindowSystem();
  }
  void Post(UINT message, int x, int y) { test::FrameRoad::Post(message, 0, x, y); }
  void RunUntilFrame() { road.RunUntilFrame(); }

  test::FrameRoad road;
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

TEST_F(EndToEndTest, PostedClicksOnAPopupMenuEntrySendItsCodeAndCloseIt) {
  BuildShareText();
  CMenuManager& menu = g_pGameData->m_MenuManager;
  menu.BeginMenu();
  menu.AddItem(tagMenuItem{}.Set(3102, 2, 9, "follow"));
  menu.AddItem(tagMenuItem{}.Set(3102, 3, 9, "trade"));
  menu.EndMenu();
  menu.m_nX = 300;
  menu.m_nY = 200;
  m_pRoot->Msg(526, 1, 0);
  ASSERT_NE(m_pRoot->m_pPopupMenu, nullptr);
  EventLog().clear();

  Post(WM_LBUTTONDOWN, 305, 225);  // the second entry: buttons of 40 x 20 from (300, 200)
  Post(WM_LBUTTONUP, 305, 225);
  RunUntilFrame();

  EXPECT_EQ(JoinEvents(), "root:3102(3,9) root:526(0,0)");
  EXPECT_EQ(m_pRoot->m_pPopupMenu, nullptr);
  FreeShareText();
}

}  // namespace
