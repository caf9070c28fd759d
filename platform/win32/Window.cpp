// The window table: classes, creation and destruction, showing, moving and the
// default window procedure. Everything here runs on the main thread.
#include "platform/win32/Window.h"

#include <SDL.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/win32/Text.h"
#include "platform/win32/WindowSystem.h"

namespace platform {
namespace {

// What a window needs from its class. CreateWindowEx copies proc and style into the window's
// record, so a window doesn't depend on this entry afterwards.
struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
};

std::vector<WindowClass> g_classes;
// Keyed by the handle's number. The records are held by pointer, so a WindowRecord stays at its
// address while other windows come and go.
std::map<uintptr_t, std::unique_ptr<WindowRecord>> g_windows;
// Handles are never reused, so a stale handle is simply dead.
uintptr_t g_nextHandle = 0x10000;
WORD g_nextAtom = 0xC000;

// Class names compare without regard to ASCII case. The result points into g_classes, so it must
// not be kept across a registration or removal.
WindowClass* FindClass(const char* name) {
  if (!name) return nullptr;
  for (WindowClass& c : g_classes) {
    if (strcasecmp(c.name.c_str(), name) == 0) return &c;
  }
  return nullptr;
}

bool IsChildStyle(const WindowRecord& r) { return (r.style & WS_CHILD) != 0; }

// Both kinds of dependent window store their parent in the same field; WS_CHILD tells them apart.
// With children false, this gives the top-level windows owned by parent. The result is a copy of
// the handles, so DestroyWindow can erase from g_windows while it walks the list.
std::vector<HWND> WindowsWithParent(HWND parent, bool children) {
  std::vector<HWND> out;
  for (auto& [key, r] : g_windows) {
    if (r->parent == parent && IsChildStyle(*r) == children) out.push_back(r->handle);
  }
  return out;
}

// Width goes in the low word and height in the high word: 640 x 480 gives 0x01E00280.
LPARAM SizeParam(const WindowRecord& r) {
  return MAKELPARAM(static_cast<WORD>(r.cx), static_cast<WORD>(r.cy));
}

// Does nothing for a window already visible, so WM_SHOWWINDOW is sent only on a change. The flag
// is set before the message, so the procedure already sees the window as visible.
void MakeVisible(HWND wnd) {
  WindowRecord* r = FindWindowRecord(wnd);
  if (!r || r->visible) return;
  r->visible = true;
  if (r->sdl) SDL_ShowWindow(r->sdl);
  SendMessage(wnd, WM_SHOWWINDOW, TRUE, 0);
}

// A top-level window that is shown or restored becomes the active one.
void TakeFocus(HWND wnd) {
  WindowRecord* r = FindWindowRecord(wnd);
  if (!r || IsChildStyle(*r)) return;
  HWND focus = GetFocus();
  // Focus that is already on this window or on a child inside it stays where it is; taking it
  // would pull the keyboard away from that child.
  if (!focus || TopLevelOf(focus) != wnd) SetFocus(wnd);
}

// A hidden or minimised window gives the keyboard focus up.
void LeaveFocus(HWND wnd) {
  HWND focus = GetFocus();
  if (focus && IsSelfOrChild(wnd, focus)) SetFocus(nullptr);
}

// Records the state before telling SDL and the procedure. A minimised window reports size 0 in
// WM_SIZE, but its cx and cy are kept for when it is restored.
void SetSizeState(HWND wnd, bool minimized, bool maximized, WPARAM kind) {
  WindowRecord* r = FindWindowRecord(wnd);
  if (!r) return;
  r->minimized = minimized;
  r->maximized = maximized;
  if (r->sdl) {
    if (minimized) SDL_MinimizeWindow(r->sdl);
    else if (maximized) SDL_MaximizeWindow(r->sdl);
    else SDL_RestoreWindow(r->sdl);
  }
  SendMessage(wnd, WM_SIZE, kind, minimized ? 0 : SizeParam(*r));
}

}  // namespace

// Gives nullptr for an unknown or destroyed handle. The pointer is good only until the window is
// destroyed, which a window procedure may do during any SendMessage, so callers look the record up
// again after sending one.
WindowRecord* FindWindowRecord(HWND wnd) {
  auto it = g_windows.find(reinterpret_cast<uintptr_t>(wnd));
  return it == g_windows.end() ? nullptr : it->second.get();
}

// Id 0 is SDL's value for no window, so it is refused before it could match a record without an
// SDL window.
HWND WindowFromSdlId(uint32_t id) {
  if (id == 0) return nullptr;
  for (auto& [key, r] : g_windows) {
    if (r->sdlId == id) return r->handle;
  }
  return nullptr;
}

std::vector<HWND> AllWindows() {
  std::vector<HWND> out;
  for (auto& [key, r] : g_windows) out.push_back(r->handle);
  return out;
}

// A child's position is relative to its parent, so the origins are added up to the top-level
// window: a child at 10, 20 in a window at 100, 50 starts at 110, 70. An owned top-level window
// already has screen coordinates and ignores its parent.
POINT ClientOriginOnScreen(const WindowRecord& r) {
  POINT p{r.x, r.y};
  if (IsChildStyle(r)) {
    if (WindowRecord* parent = FindWindowRecord(r.parent)) {
      POINT o = ClientOriginOnScreen(*parent);
      p.x += o.x;
      p.y += o.y;
    }
  }
  return p;
}

// Climbs through WS_CHILD links only, so a top-level window owned by ancestor doesn't count as
// part of it.
bool IsSelfOrChild(HWND ancestor, HWND wnd) {
  while (wnd) {
    if (wnd == ancestor) return true;
    WindowRecord* r = FindWindowRecord(wnd);
    if (!r || !IsChildStyle(*r)) return false;
    wnd = r->parent;
  }
  return false;
}

// A child whose parent is gone counts as its own top; an unknown handle gives nullptr.
HWND TopLevelOf(HWND wnd) {
  WindowRecord* r = FindWindowRecord(wnd);
  while (r && IsChildStyle(*r)) {
    WindowRecord* parent = FindWindowRecord(r->parent);
    if (!parent) break;
    r = parent;
  }
  return r ? r->handle : nullptr;
}

// The procedure is copied out first, since the record may be gone by the time the call returns. A
// message to a dead window gives 0.
LRESULT CallWindowProcedure(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WindowRecord* r = FindWindowRecord(wnd);
  if (!r) return 0;
  WNDPROC proc = r->proc;
  return proc ? proc(wnd, msg, wParam, lParam) : DefWindowProc(wnd, msg, wParam, lParam);
}

// Drops the windows without sending WM_DESTROY, so no procedure runs during the reset.
// g_nextHandle is left as it is, which keeps handles from before the reset dead.
void ResetWindowSystem() {
  for (auto& [key, r] : g_windows) DestroyNativeWindow(*r);
  g_windows.clear();
  g_classes.clear();
  ResetQueue();
  ResetInputState();
  ResetKeyboard();
  ResetCursors();
  if (VideoAvailable()) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace platform

using platform::FindWindowRecord;
using platform::WindowRecord;

// Returns 0 when the name or procedure is null or the name is already registered in any letter
// case. The name is copied, so the caller's string may go away afterwards.
WORD RegisterClassEx(const WNDCLASSEX* wc) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || platform::FindClass(wc->lpszClassName)) return 0;
  platform::g_classes.push_back({wc->lpszClassName, wc->style, wc->lpfnWndProc});
  return platform::g_nextAtom++;
}

// Windows of the class may still exist; they go on working with the procedure and style copied
// into their records.
BOOL UnregisterClass(const char* className, HINSTANCE) {
  auto& classes = platform::g_classes;
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    if (className && strcasecmp(it->name.c_str(), className) == 0) {
      classes.erase(it);
      return TRUE;
    }
  }
  return FALSE;
}

// Builds the record, puts it in the table, then sends WM_CREATE, WM_SIZE and WM_MOVE before
// showing the window. A procedure may destroy the window in any of these steps, so the handle is
// checked after each and nullptr comes back if it has died.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                    int width, int height, HWND parent, void* menu, HINSTANCE instance, void* param) {
  const platform::WindowClass* cls = platform::FindClass(className);
  if (!cls) return nullptr;
  if ((style & WS_CHILD) && !FindWindowRecord(parent)) return nullptr;
  // A default x sets y to 0 too, whatever y was passed; likewise a default width replaces the
  // height.
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) {
    width = 640;
    height = 480;
  }
  auto owned = std::make_unique<WindowRecord>();
  WindowRecord& r = *owned;
  r.handle = reinterpret_cast<HWND>(platform::g_nextHandle);
  platform::g_nextHandle += 0x10;
  r.proc = cls->proc;
  r.classStyle = cls->style;
  // Visibility lives in the record's visible flag. ShowWindow sets it at the end, so WM_CREATE
  // runs while the window is still hidden.
  r.style = style & ~WS_VISIBLE;
  r.exStyle = exStyle;
  r.title = title ? title : "";
  r.parent = parent;
  r.x = x;
  r.y = y;
  r.cx = std::max(width, 0);
  r.cy = std::max(height, 0);
  r.threadId = GetCurrentThreadId();
  HWND wnd = r.handle;
  // The record must be in the table before WM_CREATE, because the procedure calls back with this
  // handle.
  platform::g_windows[reinterpret_cast<uintptr_t>(wnd)] = std::move(owned);
  platform::RegisterLiveWindow(wnd, r.threadId);
  if (!(style & WS_CHILD)) platform::CreateNativeWindow(r);

  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.cx = r.cx;
  cs.cy = r.cy;
  cs.x = x;
  cs.y = y;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = title;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;
  // A procedure refuses the window by returning -1. It still gets WM_DESTROY through
  // DestroyWindow.
  if (SendMessage(wnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(wnd);
    return nullptr;
  }
  WindowRecord* made = FindWindowRecord(wnd);
  if (!made) return nullptr;
  SendMessage(wnd, WM_SIZE, SIZE_RESTORED, platform::SizeParam(*made));
  if ((made = FindWindowRecord(wnd))) SendMessage(wnd, WM_MOVE, 0, platform::PackPoint(made->x, made->y));
  if (style & WS_VISIBLE) ShowWindow(wnd, SW_SHOW);
  return IsWindow(wnd) ? wnd : nullptr;
}

// The destroying flag stops a second run when a procedure calls DestroyWindow again from
// WM_DESTROY; that call just returns TRUE. The record stays in the table until the end, so the
// handle still works inside WM_DESTROY, and the children still exist then.
BOOL DestroyWindow(HWND wnd) {
  WindowRecord* r = FindWindowRecord(wnd);
  if (!r) return FALSE;
  if (r->destroying) return TRUE;
  r->destroying = true;
  // Owned top-level windows go first, then the window itself, then its children.
  for (HWND owned : platform::WindowsWithParent(wnd, false)) DestroyWindow(owned);
  platform::ForgetFocusAndCapture(wnd);
  SendMessage(wnd, WM_DESTROY, 0, 0);
  for (HWND child : platform::WindowsWithParent(wnd, true)) DestroyWindow(child);
  if ((r = FindWindowRecord(wnd))) platform::DestroyNativeWindow(*r);
  platform::ForgetLiveWindow(wnd);
  platform::g_windows.erase(reinterpret_cast<uintptr_t>(wnd));
  return TRUE;
}

BOOL IsWindow(HWND wnd) { return FindWindowRecord(wnd) != nullptr; }

LRESULT DefWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CLOSE:
      DestroyWindow(wnd);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of the command are masked off before comparing: 0xF063 counts as
      // SC_CLOSE, 0xF060.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessage(wnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(wnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(wnd, SW_MAXIMIZE); break;
        case SC_RESTORE: ShowWindow(wnd, SW_RESTORE); break;
        default: break;
      }
      return 0;
    case WM_NCHITTEST: {
      WindowRecord* r = FindWindowRecord(wnd);
      if (!r) return HTNOWHERE;
      POINT o = platform::ClientOriginOnScreen(*r);
      // The message carries signed screen coordinates. Right and bottom edges are outside: in a
      // window 640 wide, x 639 hits and 640 doesn't.
      int x = GET_X_LPARAM(lParam) - o.x;
      int y = GET_Y_LPARAM(lParam) - o.y;
      return (x >= 0 && y >= 0 && x < r->cx && y < r->cy) ? HTCLIENT : HTNOWHERE;
    }
    default:
      return 0;
  }
}

// Returns whether the window was visible before, not whether the command worked, so FALSE also
// comes back when a hidden window is shown.
BOOL ShowWindow(HWND wnd, int command) {
  WindowRecord* r = FindWindowRecord(wnd);
  if (!r) return FALSE;
  BOOL wasVisible = r->visible ? TRUE : FALSE;
  switch (command) {
    case SW_HIDE:
      if (!r->visible) return FALSE;
      r->visible = false;
      if (r->sdl) SDL_HideWindow(r->sdl);
      SendMessage(wnd, WM_SHOWWINDOW, FALSE, 0);
      platform::LeaveFocus(wnd);
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
      platform::MakeVisible(wnd);
      // WM_SHOWWINDOW may have destroyed the window, hence the new lookup. The maximised flag is
      // passed on unchanged, so minimising doesn't clear it.
      if ((r = FindWindowRecord(wnd)) && !r->minimized) {
        platform::SetSizeState(wnd, true, r->maximized, SIZE_MINIMIZED);
      }
      platform::LeaveFocus(wnd);
      break;
    case SW_MAXIMIZE:
      platform::MakeVisible(wnd);
      if ((r = FindWindowRecord(wnd)) && (r->minimized || !r->maximized)) {
        platform::SetSizeState(wnd, false, true, SIZE_MAXIMIZED);
      }
      platform::TakeFocus(wnd);
      break;
    default:  // SW_SHOWNORMAL, SW_SHOW, SW_RESTORE and the other showing commands
      platform::MakeVisible(wnd);
      // SW_SHOW leaves a maximised window maximised, while SW_RESTORE and SW_SHOWNORMAL bring it
      // back to normal. A minimised window is restored by all of them.
      if ((r = FindWindowRecord(wnd)) && (r->minimized || (r->maximized && command != SW_SHOW))) {
        platform::SetSizeState(wnd, false, false, SIZE_RESTORED);
      }
      platform::TakeFocus(wnd);
      break;
  }
  return wasVisible;
}

// Paints nothing; it only tells whether the window exists.
BOOL UpdateWindow(HWND wnd) { return IsWindow(wnd); }

BOOL IsIconic(HWND wnd) {
  WindowRecord* r = FindWindowRecord(wnd);
  return r && r->minimized;
}

// Each window from this one up to its top-level window must be visible. An owned window doesn't
// depend on its owner, and a minimised window still counts as visible.
BOOL IsWindowVisible(HWND wnd) {
  for (WindowRecord* r = FindWindowRecord(wnd); r; r = FindWindowRecord(r->parent)) {
    if (!r->visible) return FALSE;
    if (!platform::IsChildStyle(*r)) return TRUE;
  }
  return FALSE;
}

BOOL MoveWindow(HWND wnd, int x, int y, int width, int height, BOOL) {
  return SetWindowPos(wnd, nullptr, x, y, width, height, SWP_NOZORDER);
}

// Offers the new place to the procedure in WM_WINDOWPOSCHANGING, stores what comes back, then
// sends WM_MOVE and WM_SIZE only for what really changed. The after handle is passed along in the
// record but causes no reordering here.
BOOL SetWindowPos(HWND wnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  WindowRecord* r = FindWindowRecord(wnd);
  if (!r) return FALSE;
  WINDOWPOS pos{wnd, after, x, y, cx, cy, flags};
  // Fills in the current values so the procedure sees the real position and size even where they
  // aren't to change.
  if (flags & SWP_NOMOVE) {
    pos.x = r->x;
    pos.y = r->y;
  }
  if (flags & SWP_NOSIZE) {
    pos.cx = r->cx;
    pos.cy = r->cy;
  }
  // The procedure may change the record (size limits of a resizable window).
  SendMessage(wnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  if (!(r = FindWindowRecord(wnd))) return FALSE;
  // The flags are read from the record again, since the procedure may have changed them as well as
  // the numbers.
  int newX = (pos.flags & SWP_NOMOVE) ? r->x : pos.x;
  int newY = (pos.flags & SWP_NOMOVE) ? r->y : pos.y;
  int newCx = (pos.flags & SWP_NOSIZE) ? r->cx : std::max(pos.cx, 0);
  int newCy = (pos.flags & SWP_NOSIZE) ? r->cy : std::max(pos.cy, 0);
  bool moved = newX != r->x || newY != r->y;
  bool sized = newCx != r->cx || newCy != r->cy;
  r->x = newX;
  r->y = newY;
  r->cx = newCx;
  r->cy = newCy;
  if (r->sdl) {
    if (moved) SDL_SetWindowPosition(r->sdl, newX, newY);
    // SDL wants sizes of at least 1, while the table may hold 0.
    if (sized) SDL_SetWindowSize(r->sdl, std::max(newCx, 1), std::max(newCy, 1));
  }
  if (moved) SendMessage(wnd, WM_MOVE, 0, platform::PackPoint(newX, newY));
  if (sized && (r = FindWindowRecord(wnd))) {
    SendMessage(wnd, WM_SIZE, r->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, platform::SizeParam(*r));
  }
  if (pos.flags & SWP_SHOWWINDOW) platform::MakeVisible(wnd);
  return IsWindow(wnd);
}

BOOL GetClientRect(HWND wnd, RECT* rect) {
  WindowRecord* r = FindWindowRecord(wnd);
  if (!r || !rect) return FALSE;
  *rect = RECT{0, 0, r->cx, r->cy};
  return TRUE;
}

// Uses the same size as GetClientRect, moved to the screen origin; right and bottom are exclusive.
BOOL GetWindowRect(HWND wnd, RECT* rect) {
  WindowRecord* r = FindWindowRecord(wnd);
  if (!r || !rect) return FALSE;
  POINT o = platform::ClientOriginOnScreen(*r);
  *rect = RECT{o.x, o.y, o.x + r->cx, o.y + r->cy};
  return TRUE;
}

BOOL ClientToScreen(HWND wnd, POINT* point) {
  WindowRecord* r = FindWindowRecord(wnd);
  if (!r || !point) return FALSE;
  POINT o = platform::ClientOriginOnScreen(*r);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND wnd, POINT* point) {
  WindowRecord* r = FindWindowRecord(wnd);
  if (!r || !point) return FALSE;
  POINT o = platform::ClientOriginOnScreen(*r);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

// The title is stored in GBK, as GetWindowText returns it, and converted only for SDL. A null text
// clears it.
BOOL SetWindowText(HWND wnd, const char* text) {
  WindowRecord* r = FindWindowRecord(wnd);
  if (!r) return FALSE;
  r->title = text ? text : "";
  if (r->sdl) SDL_SetWindowTitle(r->sdl, platform::GbkToUtf8(r->title).c_str());
  return TRUE;
}

// The buffer is emptied before the handle is checked, so a dead window gives an empty string. A
// longer title is cut by bytes: 10 bytes into a buffer of 8 give 7 and the zero.
int GetWindowText(HWND wnd, char* out, int size) {
  WindowRecord* r = FindWindowRecord(wnd);
  if (!out || size <= 0) return 0;
  out[0] = 0;
  if (!r) return 0;
  int n = std::min(static_cast<int>(r->title.size()), size - 1);
  memcpy(out, r->title.data(), n);
  out[n] = 0;
  return n;
}

// For a top-level window this is its owner, if it has one.
HWND GetParent(HWND wnd) {
  WindowRecord* r = FindWindowRecord(wnd);
  return r ? r->parent : nullptr;
}

// Follows the keyboard focus, so it is nullptr while no window of the program has it.
HWND GetForegroundWindow() { return platform::TopLevelOf(GetFocus()); }

// For a child this only reports that it exists, because TakeFocus acts on top-level windows alone.
BOOL SetForegroundWindow(HWND wnd) {
  WindowRecord* r = FindWindowRecord(wnd);
  if (!r) return FALSE;
  if (r->sdl) SDL_RaiseWindow(r->sdl);
  platform::TakeFocus(wnd);
  return TRUE;
}

DWORD GetWindowThreadProcessId(HWND wnd, DWORD* processId) {
  WindowRecord* r = FindWindowRecord(wnd);
  if (processId) *processId = r ? static_cast<DWORD>(getpid()) : 0;
  return r ? r->threadId : 0;
}

// Returns whether the window held the focus before the call. The count and timeout are not used.
BOOL FlashWindowEx(const FLASHWINFO* info) {
  WindowRecord* r = info ? FindWindowRecord(info->hwnd) : nullptr;
  if (!r) return FALSE;
  HWND focus = GetFocus();
  BOOL wasActive = focus && platform::TopLevelOf(focus) == r->handle;
#if SDL_VERSION_ATLEAST(2, 0, 16)
  if (r->sdl) {
    SDL_FlashOperation op = SDL_FLASH_BRIEFLY;
    // FLASHW_STOP is 0, so it needs an equality test instead of a bit test. FLASHW_ALL, 0x3,
    // shares no bits with FLASHW_TIMERNOFG, 0xC, and so flashes briefly.
    if (info->dwFlags == FLASHW_STOP) op = SDL_FLASH_CANCEL;
    else if (info->dwFlags & FLASHW_TIMERNOFG) op = SDL_FLASH_UNTIL_FOCUSED;
    SDL_FlashWindow(r->sdl, op);
  }
#endif
  return wasActive;
}
