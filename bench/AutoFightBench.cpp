// The auto-fight's fight step with 100 monsters in view: a player with no
// target searches the rings (each ring tile's bucket) and attacks the first
// monster next to it; monsters further off cost the ring walk and, beyond
// ring 9, a window search each.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/app/GameObjects.h"
#include "engine/game/GlobalData.h"
#include "platform/win32/Clock.h"
#include "support/app/GameWorld.h"
#include "support/app/MapCharacters.h"
#include "world/AutoFight.h"
#include "world/AutoPatrol.h"
#include "world/GridFixture.h"
#include "world/Character.h"
#include "world/PathFinder.h"
#include "world/SimpleCharacter.h"

namespace {

void BM_FightStepWith100MonstersInView(benchmark::State& state) {
  test::GameWorld world;
  if (!LoadGameData()) state.SkipWithError("no game data");
  platform::ScopedManualClock clock;
  clock.now = 100000;
  g_pCharacter->SetId(7);
  g_pCharacter->MoveTo(100, 100);
  g_pGlobalData->m_AutoPick.m_dwFlags = 1;
  CAutoFight::InitMembers();
  CAutoFight::SetActive(1);
  // 100 monsters scattered 4 to 14 tiles away, the nearest 4 tiles off.
  unsigned seed = 7;
  for (DWORD id = 1000; id < 1100; id++) {
    seed = seed * 1103515245u + 12345u;
    const int dx = 4 + static_cast<int>((seed >> 16) % 11), dy = static_cast<int>((seed >> 8) % 29) - 14;
    CSimpleCharacter* c = test::PlaceCharacter(id, KIND_MONSTER, 100 + ((id & 1) ? dx : -dx), 100 + dy, "wolf");
    c->m_byInfo[CHAR_HOSTILITY] = 255;
  }
  std::vector<DWORD> grid(41 * 41, 0);
  tagFindPathParam request{};
  int result = 0;
  for (auto _ : state) {
    request.Set(0, 80, 80, 41, 41, grid.data(), 20, 20, 20, 20);
    CAutoFight::InitMembers();
    CAutoFight::SetActive(1);
    g_pCharacter->ClearPendingAction();
    result = CAutoFight::FightStep(&request);
    benchmark::DoNotOptimize(result);
  }
  state.counters["step"] = result;  // 2: walk towards the monster found
  CAutoFight::SetActive(0);
  CAutoFight::ReleaseMembers();
}
BENCHMARK(BM_FightStepWith100MonstersInView)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The patrol's grid over a 1,200 x 1,200 map with a rock on one tile in nine.
void BM_BuildGridOn1200By1200Map(benchmark::State& state) {
  std::vector<POINT> rocks;
  unsigned seed = 3;
  for (int y = 0; y < 1200; y++) {
    for (int x = 0; x < 1200; x++) {
      seed = seed * 1103515245u + 12345u;
      if ((seed >> 16) % 9 == 0) rocks.push_back({x, y});
    }
  }
  test::TextMap map(1200, 1200, rocks);
  size_t points = 0;
  for (auto _ : state) {
    CAutoPatrolKillMonster patrol;
    patrol.SetMode(CAutoPatrolKillMonster::MODE_GRID_FIGHT);
    patrol.BuildGrid(12, 600, 600, map.Get());
    points = patrol.Points().size();
  }
  state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_BuildGridOn1200By1200Map)->Unit(benchmark::kMillisecond);

}  // namespace
