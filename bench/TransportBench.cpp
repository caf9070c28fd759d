// One frame of the magic fireplace window on the software device: a 1,024 x
// 768 map picture zoomed to fit the view, the marker, and 200 search hits
// (houses and players) drawn and hit-tested against the pointer. Pictures
// and fonts are loaded before the timing starts.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchGameRoot.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "house/FireplaceTransportWnd.h"
#include "model/house/TransportData.h"
#include "tools/packwriter/ImageWriter.h"
#include "world/GameMap.h"

namespace {

// TransportBench opens the fireplace window in a BenchGameRoot and fills the static members of
// CFireplaceTransportMgr with a made picture, its sizes and the hits; the benchmark then only
// measures frames. If the window or the picture is missing, Ready is false and MeasureFrames
// receives that along with the message.
constexpr int kTransportBenchHits = 200;
// The picture has two pixels to each map unit in both directions.
constexpr int kTransportPicW = 1024, kTransportPicH = 768, kTransportMapW = 512, kTransportMapH = 384;

void WriteTransportFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter pack;
  pack.Add(CFireplaceTransportWnd::HOUSE_ICON, packwriter::SolidImageRecord(16, 16, 0xFC00));
  pack.Add(CFireplaceTransportWnd::PLAYER_ICON, packwriter::SolidImageRecord(12, 12, 0x83FF));
  pack.Write(dir.File("data/interface.sgl"));
}

class TransportBench {
 public:
  TransportBench() : m_Game(WriteTransportFolder) {
    g_pGameMap = &m_Map;
    m_Game.Root().Msg(AUTO_FIREPLACE_TRANSPORT, AUTO_TYPE_OPEN, 0);
    m_pWnd = dynamic_cast<CFireplaceTransportWnd*>(m_Game.Root().FindAutoWnd(AUTO_FIREPLACE_TRANSPORT));
    // Leaving here keeps m_pPicture null, so Ready reports false.
    if (!m_pWnd || !g_pGraphic) return;
    std::vector<WORD> pixels(static_cast<size_t>(kTransportPicW) * kTransportPicH);
    // Values run from 0x8000 to 0x8FFC, so the top bit is set in every pixel. 4093 is no multiple
    // of the row length, so the pattern shifts: row 4 starts at 0x8003, not 0x8000.
    for (size_t i = 0; i < pixels.size(); i++) pixels[i] = static_cast<WORD>(0x8000 + i % 4093);
    m_pPicture = g_pGraphic->NewTexture();
    m_pPicture->CreateTex(kTransportPicW, kTransportPicH, pixels.data());
    CFireplaceTransportMgr::s_pPicture = m_pPicture;
    CFireplaceTransportMgr::s_wPicWidth = kTransportPicW, CFireplaceTransportMgr::s_wPicHeight = kTransportPicH;
    CFireplaceTransportMgr::s_nMapWidth = kTransportMapW, CFireplaceTransportMgr::s_nMapHeight = kTransportMapH;
    m_pWnd->TargetXY(kTransportMapW / 2, kTransportMapH / 2);
    m_pWnd->m_bHintShown = 0;
    m_pWnd->m_bMarkerActive = 1;
    for (int i = 0; i < kTransportBenchHits; i++) {
      STransportTarget hit;
      hit.nKind = i % 2;
      hit.strName = "hit";
      // The hits form a grid of 20 columns and 10 rows that ends at 457, 326, inside the map; hit
      // 45 is at 135, 88.
      hit.nX = 20 + i % 20 * 23;
      hit.nY = 20 + i / 20 * 34;
      CFireplaceTransportMgr::s_Targets.push_back(hit);
    }
  }
  // The window is closed while its picture still exists, and the texture is deleted only if the
  // constructor got as far as making it.
  ~TransportBench() {
    m_Game.Root().Msg(AUTO_FIREPLACE_TRANSPORT, AUTO_TYPE_CLOSE, 0);
    if (g_pGraphic && m_pPicture) g_pGraphic->DeleteTexture(&m_pPicture);
  }
  // A copy would delete the same texture a second time.
  TransportBench(const TransportBench&) = delete;
  TransportBench& operator=(const TransportBench&) = delete;

  bool Ready() const { return m_pWnd && m_pPicture; }
  BenchGameRoot& Game() { return m_Game; }

 private:
  // Declared before m_Game so that it is destroyed after it: g_pGameMap points here while the game
  // root is torn down.
  CGameMap m_Map;
  BenchGameRoot m_Game;
  CFireplaceTransportWnd* m_pWnd = nullptr;
  CTexture* m_pPicture = nullptr;
};

void BM_FireplaceFrameWith200Hits(benchmark::State& state) {
  TransportBench bench;
  bench.Game().MeasureFrames(state, bench.Ready(), "the fireplace window did not open");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FireplaceFrameWith200Hits)->Unit(benchmark::kMicrosecond);

}  // namespace
