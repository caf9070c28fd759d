// The task trace with a scroll bar and a hovered NPC name, and the activity
// trace folded to its row, drawn by the real renderer on the headless device.
// Regenerate the image on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R help.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "gui/GuiFrameFixture.h"
#include "help/TraceWnd.h"
#include "mainwnd/MainWnd.h"
#include "help/TraceTitle.h"
#include "platform/win32/Clock.h"

namespace {

class TraceGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter pack;
    // The buttons: close, folded and unfolded, each with its hovered picture.
    const uint16_t colours[][2] = {{0xFC00, 0xFE10}, {0x83E0, 0x87F0}, {0x801F, 0x821F}};
    const int first[] = {8101, 8104, 8107};
    for (int i = 0; i < 3; i++) {
      pack.Add(first[i], gui_test::Framed(12, 12, colours[i][0], 0xFFFF));
      pack.Add(first[i] + 1, gui_test::Framed(12, 12, colours[i][1], 0xFFFF));
    }
    // The scroll bar's thumb, normal and hovered.
    for (int piece = 0; piece < 3; piece++) {
      pack.Add(GetSkinTexId(CTraceWnd::kScrollSkin, piece), gui_test::Framed(16, 24, 0xFFFF, piece == 1 ? 0xFBBB : 0xF999));
    }
    StartGui(pack, 640, 480);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
  }
  void TearDown() override {
    g_pMainWnd->Msg(AUTO_TASK_TRACE, 0, 0);
    g_pMainWnd->Msg(AUTO_ACTIVITY_TRACE, 0, 0);
    g_TraceTaskTitle.ClearChildren();
    g_TraceActivityTitle.ClearChildren();
    g_TraceActivityTitle.m_Expand.m_bExpanded = 1;
    CTraceBlock::SetHovered(nullptr);
    gui_test::GuiFrameTest::TearDown();
  }

  platform::ScopedManualClock clock;
};

TEST_F(TraceGoldenTest, TheTaskTraceScrollsAndHoversANameAndTheActivityTraceIsFolded) {
  // Latin texts: the test fonts draw no Chinese.
  g_TraceTaskTitle.UpdateTrace({
      {"Elder", "Talk to <Npc Name=\"Elder\"/> in <Location Name=\"town\"/>"},
      {"Wolves", "Beat <Monster Name=\"wolf\"/> 0/5\n<Text Name=\"300 exp\"/>\nEast fields"},
      {"Fish", "Catch a fish"},
  });
  g_TraceActivityTitle.UpdateTrace({{"Contest", "12:00", "At the lake"}});
  g_pMainWnd->Msg(AUTO_TASK_TRACE, 1, 0);
  g_pMainWnd->Msg(AUTO_ACTIVITY_TRACE, 1, 0);
  auto* tasks = dynamic_cast<CTraceWnd*>(g_pMainWnd->FindAutoWnd(AUTO_TASK_TRACE));
  auto* activities = dynamic_cast<CTraceWnd*>(g_pMainWnd->FindAutoWnd(AUTO_ACTIVITY_TRACE));
  ASSERT_NE(tasks, nullptr);
  ASSERT_NE(activities, nullptr);
  tasks->Move(20, 20);
  activities->Move(20, 200);
  ASSERT_TRUE(tasks->m_pScroll->m_bVisible);  // nine lines, six shown

  // The activity trace folded by its expand block.
  activities->OnMouseMove(5, 9);
  activities->OnLeftButtonUp(5, 9);
  EXPECT_EQ(activities->m_nHeight, 18);
  // The elder's name hovered.
  const CTraceText& elder = *g_TraceTaskTitle.m_Entries[0]->m_Lines[0]->m_Pieces[1];
  tasks->OnMouseMove(elder.m_nX + 2, elder.m_nLine * 18 + 9);
  ASSERT_EQ(CTraceBlock::GetHovered(), &elder);
  DrawRoot();
  while (g_pTexManage->RunLoaderOnce()) {
  }
  DrawRoot();
  ExpectRegionGolden("trace_windows", 0, 0, 320, 240, "tests/help/golden/");
}

}  // namespace
