// Start-up from WinMain to the first presented frame, on the demo data that
// `tools/dev run` makes (demo/ in the source tree). Each iteration is a whole
// run of the program in this process: the time stops when the first frame has
// been presented, and the run is then closed as the close button would.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/app/App.h"
#include "engine/gfx/Graphic.h"
#include "engine/app/WinMain.h"
#include "platform/win32/Clock.h"
#include "platform/win32/SharedMemory.h"
#include "platform/win32/Window.h"

namespace {

// <chrono> can't be compiled as GBK: the program's high-resolution counter instead.
int64_t g_start = 0, g_firstFrame = 0;
bool g_seen = false;

// Runs in the message pump: once a frame was presented, note the time and close.
bool WatchFirstFrame(void*) {
  if (g_seen || !g_pGraphic || g_pGraphic->GetFrameCount() < 1) return false;
  g_seen = true;
  g_firstFrame = platform::PerformanceCounter();
  PostMessage(g_App.hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  return true;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
  std::string bin = std::string(ORVEK_DEMO_DIR) + "/bin";
  if (chdir(bin.c_str()) != 0) {
    state.SkipWithError("no demo data: run tools/dev run once");
    return;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // A block of the benchmark's own: a player's running client is not counted in.
  const std::string block = "orvek-bench-instances-" + std::to_string(getpid());
  setenv("ORVEK_INSTANCE_BLOCK", block.c_str(), 1);
  platform::AddPumpHook(WatchFirstFrame, nullptr);
  for (auto _ : state) {
    g_seen = false;
    char arg0[] = "orvek";
    char* argv[] = {arg0};
    g_start = platform::PerformanceCounter();
    RunWinMain(1, argv);
    double ms = g_seen ? (g_firstFrame - g_start) * 1000.0 / platform::PerformanceFrequency() : 0.0;
    state.SetIterationTime(ms / 1000.0);
    state.counters["ms"] = ms;
    g_App = SAppState{};
  }
  platform::RemovePumpHook(WatchFirstFrame, nullptr);
  platform::SharedMemory::Remove(block.c_str());
  unsetenv("ORVEK_INSTANCE_BLOCK");
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
