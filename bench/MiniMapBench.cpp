// One frame of the mini map on the software device after the player moved to
// another pixel of the map's picture: the picture window copied through the
// shape into the texture, drawn, and 200 characters marked around the
// player. Pictures, fonts and the shape are loaded before the timing starts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "BenchRenderer.h"
#include "TempDir.h"
#include "engine/core/Config.h"
#include "engine/core/Input.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Stream.h"
#include "engine/gfx/TexManage.h"
#include "gui/CtrlWindowS.h"
#include "gui/GuiHooks.h"
#include "mainwnd/GameHooks.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MiniMapWnd.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/FontWriter.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/MaskWriter.h"
#include "tools/packwriter/PackWriter.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/SimpleCharacter.h"

namespace {

constexpr int kMiniBenchMarkers = 200;
constexpr int kMiniBenchW = 144, kMiniBenchH = 190;
constexpr int kMiniBenchMapW = 600, kMiniBenchMapH = 450, kMiniBenchPicW = 300, kMiniBenchPicH = 225;

void WriteMiniMapFolder(const TempDir& dir) {
  for (int height : {12, 14}) {
    packwriter::BitmapFontWriter font(height);
    for (int c = 33; c <= 126; ++c) font.SetAsciiInk(c, c % 5, c % height);
    const std::string n = std::to_string(height);
    packwriter::WriteFileBytes(dir.File("data/ASC" + n + ".fnt"), font.AsciiFile());
    packwriter::WriteFileBytes(dir.File("data/gbk" + n + ".fnt"), font.GbkFile());
  }
  packwriter::WriteFileBytes(dir.File("data/face.fnt"), packwriter::Bytes(2, 0));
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
  MiniMapBench() {
    std::memcpy(m_szSavedBase, g_szBasePath, sizeof m_szSavedBase);
    std::snprintf(g_szBasePath, sizeof g_szBasePath, "%s/", m_dir.Path().c_str());
    WriteMiniMapFolder(m_dir);
    m_Clock.now = 500000;
    m_pStream = std::make_unique<CStream>();
    g_pStream = m_pStream.get();
    g_pTexManage = new CTexManage(false);
    g_pFontCache = new CFontCacheD3D;
    InstallGameHooks();
    g_pGameData = new CGameData;
    g_pGameData->SetMapName("9");
    g_pInput = &m_Input;
    g_pCharacter = &m_Player;
    g_pGlobalData = &m_Global;
    SetUpMap();
    m_pRoot = std::make_unique<CMainWnd>();
    g_pMainWnd = m_pRoot.get();
    m_pRoot->Create();
    m_pRoot->m_nGameState = GAMESTATE_GAME;
    m_pRoot->Msg(WND_MINI_MAP, 0, 0);
    Frame();
    while (g_pTexManage->RunLoaderOnce()) {
    }
    Frame();
  }
  ~MiniMapBench() {
    m_pRoot.reset();
    g_pMainWnd = nullptr;
    g_pGameMap = nullptr;
    g_pGlobalData = nullptr;
    g_pCharacter = nullptr;
    g_pInput = nullptr;
    delete g_pGameData;
    g_pGameData = nullptr;
    ResetGuiHooks();
    delete g_pFontCache;
    g_pFontCache = nullptr;
    delete g_pTexManage;
    g_pTexManage = nullptr;
    g_pStream = nullptr;
    std::memcpy(g_szBasePath, m_szSavedBase, sizeof m_szSavedBase);
  }
  MiniMapBench(const MiniMapBench&) = delete;
  MiniMapBench& operator=(const MiniMapBench&) = delete;

  // Two tiles are one pixel of the picture: every step copies.
  void Step() {
    m_Player.m_nX = m_Player.m_nX == 300 ? 302 : 300;
    Frame();
  }
  // The same frame without a move: the texture is only drawn.
  void Still() { Frame(); }
  int Copies() const {
    const auto* mini = static_cast<const CMiniMapWndQ*>(m_pRoot->m_pMiniMap);
    return mini ? mini->m_nTextureCopies : 0;
  }

 private:
  void Frame() {
    m_Renderer.Frame([this] { m_pRoot->Draw(); });
  }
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
    m_Player.m_nX = 300;
    m_Player.m_nY = 220;
    const int kinds[] = {1, 2, 3};
    for (int i = 0; i < kMiniBenchMarkers; i++) {
      const DWORD id = 1001 + static_cast<DWORD>(i);
      const int x = 250 + i % 20 * 5, y = 180 + i / 20 * 8;
      CSimpleCharacter* c = m_Global.m_MapArray.AddCharacter(x, y, id, false);
      BYTE record[CHAR_RECORD_SIZE] = {};
      std::memcpy(record, &id, 4);
      record[CHAR_KIND] = static_cast<BYTE>(kinds[i % 3]);
      c->SetInfo(record, CHAR_RECORD_SIZE);
      c->MoveTo(x, y);
    }
  }

  TempDir m_dir;
  char m_szSavedBase[sizeof g_szBasePath];
  platform::ScopedManualClock m_Clock;
  BenchRenderer m_Renderer;
  std::unique_ptr<CStream> m_pStream;
  CInput m_Input;
  CCharacter m_Player;
  CGlobalData m_Global;
  CGameMap m_Map;
  std::unique_ptr<CMainWnd> m_pRoot;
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
