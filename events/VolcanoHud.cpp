/*
 * Draws the island monitor and the dark wizard window from the shared g_VolcanoIslandMgr, read
 * afresh on each draw. The monitor fills two gauges, shows the altar's clock or effect and the
 * wave countdown, and turns button clicks into toggle messages for other windows. The wizard
 * window picks its picture by wave and replaces it for a short flash when a wave message arrives.
 * The gauge tooltips are not refreshed by drawing: they change only on creation and on the update
 * message.
 */
#include "events/VolcanoHud.h"

#include <cstdio>
#include <string>

#include "controls/CtrlTemplateIcon.h"
#include "engine/core/Audio.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "model/events/VolcanoIsland.h"
#include "gui/CtrlButton.h"
#include "engine/game/RootWindow.h"
#include "controls/LookButton.h"
#include "world/Character.h"
#include "world/Light.h"
#include "world/Weather.h"

namespace {

constexpr DWORD kHudGreen = 0xFF00FF00;
constexpr DWORD kClockColour = 0xD0808080;
constexpr int kHudDigitAdvance = 17;
constexpr int kWaveX = 247, kWaveY1 = 77, kWaveY2 = 91;
constexpr int kTitleCentre = 80, kTitleY = 10;

// The coin button's request: the revive coin at the table's place.
PopNoticeData g_CoinOffer;

void DrawDigits(CControl& wnd, int x, int y, const std::string& digits) {
  for (char c : digits) {
    // The character code itself is the offset, so '0' (48) gives picture 4330 and '9' gives 4339.
    wnd.DrawTexById(x, y, 4282 + static_cast<unsigned char>(c), kInterfacePack, 0xFFFFFFFF);
    x += kHudDigitAdvance;
  }
}

}  // namespace

// In the order of the BUTTON_ values. OnDraw relies on the two gauge buttons coming first.
const CVolcanoIslandMonWnd::SButtonPlace CVolcanoIslandMonWnd::kButtons[BUTTON_COUNT] = {
    {8, 8, 46, 56, 7706}, {64, 30, 38, 45, 7707}, {247, 30, 45, 45, 0}};

CVolcanoIslandMonWnd::CVolcanoIslandMonWnd() {
  m_dwAutoFlags &= ~AUTO_REOPEN;
  FlagClassOnce<CVolcanoIslandMonWnd>();
}

void CVolcanoIslandMonWnd::OnCreate() {
  GUARD("CVolcanoIslandMonWnd::OnCreate");
  m_pCoinIcon = new CCtrlTemplateIcon;
  AddControl(m_pCoinIcon, -1);
  m_pCoinIcon->CreateTemplate(this, kButtons[BUTTON_COIN].x, kButtons[BUTTON_COIN].y, kCoinTemplate);
  int right = 0;
  for (int i = 0; i < BUTTON_COUNT; i++) {
    const SButtonPlace& b = kButtons[i];
    m_pButtons[i] = AddLookButton(this, b.x, b.y, 0, nullptr);
    if (m_pButtons[i]) m_pButtons[i]->ReSize(b.w, b.h);
    if (b.x + b.w > right) right = b.x + b.w;
  }
  // The window is just wide enough for the rightmost button: the edges are 54, 102 and 292, so the
  // width becomes 292.
  ReSize(right, m_nHeight);
  m_Effect.Clear();
  m_Effect.Push(kEffect);
  m_Effect.SetPlayMode(CMagicEffectPlayer::MODE_REPEAT);
  UpdateTips();
}

// The texts hold the experience as it is now, so this has to run again whenever the stored amounts
// change.
void CVolcanoIslandMonWnd::UpdateTips() {
  static const char kFormat[] = "%s\n已储存经验 %u";
  char tip[256];
  const CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
  if (m_pButtons[BUTTON_GEM]) {
    std::snprintf(tip, sizeof tip, kFormat, "吸收怪物灵魂获得经验的神奇道具\n点击查看聚魂宝石内的相关信息",
                  static_cast<unsigned>(island.m_dwGemExp));
    m_pButtons[BUTTON_GEM]->SetTips(tip);
  }
  if (m_pButtons[BUTTON_ALTAR]) {
    std::snprintf(tip, sizeof tip, kFormat, "在远古祭坛中吸收怪物灵魂的神奇道具\n点击查看聚魂宝石内的相关信息",
                  static_cast<unsigned>(island.m_dwBallExp));
    m_pButtons[BUTTON_ALTAR]->SetTips(tip);
  }
}

int CVolcanoIslandMonWnd::GaugeRows(DWORD experience, DWORD capacity, int h) {
  if (!capacity || h <= 0) return 0;
  // Experience above the capacity counts as full, so the result never exceeds h.
  const uint64_t held = experience < capacity ? experience : capacity;
  // The product needs 64 bits: 100,000,000 times a height of 56 is already past a DWORD. It rounds
  // down, so 50 of 200 on 45 rows gives 11.
  return static_cast<int>(held * static_cast<uint64_t>(h) / capacity);
}

int CVolcanoIslandMonWnd::ClockFrame(int frames, DWORD left, DWORD total) {
  if (!total) return 0;
  // The frame rises as time runs out: with 8 frames and 30 of 120 seconds left, 8 - 2 = 6, while
  // the full time left gives frame 0.
  return frames - static_cast<int>(static_cast<uint64_t>(left) * static_cast<uint64_t>(frames) / total);
}

UINT CVolcanoIslandMonWnd::AltarTarget() {
  const CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
  // Prop 6 is tested first and so overrides the time; without it the choice depends on whether the
  // altar's wait has ended.
  if (island.IsProp6On()) return AUTO_PUB_SOUL_BALL_EXP;
  return island.IsTimeOut() ? AUTO_PUB_SOUL_BALL_OPEN : AUTO_PUB_SOUL_BALL_CLOSE;
}

bool CVolcanoIslandMonWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CVolcanoIslandMonWnd::Msg");
  if (code == CN_CLICK) {
    for (int i = 0; i < BUTTON_COUNT; i++) {
      CCtrlButtonS* button = m_pButtons[i];
      if (!button || data != reinterpret_cast<intptr_t>(button)) continue;
      if (i == BUTTON_COIN) {
        // The message carries only an address, so the request sits in a file-level object that
        // outlives this call.
        g_CoinOffer = PopNoticeData{kCoinTemplate, 0, 0, ""};
        PostWnd(AUTO_AUTO_SALE, AUTO_TYPE_TOGGLE, reinterpret_cast<intptr_t>(&g_CoinOffer));
        return true;
      }
      const UINT target = i == BUTTON_GEM ? AUTO_SOLE_BALL : AltarTarget();
      const int cx = button->m_nScreenX + button->m_nWidth / 2, cy = button->m_nScreenY + button->m_nHeight / 2;
      // The button's centre on the screen, y in the high 16 bits and x in the low: (100, 50)
      // becomes 0x00320064. The masks keep a negative x from overwriting the y half.
      PostWnd(target, AUTO_TYPE_TOGGLE, static_cast<intptr_t>((static_cast<uint32_t>(cy) & 0xFFFF) << 16 | (static_cast<uint32_t>(cx) & 0xFFFF)));
      return true;
    }
  }
  if (code == AUTO_VOLCANO_ISLAND_MON && type == TYPE_UPDATE_TIPS) {
    UpdateTips();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CVolcanoIslandMonWnd::OnDraw() {
  const CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
  // The rows follow the first two entries of kButtons, since one index serves both tables.
  const DWORD gauges[2][2] = {{island.m_dwGemExp, island.m_dwGemCap}, {island.m_dwBallExp, island.m_dwBallCap}};
  for (int i = 0; i < 2; i++) {
    const SButtonPlace& b = kButtons[i];
    CTexture* tex = GetInterfaceTex(b.gauge);
    if (!tex || !g_pGraphic) continue;
    const int h = tex->GetImageHeight();
    const int fill = GaugeRows(gauges[i][0], gauges[i][1], h);
    if (fill <= 0) continue;
    // Takes the lowest rows of the picture and draws them equally far down, so the gauge fills
    // from the bottom: with h 56 and fill 14, rows 42 to 55 appear 42 pixels below the top.
    const RECT source = {0, h - fill, tex->GetImageWidth(), h};
    g_pGraphic->DrawTextureZoom(m_nScreenX + b.x, m_nScreenY + b.y + h - fill, tex, 1.0f, 1.0f, 0xFFFFFFFF, &source);
  }
  const bool open = island.IsTimeOut();
  const char* title = open ? "已开放" : "未开放";
  const SButtonPlace& altar = kButtons[BUTTON_ALTAR];
  if (!open) {
    if (CTexture* clock = GetInterfaceTex(kClockPicture)) {
      const int frames = clock->GetFrameCount();
      clock->SetFrame(0, ClockFrame(frames, island.GetRemainSec(0), island.m_dwAltarTotal));
      DrawTex(altar.x, altar.y, clock, kClockColour);
    }
  }
  // The effect marks the stage in between: the altar is open and prop 5 is on, but prop 6 is not
  // yet.
  if (island.IsProp5On() && !island.IsProp6On() && open) {
    m_Effect.Draw(m_nScreenX + altar.x - 45, m_nScreenY + altar.y - 40);
  }
  if (g_pFontCache) {
    // Counts 6 pixels per byte, not per character, so the centring depends on the encoding of the
    // title.
    const int width = 6 * static_cast<int>(std::string(title).size());
    g_pFontCache->DrawTextA(m_nScreenX + kTitleCentre - width / 2, m_nScreenY + kTitleY, title, kHudGreen, 1, 0, 0, 0);
  }
  // Drawn after the gauges, clock and title, so the frame lies over them; the countdown and coin
  // count follow on top.
  DrawTexById(0, 0, kFramePicture, kInterfacePack, 0xFFFFFFFF);
  const DWORD seconds = island.GetRemainSec(2);
  // With no seconds left the whole countdown is left out, whatever the mode.
  if (seconds && g_pFontCache) {
    char line[128];
    const int m = static_cast<int>(seconds / 60), s = static_cast<int>(seconds % 60);
    const auto out = [this](int y, const char* text) {
      g_pFontCache->DrawTextA(m_nScreenX + kWaveX, m_nScreenY + y, text, kHudGreen, 1, 0, 0, 1);
    };
    switch (island.m_byMonitorMode) {
      case 0:
        std::snprintf(line, sizeof line, "离第%d波怪物进攻还有：%d分%d秒", island.m_byWave, m, s);
        out(kWaveY1, line);
        break;
      case 1:
        // m_byWave is the coming wave, so the one just beaten is one less.
        std::snprintf(line, sizeof line, "第%d波怪物被消灭后黑暗巫师加快了召唤速度", island.m_byWave - 1);
        out(kWaveY1, line);
        std::snprintf(line, sizeof line, "离第%d波怪物进攻还有：%d分%d秒", island.m_byWave, m, s);
        out(kWaveY2, line);
        break;
      case 2:
        out(kWaveY1, "黑暗巫师正聚集魔力关闭祭坛");
        std::snprintf(line, sizeof line, "离黑暗巫师聚集足够魔力还有：%d分%d秒", m, s);
        out(kWaveY2, line);
        break;
      default:
        break;
    }
  }
  if (m_pCoinIcon) {
    DrawTexById(m_pCoinIcon->m_nX + 48, m_pCoinIcon->m_nY + 20, kCoinMark, kInterfacePack, 0xFFFFFFFF);
    DrawDigits(*this, m_pCoinIcon->m_nX + 77, m_pCoinIcon->m_nY + 20, std::to_string(island.m_dwCoinTotal));
  }
}

// ---- wizard -------------------------------------------------------------

CVolcanoWizardWnd::CVolcanoWizardWnd() {
  m_dwAutoFlags &= ~AUTO_REOPEN;
  FlagClassOnce<CVolcanoWizardWnd>();
}

void CVolcanoWizardWnd::OnCreate() {
  m_pHover = new CControl;
  AddControl(m_pHover, -1);
  // Starts with no size; OnDraw lays it over the mana gauge once the wizard has mana and the
  // picture is loaded.
  m_pHover->Create(this, 0, 0, 0, 0, CS_NOBACK, 0, nullptr);
  m_pHover->SetTips("黑暗巫师的魔力，魔力耗尽\n后黑暗巫师就会逃跑。");
}

void CVolcanoWizardWnd::OnWave() {
  if (g_VolcanoIslandMgr.m_byMonitorMode != 0) return;
  m_dwFlash = VolcanoFrameTick();
  // Zero means no flash, so a tick of exactly 0 is moved to 1.
  if (!m_dwFlash) m_dwFlash = 1;
  AudioPlayUiSound(kWaveSound);
}

bool CVolcanoWizardWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  if (code == AUTO_VOLCANO_WIZARD && type == TYPE_WAVE) {
    OnWave();
    return true;
  }
  // Consumed here with no effect, so it does not reach the base window.
  if (code == AUTO_VOLCANO_WIZARD && type == TYPE_IGNORED) return true;
  return CCtrlWindowSAuto::Msg(code, type, data);
}

int CVolcanoWizardWnd::WavePicture(int wave) {
  // Wave 0 and waves above 10 share the picture of waves 1 to 3, which leaves only 8, 9 and 10 for
  // the sum at the end.
  if (wave <= 3 || wave > 10) return 7713;
  if (wave <= 5) return 7714;
  if (wave <= 7) return 7715;
  return 7708 + wave;  // 8 7716, 9 7717, 10 7718
}

void CVolcanoWizardWnd::OnDraw() {
  const CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
  const char* map = g_pGameData ? g_pGameData->GetMapName() : "";
  // Without game data the name is empty, so this test also guards the uses of g_pGameData below.
  if (map[0] && g_pCharacter && g_pCharacter->m_nX >= 0) {
    char name[96], coords[32];
    std::snprintf(name, sizeof name, "%s ", map);
    std::snprintf(coords, sizeof coords, "%d:%d", g_pCharacter->m_nX, g_pCharacter->m_nY);
    TextOut(6, 122, name, g_pGameData->GetColor(0), 0, 0, 0, 1);
    // The coordinates start right after the name at 6 pixels a byte: a name of 9 bytes with its
    // space puts them at x = 60.
    TextOut(6 + 6 * static_cast<int>(std::string(name).size()), 122, coords, g_pGameData->GetColor(251), 0, 0, 0, 1);
  }
  DrawTexById(88, 142, g_pWeather && g_pWeather->m_nKind ? 3206 : 3207, kInterfacePack, 0xFFFFFFFF);
  // The unsigned difference stays right if the tick wraps during the flash.
  if (m_dwFlash && VolcanoFrameTick() - m_dwFlash > kFlashMs) m_dwFlash = 0;
  DrawTexById(0, 0, m_dwFlash ? kFlashPicture : WavePicture(island.m_byWave), kInterfacePack, 0xFFFFFFFF);
  if (island.m_byWizardMana) {
    // The mana picture is chosen by how far the mana lies above the wave: mana 9 in wave 4 gives
    // 7720 + 5 = 7725. Below the wave only the gauge is drawn.
    const int d = island.m_byWizardMana - island.m_byWave;
    if (d >= 0) DrawTexById(-20, 0, kFirstMana + d, kInterfacePack, 0xFFFFFFFF);
    DrawTexById(-20, 0, kManaGauge, kInterfacePack, 0xFFFFFFFF);
    if (m_pHover) {
      CTexture* gauge = GetInterfaceTex(kManaGauge);
      m_pHover->Move(-20, 0);
      if (gauge) m_pHover->ReSize(gauge->GetImageWidth(), gauge->GetImageHeight());
    }
  }
}
