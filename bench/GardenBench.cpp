// The garden model's two heaviest messages, in µs per message: a garden's
// whole data (501) with 15 lands, 15 crops and 200 plant kinds to sort over
// the plant table; and the rankings (516), inflated, with 1,000 rows in the
// plant list and 800 in each of the others (an item's length is 16 bits, and
// the whole list must fit the 256 KiB the rankings inflate into). And one
// frame of the garden window at 800 x 600 with 15 plots, each with a crop,
// weeds and bugs (µs per frame).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchGameRoot.h"
#include "GardenBenchPictures.h"
#include "garden/GardenLandItem.h"
#include "garden/GardenMgr.h"
#include "garden/GardenWnd.h"
#include "gui/CtrlButton.h"
#include "world/SelfHelper.h"
#include "garden/XmlGardenMgr.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/GardenWriter.h"
#include "tools/packwriter/ImageWriter.h"

namespace {

using namespace packwriter;

void Parse(const std::string& message) {
  CGardenMgr::ParseMsg(reinterpret_cast<const BYTE*>(message.data()), static_cast<int>(message.size()));
}

void BM_GardenDataParsed(benchmark::State& state) {
  std::vector<GardenPlant> plants;
  for (int i = 0; i < 200; ++i) plants.push_back({1000 + i, 200 + i, "plant", 0, 1 + i % 6, 8});
  g_XmlGardenMgr.Clear();
  if (!test::InitFromXml(g_XmlGardenMgr, GardenDataDocument(plants))) {
    state.SkipWithError("the garden data did not load");
    return;
  }
  std::vector<std::string> lands, crops;
  std::vector<std::pair<uint16_t, uint16_t>> kinds;
  for (int i = 1; i <= 15; ++i) {
    lands.push_back(GardenLandBytes(static_cast<uint8_t>(i), static_cast<uint8_t>(i % 6), 2, 1));
    crops.push_back(GardenCropBytes(static_cast<uint16_t>(1000 + i), static_cast<uint8_t>(i), 3600u * i, "Ann"));
  }
  for (int i = 0; i < 200; ++i) kinds.push_back({static_cast<uint16_t>(1000 + (i * 37) % 200), static_cast<uint16_t>(i % 50)});
  GardenInfo info;
  info.level = 3;
  const std::string message = GardenDataMsg(1, "Bo", info, lands, crops, kinds);
  for (auto _ : state) Parse(message);
  state.counters["kinds"] = static_cast<double>(CGardenMgr::PlantKinds().size());
  CGardenMgr::Construct();
  g_XmlGardenMgr.Clear();
}
BENCHMARK(BM_GardenDataParsed)->Unit(benchmark::kMicrosecond);

void BM_GardenRankingsParsed(benchmark::State& state) {
  std::string wealth, count, plants;
  for (int i = 0; i < 1000; ++i) {
    wealth += GardenText("player" + std::to_string(i), 73);
    count += GardenText("player" + std::to_string(i), 75);
    std::string plant(84, '\0');
    plant.replace(18, 6, "plant" + std::to_string(i % 10));
    plants += plant;
  }
  constexpr size_t kRows = 800;
  const std::string counts = count.substr(0, kRows * 75);
  const std::string message = GardenRankMsg(GardenItem(16, wealth.substr(0, kRows * 73)) + GardenItem(17, counts) +
                                            GardenItem(18, counts) + GardenItem(22, counts) +
                                            GardenItem(23, GardenDeflate(plants)));
  for (auto _ : state) Parse(message);
  state.counters["plant_lists"] = static_cast<double>(CGardenMgr::PlantRankings().size());
  state.counters["wealth_rows"] = static_cast<double>(CGardenMgr::WealthRanking().size());
  CGardenMgr::Construct();
}
BENCHMARK(BM_GardenRankingsParsed)->Unit(benchmark::kMicrosecond);

void WriteGardenFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter ui;
  AddGardenButtonPictures(ui, 38, 38);
  ui.Write(dir.File("data/interface.sgl"));
  packwriter::PackWriter garden;
  garden.Add(301, packwriter::SolidImageRecord(800, 600, 0x8A52));
  for (int id = 101; id <= 200; ++id) garden.Add(id, packwriter::SolidImageRecord(120, 60, 0x9CE7));
  for (int id = 1000; id <= 1015; ++id) {
    for (int stage = 2; stage <= 9; ++stage) garden.Add(200 + id - 1000 + stage, packwriter::SolidImageRecord(60, 90, 0x83E0));
  }
  garden.Add(1, packwriter::SolidImageRecord(40, 16, 0x87E0));
  garden.Add(2, packwriter::SolidImageRecord(14, 10, 0xFC00));
  garden.Write(dir.File("data/garden.sgl"));
}

// Ann's sixteen plants 1000-1015 of the frame benchmarks; false (and the
// benchmark skipped) when the data does not load.
bool LoadFramePlants(benchmark::State& state) {
  g_pGameData->SetCharName("Ann");
  std::vector<GardenPlant> plants;
  for (int i = 0; i < 16; ++i) plants.push_back({1000 + i, 200 + i, "plant", 0, 1, 8});
  g_XmlGardenMgr.Clear();
  if (test::InitFromXml(g_XmlGardenMgr, GardenDataDocument(plants))) return true;
  state.SkipWithError("the garden data did not load");
  return false;
}

void BM_GardenFrame(benchmark::State& state) {
  BenchGameRoot game(WriteGardenFolder);
  if (!LoadFramePlants(state)) return;
  std::vector<std::string> lands, crops;
  for (int i = 1; i <= 15; ++i) {
    lands.push_back(GardenLandBytes(static_cast<uint8_t>(i), 0, static_cast<uint8_t>(i % 4), 1 | 0x4 | 0x8));
    crops.push_back(GardenCropBytes(static_cast<uint16_t>(1000 + i), static_cast<uint8_t>(i), 1800u * i, "Ann"));
  }
  GardenInfo info;
  info.level = 3;
  Parse(GardenDataMsg(0, "Ann", info, lands, crops, {{1001, 1}}));
  CSelfHelper::ExecuteFrameMsg();
  game.MeasureFrames(state, game.Root().FindAutoWnd(AUTO_GARDEN) != nullptr, "the garden window did not open");
  game.Root().Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  CGardenMgr::Construct();
  g_XmlGardenMgr.Clear();
}
BENCHMARK(BM_GardenFrame)->Unit(benchmark::kMicrosecond);


// One frame of the garden with the nursery open on six plant cells of type 3
// (picture, frame, eleven property lines with their star rows) and a plot's
// tips showing a growing crop (µs per frame).
void BM_GardenNurseryAndTipsFrame(benchmark::State& state) {
  BenchGameRoot game(WriteGardenFolder);
  if (!LoadFramePlants(state)) return;
  std::vector<std::pair<uint16_t, uint16_t>> kinds;
  for (int i = 0; i < 6; ++i) kinds.push_back({static_cast<uint16_t>(1000 + i), static_cast<uint16_t>(5 * i)});
  GardenInfo info;
  info.level = 3;
  Parse(GardenDataMsg(0, "Ann", info, {GardenLandBytes(1, 1, 2, 1 | 0x4)}, {GardenCropBytes(1000, 1, 5400, "Ann")}, kinds));
  CSelfHelper::ExecuteFrameMsg();
  auto* garden = dynamic_cast<CGardenWnd*>(game.Root().FindAutoWnd(AUTO_GARDEN));
  if (garden) {
    garden->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(garden->Button(816)));
    garden->Plot(1)->Tile()->OnMouseEnter(0, 0);
  }
  const bool ready = garden && garden->SlotWnd(CGardenWnd::SLOT_SHOP) && garden->Plot(1)->Tips()->IsShow();
  game.MeasureFrames(state, ready, "the nursery or the plot tips did not open");
  game.Root().Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
  CGardenMgr::Construct();
  g_XmlGardenMgr.Clear();
}
BENCHMARK(BM_GardenNurseryAndTipsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
