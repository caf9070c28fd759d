// The owner's windows over the restaurant screen at 800 x 600 on the software
// device: one kitchen frame on a 200-dish menu with six chefs, the chef
// candidates of the selected dish built again each frame; and one frame of
// the purchase window's materials page listing 400 materials.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchGameRoot.h"
#include "data/XmlDocument.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "restaurant/RestaurantKitchenWnd.h"
#include "model/restaurant/RestaurantMgr.h"
#include "restaurant/RestaurantResBuyWnd.h"
#include "restaurant/RestaurantWnd.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/RestaurantWriter.h"

namespace {

// Times two of the owner's sub-windows over a restaurant that is built by feeding server messages
// to the global managers. OwnerWindowBench holds the common part: it loads the data file, feeds
// the scene and clears the globals again when it goes. The benchmarks check Ready() before they
// touch g_pRestaurantWnd, open their sub-window by index, and confirm the expected list size
// before any frame is timed.
void WriteOwnerFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter pack;
  pack.Add(9002, packwriter::SolidImageRecord(800, 530, 0x9CE7));
  for (int picture : {8509, 8508}) pack.Add(picture, packwriter::SolidImageRecord(740, 520, 0x8C63));
  for (int picture : {8080, 8081, 8088, 8984, 8985, 8986, 8099}) {
    pack.Add(picture, packwriter::SolidImageRecord(20, 16, 0xA514));
  }
  for (int style : {917, 405, 732, 506, 1, 953, 954, 955, 974, 923, 115, 924}) {
    for (int face = 0; face < 3; face++) pack.Add(GetSkinTexId(style, face), packwriter::SolidImageRecord(40, 20, 0xFFFF));
  }
  pack.Write(dir.File("data/interface.sgl"));
}

// Owns the game root and the scene for one benchmark run. Since the managers are global, two of
// these must not live at once: the first to go would clear the data of the other.
class OwnerWindowBench {
 public:
  // `extraGoods` more materials in the data file (ids from 104).
  OwnerWindowBench(int menuItems, int extraGoods) : m_Game(WriteOwnerFolder) {
    packwriter::XmlElement xml = packwriter::RestaurantDataXml();
    // Ids run on from 104 and prices cycle through 1 to 20. With 397 extra goods the last one has
    // i = 396, so id 500 and price 1 + 396 % 20 = 17.
    for (int i = 0; i < extraGoods; i++) {
      xml.Add(packwriter::XmlElement("good")).Attr("id", 104 + i).Attr("tex", 300).Attr("price", 1 + i % 20).Attr("name", "料" + std::to_string(i));
    }
    const std::string data = packwriter::XmlDocumentText(xml);
    CXmlDocument doc;
    // Init runs only on a document that parsed. A failure doesn't stop the constructor; it stays
    // in m_bReady for the caller to see.
    m_bReady = doc.Parse(data.data(), data.size()) && g_XmlRestaurantMgr.Init(doc.RootElement());
    m_Game.Player().SetName("Ann");
    m_Game.Root().InitAutoMsgList();
    CRestaurantWnd::ChampionShown() = true;
    // Ten employees: six chefs and four waiters.
    m_Scene = packwriter::SampleRestaurant("Ann", "Diner", 10, 10, menuItems);
    for (const std::string& m : packwriter::RestaurantSceneMessages(m_Scene, true)) Feed(m);
    // Tested after the scene messages, since the restaurant window has to be there once they are
    // handled.
    m_bReady = m_bReady && g_pRestaurantWnd != nullptr;
  }
  // The window is told to close while the managers still hold their data, and only then are they
  // cleared. m_Game is a member, so the root outlives this whole body.
  ~OwnerWindowBench() {
    m_Game.Root().Msg(AUTO_RESTAURANT, AUTO_TYPE_CLOSE, 0);
    CRestaurantWnd::ChampionShown() = false;
    g_RestaurantMgr.Reset();
    g_RestaurantEquipMgr.Clear();
    g_XmlRestaurantMgr.Clear();
  }
  // A copy would run the destructor's clearing of the globals a second time.
  OwnerWindowBench(const OwnerWindowBench&) = delete;
  OwnerWindowBench& operator=(const OwnerWindowBench&) = delete;

  // The length comes from the string's size, so zero bytes inside a binary message don't cut it
  // short.
  static void Feed(const std::string& m) {
    g_RestaurantMgr.ParseRestaurantMsg(reinterpret_cast<const BYTE*>(m.data()), static_cast<int>(m.size()));
  }
  BenchGameRoot& Game() { return m_Game; }
  const packwriter::RestaurantScene& Scene() const { return m_Scene; }
  bool Ready() const { return m_bReady; }

 private:
  BenchGameRoot m_Game;
  packwriter::RestaurantScene m_Scene;
  bool m_bReady = false;
};

void BM_KitchenFrame(benchmark::State& state) {
  OwnerWindowBench bench(200, 0);
  CRestaurantKitchenWnd* kitchen = nullptr;
  if (bench.Ready()) {
    g_pRestaurantWnd->OpenSubWnd(1);
    kitchen = dynamic_cast<CRestaurantKitchenWnd*>(g_pRestaurantWnd->GetSubWnd());
    // The menu is sent again once the kitchen is open, so this message reaches the manager with
    // the window already in place.
    OwnerWindowBench::Feed(packwriter::RestaurantMsg(4, 0, 0, 12, packwriter::RestaurantMenuBytes(bench.Scene().menu)));
  }
  // A null kitchen ends the test first. The count makes sure that the timed frames really carry
  // all 200 dishes.
  const bool ready = kitchen && g_RestaurantMgr.GetRestaurant(true).ShownMenu().size() == 200;
  if (!ready) {
    state.SkipWithError("the kitchen did not list the menu");
    return;
  }
  bench.Game().Settle();
  for (auto _ : state) {
    // Called by hand in the loop so that rebuilding the candidates is part of the measured time.
    kitchen->UpdateChef();
    bench.Game().Frame();
  }
  state.counters["dishes"] = static_cast<double>(g_RestaurantMgr.GetRestaurant(true).ShownMenu().size());
  state.counters["chefs"] = static_cast<double>(g_RestaurantMgr.GetRestaurant(true).CountChefs());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KitchenFrame)->Unit(benchmark::kMicrosecond);

void BM_PurchaseMaterialsFrame(benchmark::State& state) {
  OwnerWindowBench bench(6, 397);  // with 101-103: 400 materials
  CRestaurantResBuyWnd* buy = nullptr;
  if (bench.Ready()) {
    g_pRestaurantWnd->OpenSubWnd(3);
    buy = dynamic_cast<CRestaurantResBuyWnd*>(g_pRestaurantWnd->GetSubWnd());
  }
  // Counted even when the window failed to open; the null test on the next line then skips the
  // run.
  const size_t materials = g_RestaurantMgr.GetRestaurant(true).MaterialGoods().size();
  bench.Game().MeasureFrames(state, buy && materials == 400, "the purchase window did not list 400 materials");
  state.counters["materials"] = static_cast<double>(materials);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PurchaseMaterialsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
