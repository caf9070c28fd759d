// The wardrobe: reading a catalogue of 2,000 entries in 40 menus of four
// sub-menus each (the menu list, then the compressed entry list inflated,
// filed, sorted and counted), and one frame of the root with the wardrobe
// open on a full shelf page, its bag view and its figure.
#include <benchmark/benchmark.h>

#include "BenchGameRoot.h"
#include "model/character/ClothesMgr.h"
#include "engine/core/Compress.h"
#include "gui/CtrlButton.h"
#include "tools/packwriter/ClothesWriter.h"
#include "tools/packwriter/ImageWriter.h"

namespace {

// The menu writer and the entry writer share these counts, so each entry's menu and sub-menu ids
// name ones that exist.
constexpr int kWardrobeMenus = 40, kWardrobeSubs = 4, kWardrobeEntries = 2000;

std::string WardrobeMenus() {
  std::vector<packwriter::ClothesMenu> menus;
  for (int m = 1; m <= kWardrobeMenus; m++) {
    packwriter::ClothesMenu menu{static_cast<uint16_t>(m), "menu" + std::to_string(m), {}};
    for (int s = 1; s <= kWardrobeSubs; s++) menu.subs.push_back({static_cast<uint16_t>(s), "sub" + std::to_string(s)});
    menus.push_back(menu);
  }
  return packwriter::ClothesMenuBody(menus);
}

std::string WardrobeEntries() {
  std::vector<packwriter::ClothesEntry> entries;
  for (int i = 0; i < kWardrobeEntries; i++) {
    packwriter::ClothesEntry e;
    // Ids count from 1, as in the menu list. The main id changes with each entry and the sub id
    // after every 40: entry 45 gets menu 6, sub-menu 2. Each pair ends up with 12 or 13 entries.
    e.mainId = static_cast<uint32_t>(1 + i % kWardrobeMenus);
    e.subId = static_cast<uint32_t>(1 + (i / kWardrobeMenus) % kWardrobeSubs);
    // 7919 and 500 share no factor, so each order from 0 to 499 occurs four times and neighbours
    // arrive unsorted: entries 0, 1 and 2 get 0, 419 and 338.
    e.order = static_cast<uint16_t>((i * 7919) % 500);
    e.item.serial = static_cast<uint32_t>(10000 + i);
    e.item.name = "coat";
    e.item.stdMode = 28;
    e.placeholder = i % 3 == 0;
    entries.push_back(e);
  }
  return packwriter::ClothesCompressed(packwriter::ClothesEntryBody(entries));
}

void BM_WardrobeCatalogue(benchmark::State& state) {
  // Both bodies are built and compressed before the loop, so only the reading is timed.
  const std::string menus = WardrobeMenus(), entries = WardrobeEntries();
  CClothesMgr catalogue;
  for (auto _ : state) {
    catalogue.ParseMenu(reinterpret_cast<const BYTE*>(menus.data()), static_cast<int>(menus.size()));
    int length = 0;
    const unsigned char* inflated = DeCompMsg(length, entries.data(), static_cast<int>(entries.size()));
    catalogue.ParseItems(inflated, length);
    benchmark::DoNotOptimize(catalogue.m_Items.size());
  }
  // The same catalogue is filled on each pass, so the count holds only if a pass replaces the
  // entries of the one before; placeholders count too.
  if (catalogue.m_Items.size() != static_cast<size_t>(kWardrobeEntries)) state.SkipWithError("entries were lost");
  state.SetItemsProcessed(state.iterations() * kWardrobeEntries);
}
BENCHMARK(BM_WardrobeCatalogue)->Unit(benchmark::kMicrosecond);

void WriteWardrobeFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter pack;
  for (int look : {97, 98, 88, 89, 404, 525, 559, 560, 561, 562, 563, 565, 519}) {
    // The picture key comes from GetSkinTexId, so the pack follows the program's own numbering: 13
    // looks with three faces each.
    for (int face = 0; face < 3; face++) pack.Add(GetSkinTexId(look, face), packwriter::SolidImageRecord(30, 16, 0xF8AC));
  }
  pack.Add(4301, packwriter::SolidImageRecord(176, 100, 0xF444));
  pack.Write(dir.File("data/interface.sgl"));
}

void BM_WardrobeFrame(benchmark::State& state) {
  BenchGameRoot root(WriteWardrobeFolder);
  const std::string menus = WardrobeMenus(), entries = WardrobeEntries();
  // The window reads the global catalogue, so it is filled before message 904 opens the wardrobe.
  g_ClothesMgr.ParseMenu(reinterpret_cast<const BYTE*>(menus.data()), static_cast<int>(menus.size()));
  int length = 0;
  const unsigned char* inflated = DeCompMsg(length, entries.data(), static_cast<int>(entries.size()));
  g_ClothesMgr.ParseItems(inflated, length);
  FillBenchPack(1, 36, 200);
  root.Root().Msg(904, 1, 0);
  root.MeasureFrames(state, root.Root().m_pClothes != nullptr, "the wardrobe did not open");
  root.Root().Msg(904, 0, 0);
  // The catalogue outlives this function, so it is emptied for later benchmarks, after 904 with 0
  // has closed the wardrobe.
  g_ClothesMgr.Clear();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WardrobeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
