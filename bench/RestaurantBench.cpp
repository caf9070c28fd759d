// A full restaurant as the server sends it on entering: the owner, the
// record with 16 employees and 10 tables, a menu of 200 items, the stock and
// the item pack, parsed by the holder; then the kitchen's filter of the
// menu with its portions and state bits. In microseconds.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/XmlDocument.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "model/restaurant/RestaurantMgr.h"
#include "tools/packwriter/RestaurantWriter.h"
#include "world/Character.h"

namespace {

void BM_FullRestaurantParsed(benchmark::State& state) {
  const std::string data = packwriter::XmlDocumentText(packwriter::RestaurantDataXml());
  CXmlDocument doc;
  if (!doc.Parse(data.data(), data.size()) || !g_XmlRestaurantMgr.Init(doc.RootElement())) {
    state.SkipWithError("the restaurant data file does not load");
    return;
  }
  CCharacter player;
  player.SetName("Ann");
  CCharacter* saved = g_pCharacter;
  g_pCharacter = &player;
  const std::vector<std::string> messages =
      packwriter::RestaurantSceneMessages(packwriter::SampleRestaurant("Ann", "Diner", 16, 10, 200), true);
  for (auto _ : state) {
    for (const std::string& m : messages) {
      g_RestaurantMgr.ParseRestaurantMsg(reinterpret_cast<const BYTE*>(m.data()), static_cast<int>(m.size()));
    }
    g_RestaurantMgr.GetCurRestaurant().FilterMenuByType(0);
    benchmark::DoNotOptimize(g_RestaurantMgr.GetCurRestaurant().ShownMenu().data());
  }
  state.counters["employees"] = static_cast<double>(g_RestaurantMgr.GetCurRestaurant().Employees().size());
  state.counters["menu"] = static_cast<double>(g_RestaurantMgr.GetCurRestaurant().MenuItems().size());
  g_RestaurantMgr.Reset();
  g_RestaurantEquipMgr.Clear();
  g_XmlRestaurantMgr.Clear();
  g_pCharacter = saved;
}
BENCHMARK(BM_FullRestaurantParsed)->Unit(benchmark::kMicrosecond);

}  // namespace
