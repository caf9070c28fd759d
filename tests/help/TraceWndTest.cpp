// The task and activity trace windows: their size and scroll bar by the
// title's lines, Ctrl and the wheel, folding, hovering and clicking blocks,
// and the close block closing its own window after the click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlScroll.h"
#include "gui/MsgTimer.h"
#include "help/TraceWnd.h"
#include "mainwnd/MainWnd.h"
#include "help/TraceTitle.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSystem.h"

namespace {

class TraceWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root.m_nGameState = GAMESTATE_GAME;
    g_pMainWnd = &root;
    g_pInput = &input;
    CMsgTimer::Clear();
  }
  void TearDown() override {
    root.Msg(AUTO_TASK_TRACE, 0, 0);
    root.Msg(AUTO_ACTIVITY_TRACE, 0, 0);
    g_TraceTaskTitle.ClearChildren();
    g_TraceActivityTitle.ClearChildren();
    g_TraceTaskTitle.m_Expand.m_bExpanded = 1;
    CTraceBlock::SetHovered(nullptr);
    CMsgTimer::Clear();
    platform::ResetKeyboard();
    g_pInput = nullptr;
    g_pMainWnd = nullptr;
  }
  // Tasks of one line each: n entries give 2n entry lines.
  static void Tasks(int n, const std::string& body = "line") {
    std::vector<STraceTask> tasks;
    for (int i = 0; i < n; i++) tasks.push_back({"task" + std::to_string(i), body});
    g_TraceTaskTitle.UpdateTrace(tasks);
  }
  CTraceWnd* Open(UINT code = AUTO_TASK_TRACE) {
    root.Msg(code, 1, 0);
    return dynamic_cast<CTraceWnd*>(root.FindAutoWnd(code));
  }
  static void Hold(bool ctrl) {
    MSG m{};
    m.message = ctrl ? WM_KEYDOWN : WM_KEYUP;
    m.wParam = VK_CONTROL;
    m.lParam = (0x1D << 16) | (ctrl ? 0 : static_cast<LPARAM>(1u << 31));
    platform::NoteInputRead(m);
  }
  // Points in the window's own coordinates, as the root passes them.
  static void Point(CTraceWnd* wnd, int x, int y) { wnd->OnMouseMove(x, y); }
  static void Click(CTraceWnd* wnd, int x, int y) {
    Point(wnd, x, y);
    wnd->OnLeftButtonDown(x, y);
    wnd->OnLeftButtonUp(x, y);
  }

  CMainWnd root;
  CInput input;
};

TEST_F(TraceWndTest, TheWindowFitsTheTitleOrShowsAScrollBarOverTheVisibleLines) {
  const struct {
    int tasks;
    int visible;
    bool scroll;
    int range;
    int height;
  } cases[] = {
      {5, 6, true, 4, 126},   // eleven lines, six shown
      {3, 6, false, 0, 126},  // seven lines: all six entry lines fit
      {0, 6, false, 0, 18},   // the row alone
      {5, 9, true, 1, 180},
  };
  for (const auto& c : cases) {
    Tasks(c.tasks);
    CTraceWnd* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    wnd->m_nVisibleLines = c.visible;
    wnd->UpdateSize();
    const CTraceTitle& title = g_TraceTaskTitle;
    EXPECT_EQ(wnd->m_pScroll->m_bVisible != 0, c.scroll) << c.tasks;
    EXPECT_EQ(wnd->m_nHeight, c.height) << c.tasks;
    EXPECT_EQ(wnd->m_nWidth, title.m_nWidth + (c.scroll ? CTraceWnd::kScrollWidth : 0)) << c.tasks;
    if (c.scroll) {
      EXPECT_EQ(wnd->m_pScroll->m_nRange, c.range);
      EXPECT_EQ(wnd->m_pScroll->m_nX, title.m_nWidth);
      EXPECT_EQ(wnd->m_pScroll->m_nY, 18);
      EXPECT_EQ(wnd->m_pScroll->m_nHeight, c.visible * 18);
    }
    root.Msg(AUTO_TASK_TRACE, 0, 0);
  }
}

TEST_F(TraceWndTest, ScrolledPastAShorterRangeTheBarMovesToItsEnd) {
  Tasks(5);
  CTraceWnd* wnd = Open();
  wnd->m_pScroll->SetPos(4);
  EXPECT_EQ(wnd->FirstLine(), 5);
  Tasks(4);  // nine lines: range 2
  root.Msg(AUTO_TASK_TRACE, CTraceWnd::TYPE_REFRESH, 0);
  EXPECT_EQ(wnd->m_pScroll->m_nRange, 2);
  EXPECT_EQ(wnd->m_pScroll->GetPos(), 2);
}

TEST_F(TraceWndTest, CtrlAndTheWheelChangeTheVisibleLinesWithinTwoAndTheTitlesLinesLessOne) {
  Tasks(2);  // five lines
  CTraceWnd* wnd = Open();
  wnd->m_nVisibleLines = 2;
  wnd->UpdateSize();
  Hold(true);
  const struct {
    int16_t wheel;
    int visible;
    bool scroll;
  } steps[] = {{-120, 3, true}, {-120, 4, false}, {-120, 4, false}, {-240, 4, false},
               {120, 3, true},  {120, 2, true},   {120, 2, true},   {-360, 4, false}};
  for (const auto& s : steps) {
    wnd->OnWheel(s.wheel);
    EXPECT_EQ(wnd->m_nVisibleLines, s.visible) << s.wheel;
    EXPECT_EQ(wnd->m_pScroll->m_bVisible != 0, s.scroll) << s.wheel;
    EXPECT_EQ(wnd->m_nHeight, s.scroll ? s.visible * 18 + 18 : 5 * 18);
  }
  // Without Ctrl the wheel scrolls.
  Hold(false);
  wnd->OnWheel(120);
  EXPECT_EQ(wnd->m_nVisibleLines, 4);

  // A title of one line: the upper clamp wins over the lower.
  Tasks(0);
  root.Msg(AUTO_TASK_TRACE, CTraceWnd::TYPE_REFRESH, 0);
  Hold(true);
  wnd->OnWheel(-120);
  EXPECT_EQ(wnd->m_nVisibleLines, 0);
  EXPECT_EQ(wnd->m_nHeight, 18);
}

TEST_F(TraceWndTest, FoldingTheTitleShrinksTheWindowToItsRow) {
  Tasks(5);
  CTraceWnd* wnd = Open();
  ASSERT_TRUE(wnd->m_pScroll->m_bVisible);
  Click(wnd, 5, 9);  // the title's expand block
  EXPECT_EQ(g_TraceTaskTitle.m_Expand.m_bExpanded, 0);
  EXPECT_EQ(g_TraceTaskTitle.m_nLines, 1);
  EXPECT_FALSE(wnd->m_pScroll->m_bVisible);
  EXPECT_EQ(wnd->m_nHeight, 18);
  EXPECT_EQ(wnd->m_nWidth, g_TraceTaskTitle.m_nWidth);
}

TEST_F(TraceWndTest, TheMouseHoversBlocksAndPassesOnWhereThereIsNone) {
  Tasks(2, "go <Location Name=\"east\"/>");
  CTraceWnd* wnd = Open();
  const CTraceTitle& title = g_TraceTaskTitle;
  const CTraceLine& line = *title.m_Entries[0]->m_Lines[0];
  Point(wnd, title.m_Text.m_nX + 2, 9);
  EXPECT_EQ(CTraceBlock::GetHovered(), &title.m_Text);
  Point(wnd, line.m_Pieces[1]->m_nX + 2, 2 * 18 + 9);
  EXPECT_EQ(CTraceBlock::GetHovered(), line.m_Pieces[1].get());
  Point(wnd, line.m_nX + 2, 2 * 18 + 9);
  EXPECT_EQ(CTraceBlock::GetHovered(), &line);
  // Past the blocks the move is not the window's, and a press is not taken.
  EXPECT_FALSE(wnd->OnMouseMove(2, 2 * 18 + 9));
  EXPECT_EQ(CTraceBlock::GetHovered(), nullptr);
  EXPECT_FALSE(wnd->OnLeftButtonDown(2, 2 * 18 + 9));
  Point(wnd, line.m_nX + 2, 2 * 18 + 9);
  wnd->OnMouseOut(0, 0, nullptr);
  EXPECT_EQ(CTraceBlock::GetHovered(), nullptr);

  // A repeated trace with the same texts keeps the hovered line.
  Point(wnd, line.m_nX + 2, 2 * 18 + 9);
  Tasks(2, "go <Location Name=\"east\"/>");
  root.Msg(AUTO_TASK_TRACE, CTraceWnd::TYPE_REFRESH, 0);
  EXPECT_EQ(CTraceBlock::GetHovered(), &line);
}

TEST_F(TraceWndTest, TheCloseBlockClosesOnlyItsWindowAfterTheClick) {
  Tasks(1);
  CTraceWnd* tasks = Open(AUTO_TASK_TRACE);
  ASSERT_NE(Open(AUTO_ACTIVITY_TRACE), nullptr);
  const CTraceTitle& title = g_TraceTaskTitle;
  Click(tasks, title.m_Close.m_nX + 5, 9);
  EXPECT_NE(root.FindAutoWnd(AUTO_TASK_TRACE), nullptr);  // not inside its own handler
  CMsgTimer::OnTick();
  EXPECT_EQ(root.FindAutoWnd(AUTO_TASK_TRACE), nullptr);
  EXPECT_NE(root.FindAutoWnd(AUTO_ACTIVITY_TRACE), nullptr);
}

TEST_F(TraceWndTest, OpeningAnOpenTraceLeavesItAsItIs) {
  CTraceWnd* wnd = Open(AUTO_ACTIVITY_TRACE);
  wnd->m_nVisibleLines = 3;
  EXPECT_EQ(Open(AUTO_ACTIVITY_TRACE), wnd);
  EXPECT_EQ(wnd->m_nVisibleLines, 3);
  EXPECT_EQ(&wnd->GetTitle(), &g_TraceActivityTitle);
  EXPECT_STREQ(wnd->GetDTIName(), "CActivityTraceWnd");
}

}  // namespace
