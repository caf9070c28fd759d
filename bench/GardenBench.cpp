// The garden model's two heaviest messages, in µs per message: a garden's
// whole data (501) with 15 lands, 15 crops and 200 plant kinds to sort over
// the plant table; and the rankings (516), inflated, with 1,000 rows in the
// plant list and 800 in each of the others (an item's length is 16 bits, and
// the whole list must fit the 256 KiB the rankings inflate into).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "garden/GardenMgr.h"
#include "garden/XmlGardenMgr.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/GardenWriter.h"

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

}  // namespace
