// The rich-text viewer driven through the whole input road (messages posted to
// the main window, the window procedure, CInput, the frame loop's pass, the
// root's routing): clicks, drags, the wheel and Ctrl+C; and the follow-the-end
// rule of its scroll bar.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/App.h"
#include "gui/CtrlScroll.h"
#include "gui/RichTextFixture.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/Clipboard.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSystem.h"
#include "support/app/FrameRoad.h"

namespace {

using rich_test::HookLog;

constexpr int kViewerX = 100, kViewerY = 100;

class RichTextViewerTest : public rich_test::RichTextTest {
 protected:
  void SetUp() override {
    RichTextTest::SetUp();
    platform::ResetKeyboard();
    platform::SetClipboardText("");
    road.Open(m_pGraphic);
    doc.SetBuilderMode(0);
    viewer = new CRichTextViewer(1);
    m_pRoot->AddControl(viewer, 0);
    viewer->Create(m_pRoot, kViewerX, kViewerY, 216, 100, CS_NOBACK, 0, nullptr);
    viewer->SetDoc(&doc);
  }
  void TearDown() override {
    road.Close();
    RichTextTest::TearDown();
    platform::ResetKeyboard();
  }

  // A message at a point of the viewer, posted to the main window.
  void Post(UINT message, int x, int y) { test::FrameRoad::Post(message, 0, kViewerX + x, kViewerY + y); }
  void RunUntilFrame() { road.RunUntilFrame(); }
  // Ctrl goes down (with its scan code, so the key state follows it).
  void HoldControl() { PostMessage(g_App.hWnd, WM_KEYDOWN, VK_CONTROL, 0x1D << 16); }
  void Push(const char* text, int kind = 12) { doc.PushMsg(kind, text, 255, 0, nullptr, -1, 1, 0); }

  test::FrameRoad road;
  CTextContext doc;
  CRichTextViewer* viewer = nullptr;
};

TEST_F(RichTextViewerTest, PressAndReleaseWithoutADragClicksTheName) {
  Push("Bob: hello", 0);
  Post(WM_LBUTTONDOWN, 5, 5);
  Post(WM_MOUSEMOVE, 8, 5);  // a 3-pixel jitter is still a click
  Post(WM_LBUTTONUP, 8, 5);
  RunUntilFrame();
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"name2:Bob/0/0"}));
  EXPECT_FALSE(doc.HasSelection());
  EXPECT_EQ(m_pRoot->GetFocusControl(), viewer);

  HookLog().clear();
  Post(WM_RBUTTONDOWN, 5, 5);
  Post(WM_RBUTTONUP, 5, 5);
  RunUntilFrame();
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"name3:Bob/0/0"}));
}

TEST_F(RichTextViewerTest, DragSelectsAcrossLinesAndCtrlCCopies) {
  Push("abcdef");
  Push("ghijkl");
  Post(WM_LBUTTONDOWN, 7, 5);  // "b"
  Post(WM_MOUSEMOVE, 7, 6);    // a one-pixel move down starts the selection at the press point
  Post(WM_MOUSEMOVE, 17, 20);  // "i" of the second line
  Post(WM_LBUTTONUP, 17, 20);
  RunUntilFrame();
  EXPECT_TRUE(HookLog().empty());
  ASSERT_TRUE(doc.HasSelection());
  EXPECT_STREQ(doc.CopySelection(), "bcdef\nghi");

  HoldControl();
  PostMessage(g_App.hWnd, WM_KEYDOWN, 'C', 0x2E << 16);
  RunUntilFrame();
  EXPECT_EQ(platform::GetClipboardText(), "bcdef\nghi");
}

TEST_F(RichTextViewerTest, CtrlCWithoutASelectionIsNotTaken) {
  Push("abc");
  Post(WM_LBUTTONDOWN, 5, 5);
  Post(WM_LBUTTONUP, 5, 5);
  HoldControl();
  RunUntilFrame();
  EXPECT_FALSE(viewer->OnKeyDown(0, 'C'));
  EXPECT_EQ(platform::GetClipboardText(), "");
}

TEST_F(RichTextViewerTest, TheWheelScrollsTheView) {
  for (int i = 0; i < 20; i++) Push("line");
  ASSERT_EQ(doc.m_nViewTop, 220);  // at the end: 20 lines of 16 in a viewer of 100
  Post(WM_MOUSEMOVE, 50, 50);
  PostMessage(g_App.hWnd, WM_MOUSEWHEEL, static_cast<WPARAM>(120) << 16, MAKELPARAM(kViewerX + 50, kViewerY + 50));
  RunUntilFrame();
  EXPECT_LT(doc.m_nViewTop, 220);
  EXPECT_EQ(doc.m_nViewTop, viewer->m_pScroll->GetPos());
}

// A view of less than a row over a long document: a pixel of the bar's thumb
// stands for more than the view shows, so each notch moves the view's top to
// the row before, and every line comes to the top of the view on the way up.
TEST_F(RichTextViewerTest, TheWheelOnAShortViewStepsARowANotch) {
  for (int i = 0; i < 20; i++) Push("line");
  viewer->ReSize(216, 12);
  ASSERT_EQ(doc.m_nViewTop, 20 * 16 - 12);
  ASSERT_GT(viewer->m_pScroll->m_nRange, 12 * viewer->m_pScroll->m_nTrackLength);
  Post(WM_MOUSEMOVE, 50, 5);
  const auto wheel = [&](int notches) {
    PostMessage(g_App.hWnd, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<uint16_t>(notches * 120)) << 16,
                MAKELPARAM(kViewerX + 50, kViewerY + 5));
    RunUntilFrame();
  };
  for (int row = 19; row >= 0; row--) {
    wheel(1);
    EXPECT_EQ(doc.m_nViewTop, row * 16);
  }
  wheel(1);
  EXPECT_EQ(doc.m_nViewTop, 0);
  // Down again, two rows at once; the end is the bar's range.
  wheel(-2);
  EXPECT_EQ(doc.m_nViewTop, 32);
  for (int i = 0; i < 20; i++) wheel(-1);
  EXPECT_EQ(doc.m_nViewTop, 20 * 16 - 12);
}

TEST_F(RichTextViewerTest, FollowsTheEndUnlessScrolledBack) {
  Push("first");
  EXPECT_EQ(doc.m_nViewTop, 0);  // shorter than the viewer: shown from the top, range 0
  EXPECT_EQ(viewer->m_pScroll->m_nRange, 0);
  for (int i = 0; i < 255; i++) Push("line");
  EXPECT_EQ(doc.m_nViewTop, 256 * 16 - 100);
  Push("more");  // the oldest goes; the view stays at the end
  EXPECT_EQ(doc.m_nViewTop, 256 * 16 - 100);

  viewer->Msg(CN_SCROLL, 1000, reinterpret_cast<intptr_t>(viewer->m_pScroll));
  ASSERT_EQ(doc.m_nViewTop, 1000);
  for (int i = 0; i < 10; i++) Push("new");
  // Scrolled back: the same lines, moved up by the 10 dropped above them.
  EXPECT_EQ(doc.m_nViewTop, 1000 - 10 * 16);
}

TEST_F(RichTextViewerTest, DetachesItsDocumentWhenDeleted) {
  Push("abc");
  m_pRoot->RemoveControl(reinterpret_cast<CControl**>(&viewer));
  EXPECT_EQ(doc.GetAttatchedViewer(), nullptr);
  EXPECT_EQ(doc.m_nViewTop, 0);
}

}  // namespace
