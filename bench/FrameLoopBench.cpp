// What the frame loop itself adds to a frame: one pass with every game object in
// place, an empty root window and hub, and the frame gate always open.
#include <benchmark/benchmark.h>

#include "engine/app/App.h"
#include "engine/game/GameData.h"
#include "engine/gfx/GraphicD3D.h"
#include "engine/core/Input.h"
#include "engine/core/Profiler.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/Clock.h"
#include "support/app/Globals.h"
#include "world/Character.h"

namespace {

// The loop's own 1 ms sleep is not the loop's cost: skip it.
class NoSleepClock : public platform::ManualClock {
 public:
  void Sleep(DWORD) override {}
};

void BM_IdleFramePass(benchmark::State& state) {
  NoSleepClock clock;
  platform::SetClockSource(&clock);
  g_pGraphic = new CGraphicD3Dn;
  g_pGraphic->SetFrameControl(0);  // no pacing: every pass runs a frame
  g_pMainWnd = new CMainWnd;
  g_pGameControl = new CGameControl(kMsgFamilies, kMsgFamilyCount);
  g_pGameData = new CGameData;
  g_pInput = new CInput;
  g_pCharacter = new CCharacter;
  g_pProfiler = new CProfiler(34);
  int exitCode = 0;
  for (auto _ : state) {
    RunFramePass(&exitCode);
    clock.Advance(20);
  }
  test::Free(g_pProfiler);
  test::Free(g_pCharacter);
  test::Free(g_pInput);
  test::Free(g_pGameData);
  test::Free(g_pGameControl);
  test::Free(g_pMainWnd);
  test::Free(g_pGraphic);
  platform::SetClockSource(nullptr);
}
BENCHMARK(BM_IdleFramePass);

}  // namespace
