/*
 * Hand-built events go into SDL's queue, and the tests check which window messages come out and
 * with what parameters. The fixture starts video, makes one visible window and keeps its SDL ID,
 * because events name their target window by that ID. Tests fill the queue through the Push
 * helpers or a local SDL_Event; Drain then peeks, translates and dispatches until nothing is left
 * and returns what the recording procedure saw. Key and button state is shared across a test, so
 * the order of pushes matters.
 */
#include <SDL.h>

#include "tests/platform/WindowRecorder.h"

// Synthetic SDL events under the dummy driver, read back as window messages.
class SdlEvents : public WindowTest {
 protected:
  // The base set-up must come first, since it resets the window system and registers the "Rec"
  // class that Make uses. The final Drain discards the creation and focus messages, so a test sees
  // only what its own events cause.
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(platform::InitVideo());
    wnd = Make(WS_POPUP | WS_VISIBLE, 100, 50, 640, 480);
    // Checked before the ID is looked up, because an event carrying the wrong window ID would not
    // reach wnd.
    ASSERT_NE(platform::NativeWindow(wnd), nullptr);
    id = SDL_GetWindowID(static_cast<SDL_Window*>(platform::NativeWindow(wnd)));
    Drain();
  }
  // SDL's video goes down with the test: a later test may need it absent.
  void TearDown() override {
    // The window system is reset while SDL's video is still up, in the reverse order of SetUp.
    WindowTest::TearDown();
    platform::ShutdownVideo();
  }

  // Coordinates are relative to the client area of the window that id names. The pressed state is
  // derived from the event type, so the two cannot disagree; clicks is SDL's count of successive
  // clicks, where 2 marks a double click.
  void PushButton(Uint32 type, Uint8 button, int x, int y, Uint8 clicks = 1) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = id;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = clicks;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }

  // Passing mod does not press a modifier key: it only fills the modifier field of this one event.
  // A test that needs Shift or Alt held pushes that key's own event too.
  void PushKey(Uint32 type, SDL_Keycode sym, SDL_Scancode scan, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = id;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scan;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }

  // data1 and data2 stay zero here, so an event that needs them, such as a move, is built by hand
  // in the test.
  void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id;
    e.window.event = event;
    SDL_PushEvent(&e);
  }

  // Sits at (100, 50) with a 640 by 480 client area; the expected screen coordinates in the tests
  // are built on that origin.
  HWND wnd = nullptr;
  // The target of the Push helpers. A test may point it at another window to redirect the events
  // that follow.
  Uint32 id = 0;
};

// The wParam of a button message holds the buttons down after the event: left, then left and
// right, then right alone.
TEST_F(SdlEvents, MouseButtonsCarryClientCoordinatesAndHeldButtons) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 31, 41);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 32, 42);
  std::vector<Received> seen = Drain();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].msg, WM_LBUTTONDOWN);
  EXPECT_EQ(seen[0].wParam, MK_LBUTTON);
  EXPECT_EQ(seen[0].lParam, MAKELPARAM(30, 40));
  EXPECT_EQ(seen[1].msg, WM_RBUTTONDOWN);
  EXPECT_EQ(seen[1].wParam, MK_LBUTTON | MK_RBUTTON);
  EXPECT_EQ(seen[2].msg, WM_LBUTTONUP);
  EXPECT_EQ(seen[2].wParam, MK_RBUTTON);  // the released button is no longer held
  // The key state also covers mouse buttons, and after the drain it agrees with the last event:
  // right still down, left up.
  EXPECT_EQ(GetKeyState(VK_RBUTTON) & 0x8000, 0x8000);
  EXPECT_EQ(GetKeyState(VK_LBUTTON) & 0x8000, 0);
  POINT p;
  GetCursorPos(&p);
  // The cursor is kept in screen coordinates: the last event at (32, 42) plus the window origin
  // (100, 50) gives (132, 92).
  EXPECT_EQ(p.x, 132);
  EXPECT_EQ(p.y, 92);
}

// A click count of 2 gives the double-click message in place of the button-down one, while a count
// of 3 is an ordinary press again. This depends on the CS_DBLCLKS style, which "Rec" has and
// "RecPlain" lacks.
TEST_F(SdlEvents, SecondClickIsADoubleClickOnlyForDoubleClickClasses) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, 2);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5, 2);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, 3);
  EXPECT_EQ(Messages(Drain()), (std::vector<UINT>{WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_LBUTTONDOWN}));

  HWND plain = Make(WS_POPUP, 0, 0, 100, 100, nullptr, "RecPlain");
  // From here PushButton addresses the plain window, so the same count of 2 must yield a plain
  // WM_LBUTTONDOWN.
  id = SDL_GetWindowID(static_cast<SDL_Window*>(platform::NativeWindow(plain)));
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, 2);
  EXPECT_EQ(Messages(Drain()), (std::vector<UINT>{WM_LBUTTONDOWN}));
}

// The event still names wnd, but the message goes to the captor. The point is taken to the screen
// through wnd's origin and back through the captor's, giving x = 100 + 10 - 300 = -190 and y = 50
// + 20 - 60 = 10. The negative x is why the signed GET_X_LPARAM is needed.
TEST_F(SdlEvents, CaptureRedirectsMouseMessagesInTheCaptorsCoordinates) {
  HWND captor = Make(WS_POPUP, 300, 60, 100, 100, nullptr, "RecPlain");
  SetCapture(captor);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20);
  std::vector<Received> seen = Drain();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].wnd, captor);
  EXPECT_EQ(GET_X_LPARAM(seen[0].lParam), 100 + 10 - 300);
  EXPECT_EQ(GET_Y_LPARAM(seen[0].lParam), 50 + 20 - 60);
}

// One motion event makes two messages: a hit test in screen coordinates, (7 + 100, 8 + 50), and
// then the move in client coordinates.
TEST_F(SdlEvents, MotionHitTestsThenPostsTheMove) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = id;
  e.motion.x = 7;
  e.motion.y = 8;
  SDL_PushEvent(&e);
  std::vector<Received> seen = Drain();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].msg, WM_NCHITTEST);
  EXPECT_EQ(seen[0].lParam, MAKELPARAM(107, 58));  // screen coordinates
  EXPECT_EQ(seen[1].msg, WM_MOUSEMOVE);
  EXPECT_EQ(seen[1].lParam, MAKELPARAM(7, 8));

  // Leaving the window yields a single message whose position must lie outside it, so that code
  // which hit-tests the position learns that the pointer has gone.
  PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
  seen = Drain();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(DefWindowProc(wnd, WM_NCHITTEST, 0, seen[0].lParam), HTNOWHERE);
}

// Unlike button messages, the wheel message carries a screen position: (10 + 100, 20 + 50) is
// (110, 70).
TEST_F(SdlEvents, WheelCarriesSignedNotchesTimes120AndScreenPosition) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = id;
  e.wheel.y = -2;
  e.wheel.mouseX = 10;
  e.wheel.mouseY = 20;
  SDL_PushEvent(&e);
  std::vector<Received> seen = Drain();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].msg, WM_MOUSEWHEEL);
  // The distance is the high word of wParam, which HIWORD returns unsigned; the cast brings back
  // the sign, and -2 notches times 120 is -240.
  EXPECT_EQ(static_cast<int16_t>(HIWORD(seen[0].wParam)), -240);
  EXPECT_EQ(seen[0].lParam, MAKELPARAM(110, 70));
}

// Calls the mapping directly, without any events. Left and right modifiers share one code, keypad
// digits differ from the top-row digits, and a key with no mapping gives 0.
TEST_F(SdlEvents, KeysBecomeVirtualKeyCodes) {
  struct Case {
    SDL_Keycode sym;
    UINT vk;
  };
  const Case cases[] = {
      {SDLK_a, 'A'},          {SDLK_z, 'Z'},         {SDLK_0, '0'},          {SDLK_9, '9'},
      {SDLK_F1, VK_F1},       {SDLK_F12, VK_F12},    {SDLK_LEFT, VK_LEFT},   {SDLK_PAGEDOWN, VK_NEXT},
      {SDLK_DELETE, VK_DELETE}, {SDLK_KP_0, VK_NUMPAD0}, {SDLK_KP_7, VK_NUMPAD0 + 7}, {SDLK_KP_DIVIDE, VK_DIVIDE},
      {SDLK_RSHIFT, VK_SHIFT}, {SDLK_RCTRL, VK_CONTROL}, {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_RETURN, VK_RETURN},
      {SDLK_BACKSPACE, VK_BACK}, {SDLK_SPACE, VK_SPACE}, {SDLK_SEMICOLON, VK_OEM_1}, {SDLK_SLASH, VK_OEM_2},
      {SDLK_BACKQUOTE, VK_OEM_3}, {SDLK_QUOTE, VK_OEM_7}, {SDLK_MENU, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::VirtualKeyFromSdl(c.sym), c.vk) << c.sym;
}

TEST_F(SdlEvents, KeyMessagesMarkRepeatsAndReleases) {
  PushKey(SDL_KEYDOWN, SDLK_F5, SDL_SCANCODE_F5);
  MSG m;
  // PM_NOREMOVE brings the event into the message queue but leaves it unread, which is the moment
  // when the two key states differ.
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
  // The key is down as it arrived, but the program has not read it yet.
  EXPECT_NE(GetAsyncKeyState(VK_F1 + 4), 0);
  // GetKeyState follows the messages the program has taken out, so it changes only once Drain has
  // removed the key-down.
  EXPECT_EQ(GetKeyState(VK_F1 + 4), 0);
  PushKey(SDL_KEYDOWN, SDLK_F5, SDL_SCANCODE_F5, 0, 1);
  PushKey(SDL_KEYUP, SDLK_F5, SDL_SCANCODE_F5);
  std::vector<Received> seen = Drain();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(Messages(seen), (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN, WM_KEYUP}));
  for (const Received& r : seen) EXPECT_EQ(r.wParam, VK_F1 + 4u);
  // The cast to unsigned keeps the shift free of sign extension, as bit 31 is set for a release.
  // Bit 30 says the key was already down before the message, and bit 31 says it is being released.
  auto bit = [](LPARAM l, int n) { return (static_cast<uint64_t>(l) >> n) & 1; };
  EXPECT_EQ(bit(seen[0].lParam, 30), 0u);
  EXPECT_EQ(bit(seen[1].lParam, 30), 1u);
  EXPECT_EQ(bit(seen[1].lParam, 31), 0u);
  EXPECT_EQ(bit(seen[2].lParam, 31), 1u);
  EXPECT_EQ(GetKeyState(VK_F1 + 4) & 0x8000, 0);
}

// Alt itself and keys pressed while it is held use the WM_SYSKEY messages. The Alt release is
// pushed with no modifier, yet it must still arrive as WM_SYSKEYUP; the X after it is an ordinary
// key again.
TEST_F(SdlEvents, AltCombinationsAreSystemKeys) {
  PushKey(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT);
  PushKey(SDL_KEYDOWN, SDLK_x, SDL_SCANCODE_X, KMOD_LALT);
  PushKey(SDL_KEYUP, SDLK_x, SDL_SCANCODE_X, KMOD_LALT);
  PushKey(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT);
  PushKey(SDL_KEYDOWN, SDLK_x, SDL_SCANCODE_X);
  std::vector<Received> seen = Drain();
  EXPECT_EQ(Messages(seen), (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSKEYUP, WM_KEYDOWN}));
  EXPECT_EQ(seen[1].wParam, static_cast<WPARAM>('X'));
}

TEST_F(SdlEvents, TextInputArrivesAsGbkBytesLeadByteFirst) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = id;
  // The literal is split because a hex escape would otherwise swallow the 'a' as another digit.
  // Three UTF-8 bytes become the two GBK bytes D6 D0, each in its own WM_CHAR, and the ASCII
  // letter stays one byte.
  strcpy(e.text.text, "\xE4\xB8\xAD" "a");  // U+4E2D then 'a'
  SDL_PushEvent(&e);
  std::vector<Received> seen = Drain();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(Messages(seen), (std::vector<UINT>{WM_CHAR, WM_CHAR, WM_CHAR}));
  EXPECT_EQ(seen[0].wParam, 0xD6u);
  EXPECT_EQ(seen[1].wParam, 0xD0u);
  EXPECT_EQ(seen[2].wParam, static_cast<WPARAM>('a'));
}

TEST_F(SdlEvents, TranslateGivesControlCharactersAlwaysAndPrintablesOnlyWithoutTextInput) {
  // Both are preconditions: keys are delivered with the window focused, and active text input is
  // what holds back the printable WM_CHAR in the first half.
  ASSERT_EQ(GetFocus(), wnd);
  ASSERT_TRUE(SDL_IsTextInputActive());
  PushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
  PushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);  // its character comes as text input
  std::vector<Received> seen = Drain();
  // The WM_CHAR for Return comes before the next key-down, so a character stays next to the key
  // that made it.
  EXPECT_EQ(Messages(seen), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYDOWN}));
  EXPECT_EQ(seen[1].wParam, 13u);

  SDL_StopTextInput();
  PushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
  PushKey(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
  // Pushed without a modifier, so the '!' can only come from the Shift press tracked just before
  // it.
  PushKey(SDL_KEYDOWN, SDLK_1, SDL_SCANCODE_1);
  PushKey(SDL_KEYUP, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
  PushKey(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL);
  PushKey(SDL_KEYDOWN, SDLK_c, SDL_SCANCODE_C);  // Ctrl+C: no character
  std::vector<Received> chars = Only(Drain(), WM_CHAR);
  // Switched back on before the assertion, which would leave the test early on failure.
  SDL_StartTextInput();
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>('a'));
  EXPECT_EQ(chars[1].wParam, static_cast<WPARAM>('!'));

  // A key posted by the program itself has no scan code and is not translated.
  MSG m;
  m.hwnd = wnd;
  m.message = WM_KEYDOWN;
  m.wParam = VK_RETURN;
  EXPECT_FALSE(TranslateMessage(&m));
}

TEST_F(SdlEvents, WindowEventsBecomeCloseMoveSizeAndFocusMessages) {
  // The window took the focus when it was created. Giving it up first lets the later FOCUS_GAINED
  // be a real change that produces WM_SETFOCUS.
  SetFocus(nullptr);
  Drain();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = id;
  e.window.event = SDL_WINDOWEVENT_MOVED;
  e.window.data1 = 120;
  e.window.data2 = -30;
  SDL_PushEvent(&e);
  // SDL_PushEvent copies the event, so the same variable can be pushed twice.
  e.window.event = SDL_WINDOWEVENT_MOVED;  // the same place again: nothing new
  SDL_PushEvent(&e);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  std::vector<Received> seen = Drain();
  // The one close event accounts for the last three messages: WM_SYSCOMMAND with SC_CLOSE, which
  // the default procedure turns into WM_CLOSE and then into the destruction of the window.
  std::vector<UINT> expected = {WM_MOVE, WM_SIZE, WM_SIZE, WM_SETFOCUS, WM_KILLFOCUS, WM_SYSCOMMAND, WM_CLOSE,
                                WM_DESTROY};
  EXPECT_EQ(Messages(seen), expected);
  // The indexing below needs the full list; the check above does not stop the test on a mismatch.
  ASSERT_EQ(seen.size(), expected.size());
  EXPECT_EQ(GET_Y_LPARAM(seen[0].lParam), -30);
  EXPECT_EQ(seen[1].wParam, SIZE_MINIMIZED);
  EXPECT_EQ(seen[2].wParam, SIZE_RESTORED);
  EXPECT_EQ(seen[2].lParam, MAKELPARAM(640, 480));
  // No window had the focus before, so the message names none.
  EXPECT_EQ(seen[3].wParam, 0u);
  EXPECT_EQ(seen[5].wParam, SC_CLOSE);
  EXPECT_FALSE(IsWindow(wnd));
}

TEST_F(SdlEvents, ScreenSizeComesFromTheDesktopMode) {
  EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
  EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
}
