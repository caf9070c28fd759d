/*
 * Drives the program's own frame loop from a test: messages go into the main window's queue,
 * RunFramePass dispatches them, and the manual clock decides when a frame falls due. Open uses the
 * graphic and the g_pInput that the harness has made, and Close deletes the hub Open made. Until
 * leaves the clock alone, while FramesUntil moves it through RunUntilFrame.
 */
#include "support/app/FrameRoad.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/App.h"
#include "engine/core/Input.h"
#include "engine/gfx/TexManage.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/Window.h"
#include "support/app/Globals.h"
#include "support/app/GuiHarness.h"
#include "support/platform/Poll.h"

namespace test {

void FrameRoad::Open(GuiGraphic* graphic) {
  m_pGraphic = graphic;
  platform::ResetWindowSystem();
  clock.now = 100000;
  g_App = SAppState{};
  ASSERT_NE(CreateMainWindow(), nullptr);
  graphic->CreateWindowDX(nullptr, 0, 0, 800, 600, 1, 0, -1);
  graphic->SetFrameControl(50);
  g_pGameControl = new CGameControl(kMsgFamilies, kMsgFamilyCount);
  g_pInput->Acquire();
}

void FrameRoad::Close() {
  delete g_pGameControl;
  g_pGameControl = nullptr;
}

void FrameRoad::Post(UINT message, WPARAM wParam, int x, int y) {
  PostMessage(g_App.hWnd, message, wParam, MAKELPARAM(x, y));
}

void FrameRoad::Type(const char* text) {
  for (const char* p = text; *p; ++p) Post(WM_CHAR, static_cast<unsigned char>(*p), 0, 0);
}

bool FrameRoad::Until(const std::function<bool()>& done) {
  FrameWaitLimit limit(60000);
  while (!limit.Spent()) {
    // Each pass ends with a real millisecond's sleep: the servers run on their own threads.
    int exitCode = 0;
    if (!RunFramePass(&exitCode)) return false;
    while (g_pTexManage->RunLoaderOnce()) {
    }
    if (done()) return true;
  }
  return false;
}

void FrameRoad::RunUntilFrame() {
  int exitCode = 0;
  const int frames = m_pGraphic->GetFrameCount();
  // Each pass moves the clock 5 ms and a frame is due every 20 ms, so about four passes do; the
  // cap of 200 ends the loop when no frame ever comes.
  for (int i = 0; i < 200 && m_pGraphic->GetFrameCount() == frames; i++) {
    ASSERT_TRUE(RunFramePass(&exitCode));
    clock.now += 5;
  }
}

bool FrameRoad::FramesUntil(const std::function<bool()>& done) {
  // Clock() gives the source in force, so the manual one is taken out just long enough to get hold
  // of the real one for the sleeps below.
  platform::SetClockSource(nullptr);
  platform::ClockSource& real = platform::Clock();
  platform::SetClockSource(&clock);
  FrameWaitLimit limit(60000);
  while (!done()) {
    if (limit.Spent()) return false;
    RunUntilFrame();
    real.Sleep(1);
  }
  return true;
}

}  // namespace test
