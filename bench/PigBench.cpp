// One frame at 800 x 600 of the fortune pig's HUD panel (picture, two value
// bars, state name, a hint bubble and its care timers) with the pig window
// open beside it (coins, bars, the collectable coin's bubble), in µs per
// frame.
#include <benchmark/benchmark.h>

#include "BenchGameRoot.h"
#include "model/events/PigData.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/server/EventScript.h"

namespace {

void WritePigFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter ui;
  for (int t = 4460; t <= 4470; ++t) ui.Add(t, packwriter::SolidImageRecord(36, 20, 0xFFFF));
  for (int p = 7343; p <= 7382; ++p) ui.Add(p, packwriter::SolidImageRecord(50, 44, 0x8C63));
  for (int b = 2626; b <= 2629; ++b) ui.Add(b, packwriter::SolidImageRecord(b == 2628 ? 1 : 8, 8, 0x83E0));
  ui.Write(dir.File("data/interface.sgl"));
}

void BM_PigPanelFrame(benchmark::State& state) {
  BenchGameRoot game(WritePigFolder);
  packwriter::ItemImage amulet;
  amulet.serial = 1;
  amulet.stdMode = 30;
  game.Player().m_Items[PACKS_EQUIP + PigData::kAmuletPosition].SetWire(packwriter::ItemImageBytes(amulet).data(), 1);
  game.Player().m_wNewbie = 1;
  gamescript::PigRecord pig;
  pig.level = 3;
  pig.satiety = 150;  // hungry: the hint shows
  pig.growth = 6000;
  pig.expFill = 100;
  pig.rates = {3, 4, 5, 6};
  const std::string record = gamescript::PigRecordBytes(pig);
  g_PigData = PigData();
  g_PigData.Update(reinterpret_cast<const BYTE*>(record.data()), static_cast<int>(record.size()));
  game.Root().Msg(AUTO_PIG_MONITOR, AUTO_TYPE_OPEN, 0);
  game.Root().Msg(AUTO_PIG, AUTO_TYPE_OPEN, 0);
  game.Settle();
  for (auto _ : state) {
    // The hint shows for 200 frames at a time: keep it armed.
    g_PigData.ArmHints();
    game.Frame();
  }
  g_PigData = PigData();
}
BENCHMARK(BM_PigPanelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
