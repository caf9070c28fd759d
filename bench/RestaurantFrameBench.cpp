// One frame of the restaurant screen at 800 x 600 on the software device: the
// own restaurant with all ten tables taken, six chefs and three waiters, its
// scene pictures, table pictures, bar buttons and information panel; pictures
// and glyphs are loaded before the timing starts.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchGameRoot.h"
#include "data/XmlDocument.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "model/restaurant/RestaurantMgr.h"
#include "restaurant/RestaurantWnd.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/RestaurantWriter.h"

namespace {

void WriteRestaurantFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter pack;
  const int scene[][3] = {{9001, 800, 70}, {9002, 800, 530}, {9004, 460, 40}, {9005, 460, 103}, {9006, 50, 111},
                          {9007, 20, 20},  {9003, 120, 80},  {8061, 40, 30}};
  for (const auto& s : scene) pack.Add(s[0], packwriter::SolidImageRecord(s[1], s[2], 0x9CE7));
  for (int t = 8800; t <= 8807; t++) pack.Add(t, packwriter::SolidImageRecord(t % 4 == 3 ? 175 : 130, 100, 0x8C63));
  for (int style : {906, 900, 901, 898, 908, 907, 905, 904, 903, 899, 971, 902, 982, 998, 996, 929, 994, 968, 4}) {
    for (int face = 0; face < 3; face++) pack.Add(GetSkinTexId(style, face), packwriter::SolidImageRecord(40, 36, 0xFFFF));
  }
  pack.Write(dir.File("data/interface.sgl"));
}

class RestaurantFrameBench {
 public:
  RestaurantFrameBench() : m_Game(WriteRestaurantFolder) {
    const std::string data = packwriter::XmlDocumentText(packwriter::RestaurantDataXml());
    CXmlDocument doc;
    m_bReady = doc.Parse(data.data(), data.size()) && g_XmlRestaurantMgr.Init(doc.RootElement());
    m_Game.Player().SetName("Ann");
    m_Game.Root().InitAutoMsgList();
    CRestaurantWnd::ChampionShown() = true;
    for (const std::string& m :
         packwriter::RestaurantSceneMessages(packwriter::SampleRestaurant("Ann", "Diner", 9, 10, 20), true)) {
      g_RestaurantMgr.ParseRestaurantMsg(reinterpret_cast<const BYTE*>(m.data()), static_cast<int>(m.size()));
    }
    m_bReady = m_bReady && g_pRestaurantWnd != nullptr;
  }
  ~RestaurantFrameBench() {
    m_Game.Root().Msg(AUTO_RESTAURANT, AUTO_TYPE_CLOSE, 0);
    CRestaurantWnd::ChampionShown() = false;
    g_RestaurantMgr.Reset();
    g_RestaurantEquipMgr.Clear();
    g_XmlRestaurantMgr.Clear();
  }
  RestaurantFrameBench(const RestaurantFrameBench&) = delete;
  RestaurantFrameBench& operator=(const RestaurantFrameBench&) = delete;

  void MeasureFrames(benchmark::State& state) {
    m_Game.MeasureFrames(state, m_bReady, "the restaurant window did not open");
  }
  // Feeds a message as the server sends it.
  static void Feed(const std::string& m) {
    g_RestaurantMgr.ParseRestaurantMsg(reinterpret_cast<const BYTE*>(m.data()), static_cast<int>(m.size()));
  }
  // Opens a sub-window over the restaurant (left open when it is); false when
  // it did not open.
  bool OpenSub(int index) {
    if (!g_pRestaurantWnd) return m_bReady = false;
    // Pay-off figures open the information window themselves.
    if (g_pRestaurantWnd->GetSubIndex() != index) g_pRestaurantWnd->SwitchSubWnd(index);
    return m_bReady = m_bReady && g_pRestaurantWnd->GetSubWnd() != nullptr;
  }
  size_t Chefs() const { return g_pRestaurantWnd ? g_pRestaurantWnd->Chefs().size() : 0; }
  size_t Waiters() const { return g_pRestaurantWnd ? g_pRestaurantWnd->Waiters().size() : 0; }

 private:
  BenchGameRoot m_Game;
  bool m_bReady = false;
};

void BM_RestaurantFrame(benchmark::State& state) {
  RestaurantFrameBench bench;
  bench.MeasureFrames(state);
  state.counters["chefs"] = static_cast<double>(bench.Chefs());
  state.counters["waiters"] = static_cast<double>(bench.Waiters());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RestaurantFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

std::string BenchSeries(uint32_t scale, int count) {
  std::string out;
  for (int i = 0; i < count; i++) out += packwriter::U32Bytes(scale * static_cast<uint32_t>(1 + (i * 7) % 5));
  return out;
}

// The information window over the restaurant on yesterday's tab: its
// figures, achievements and the pay-off curve with its markers.
void BM_RestaurantInfoCurves(benchmark::State& state) {
  RestaurantFrameBench bench;
  for (int first : {0, 1}) {
    bench.Feed(packwriter::RestaurantMsg(35, 0, static_cast<uint16_t>(first), 0,
                                         packwriter::PropList({{0, BenchSeries(900u + 300u * first, 7)},
                                                               {1, BenchSeries(4000, 7)},
                                                               {2, BenchSeries(30000, 4)}})));
  }
  bench.OpenSub(0);
  bench.MeasureFrames(state);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RestaurantInfoCurves)->Unit(benchmark::kMicrosecond);

// The rank window over the restaurant with a ranking of 100 rows, ten shown.
void BM_RestaurantRank100Rows(benchmark::State& state) {
  RestaurantFrameBench bench;
  std::string rows;
  for (uint32_t i = 0; i < 100; i++) {
    rows += packwriter::RestaurantRankRowBytes(0, "P" + std::to_string(i), 5000000u - 1000u * i, "Inn", "Come eat", 5);
  }
  bench.Feed(packwriter::RestaurantMsg(34, 0, 0, 0, packwriter::RestaurantCompressed(packwriter::PropList({{0, rows}}))));
  bench.OpenSub(7);
  bench.MeasureFrames(state);
  state.counters["rows"] = static_cast<double>(g_RestaurantMgr.RankList(0).size());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RestaurantRank100Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
