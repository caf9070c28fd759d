// What the files of the window layer share among themselves. Game code uses
// Window.h; this header is for the layer and its tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/Window.h"

struct SDL_Window;

namespace platform {

// One entry of the window table. Positions are those the caller gave: screen
// coordinates for top-level windows, parent-client coordinates for WS_CHILD.
// Windows have no frame of their own (the desktop draws the decorations around
// the SDL window), so the window rectangle is the client rectangle.
struct WindowRecord {
  HWND handle = nullptr;
  WNDPROC proc = nullptr;
  UINT classStyle = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string title;  // GBK
  HWND parent = nullptr;  // parent of a child, owner of a top-level window
  int x = 0, y = 0, cx = 0, cy = 0;
  bool visible = false;
  bool minimized = false;
  bool maximized = false;
  bool destroying = false;
  DWORD threadId = 0;
  SDL_Window* sdl = nullptr;
  uint32_t sdlId = 0;
};

// Window table (main thread).
WindowRecord* FindWindowRecord(HWND wnd);
HWND WindowFromSdlId(uint32_t id);
std::vector<HWND> AllWindows();
POINT ClientOriginOnScreen(const WindowRecord& r);
bool IsSelfOrChild(HWND ancestor, HWND wnd);  // follows WS_CHILD links only
HWND TopLevelOf(HWND wnd);
LRESULT CallWindowProcedure(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
inline LPARAM PackPoint(int x, int y) {
  return MAKELPARAM(static_cast<WORD>(static_cast<int16_t>(x)), static_cast<WORD>(static_cast<int16_t>(y)));
}

// Queue.
void RegisterLiveWindow(HWND wnd, DWORD threadId);
void ForgetLiveWindow(HWND wnd);  // also drops its queued messages and timers
void PostToFront(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
void ResetQueue();

// Focus, capture, pointer.
void SystemFocusGained(HWND topLevel);
void SystemFocusLost(HWND topLevel);
void ForgetFocusAndCapture(HWND dying);
void NoteCursorPos(POINT screen);
WPARAM MouseKeyBits();  // MK_* of the held buttons, Shift and Ctrl
void ResetInputState();

// Keyboard.
UINT VirtualKeyFromSdl(int32_t sdlKeycode);
void NoteKeyState(UINT vk, bool down);   // as the input arrives
bool KeyIsDown(UINT vk);                  // ... and as it stands now
void NoteInputRead(const MSG& m);         // an input message left the queue
void ResetKeyboard();

// Video and native windows.
void CreateNativeWindow(WindowRecord& r);
void DestroyNativeWindow(WindowRecord& r);
void PumpSdlEvents();
bool TextInputActive();
void UpdateTextInput(bool focused);

// Cursors. SDL takes planes 8-pixel aligned: data/mask bits, rows of
// paddedWidth / 8 bytes; the pixels added to the right are transparent.
struct CursorBits {
  int paddedWidth = 0;
  std::vector<uint8_t> data;
  std::vector<uint8_t> mask;
};
CursorBits ConvertCursorPlanes(int width, int height, const uint8_t* andPlane, const uint8_t* xorPlane);
void ResetCursors();
void ForgetNativeCursors();  // video stopped: the SDL cursors are gone

}  // namespace platform
