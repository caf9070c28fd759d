// Routing across maps: one route start through a jump graph of 200 maps,
// each with three edges (the next map and two others), from the first map to
// the last, which the depth-first search reaches only after most of the
// graph, then the legs built from the edges.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/win32/Clock.h"
#include "tools/packwriter/MapJumpWriter.h"
#include "world/AutoMapRouting.h"

namespace {

constexpr int kRouteMaps = 200;

std::string TwoHundredMapGraph() {
  std::vector<packwriter::JumpMap> maps;
  std::vector<packwriter::JumpLine> jumps;
  for (int i = 1; i <= kRouteMaps; i++) maps.push_back({i, "m" + std::to_string(i), i, 0});
  unsigned seed = 99;
  for (int i = 1; i < kRouteMaps; i++) {
    // Two edges to earlier or unrelated maps come first: the search tries them before the next map.
    for (int k = 0; k < 2; k++) {
      seed = seed * 1103515245u + 12345u;
      const int to = 1 + static_cast<int>((seed >> 16) % (kRouteMaps - 1));
      if (to != i) jumps.push_back({i, 20 + 30 * k, 20, to, 5, 5});
    }
    jumps.push_back({i, 100, 100, i + 1, 6, 6});
  }
  return packwriter::MapJumpText(maps, jumps);
}

// A router whose legs are only built: the map search is measured elsewhere.
class LegsOnlyRouter : public CAutoMapRouting {
 public:
  bool PlanLeg(int, int, int, CGameMap*) override { return true; }
  void Restart() { m_dwRouteStart = 0; }
};

void BM_RouteAcross200MapsThroughTheJumpGraph(benchmark::State& state) {
  g_MapJumpInfo.ReadText(TwoHundredMapGraph());
  platform::ScopedManualClock clock;
  clock.now = 1000;
  const tagRouteTableEntry target[] = {{"far", 2, kRouteMaps, 50, 50, 0, "far", "far"}};
  LegsOnlyRouter router;
  router.SetTargetTable(target, 1);
  router.SetActive(1);
  size_t legs = 0;
  for (auto _ : state) {
    router.Restart();
    if (!router.RouteToTarget("far", 1, 10, 10, nullptr, 1)) state.SkipWithError("no route");
    legs = router.GetLegs().size();
    benchmark::DoNotOptimize(legs);
  }
  state.counters["legs"] = static_cast<double>(legs);
  g_MapJumpInfo.Clear();
}
BENCHMARK(BM_RouteAcross200MapsThroughTheJumpGraph)->Unit(benchmark::kMicrosecond);

}  // namespace
