/*
 * Builds a server test in layers, GUI harness, frame road, clock, then connection, and takes them
 * down again.
 */
#include "support/app/ServerRoad.h"

#include <cstdlib>

#include "engine/app/App.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameNet.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSystem.h"

namespace test {

void ServerRoadTest::SetUp() {
  GuiTest::SetUp();
  road.Open(m_pGraphic, m_dir.Path());
  // Dropping the source first makes Clock() below the platform's default, so the skipping clock
  // does not wrap one set earlier.
  platform::SetClockSource(nullptr);
  clock = std::make_unique<SkippingClock>(platform::Clock());
  platform::SetClockSource(clock.get());
  CMsgBoxMgr::Clear();
  g_pGameNet = new CGameNet(1, g_App.hWnd, WM_GAME_SOCKET, 51);
}

void ServerRoadTest::TearDown() {
  delete g_pGameNet;
  g_pGameNet = nullptr;
  delete m_pRoot;
  g_pMainWnd = m_pRoot = nullptr;
  CMsgBoxMgr::Clear();
  // Uninstalls the skipping clock while the fixture still owns it.
  platform::SetClockSource(&road.clock);
  road.Close();
  GuiTest::TearDown();
  platform::ResetWindowSystem();
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace test
