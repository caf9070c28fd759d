// The handler tests' road to a scripted server: a window whose socket
// messages reach the game connection, and a pump that runs the message queue
// and the hub until a condition holds (five seconds at most).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/app/GameObjects.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSystem.h"
#include "support/app/GameState.h"
#include "support/app/GameWorld.h"
#include "support/app/Recording.h"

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

// Handler tests against a scripted server: a scratch game world whose data is
// loaded after PrepareWorld, the socket window, the game connection, the
// program's hub and a recording root.
class ScriptServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystem();
    wnd = CreateSocketWindow("ScriptServerTest");
    ASSERT_NE(wnd, nullptr);
    PrepareWorld();
    ASSERT_TRUE(LoadGameData());
    test::ResetGameWideState();
    net = std::make_unique<CGameNet>(1, wnd, kSocketMessage, 51);
    g_pGameNet = net.get();
    g_pGameControl = &control;
    g_pMainWnd = &root;
  }
  void TearDown() override {
    g_pMainWnd = nullptr;
    g_pGameControl = nullptr;
    g_pGameNet = nullptr;
    test::ResetGameWideState();
    net.reset();
    platform::ResetWindowSystem();
  }
  // Files the world needs before its data is loaded.
  virtual void PrepareWorld() {}
  bool PumpUntil(const std::function<bool()>& done) { return handler_test::PumpUntil(control, done); }

  test::GameWorld world;
  HWND wnd = nullptr;
  std::unique_ptr<CGameNet> net;
  CGameControl control{kMsgFamilies, kMsgFamilyCount};
  test::RecordingMainWnd root;
};

}  // namespace handler_test
