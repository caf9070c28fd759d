// One frame of the mini map on the software device after the player moved to
// another pixel of the map's picture: the picture window copied through the
// shape into the texture, drawn, and 200 characters marked around the
// player. Pictures, fonts and the shape are loaded before the timing starts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "BenchGameRoot.h"
#include "gui/CtrlWindowS.h"
#include "mainwnd/MiniMapWnd.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/MaskWriter.h"
#include "world/SimpleCharacter.h"

namespace {

constexpr int kMiniBenchMarkers = 200;
constexpr int kMiniBenchW = 144, kMiniBenchH = 190;
constexpr int kMiniBenchMapW = 600, kMiniBenchMapH = 450, kMiniBenchPicW = 300, kMiniBenchPicH = 225;

void WriteMiniMapFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter pack;
  pack.Add(GetWindowFrameTexId(39, 0), packwriter::SolidImageRecord(kMiniBenchW, kMiniBenchH, 0x8C63));
  pack.Add(GetWindowFrameTexId(39, 1), packwriter::SolidImageRecord(kMiniBenchW, 40, 0x8C63));
  for (int id : {2605, 2606, 2607}) pack.Add(id, packwriter::SolidImageRecord(4, 4, 0xFFFF));
  pack.Write(dir.File("data/interface.sgl"));
  packwriter::WriteLooseFile(dir.Path(), "mask", CMiniMapWndQ::MASK_ENTRY, "tex",
                             packwriter::MaskDisc(kMiniBenchW, kMiniBenchH, 72, 66, 60));
}

class MiniMapBench {
 public:
  MiniMapBench() : m_Game(WriteMiniMapFolder) {
    g_pGameData->SetMapName("9");
    SetUpMap();
    m_Game.Root().Msg(WND_MINI_MAP, 0, 0);
    m_Game.Settle();
  }
  MiniMapBench(const MiniMapBench&) = delete;
  MiniMapBench& operator=(const MiniMapBench&) = delete;

  // Two tiles are one pixel of the picture: every step copies.
  void Step() {
    CCharacter& player = m_Game.Player();
    player.m_nX = player.m_nX == 300 ? 302 : 300;
    m_Game.Frame();
  }
  // The same frame without a move: the texture is only drawn.
  void Still() { m_Game.Frame(); }
  int Copies() const {
    const auto* mini = static_cast<const CMiniMapWndQ*>(m_Game.Root().m_pMiniMap);
    return mini ? mini->m_nTextureCopies : 0;
  }

 private:
  void SetUpMap() {
    m_Map.m_nWidth = kMiniBenchMapW;
    m_Map.m_nHeight = kMiniBenchMapH;
    std::strcpy(m_Map.m_szName, "9");
    m_Map.m_SmallMap.wWidth = kMiniBenchPicW;
    m_Map.m_SmallMap.wHeight = kMiniBenchPicH;
    m_Map.m_SmallMap.pPixels = new WORD[kMiniBenchPicW * kMiniBenchPicH];
    for (int i = 0; i < kMiniBenchPicW * kMiniBenchPicH; i++) m_Map.m_SmallMap.pPixels[i] = static_cast<WORD>(0x8000 + i % 4093);
    m_Map.m_bHasPicture = 1;
    g_pGameMap = &m_Map;
    m_Game.Player().m_nX = 300;
    m_Game.Player().m_nY = 220;
    const int kinds[] = {1, 2, 3};
    for (int i = 0; i < kMiniBenchMarkers; i++) {
      const DWORD id = 1001 + static_cast<DWORD>(i);
      const int x = 250 + i % 20 * 5, y = 180 + i / 20 * 8;
      CSimpleCharacter* c = m_Game.Global().m_MapArray.AddCharacter(x, y, id, false);
      BYTE record[CHAR_RECORD_SIZE] = {};
      std::memcpy(record, &id, 4);
      record[CHAR_KIND] = static_cast<BYTE>(kinds[i % 3]);
      c->SetInfo(record, CHAR_RECORD_SIZE);
      c->MoveTo(x, y);
    }
  }

  // Before the root: the map outlives the mini map that reads it.
  CGameMap m_Map;
  BenchGameRoot m_Game;
};

void BM_MiniMapFrameAfterMove(benchmark::State& state) {
  MiniMapBench bench;
  const int before = bench.Copies();
  for (auto _ : state) bench.Step();
  state.counters["copies_per_frame"] = static_cast<double>(bench.Copies() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MiniMapFrameAfterMove)->Unit(benchmark::kMicrosecond);

// For comparison: the frame when the player stays on the pixel.
void BM_MiniMapFrameStill(benchmark::State& state) {
  MiniMapBench bench;
  const int before = bench.Copies();
  for (auto _ : state) bench.Still();
  state.counters["copies_per_frame"] = static_cast<double>(bench.Copies() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MiniMapFrameStill)->Unit(benchmark::kMicrosecond);

}  // namespace
