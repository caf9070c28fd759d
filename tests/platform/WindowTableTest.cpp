/*
 * Exercises the window table directly: creation, destruction, placement, focus, capture and
 * cursors. These calls send their messages while they run, so the tests read g_received straight
 * after a call instead of draining a queue. The usual pattern is to create windows, clear the
 * recording, make one call and compare the messages in order. Where a test needs the window
 * procedure to answer in its own way, it sets g_react, a plain function pointer that cannot
 * capture locals.
 */
#include "tests/platform/WindowRecorder.h"

using Windows = WindowTest;

// Message order is part of the contract: the window learns its size and position after WM_CREATE
// and before it is shown. Only a visible window takes the focus, so the hidden one created later
// leaves it alone.
TEST_F(Windows, CreationSendsCreateSizeMoveThenShowsWhenVisible) {
  HWND w = Make(WS_POPUP | WS_VISIBLE, 10, 20, 300, 200);
  ASSERT_TRUE(IsWindow(w));
  std::vector<UINT> seen = Messages(g_received, w);
  std::vector<UINT> expected = {WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_SETFOCUS};
  EXPECT_EQ(seen, expected);
  const Received& size = g_received[1];
  EXPECT_EQ(LOWORD(size.lParam), 300);
  EXPECT_EQ(HIWORD(size.lParam), 200);
  EXPECT_EQ(GET_X_LPARAM(g_received[2].lParam), 10);
  EXPECT_EQ(GET_Y_LPARAM(g_received[2].lParam), 20);
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_EQ(GetFocus(), w);

  HWND hidden = Make(WS_POPUP);
  EXPECT_FALSE(IsWindowVisible(hidden));
  EXPECT_EQ(GetFocus(), w);
}

TEST_F(Windows, CreateFailsForUnknownClassAndWhenCreateAnswersMinusOne) {
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  // Only WM_CREATE is marked as handled, so the -1 refuses the creation while WM_DESTROY still
  // goes to the default procedure. The refused window is destroyed, and the caller gets null.
  g_react = [](HWND, UINT msg, WPARAM, LPARAM, bool* handled) -> LRESULT {
    *handled = msg == WM_CREATE;
    return -1;
  };
  g_received.clear();
  EXPECT_EQ(Make(), nullptr);
  EXPECT_EQ(Messages(g_received), (std::vector<UINT>{WM_CREATE, WM_DESTROY}));
}

// The last argument of CreateWindowEx travels to the procedure in a record that lParam points to.
TEST_F(Windows, CreateMessageCarriesTheCreationRecord) {
  static int marker;
  HWND w = CreateWindowEx(0, "Rec", "title", WS_POPUP, 5, 6, 7, 8, nullptr, nullptr, nullptr, &marker);
  ASSERT_NE(w, nullptr);
  // The record lives during the call only; its pointer value is all we can check here.
  ASSERT_EQ(g_received[0].msg, WM_CREATE);
  EXPECT_NE(g_received[0].lParam, 0);
  char title[8];
  // The returned length leaves out the terminator.
  EXPECT_EQ(GetWindowText(w, title, sizeof title), 5);
  EXPECT_STREQ(title, "title");
}

// A window with a parent but no WS_CHILD is owned, and it goes before its owner; a real child goes
// after its parent. The focus is on the child and the capture on the main window, so both must be
// forgotten although neither is released explicitly.
TEST_F(Windows, DestroyGoesOwnedFirstThenTheWindowThenChildrenAndForgetsFocusAndCapture) {
  HWND main = Make(WS_POPUP | WS_VISIBLE);
  HWND owned = Make(WS_SYSMENU, 0, 0, 100, 100, main);
  HWND child = Make(WS_CHILD, 0, 0, 10, 10, main);
  SetFocus(child);
  SetCapture(main);
  g_received.clear();
  EXPECT_TRUE(DestroyWindow(main));
  std::vector<Received> destroys = Only(g_received, WM_DESTROY);
  ASSERT_EQ(destroys.size(), 3u);
  EXPECT_EQ(destroys[0].wnd, owned);
  EXPECT_EQ(destroys[1].wnd, main);
  EXPECT_EQ(destroys[2].wnd, child);
  // The focus disappears silently; a window being torn down gets no WM_KILLFOCUS.
  EXPECT_TRUE(Only(g_received, WM_KILLFOCUS).empty());
  EXPECT_FALSE(IsWindow(main) || IsWindow(owned) || IsWindow(child));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  // A stale handle is refused, not destroyed twice.
  EXPECT_FALSE(DestroyWindow(main));
}

TEST_F(Windows, WindowIsStillAliveDuringItsDestroyMessage) {
  // Static so that the captureless lambda can reach it. It is reset by hand, as a static would
  // keep its value if the test were repeated.
  static BOOL aliveInDestroy;
  aliveInDestroy = FALSE;
  g_react = [](HWND wnd, UINT msg, WPARAM, LPARAM, bool*) -> LRESULT {
    if (msg == WM_DESTROY) {
      aliveInDestroy = IsWindow(wnd);
      DestroyWindow(wnd);  // re-entry is harmless
    }
    // Not marked as handled, so this value is ignored and the default procedure still runs.
    return 0;
  };
  HWND w = Make();
  DestroyWindow(w);
  EXPECT_TRUE(aliveInDestroy);
  EXPECT_EQ(Only(g_received, WM_DESTROY).size(), 1u);
}

// The client area leaves out its right and bottom edges: a 200 by 100 window at (100, 50) ends
// with pixel (299, 149), and x = 300 or y = 150 is already outside. The messages carry screen
// coordinates.
TEST_F(Windows, DefaultProcedureClosesOnSystemCloseAndHitTestsTheClientArea) {
  HWND w = Make(WS_POPUP, 100, 50, 200, 100);
  struct Case {
    int x, y;
    LRESULT hit;
  };
  const Case cases[] = {{100, 50, HTCLIENT}, {299, 149, HTCLIENT}, {300, 100, HTNOWHERE},
                        {99, 60, HTNOWHERE}, {150, 150, HTNOWHERE}};
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessage(w, WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.hit) << c.x << "," << c.y;
  }
  g_received.clear();
  // Each step sends the next, so a procedure can step in at WM_CLOSE before the window is
  // destroyed.
  SendMessage(w, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(Messages(g_received), (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
  EXPECT_FALSE(IsWindow(w));
}

// WM_SIZE is sent only on a real change of state, with the kind in wParam. Restoring returns the
// old client size, 800 by 600, and the focus.
TEST_F(Windows, MinimiseAndRestoreSendSizeWithKindAndClientSize) {
  HWND w = Make(WS_POPUP | WS_VISIBLE, 0, 0, 800, 600);
  g_received.clear();
  ShowWindow(w, SW_MINIMIZE);
  std::vector<Received> sizes = Only(g_received, WM_SIZE);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].wParam, SIZE_MINIMIZED);
  EXPECT_TRUE(IsIconic(w));
  EXPECT_EQ(GetFocus(), nullptr);  // a minimised window gives the focus up

  g_received.clear();
  ShowWindow(w, SW_MINIMIZE);
  EXPECT_TRUE(Only(g_received, WM_SIZE).empty());  // already minimised

  SendMessage(w, WM_SYSCOMMAND, SC_RESTORE, 0);
  sizes = Only(g_received, WM_SIZE);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].wParam, SIZE_RESTORED);
  EXPECT_EQ(sizes[0].lParam, MAKELPARAM(800, 600));
  EXPECT_FALSE(IsIconic(w));
  EXPECT_EQ(GetFocus(), w);

  g_received.clear();
  ShowWindow(w, SW_SHOWMINIMIZED);
  ShowWindow(w, SW_SHOW);  // showing a minimised window restores it too
  sizes = Only(g_received, WM_SIZE);
  // One message for minimising and one for the restore that SW_SHOW implies.
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[1].wParam, SIZE_RESTORED);
}

// WM_WINDOWPOSCHANGING passes a pointer to the wanted placement, and what the procedure writes
// there is what gets applied. The width of 100 asked for becomes 220, so the right edge is -5 +
// 220 = 215, and the bottom is 40 + 280 = 320.
TEST_F(Windows, SetWindowPosLetsTheProcedureChangeThePlacement) {
  g_react = [](HWND, UINT msg, WPARAM, LPARAM lParam, bool* handled) -> LRESULT {
    if (msg != WM_WINDOWPOSCHANGING) return 0;
    auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
    if (pos->cx < 220) pos->cx = 220;  // a minimum width, as a resizable window keeps one
    *handled = true;
    return 0;
  };
  HWND w = Make(WS_POPUP, 0, 0, 300, 300);
  g_received.clear();
  ASSERT_TRUE(MoveWindow(w, -5, 40, 100, 280, TRUE));
  EXPECT_EQ(Messages(g_received), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_MOVE, WM_SIZE}));
  EXPECT_EQ(GET_X_LPARAM(g_received[1].lParam), -5);  // signed 16-bit origin
  EXPECT_EQ(GET_Y_LPARAM(g_received[1].lParam), 40);
  EXPECT_EQ(g_received[2].lParam, MAKELPARAM(220, 280));
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, -5);
  EXPECT_EQ(r.right, 215);
  EXPECT_EQ(r.bottom, 320);

  g_received.clear();
  // The flags decide which values count: with SWP_NOSIZE the 500 by 500 is ignored and no WM_SIZE
  // follows; with SWP_NOMOVE below, the same holds for the position and WM_MOVE.
  SetWindowPos(w, nullptr, 0, 0, 500, 500, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(Messages(g_received), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_MOVE}));
  g_received.clear();
  SetWindowPos(w, nullptr, 9, 9, 400, 300, SWP_NOMOVE);
  EXPECT_EQ(Messages(g_received), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_SIZE}));
}

// A child's position is relative to its parent's client area, so origins add up: 100 + 10 + 1 =
// 111 and 200 + 20 + 2 = 222. Converting back through the parent removes only the parent's origin
// and leaves (11, 22).
TEST_F(Windows, ChildCoordinatesFollowTheParentClientOrigin) {
  HWND parent = Make(WS_POPUP, 100, 200, 400, 400);
  HWND child = Make(WS_CHILD, 10, 20, 50, 50, parent);
  POINT p{1, 2};
  ASSERT_TRUE(ClientToScreen(child, &p));
  EXPECT_EQ(p.x, 111);
  EXPECT_EQ(p.y, 222);
  ASSERT_TRUE(ScreenToClient(parent, &p));
  EXPECT_EQ(p.x, 11);
  EXPECT_EQ(p.y, 22);
  RECT r;
  GetClientRect(child, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 50);
  EXPECT_EQ(GetParent(child), parent);
  EXPECT_EQ(Make(WS_CHILD, 0, 0, 1, 1, nullptr), nullptr);  // a child needs a parent
}

// The window losing the focus is told before the one gaining it, and each message names the other
// window, or 0 if there is none. SetFocus and SetCapture return the previous holder.
TEST_F(Windows, FocusAndCaptureChangesTellBothWindows) {
  HWND a = Make();
  HWND b = Make();
  g_received.clear();
  EXPECT_EQ(SetFocus(a), nullptr);
  EXPECT_EQ(SetFocus(b), a);
  ASSERT_EQ(g_received.size(), 3u);
  EXPECT_EQ(g_received[0].msg, WM_SETFOCUS);
  EXPECT_EQ(g_received[0].wParam, 0u);
  EXPECT_EQ(g_received[1].wnd, a);
  EXPECT_EQ(g_received[1].msg, WM_KILLFOCUS);
  EXPECT_EQ(g_received[1].wParam, reinterpret_cast<WPARAM>(b));
  EXPECT_EQ(g_received[2].wnd, b);
  EXPECT_EQ(g_received[2].wParam, reinterpret_cast<WPARAM>(a));
  EXPECT_EQ(GetForegroundWindow(), b);

  g_received.clear();
  EXPECT_EQ(SetCapture(a), nullptr);
  EXPECT_EQ(SetCapture(b), a);
  EXPECT_EQ(GetCapture(), b);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  // For capture only the loser is told, so taking it from nobody sends nothing. lParam names the
  // new holder and is 0 after ReleaseCapture.
  ASSERT_EQ(g_received.size(), 2u);
  EXPECT_EQ(g_received[0].wnd, a);
  EXPECT_EQ(g_received[0].msg, WM_CAPTURECHANGED);
  EXPECT_EQ(g_received[0].lParam, reinterpret_cast<LPARAM>(b));
  EXPECT_EQ(g_received[1].wnd, b);
  EXPECT_EQ(g_received[1].lParam, 0);
}

TEST_F(Windows, ThreadOfAWindowIsTheCreatingThread) {
  HWND w = Make();
  DWORD pid = 0;
  EXPECT_EQ(GetWindowThreadProcessId(w, &pid), GetCurrentThreadId());
  EXPECT_NE(pid, 0u);
  EXPECT_EQ(GetWindowThreadProcessId(nullptr, &pid), 0u);  // "another thread" for focus from outside
}

// ShowCursor changes a counter that starts at 0 and returns the new value, so every hide needs its
// own show.
TEST_F(Windows, CursorShowCounterAndCurrentCursor) {
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(ShowCursor(FALSE), -2);
  EXPECT_EQ(ShowCursor(TRUE), -1);
  EXPECT_EQ(ShowCursor(TRUE), 0);
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(LoadCursor(nullptr, "other"), nullptr);
  // Even a one-pixel cursor needs two bytes per plane, because each row is padded to 16 bits.
  const BYTE andPlane[2] = {0xFF, 0xFF};
  const BYTE xorPlane[2] = {0, 0};
  HCURSOR blank = CreateCursor(nullptr, 0, 0, 1, 1, andPlane, xorPlane);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(SetCursor(arrow), nullptr);
  EXPECT_EQ(SetCursor(blank), arrow);
  EXPECT_TRUE(DestroyCursor(blank));
  EXPECT_EQ(SetCursor(arrow), nullptr);  // destroying the current cursor cleared it
}

// The mask is the inverse of the AND plane, and a data bit is set where the AND and XOR bits are
// equal. For 1001 and 0011 this gives mask 0110 and data 0101, or 0x60 and 0x50 in the high half
// of the byte. The columns added as padding stay transparent.
TEST(CursorPlanes, MonochromePlanesBecomeSdlDataAndMaskPaddedToEightPixels) {
  // One row of 4 pixels: screen, black, white, inverted (AND 1001, XOR 0011).
  const uint8_t andPlane[2] = {0x90, 0x00};
  const uint8_t xorPlane[2] = {0x30, 0x00};
  platform::CursorBits bits = platform::ConvertCursorPlanes(4, 1, andPlane, xorPlane);
  EXPECT_EQ(bits.paddedWidth, 8);
  ASSERT_EQ(bits.data.size(), 1u);
  EXPECT_EQ(bits.mask[0], 0x60);  // black and white are opaque
  EXPECT_EQ(bits.data[0], 0x50);  // black and inverted
  // Rows of the planes are 2 bytes: 17 pixels wide reads 4 bytes per row.
  const uint8_t wideAnd[8] = {0, 0, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const uint8_t wideXor[8] = {};
  bits = platform::ConvertCursorPlanes(17, 2, wideAnd, wideXor);
  EXPECT_EQ(bits.paddedWidth, 24);
  // Each row shrinks from four source bytes to three. In the first row only the top bit of 0x7F is
  // a real pixel, the 17th, which gives 0x80; the second row is fully transparent.
  EXPECT_EQ(bits.mask, (std::vector<uint8_t>{0xFF, 0xFF, 0x80, 0, 0, 0}));
}
