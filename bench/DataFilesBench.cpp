// The start-up data files, every file of the load order, on data at the
// sizes of a live install (the demo data writer's): one LoadGameData of a
// fresh player and companion object per iteration, in ms.
#include <benchmark/benchmark.h>

#include "data/ItemTemplates.h"
#include "data/TipsMgr.h"
#include "engine/app/GameObjects.h"
#include "support/app/GameWorld.h"
#include "tools/packwriter/DataFileWriter.h"

namespace {

void BM_LoadStartupDataFiles(benchmark::State& state) {
  test::GameWorld world;
  if (!packwriter::WriteDemoDataFiles(world.dir.File("data"))) {
    state.SkipWithError("can't write the demo data files");
    return;
  }
  for (auto _ : state) {
    if (!LoadGameData()) state.SkipWithError("LoadGameData failed");
    state.PauseTiming();
    FreeGameData();
    state.ResumeTiming();
  }
  state.counters["templates"] = g_XmlSimItemMgr.GetCount();
  state.counters["classes"] = g_TipsMgr.FindStdMode(350) ? 1 : 0;
}
BENCHMARK(BM_LoadStartupDataFiles)->Unit(benchmark::kMillisecond);

}  // namespace
