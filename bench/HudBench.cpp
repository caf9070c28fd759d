// One frame of the in-game HUD at 800 x 600 on the software device: the HUD
// monitor with every status line, two timed effects, the target's health bar,
// the clock, the online award and a nearby list of 20 characters, and the game
// panel with its chat line and buttons; fonts and pictures are loaded before
// the timing starts. The world view is not open: its map and the large
// countdown it draws are not the HUD's cost.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "BenchGameRoot.h"
#include "chat/PanelEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindowS.h"
#include "mainwnd/GamePanelWnd.h"
#include "mainwnd/MonitorWnd.h"
#include "model/pk/PKMgr.h"
#include "support/app/HudScene.h"
#include "tools/packwriter/ImageWriter.h"
#include "world/SimpleCharacter.h"

namespace {

constexpr int kNearby = 20;

// The game folder: fonts with ink in every ASCII glyph, and the interface
// pictures the HUD draws (panel frame, button looks, health bar, digits).
void WriteHudFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter pack;
  pack.Add(GetWindowFrameTexId(2, 0), packwriter::SolidImageRecord(800, 40, 0x9CE7));
  for (int look = 6; look <= 25; look++) {
    for (int piece = 0; piece < 3; piece++) pack.Add(GetSkinTexId(look, piece), packwriter::SolidImageRecord(30, 28, 0xFFFF));
  }
  for (int look : {342, 343, 100, 493, 793, 842, 972, 1015, 652, 884, 4080, 4086, 4088}) {
    for (int piece = 0; piece < 3; piece++) pack.Add(GetSkinTexId(look, piece), packwriter::SolidImageRecord(30, 30, 0xFFFF));
  }
  pack.Add(14, packwriter::SolidImageRecord(220, 22, 0x8C63));
  for (int id : {2627, 2628, 2629, 2671, 2672, 2673, 4329}) pack.Add(id, packwriter::SolidImageRecord(3, 12, 0xFFFF));
  for (int d = 0; d < 10; d++) pack.Add(4330 + d, packwriter::SolidImageRecord(14, 18, 0xFFFF));
  pack.Write(dir.File("data/interface.sgl"));
}

// A game in progress with the HUD open, undone at the end.
class HudBench {
 public:
  HudBench() : m_Game(WriteHudFolder) {
    SetUpPlayer();
    OpenHud();
    m_Game.Settle();
  }
  HudBench(const HudBench&) = delete;
  HudBench& operator=(const HudBench&) = delete;

  void Frame() { m_Game.Frame(); }

 private:
  // Every status line of the monitor lit, two effects and an arena's clock.
  void SetUpPlayer() {
    CCharacter& player = m_Game.Player();
    test::LightEveryMonitorLine(player, m_Game.Global(), m_Game.Now());
    SPlayerValues& v = player.m_Values;
    player.SetMapPKType(21);
    CPKMgr::m_ChallengeList.m_wParam = 100;
    CPKMgr::m_ChallengeList.m_dwTick = m_Game.Now() - 17000;
    v.dwPlayerClock = 18000;
    // The nearby characters of every kind; the first is the target.
    const int kinds[] = {KIND_MONSTER, KIND_PLAYER, KIND_NPC};
    for (int i = 0; i < kNearby; i++) {
      const DWORD id = 301 + static_cast<DWORD>(i);
      const int x = 40 + i % 7 * 3, y = 40 + i / 7 * 5;
      CSimpleCharacter* c = m_Game.Global().m_MapArray.AddCharacter(x, y, id, false);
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
    CMainWnd& root = m_Game.Root();
    auto* panel = new CGamePanelWndQ;
    root.m_pGamePanel = panel;
    root.AddControl(panel, -1);
    panel->Create(&root);
    panel->GetEdit()->SetText("hello everyone");
    auto* monitor = new CMonitorWndQ;
    root.m_pMonitorWnd = monitor;
    root.AddControl(monitor, -1);
    monitor->Create(&root, 0);
    const BYTE award[8] = {0x60, 0xEA, 0, 0, 0, 0, 1, 0};  // 60 s, the second award
    monitor->Msg(BC_MONITOR, 4, reinterpret_cast<intptr_t>(award));
  }

  BenchGameRoot m_Game;
};

void BM_HudFrame(benchmark::State& state) {
  HudBench hud;
  for (auto _ : state) hud.Frame();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
