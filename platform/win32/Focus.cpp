// Keyboard focus, mouse capture and the pointer position.
#include <atomic>

#include "platform/win32/Window.h"
#include "platform/win32/WindowSystem.h"

#include <SDL.h>

namespace platform {
namespace {

// May be a child window, while the desktop reports focus for top-level windows; hence the
// TopLevelOf comparisons below.
HWND g_focus = nullptr;
HWND g_capture = nullptr;
// Read by PostMessage on any thread (the message's pt).
std::atomic<LONG> g_cursorX{0};
std::atomic<LONG> g_cursorY{0};

}  // namespace

// The desktop moved the focus: WM_KILLFOCUS/WM_SETFOCUS are posted rather than
// sent, in the order the desktop reported the change.
void SystemFocusGained(HWND topLevel) {
  // If the focus is already somewhere inside this window it stays there, so a repeated report
  // doesn't take it from a child.
  if (!IsWindow(topLevel) || (g_focus && TopLevelOf(g_focus) == topLevel)) return;
  HWND old = g_focus;
  g_focus = topLevel;
  UpdateTextInput(true);
  if (old) PostMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(topLevel), 0);
  PostMessage(topLevel, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
}

void SystemFocusLost(HWND topLevel) {
  // A late report is ignored: when the gain of window B came before the loss of window A, g_focus
  // already lies in B and must stay.
  if (!g_focus || TopLevelOf(g_focus) != topLevel) return;
  HWND old = g_focus;
  g_focus = nullptr;
  UpdateTextInput(false);
  PostMessage(old, WM_KILLFOCUS, 0, 0);
}

// Drops focus and capture held by the dying window or a window inside it, so no stale handle
// remains. Neither WM_KILLFOCUS nor WM_CAPTURECHANGED goes out.
void ForgetFocusAndCapture(HWND dying) {
  if (g_focus && IsSelfOrChild(dying, g_focus)) {
    g_focus = nullptr;
    UpdateTextInput(false);
  }
  if (g_capture && IsSelfOrChild(dying, g_capture)) {
    g_capture = nullptr;
    if (VideoAvailable()) SDL_CaptureMouse(SDL_FALSE);
  }
}

void NoteCursorPos(POINT screen) {
  g_cursorX = screen.x;
  g_cursorY = screen.y;
}

// Uses the state as input arrived, not as the queue was read. Left button and Shift held together
// give MK_LBUTTON | MK_SHIFT.
WPARAM MouseKeyBits() {
  struct Bit {
    UINT vk;
    WPARAM mk;
  };
  static const Bit kBits[] = {
      {VK_LBUTTON, MK_LBUTTON}, {VK_RBUTTON, MK_RBUTTON}, {VK_MBUTTON, MK_MBUTTON},
      {VK_SHIFT, MK_SHIFT},     {VK_CONTROL, MK_CONTROL},
  };
  WPARAM bits = 0;
  for (const Bit& b : kBits) {
    if (KeyIsDown(b.vk)) bits |= b.mk;
  }
  return bits;
}

void ResetInputState() {
  g_focus = nullptr;
  g_capture = nullptr;
  g_cursorX = 0;
  g_cursorY = 0;
}

}  // namespace platform

HWND SetCapture(HWND wnd) {
  if (!IsWindow(wnd)) return nullptr;
  HWND old = platform::g_capture;
  // Stored before the message is sent, so the old owner's handler already sees the new one through
  // GetCapture. Capturing again for the same window sends nothing.
  platform::g_capture = wnd;
  if (platform::VideoAvailable()) SDL_CaptureMouse(SDL_TRUE);
  if (old && old != wnd) SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(wnd));
  return old;
}

BOOL ReleaseCapture() {
  HWND old = platform::g_capture;
  // Cleared first, so a handler that calls ReleaseCapture again finds no owner and sends no second
  // message.
  platform::g_capture = nullptr;
  if (platform::VideoAvailable()) SDL_CaptureMouse(SDL_FALSE);
  if (old) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return platform::g_capture; }

// Null takes the focus away from every window, while an invalid handle changes nothing. Unlike the
// desktop's focus changes above, the messages are sent, so handlers run before this returns.
HWND SetFocus(HWND wnd) {
  if (wnd && !IsWindow(wnd)) return nullptr;
  HWND old = platform::g_focus;
  if (old == wnd) return old;
  platform::g_focus = wnd;
  platform::UpdateTextInput(wnd != nullptr);
  if (old) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(wnd), 0);
  // The old window's handler may have moved the focus on already.
  if (wnd && platform::g_focus == wnd) SendMessage(wnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() { return platform::g_focus; }

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  point->x = platform::g_cursorX;
  point->y = platform::g_cursorY;
  return TRUE;
}
