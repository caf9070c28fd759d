// One frame of the in-game HUD at 800 x 600 on the software device: the HUD
// monitor with every status line, two timed effects, the target's health bar,
// the clock, the online award and a nearby list of 20 characters, and the game
// panel with its chat line and buttons; fonts and pictures are loaded before
// the timing starts. The world view is not open: its map and the large
// countdown it draws are not the HUD's cost.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "BenchRenderer.h"
#include "TempDir.h"
#include "chat/PanelEdit.h"
#include "engine/core/Config.h"
#include "engine/core/Input.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Stream.h"
#include "engine/gfx/TexManage.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindowS.h"
#include "gui/GuiHooks.h"
#include "mainwnd/GameHooks.h"
#include "mainwnd/GamePanelWnd.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MonitorWnd.h"
#include "support/app/HudScene.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/FontWriter.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/PackWriter.h"
#include "world/Character.h"
#include "world/SimpleCharacter.h"

namespace {

constexpr int kNearby = 20;

// The game folder: fonts with ink in every ASCII glyph, and the interface
// pictures the HUD draws (panel frame, button looks, health bar, digits).
void WriteHudFolder(const TempDir& dir) {
  for (int height : {12, 14}) {
    packwriter::BitmapFontWriter font(height);
    for (int c = 33; c <= 126; ++c) font.SetAsciiInk(c, c % 5, c % height);
    const std::string n = std::to_string(height);
    packwriter::WriteFileBytes(dir.File("data/ASC" + n + ".fnt"), font.AsciiFile());
    packwriter::WriteFileBytes(dir.File("data/gbk" + n + ".fnt"), font.GbkFile());
  }
  packwriter::WriteFileBytes(dir.File("data/face.fnt"), packwriter::Bytes(2, 0));
  packwriter::PackWriter pack;
  pack.Add(GetWindowFrameTexId(2, 0), packwriter::SolidImageRecord(800, 40, 0x9CE7));
  for (int look = 6; look <= 25; look++) {
    for (int piece = 0; piece < 3; piece++) pack.Add(GetSkinTexId(look, piece), packwriter::SolidImageRecord(30, 28, 0xFFFF));
  }
  for (int look : {342, 343, 100, 493, 793, 842, 972, 1015, 652, 884, 4080, 4086}) {
    for (int piece = 0; piece < 3; piece++) pack.Add(GetSkinTexId(look, piece), packwriter::SolidImageRecord(30, 30, 0xFFFF));
  }
  pack.Add(14, packwriter::SolidImageRecord(220, 22, 0x8C63));
  for (int id : {2627, 2628, 2629, 2671, 2672, 2673, 4329}) pack.Add(id, packwriter::SolidImageRecord(3, 12, 0xFFFF));
  for (int d = 0; d < 10; d++) pack.Add(4330 + d, packwriter::SolidImageRecord(14, 18, 0xFFFF));
  pack.Write(dir.File("data/interface.sgl"));
}

// The program's globals of a game in progress, undone at the end.
class HudBench {
 public:
  HudBench() {
    std::memcpy(m_szSavedBase, g_szBasePath, sizeof m_szSavedBase);
    std::snprintf(g_szBasePath, sizeof g_szBasePath, "%s/", m_dir.Path().c_str());
    WriteHudFolder(m_dir);
    m_Clock.now = 500000;
    m_pStream = std::make_unique<CStream>();
    g_pStream = m_pStream.get();
    g_pTexManage = new CTexManage(false);
    g_pFontCache = new CFontCacheD3D;
    InstallGameHooks();
    g_pGameData = new CGameData;
    g_pInput = &m_Input;
    g_pCharacter = &m_Player;
    g_pGlobalData = &m_Global;
    m_pRoot = std::make_unique<CMainWnd>();
    g_pMainWnd = m_pRoot.get();
    m_pRoot->Create();
    m_pRoot->m_nGameState = GAMESTATE_GAME;
    SetUpPlayer();
    OpenHud();
    // Twice with the loader between: every picture and glyph is in the cache.
    Frame();
    while (g_pTexManage->RunLoaderOnce()) {
    }
    Frame();
  }
  ~HudBench() {
    m_pRoot.reset();
    g_pMainWnd = nullptr;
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
    test::ForgetEffectTexts();
    std::memcpy(g_szBasePath, m_szSavedBase, sizeof m_szSavedBase);
  }
  HudBench(const HudBench&) = delete;
  HudBench& operator=(const HudBench&) = delete;

  void Frame() {
    m_Renderer.Frame([this] { m_pRoot->Draw(); });
  }

 private:
  // Every status line of the monitor lit, two effects and an arena's clock.
  void SetUpPlayer() {
    test::LightEveryMonitorLine(m_Player, m_Global, m_Clock.now);
    SPlayerValues& v = m_Player.m_Values;
    m_Player.SetMapPKType(21);
    v.dwArenaLimit = 100;
    v.dwArenaStart = 1000;
    v.dwPlayerClock = 18000;
    // The nearby characters of every kind; the first is the target.
    const int kinds[] = {KIND_MONSTER, KIND_PLAYER, KIND_NPC};
    for (int i = 0; i < kNearby; i++) {
      const DWORD id = 301 + static_cast<DWORD>(i);
      const int x = 40 + i % 7 * 3, y = 40 + i / 7 * 5;
      CSimpleCharacter* c = m_Global.m_MapArray.AddCharacter(x, y, id, false);
      BYTE record[CHAR_RECORD_SIZE] = {};
      std::memcpy(record, &id, 4);
      std::snprintf(reinterpret_cast<char*>(record + CHAR_TEXTS), 16, "Near%02d", i);
      record[CHAR_KIND] = static_cast<BYTE>(kinds[i % 3]);
      c->SetInfo(record, CHAR_RECORD_SIZE);
      c->MoveTo(x, y);
      c->SetHpPercent(static_cast<WORD>(30 + i * 3));
    }
    v.dwSelectTarget = 301;
  }
  void OpenHud() {
    auto* panel = new CGamePanelWndQ;
    m_pRoot->m_pGamePanel = panel;
    m_pRoot->AddControl(panel, -1);
    panel->Create(m_pRoot.get());
    panel->GetEdit()->SetText("hello everyone");
    auto* monitor = new CMonitorWndQ;
    m_pRoot->m_pMonitorWnd = monitor;
    m_pRoot->AddControl(monitor, -1);
    monitor->Create(m_pRoot.get(), 0);
    const BYTE award[8] = {0x60, 0xEA, 0, 0, 0, 0, 1, 0};  // 60 s, the second award
    monitor->Msg(BC_MONITOR, 4, reinterpret_cast<intptr_t>(award));
  }

  TempDir m_dir;
  char m_szSavedBase[sizeof g_szBasePath];
  platform::ScopedManualClock m_Clock;
  BenchRenderer m_Renderer;
  std::unique_ptr<CStream> m_pStream;
  CInput m_Input;
  CCharacter m_Player;
  CGlobalData m_Global;
  std::unique_ptr<CMainWnd> m_pRoot;
};

void BM_HudFrame(benchmark::State& state) {
  HudBench hud;
  for (auto _ : state) hud.Frame();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
