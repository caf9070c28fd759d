// The game's root window over the headless renderer for the benchmarks: a
// scratch game folder as the base path, the pack reader, the texture manager,
// the font cache, the game hooks, the game data, the input, a local player,
// the world index and the root in the game state, as the game has them while
// it plays. Everything is put back at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "BenchRenderer.h"
#include "TempDir.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/core/Config.h"
#include "engine/core/Input.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Stream.h"
#include "engine/gfx/TexManage.h"
#include "gui/GuiHooks.h"
#include "mainwnd/GameHooks.h"
#include "mainwnd/MainWnd.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/FontWriter.h"
#include "tools/packwriter/PackWriter.h"
#include "world/Character.h"
#include "world/GameMap.h"

// Fonts at the two heights the game draws with ink in every ASCII glyph, and
// an empty face table.
inline void WriteBenchFonts(const TempDir& dir) {
  for (int height : {12, 14}) {
    packwriter::BitmapFontWriter font(height);
    for (int c = 33; c <= 126; ++c) font.SetAsciiInk(c, c % 5, c % height);
    const std::string n = std::to_string(height);
    packwriter::WriteFileBytes(dir.File("data/ASC" + n + ".fnt"), font.AsciiFile());
    packwriter::WriteFileBytes(dir.File("data/gbk" + n + ".fnt"), font.GbkFile());
  }
  packwriter::WriteFileBytes(dir.File("data/face.fnt"), packwriter::Bytes(2, 0));
}

// A stack of 30-priced stones as the server sends items.
inline tagGood BenchStone(uint32_t serial, int amount) {
  packwriter::ItemImage image;
  image.serial = serial;
  image.name = "stone";
  image.amount = static_cast<uint16_t>(amount);
  image.price = 30;
  const packwriter::Bytes bytes = packwriter::ItemImageBytes(image);
  tagGood good;
  good.SetData(bytes.data());
  return good;
}

// The first `count` slots of a pack, stones of 1-20 from serial `first` on.
inline void FillBenchPack(int pack, int count, uint32_t first) {
  tagGood* head = CCtrlGoodIcon::FindPackHead(pack);
  for (int i = 0; head && i < count; i++) head[i] = BenchStone(first + static_cast<uint32_t>(i), 1 + i % 20);
}

// The game's engine objects over a scratch game folder, without a root
// window: the pack reader, the texture manager, the font cache, the game
// hooks, the game data, the input and a local player.
class BenchGameFolder {
 public:
  // `writeFolder` fills the game folder before the pack reader opens it.
  explicit BenchGameFolder(void (*writeFolder)(const TempDir&)) {
    std::memcpy(m_szSavedBase, g_szBasePath, sizeof m_szSavedBase);
    std::snprintf(g_szBasePath, sizeof g_szBasePath, "%s/", m_dir.Path().c_str());
    writeFolder(m_dir);
    m_Clock.now = 500000;
    m_pStream = std::make_unique<CStream>();
    g_pStream = m_pStream.get();
    g_pTexManage = new CTexManage(false);
    g_pFontCache = new CFontCacheD3D;
    InstallGameHooks();
    g_pGameData = new CGameData;
    g_pInput = &m_Input;
    g_pCharacter = &m_Player;
  }
  ~BenchGameFolder() {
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
  BenchGameFolder(const BenchGameFolder&) = delete;
  BenchGameFolder& operator=(const BenchGameFolder&) = delete;

  CCharacter& Player() { return m_Player; }
  DWORD Now() const { return m_Clock.now; }

 protected:
  platform::ScopedManualClock m_Clock;

 private:
  TempDir m_dir;
  char m_szSavedBase[sizeof g_szBasePath];
  std::unique_ptr<CStream> m_pStream;
  CInput m_Input;
  CCharacter m_Player;
};

// Frames drawn by `draw` on the headless renderer, twice with the loader
// between when settling: every picture and glyph is then in the cache.
class BenchGameRoot : public BenchGameFolder {
 public:
  explicit BenchGameRoot(void (*writeFolder)(const TempDir&)) : BenchGameFolder(writeFolder) {
    g_pGlobalData = &m_Global;
    m_pRoot = std::make_unique<CMainWnd>();
    g_pMainWnd = m_pRoot.get();
    m_pRoot->Create();
    m_pRoot->m_nGameState = GAMESTATE_GAME;
  }
  ~BenchGameRoot() {
    m_pRoot.reset();
    g_pMainWnd = nullptr;
    g_pGameMap = nullptr;
    g_pGlobalData = nullptr;
  }

  void Frame() {
    m_Renderer.Frame([this] { m_pRoot->Draw(); });
  }
  // Twice with the loader between: every picture and glyph is in the cache.
  void Settle() {
    Frame();
    while (g_pTexManage->RunLoaderOnce()) {
    }
    Frame();
  }

  // One frame an iteration, settled first; when the scene is not `ready` the
  // benchmark is skipped with `whyNot` instead.
  void MeasureFrames(benchmark::State& state, bool ready, const char* whyNot) {
    if (!ready) {
      state.SkipWithError(whyNot);
      return;
    }
    Settle();
    for (auto _ : state) Frame();
  }

  CMainWnd& Root() { return *m_pRoot; }
  const CMainWnd& Root() const { return *m_pRoot; }
  CGlobalData& Global() { return m_Global; }

 private:
  BenchRenderer m_Renderer;
  CGlobalData m_Global;
  std::unique_ptr<CMainWnd> m_pRoot;
};
