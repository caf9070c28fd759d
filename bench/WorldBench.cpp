// The world model under load: loading a 700 x 700 version-3 map (a town), and
// 10,000 appear, move and disappear operations through the character index,
// as a busy map's messages make them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/core/Config.h"
#include "engine/gfx/Stream.h"
#include "tools/packwriter/MapWriter.h"
#include "tools/packwriter/PackWriter.h"
#include "world/GameMap.h"
#include "world/MapArray.h"

namespace {

// A town: tile pictures everywhere, objects and small tiles here and there, a blocked border.
packwriter::MapGrid Town() {
  packwriter::MapGrid grid(700, 700);
  for (int y = 0; y < grid.height; ++y) {
    for (int x = 0; x < grid.width; ++x) {
      packwriter::MapCell& c = grid.At(x, y);
      c.tile = static_cast<uint16_t>(1 + (x * 7 + y) % 300);
      if ((x + y) % 5 == 0) c.smallTile = static_cast<uint16_t>(1 + x % 50);
      if ((x * y) % 11 == 0) c.object = 0x00370000u | static_cast<uint32_t>(x % 200);
      if ((x + 2 * y) % 17 == 0) c.drawing = 0x10;
    }
  }
  grid.BlockBorder(3);
  return grid;
}

void BM_LoadTownMapVersion3(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / "orvek-world-bench";
  const packwriter::Bytes file = packwriter::MapFileV3(Town());
  // Two towns in turn: a big map forgets the big one before it, so every load reads its file.
  packwriter::WriteFileBytes((root / "data/map/1.nmp").string(), file);
  packwriter::WriteFileBytes((root / "data/map/2.nmp").string(), file);
  std::snprintf(g_szBasePath, sizeof(g_szBasePath), "%s/", root.c_str());
  g_pStream = new CStream;
  auto map = std::make_unique<CGameMap>();
  int turn = 0;
  for (auto _ : state) {
    const bool loaded = map->LoadMap(turn++ % 2 ? "2" : "1");
    benchmark::DoNotOptimize(loaded);
  }
  state.counters["bytes"] = static_cast<double>(file.size());
  map.reset();
  delete g_pStream;
  g_pStream = nullptr;
  std::snprintf(g_szBasePath, sizeof(g_szBasePath), "../");
  fs::remove_all(root);
}
BENCHMARK(BM_LoadTownMapVersion3)->Unit(benchmark::kMillisecond);

// One iteration: 3,334 monsters appear, 3,332 of them move to another tile and
// all disappear again: 10,000 operations.
void BM_IndexAppearMoveDisappear(benchmark::State& state) {
  const int kCount = 3334;
  CMapArray index;
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      const int x = (i * 37) % 700, y = (i * 91) % 700;
      CSimpleCharacter* c = index.AddCharacter(x, y, static_cast<DWORD>(i + 1), false);
      c->m_byInfo[CHAR_KIND] = KIND_MONSTER;
      c->MoveTo(x, y);
    }
    for (int i = 2; i < kCount; ++i) {
      const int x = (i * 37 + 1) % 700, y = (i * 91 + 1) % 700;
      CSimpleCharacter* c = index.AddCharacter(x, y, static_cast<DWORD>(i + 1), true);
      c->MoveTo(x, y);
    }
    for (int i = 0; i < kCount; ++i) index.DeleteCharacter(static_cast<DWORD>(i + 1));
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_IndexAppearMoveDisappear)->Unit(benchmark::kMillisecond);

}  // namespace
