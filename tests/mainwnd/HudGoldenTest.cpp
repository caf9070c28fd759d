// The HUD drawn by the real renderer on the headless device: the game panel at
// both screen widths (the bottom of the screen), and the monitor with every
// status line, the timed effects, the target's health bar in its three
// colours, the clock, the large countdown, the nearby list and the online
// award (the upper part of the screen). Regenerate the images on purpose with
// ORVEK_UPDATE_GOLDEN=1 ctest -R mainwnd.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "chat/PanelEdit.h"
#include "data/AreaConfig.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindow.h"
#include "gui/GuiFrameFixture.h"
#include "mainwnd/GamePanelWnd.h"
#include "mainwnd/MonitorWnd.h"
#include "model/pk/PKMgr.h"
#include "support/app/HudScene.h"
#include "tools/packwriter/DataFileWriter.h"
#include "world/Character.h"
#include "world/SimpleCharacter.h"
#include "worldview/GameWnd.h"

namespace {

using gui_test::Block;
using gui_test::Framed;

constexpr char kHudGoldenFolder[] = "tests/mainwnd/golden/";

// A 16-bit colour per index, so each picture shows as itself.
uint16_t Shade(int n) { return static_cast<uint16_t>(0x8000 | ((n * 7919) & 0x7FFF)); }

// What the world view's frame ends with: the HUD monitor's hints and countdown.
struct SWorldLayer : CCtrlWindow {
  void Draw() override {
    if (!monitor) return;
    monitor->DrawDynaHint();
    monitor->DrawTimeCount();
  }
  CMonitorWndQ* monitor = nullptr;
};

class HudGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void TearDown() override {
    g_pCharacter = nullptr;
    g_pGlobalData = nullptr;
    g_AreaConfigMgr = CAreaConfigMgrMgr();
    gui_test::GuiFrameTest::TearDown();
  }

  // The interface pictures the HUD draws.
  void Start(int width, int height, int panelHeight) {
    packwriter::PackWriter interface;
    interface.Add(GetWindowFrameTexId(width == 800 ? 2 : 1, 0), Framed(width, panelHeight, 0xFE73, 0x9CE7));
    for (int look = 6; look <= 25; look++) {
      for (int piece = 0; piece < 3; piece++) interface.Add(GetSkinTexId(look, piece), Framed(30, 28, 0xFFFF, Shade(look)));
    }
    for (int look : {342, 343, 100, 493, 793, 842, 972, 1015, 652, 884, 4080, 4086, 4088}) {
      for (int piece = 0; piece < 3; piece++) interface.Add(GetSkinTexId(look, piece), Framed(30, 30, 0xFFFF, Shade(look)));
    }
    interface.Add(14, Framed(220, 22, 0xFFE0, 0x8C63));        // the health bar's frame
    interface.Add(2627, Block(3, 12, 0xFFFF));
    interface.Add(2628, Block(1, 12, 0x8421));
    interface.Add(2629, Block(3, 12, 0xFFFF));
    for (int variant = 1; variant <= 3; variant++) interface.Add(2670 + variant, Block(4, 6, Shade(variant * 100)));
    for (int d = 0; d < 10; d++) {
      interface.Add(4330 + d, Framed(14, 18, 0xFFFF, Shade(4330 + d)));  // clock digits
      interface.Add(3196 + d, Framed(40, 50, 0xFFFF, Shade(3196 + d)));  // countdown digits
    }
    interface.Add(4329, Block(4, 18, 0xFFFF));
    StartGui(interface, width, height);
    const std::string data = dir.Path() + "/data";
    gui_test::UsePatternFonts(data);
    g_pCharacter = &player;
    player.m_SelfHelper.SetStatusWord(0);  // the frames set the status bits they show
    g_pGlobalData = &global;
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
  }
  void DrawFrames() {
    DrawRoot();
    while (g_pTexManage->RunLoaderOnce()) {
    }
    DrawRoot();
  }
  // The rows [top, top + rows) of the back buffer against a golden image.
  void ExpectRows(const std::string& name, int top, int rows) {
    std::vector<uint32_t> all = BackBuffer();
    std::vector<uint32_t> part(all.begin() + static_cast<long>(top) * m_nWidth,
                               all.begin() + static_cast<long>(top + rows) * m_nWidth);
    for (uint32_t& p : part) p |= 0xFF000000u;
    ExpectGolden(name, part, m_nWidth, rows, kHudGoldenFolder);
  }
  CGamePanelWndQ* OpenPanel() {
    auto* panel = new CGamePanelWndQ;
    g_pMainWnd->m_pGamePanel = panel;
    g_pMainWnd->AddControl(panel, -1);
    panel->Create(g_pMainWnd);
    return panel;
  }
  CMonitorWndQ* OpenMonitor() {
    auto* monitor = new CMonitorWndQ;
    g_pMainWnd->m_pMonitorWnd = monitor;
    g_pMainWnd->AddControl(monitor, -1);
    monitor->Create(g_pMainWnd, 0);
    return monitor;
  }
  // A character on the map for the nearby list and the health bar.
  CSimpleCharacter* Place(DWORD id, int kind, int x, int y, const char* name) {
    CSimpleCharacter* c = global.m_MapArray.AddCharacter(x, y, id, false);
    BYTE record[CHAR_RECORD_SIZE] = {};
    memcpy(record, &id, 4);
    strcpy(reinterpret_cast<char*>(record + CHAR_TEXTS), name);
    record[CHAR_KIND] = static_cast<BYTE>(kind);
    c->SetInfo(record, CHAR_RECORD_SIZE);
    c->MoveTo(x, y);
    return c;
  }

  CCharacter player;
  CGlobalData global;
};

TEST_F(HudGoldenTest, ThePanelAt800Pixels) {
  Start(800, 600, 40);
  CGamePanelWndQ* panel = OpenPanel();
  panel->GetEdit()->SetText("hello there");
  panel->m_pButtons[3]->m_bBlink = 0;
  DrawFrames();
  ExpectRows("hud_panel_800", 600 - 100, 100);
}

TEST_F(HudGoldenTest, ThePanelAt1024Pixels) {
  Start(1024, 768, 48);
  CGamePanelWndQ* panel = OpenPanel();
  panel->GetEdit()->SetText("abc");
  panel->Msg(GP_MISSION_HINT, 0, 0);
  DrawFrames();
  ExpectRows("hud_panel_1024", 768 - 140, 140);
}

TEST_F(HudGoldenTest, TheMonitorWithEveryLine) {
  platform::ScopedManualClock clock;
  clock.now = 500000;
  Start(800, 600, 40);
  g_pGameData->m_dwColorTable[251] = 0xFF40E040;
  g_pGameData->m_dwColorTable[31] = 0xFFE04040;
  test::LightEveryMonitorLine(player, global, clock.now);
  SPlayerValues& v = player.m_Values;
  // The target's bar, the nearby characters of each kind.
  CSimpleCharacter* wolf = Place(301, KIND_MONSTER, 52, 48, "Wolf");
  wolf->SetHpPercent(90);
  wolf->m_byLevel = 12;
  wolf->m_byPkFlag = 1;  // the arena map asks for it
  Place(302, KIND_PLAYER, 45, 55, "Ann");
  Place(303, KIND_NPC, 50, 60, "Elder");
  v.dwSelectTarget = 301;
  // The award's text from the area configuration.
  std::filesystem::create_directories(dir.Path() + "/data/help");
  packwriter::XmlElement area("AreaConfig");
  area.Add(packwriter::XmlElement("OnlineAward")).Attr("content", "award in %s: %d");
  ASSERT_TRUE(packwriter::WritePktFile(dir.Path() + "/data/help/AreaConfigMgr.pkt", area));
  g_AreaConfigMgr.LoadFile((dir.Path() + "/data/help/AreaConfigMgr.pkt").c_str());
  // The world view draws the hints and the large countdown at the end of its
  // frame, which needs a loaded map: a layer under the windows does it here.
  auto* world = new SWorldLayer;
  g_pMainWnd->AddControl(world, -1);
  world->Create(g_pMainWnd, 0, 0, 800, 600, CS_NOBACK, 0xFFFFFFFF, nullptr);
  CMonitorWndQ* monitor = OpenMonitor();
  world->monitor = monitor;
  const BYTE award[8] = {0x60, 0xEA, 0, 0, 0, 0, 1, 0};  // 60 s, the second award
  monitor->Msg(BC_MONITOR, 4, reinterpret_cast<intptr_t>(award));
  monitor->Msg(BC_COUNTDOWN, 5400, 2);
  // An arena's time left shows while the countdown runs: 83 s.
  player.SetMapPKType(21);
  CPKMgr::m_ChallengeList.m_wParam = 100;
  CPKMgr::m_ChallengeList.m_dwTick = clock.now + 200 - 16500;
  v.dwPlayerClock = 18000;
  clock.Advance(200);
  DrawFrames();
  ExpectRows("hud_monitor", 0, 360);
}

TEST_F(HudGoldenTest, TheHealthBarInItsThreeColours) {
  Start(800, 600, 40);
  CSimpleCharacter* target = Place(301, KIND_MONSTER, 52, 48, "Wolf");
  target->m_byLevel = 7;
  player.m_Values.dwSelectTarget = 301;
  OpenMonitor();
  for (const auto& [percent, name] : {std::pair<int, const char*>{20, "hud_hp_bar_low"}, {50, "hud_hp_bar_mid"}}) {
    target->SetHpPercent(static_cast<WORD>(percent));
    DrawFrames();
    ExpectRows(name, 0, 30);
  }
  // A level hidden by the character's flag.
  target->m_byInfo[CHAR_SHOW_FLAGS] = 0x10;
  DrawFrames();
  ExpectRows("hud_hp_bar_hidden_level", 0, 30);
}

}  // namespace
