// Path searches: a whole-grid search on 1,024 x 1,024 tiles with rocks and
// walls (a typical route, and the worst case: a goal walled in, which runs
// the map finders' full 40,960 expansions), one next step of the world view
// in its 30 x 30 window, and one round trip through the path-finder worker
// thread on a 700 x 700 map.
#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "platform/win32/Clock.h"
#include "world/GridFixture.h"
#include "world/MapPathFinder.h"

namespace {

constexpr int kSide = 1024;

// Rocks on about one tile in nine.
std::vector<DWORD> RockyGrid(int side) {
  std::vector<DWORD> grid(static_cast<size_t>(side) * side, 0);
  unsigned seed = 12345;
  for (DWORD& cell : grid) {
    seed = seed * 1103515245u + 12345u;
    if ((seed >> 16) % 9 == 0) cell = 1;
  }
  return grid;
}

// And long walls every 100 rows with a gap every 200 columns.
std::vector<DWORD> WalledGrid(int side) {
  std::vector<DWORD> grid = RockyGrid(side);
  for (int y = 100; y < side; y += 100) {
    for (int x = 0; x < side; x++) {
      if (x % 200 != 150) grid[x + y * side] = 1;
    }
  }
  return grid;
}

// A search of a map finder's size over a word grid.
class WholeGridFinder : public CPathFinder {
 public:
  WholeGridFinder() {
    m_nLimit = MAP_LIMIT;
    m_bReversed = 1;
    SetMode(1);
  }
};

void Clear(std::vector<DWORD>& grid, int side, int x, int y) { grid[x + y * side] = 0; }

void Route(benchmark::State& state, std::vector<DWORD> grid) {
  Clear(grid, kSide, 140, 40);
  Clear(grid, kSide, 360, 250);
  WholeGridFinder finder;
  for (auto _ : state) finder.SearchWindow(kSide, kSide, grid.data(), 140, 40, 360, 250);
  state.counters["points"] = finder.GetPointCount();
}

// A route of some 220 tiles across rocks.
void BM_FindPathTypical(benchmark::State& state) { Route(state, RockyGrid(kSide)); }
BENCHMARK(BM_FindPathTypical)->Unit(benchmark::kMicrosecond);

// The same with two walls to go round through their gaps.
void BM_FindPathDetour(benchmark::State& state) { Route(state, WalledGrid(kSide)); }
BENCHMARK(BM_FindPathDetour)->Unit(benchmark::kMicrosecond);

void BM_FindPathWalledGoal(benchmark::State& state) {
  std::vector<DWORD> grid = RockyGrid(kSide);
  Clear(grid, kSide, 20, 20);
  for (int dx = -1; dx <= 1; dx++)
    for (int dy = -1; dy <= 1; dy++) grid[(900 + dx) + (900 + dy) * kSide] = (dx || dy) ? 1 : 0;
  // From the start towards the walled goal: nothing stops the search before its limit.
  struct Forward : WholeGridFinder {
    Forward() { m_bReversed = 0; }
  } forward;
  for (auto _ : state) {
    forward.SearchWindow(kSide, kSide, grid.data(), 20, 20, 900, 900);
    benchmark::DoNotOptimize(forward.GetPointCount());
  }
}
BENCHMARK(BM_FindPathWalledGoal)->Unit(benchmark::kMicrosecond);

void BM_NextMoveStep(benchmark::State& state) {
  std::vector<DWORD> grid = RockyGrid(30);
  Clear(grid, 30, 2, 3);
  Clear(grid, 30, 26, 25);
  CPathFinder finder;
  tagFindPathParam request;
  request.Set(1, 0, 0, 30, 30, grid.data(), 2, 3, 26, 25);
  PathPoint_t next;
  for (auto _ : state) {
    // Forced: every step searches anew, as the auto-fight asks.
    benchmark::DoNotOptimize(finder.NextMove(&request, &next, false, true, nullptr));
  }
}
BENCHMARK(BM_NextMoveStep)->Unit(benchmark::kMicrosecond);

class Walker : public CMapPathFinderClient {
 public:
  bool RequestLeg(int, int, int, CGameMap*) override { return false; }
};

void BM_WorkerRoundTrip(benchmark::State& state) {
  std::vector<POINT> rocks;
  unsigned seed = 777;
  for (int i = 0; i < 40000; i++) {
    seed = seed * 1103515245u + 12345u;
    rocks.push_back({static_cast<LONG>((seed >> 8) % 700), static_cast<LONG>((seed >> 20) % 700)});
  }
  test::TextMap map(700, 700, rocks);
  g_pGameMap = map.Get();
  g_PathFinderAgent.Stop();
  int goal = 0;
  for (auto _ : state) {
    Walker walker;
    // Goals alternate, so the agent's own reuse never answers.
    const int gx = 500 + goal++ % 2;
    map.Get()->m_pCells[100 + 100 * 700].byFlags = 0;
    map.Get()->m_pCells[gx + 600 * 700].byFlags = 0;
    walker.RequestPath(map.Get(), 100, 100, gx, 600);
    while (!walker.HasPath()) {
      walker.Poll();
      std::this_thread::yield();
    }
    // The worker ends its run just after handing the result over; a request
    // before that would wait the 500 ms of a refused one.
    while (g_PathFinderAgent.IsBusy()) std::this_thread::yield();
  }
  g_PathFinderAgent.Stop();
  g_pGameMap = nullptr;
}
BENCHMARK(BM_WorkerRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
