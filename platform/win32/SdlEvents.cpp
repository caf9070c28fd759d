// SDL video: the real windows behind top-level windows, and SDL's events turned
// into the WM_* messages a Windows program receives.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/win32/Text.h"
#include "platform/win32/Window.h"
#include "platform/win32/KeyboardLayout.h"
#include "platform/win32/WindowSystem.h"

namespace platform {
namespace {

bool g_videoUp = false;

bool EnvSet(const char* name) {
  const char* v = getenv(name);
  return v && *v;
}

POINT ScreenPoint(HWND topLevel, int x, int y) {
  POINT p{x, y};
  ClientToScreen(topLevel, &p);
  return p;
}

LPARAM ClientParam(HWND target, POINT screen) {
  ScreenToClient(target, &screen);
  return PackPoint(screen.x, screen.y);
}

// Mouse messages go to the window holding the capture, else to the window under the pointer.
HWND MouseTarget(HWND topLevel) {
  HWND capture = GetCapture();
  return capture ? capture : topLevel;
}

// Keys and characters go to the focus window, else to the window SDL named.
HWND KeyTarget(HWND topLevel) {
  HWND focus = GetFocus();
  return focus ? focus : topLevel;
}

void OnMouseMotion(const SDL_MouseMotionEvent& e) {
  HWND top = WindowFromSdlId(e.windowID);
  if (!top) return;
  POINT screen = ScreenPoint(top, e.x, e.y);
  NoteCursorPos(screen);
  // The hit test lets the window tell client from outside and choose its cursor.
  SendMessage(top, WM_NCHITTEST, 0, PackPoint(screen.x, screen.y));
  HWND target = MouseTarget(top);
  PostMessage(target, WM_MOUSEMOVE, MouseKeyBits(), ClientParam(target, screen));
}

void OnMouseLeave(HWND top) {
  RECT r;
  if (!GetWindowRect(top, &r)) return;
  SendMessage(top, WM_NCHITTEST, 0, PackPoint(r.right, r.bottom));  // just outside
}

struct ButtonMessages {
  Uint8 button;
  UINT vk;
  UINT down, up, doubleClick;
};

const ButtonMessages kButtons[] = {
    {SDL_BUTTON_LEFT, VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
    {SDL_BUTTON_RIGHT, VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
    {SDL_BUTTON_MIDDLE, VK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK},
};

void OnMouseButton(const SDL_MouseButtonEvent& e) {
  HWND top = WindowFromSdlId(e.windowID);
  if (!top) return;
  const ButtonMessages* b = nullptr;
  for (const ButtonMessages& m : kButtons) {
    if (m.button == e.button) b = &m;
  }
  if (!b) return;
  bool down = e.type == SDL_MOUSEBUTTONDOWN;
  POINT screen = ScreenPoint(top, e.x, e.y);
  NoteCursorPos(screen);
  NoteKeyState(b->vk, down);
  HWND target = MouseTarget(top);
  UINT msg = down ? b->down : b->up;
  // SDL counts clicks on: the 2nd, 4th... of a run are double clicks, as on Windows.
  WindowRecord* r = FindWindowRecord(target);
  if (down && e.clicks >= 2 && e.clicks % 2 == 0 && r && (r->classStyle & CS_DBLCLKS)) msg = b->doubleClick;
  PostMessage(target, msg, MouseKeyBits(), ClientParam(target, screen));
}

void OnWheel(const SDL_MouseWheelEvent& e) {
  HWND top = WindowFromSdlId(e.windowID);
  if (!top) return;
  int notches = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y;
  if (notches == 0) return;
  POINT screen;
#if SDL_VERSION_ATLEAST(2, 26, 0)
  screen = ScreenPoint(top, e.mouseX, e.mouseY);
  NoteCursorPos(screen);
#else
  GetCursorPos(&screen);
#endif
  WORD delta = static_cast<WORD>(static_cast<int16_t>(notches * WHEEL_DELTA));
  WPARAM wParam = MouseKeyBits() | (static_cast<WPARAM>(delta) << 16);
  PostMessage(KeyTarget(top), WM_MOUSEWHEEL, wParam, PackPoint(screen.x, screen.y));
}

void OnKey(const SDL_KeyboardEvent& e) {
  UINT vk = VirtualKeyFromSdl(e.keysym.sym);
  if (!vk) return;
  bool down = e.type == SDL_KEYDOWN;
  NoteKeyState(vk, down);
  HWND target = KeyTarget(WindowFromSdlId(e.windowID));
  if (!target) return;
  bool alt = vk == VK_MENU || (e.keysym.mod & KMOD_ALT) || KeyIsDown(VK_MENU);
  UINT msg = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  // Repeat count 1; bits 16-23 carry the scan code (never 0 for a real key), which
  // is how TranslateMessage knows the key came from the keyboard.
  uint32_t scan = std::clamp<uint32_t>(static_cast<uint32_t>(e.keysym.scancode), 1, 0xFF);
  uint32_t bits = 1 | (scan << 16);
  if (alt) bits |= 1u << 29;
  if (e.repeat || !down) bits |= 1u << 30;
  if (!down) bits |= 1u << 31;
  PostMessage(target, msg, vk, static_cast<LPARAM>(bits));
}

// Typed text arrives as GBK, one WM_CHAR per byte, the lead byte first.
void OnText(const SDL_TextInputEvent& e) {
  HWND target = KeyTarget(WindowFromSdlId(e.windowID));
  if (!target) return;
  std::string gbk = Utf8ToGbk(std::string_view(e.text, strnlen(e.text, sizeof e.text)));
  for (unsigned char c : gbk) PostMessage(target, WM_CHAR, c, 1);
}

void OnWindowEvent(const SDL_WindowEvent& e) {
  if (e.event == SDL_WINDOWEVENT_EXPOSED || e.event == SDL_WINDOWEVENT_SHOWN || e.event == SDL_WINDOWEVENT_RESTORED ||
      e.event == SDL_WINDOWEVENT_MAXIMIZED || e.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    if (SDL_Window* window = SDL_GetWindowFromID(e.windowID)) {
      SDL_SetWindowData(window, kWindowRepaintData, const_cast<char*>(kWindowRepaintData));
    }
  }
  HWND wnd = WindowFromSdlId(e.windowID);
  WindowRecord* r = FindWindowRecord(wnd);
  if (!r) return;
  // Changes this layer asked for itself come back as events; the table already
  // holds them, so only differences become messages.
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      PostMessage(wnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case SDL_WINDOWEVENT_MOVED:
      if (r->x != e.data1 || r->y != e.data2) {
        r->x = e.data1;
        r->y = e.data2;
        PostMessage(wnd, WM_MOVE, 0, PackPoint(r->x, r->y));
      }
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (r->cx != e.data1 || r->cy != e.data2) {
        r->cx = e.data1;
        r->cy = e.data2;
        PostMessage(wnd, WM_SIZE, r->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, MAKELPARAM(r->cx, r->cy));
      }
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      if (!r->minimized) {
        r->minimized = true;
        PostMessage(wnd, WM_SIZE, SIZE_MINIMIZED, 0);
      }
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
      if (r->minimized || !r->maximized) {
        r->minimized = false;
        r->maximized = true;
        PostMessage(wnd, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(r->cx, r->cy));
      }
      break;
    case SDL_WINDOWEVENT_RESTORED:
      if (r->minimized || r->maximized) {
        r->minimized = false;
        r->maximized = false;
        PostMessage(wnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(r->cx, r->cy));
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      SystemFocusGained(wnd);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      SystemFocusLost(wnd);
      break;
    case SDL_WINDOWEVENT_LEAVE:
      OnMouseLeave(wnd);
      break;
    default:
      break;
  }
}

void TranslateEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION: OnMouseMotion(e.motion); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: OnMouseButton(e.button); break;
    case SDL_MOUSEWHEEL: OnWheel(e.wheel); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: OnKey(e.key); break;
    case SDL_TEXTINPUT: OnText(e.text); break;
    case SDL_WINDOWEVENT: OnWindowEvent(e.window); break;
    default: break;
  }
}

}  // namespace

bool InitVideo() {
  if (g_videoUp) return true;
  const char* mode = getenv("ORVEK_VIDEO");
  if (mode && strcmp(mode, "none") == 0) return false;
  if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
  // Ctrl+C in a terminal ends the program as usual; closing is the window's business.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The frames are drawn in memory and copied to the window as they are: the
  // plain window surface (shared-memory images on X11) does that without the
  // software OpenGL stack (and its threads) SDL would otherwise put under it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    fprintf(stderr, "video unavailable: %s\n", SDL_GetError());
    return false;
  }
  g_videoUp = true;
  return true;
}

void ShutdownVideo() {
  if (!g_videoUp) return;
  for (HWND wnd : AllWindows()) {
    if (WindowRecord* r = FindWindowRecord(wnd)) DestroyNativeWindow(*r);
  }
  ForgetNativeCursors();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  g_videoUp = false;
}

bool VideoAvailable() { return g_videoUp; }

bool DisplayAvailable() {
  if (!g_videoUp) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && strcmp(driver, "dummy") != 0 && strcmp(driver, "offscreen") != 0;
}

void* NativeWindow(HWND wnd) {
  WindowRecord* r = FindWindowRecord(wnd);
  return r ? r->sdl : nullptr;
}

void CreateNativeWindow(WindowRecord& r) {
  if (!g_videoUp) return;
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (r.style & WS_POPUP) flags |= SDL_WINDOW_BORDERLESS;
  if (r.style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
  std::string title = GbkToUtf8(r.title);
  r.sdl = SDL_CreateWindow(title.c_str(), r.x, r.y, std::max(r.cx, 1), std::max(r.cy, 1), flags);
  if (!r.sdl) {
    fprintf(stderr, "window \"%s\" not created: %s\n", title.c_str(), SDL_GetError());
    return;
  }
  r.sdlId = SDL_GetWindowID(r.sdl);
}

void DestroyNativeWindow(WindowRecord& r) {
  if (r.sdl) SDL_DestroyWindow(r.sdl);
  r.sdl = nullptr;
  r.sdlId = 0;
}

void PumpSdlEvents() {
  if (!g_videoUp) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) TranslateEvent(e);
}

bool TextInputActive() { return g_videoUp && SDL_IsTextInputActive(); }

// Text comes through the desktop's input method only while the game has the
// focus and its keyboard layout is not the plain one.
void UpdateTextInput(bool focused) {
  if (!g_videoUp) return;
  if (focused && InputMethodLayoutActive()) SDL_StartTextInput();
  else SDL_StopTextInput();
}

}  // namespace platform
