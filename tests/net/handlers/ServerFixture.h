// The fixture of the tests against the scripted game server: a socket
// window, the game data of a scratch install, a connection to the server,
// the program's hub with every family and a recording root window.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/app/GameObjects.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/handlers/MsgTable.h"
#include "net/handlers/SocketWindow.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSystem.h"
#include "support/app/GameWorld.h"
#include "support/app/Recording.h"

namespace handler_test {

class ServerTest : public ::testing::Test {
 protected:
  explicit ServerTest(const char* windowClass) : m_pszClass(windowClass) {}
  void SetUp() override {
    platform::ResetWindowSystem();
    wnd = CreateSocketWindow(m_pszClass);
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(LoadGameData());
    net = std::make_unique<CGameNet>(1, wnd, kSocketMessage, 51);
    g_pGameNet = net.get();
    g_pGameControl = &control;
    g_pMainWnd = &root;
  }
  void TearDown() override {
    g_pMainWnd = nullptr;
    g_pGameControl = nullptr;
    g_pGameNet = nullptr;
    net.reset();
    platform::ResetWindowSystem();
  }
  bool PumpUntil(const std::function<bool()>& done) { return handler_test::PumpUntil(control, done); }

  test::GameWorld world;
  HWND wnd = nullptr;
  std::unique_ptr<CGameNet> net;
  CGameControl control{kMsgFamilies, kMsgFamilyCount};
  test::RecordingMainWnd root;

 private:
  const char* m_pszClass;
};

}  // namespace handler_test
