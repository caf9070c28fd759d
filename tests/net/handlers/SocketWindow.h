// The handler tests' road to a scripted server: a window whose socket
// messages reach the game connection, and a pump that runs the message queue
// and the hub until a condition holds (five seconds at most).
#pragma once

#include <functional>

#include "net/GameControl.h"
#include "net/GameNet.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Window.h"

namespace handler_test {

const UINT kSocketMessage = 1124;

inline LRESULT SocketWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kSocketMessage) {
    if (g_pGameNet) g_pGameNet->OnCommand(wParam, lParam);
    return 0;
  }
  return DefWindowProc(wnd, msg, wParam, lParam);
}

// Registers the class and creates the window (null on failure).
inline HWND CreateSocketWindow(const char* className) {
  WNDCLASSEX wc;
  wc.lpfnWndProc = SocketWndProc;
  wc.lpszClassName = className;
  if (RegisterClassEx(&wc) == 0) return nullptr;
  return CreateWindowEx(0, className, "t", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
}

inline bool PumpUntil(CGameControl& control, const std::function<bool()>& done) {
  for (DWORD start = GetTickCount(); GetTickCount() - start < 5000;) {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    control.ProcessMsgQueue();
    if (done()) return true;
    Sleep(1);
  }
  return false;
}

}  // namespace handler_test
