/*
 * Registers the main window class and opens an 800 by 600 popup window, taking the address of
 * g_App as an instance handle that is not null.
 */
#include "support/app/Globals.h"

#include <cstdio>

#include "engine/app/App.h"
#include "platform/win32/Window.h"

namespace test {

HWND CreateMainWindow() {
  std::snprintf(g_App.szClassName, sizeof(g_App.szClassName), "ZARAZIDARUV");
  g_App.hInstance = reinterpret_cast<HINSTANCE>(&g_App);
  if (!RegisterMainWindowClass(g_App.hInstance)) return nullptr;
  g_App.hWnd = CreateWindowEx(0, g_App.szClassName, "t", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                              g_App.hInstance, nullptr);
  return g_App.hWnd;
}

}  // namespace test
