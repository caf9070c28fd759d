// The HUD monitor's drawing: the status lines with their two colour groups,
// the timed effects, the target's health bar, the clock, the large countdown,
// the rebirth counter, the characters nearby and the online award.
#include <algorithm>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controls/PropText.h"
#include "data/AreaConfig.h"
#include "engine/core/Audio.h"
#include "engine/core/Direction.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/NumberFormat.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "model/events/EventData.h"
#include "gui/CtrlButton.h"
#include "mainwnd/LoudSpeakerWnd.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MonitorWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "character/RebirthMgr.h"
#include "model/pk/PKMgr.h"
#include "platform/win32/Clock.h"
#include "world/AutoFight.h"
#include "world/AutoSendMail.h"
#include "world/Character.h"
#include "world/SelfHelper.h"


namespace {

// The two colours of the status lines: palette entries of the game data.
constexpr int kHudLineColour = 251, kHudLowTimeColour = 31;
constexpr DWORD kIdleMarbleColour = 0xFF808080;
constexpr int kHudFirstLineY = 75, kHudLineStep = 16, kHudFirstX = 10, kHudSecondX = 154;
// Both limits are compared with "<" after rounding up, so a 10-minute limit is low from 540
// seconds down (540 gives 9, 541 gives 10), and the 60-minute one from 3540 seconds down.
constexpr int kHourMinutes = 60, kShortMinutes = 10;  // the thresholds, in rounded-up minutes
constexpr int kHudTextFont = 1;

// The marble line blinks with one marble or none left.
constexpr DWORD kBlinkPeriod = 768, kBlinkHalf = 384, kBlinkPeak = 192;

// The pregnancy's length, in seconds.
constexpr int kPregnancySeconds = 604800;

// The timed effects at the right.
constexpr int kEffectsY = 55, kEffectStep = 14, kEffectsRight = 130;
constexpr DWORD kEffectColour = 0xFF12C812;

// The health bar.
constexpr int kHpFrame = 14;
constexpr int kHpBarX = 155, kHpBarY = 5, kHpBarCells = 14, kHpNameX = 60, kHpLevelX = 143;
constexpr WORD kNoBarFigures[] = {277, 278};
constexpr DWORD kHideLevelFlag = 0x10;

// The clock: pictures of the digits and the colon, laid out from x 460.
constexpr int kClockDigits = 4330, kClockColon = 4329;
constexpr int kClockRight = 460, kClockCharWidth = 8, kClockStep = 17, kClockY = 24;

// The large countdown's digits and their sounds.
constexpr int kCountDigits = 3196;
constexpr float kCountMinScale = 0.6f, kCountScaleRange = 0.4f;
constexpr float kCountStep = 64.0f;
constexpr int kTickSound = 17, kLastTickSound = 18;
constexpr int kCountMode1 = 1;

// The rebirth counter.
constexpr int kRebirthItemPack = 5, kRebirthDigitPack = 34;
constexpr int kRebirthLabel = 7318, kRebirthDigitEffect = 3031;

// The characters nearby.
constexpr int kNearbyMax = 20, kNearbyFromRight = 215, kNearbyY = 155, kNearbyStep = 15, kNearbyText = 62;
// Indexed by the result of GetDir8: entry 0 points down the screen and the rest follow clockwise,
// so the order must stay in step with that function's numbering.
const char* const kCompass[8] = {"↓", "↙", "←", "↖", "↑", "↗", "→", "↘"};

// The online award.
constexpr int kAwardX = 10, kAwardY = 220, kAwardText = 128;
constexpr DWORD kAwardColour = 0xFFFFFF00, kAwardSecondColour = 0xFFFF0000;
constexpr int kAwardFont = 2;

// The assistant.
constexpr DWORD kAssistantColour = 0xCCFFFFFF;
constexpr DWORD kWordsInterval = 5000;

const char kAutoFightWarning[] =
    "您的自动战斗剩余时间不足1分钟。当剩余时间用光后，系统会默认将您的角色强制离线。点击“确定”按钮取消该功能！";

DWORD HudPalette(int index) { return g_pGameData ? g_pGameData->GetColor(index) : 0; }

// Rounds up so that a running time never reads as zero: 1 to 60 seconds give 1, 61 gives 2, and
// only 0 gives 0. The callers then split the minutes as hours:minutes with m / 60 and m % 60.
int HudMinutesUp(DWORD seconds) { return static_cast<int>((seconds + 59) / 60); }

// Takes int arguments only, so the format may hold up to three %d-like fields and no %s; surplus
// arguments are ignored. Text beyond 159 bytes is cut off.
std::string HudFormat(const char* format, int a, int b = 0, int c = 0) {
  char text[160];
  snprintf(text, sizeof text, format, a, b, c);
  return text;
}

// A group of lines whose colour turns for good once one of its times runs low.
struct SColourGroup {
  bool bLow = false;
  DWORD Colour(bool low) {
    // The latch makes the order of calls matter: lines added before the low one keep the normal
    // colour, later ones take the low colour even with plenty of time left. With 45 minutes of
    // blessing, a pet time of 200 minutes after it is also drawn in the low colour.
    bLow = bLow || low;
    return bLow ? HudPalette(kHudLowTimeColour) : HudPalette(kHudLineColour);
  }
};

// The pregnancy lines of the companion object, each "text" with its minutes.
void PregnancyLines(std::vector<std::pair<std::string, int>>& out) {
  const CGlobalData* g = g_pGlobalData;
  if (!g) return;
  // The counter runs upward, so the remaining time is the full length less the counter: 604000
  // leaves 800 seconds, shown as 14 minutes. At 0, and from the full length on, there is no line.
  if (g->m_nPregnancy > 0 && g->m_nPregnancy < kPregnancySeconds) {
    const int m = HudMinutesUp(kPregnancySeconds - g->m_nPregnancy);
    out.push_back({HudFormat("怀孕 宝贝计划 %d", m), m});
  }
  if (g->m_nHeartGuard > 0) {
    const int m = HudMinutesUp(g->m_nHeartGuard);
    out.push_back({HudFormat("孕期 守护之心 %d分", m), m});
  }
  const int kind = g->m_nPregnancyEffect;
  if (!kind) return;
  // A negative effect time is raised to 0 before it reaches the unsigned parameter, where it would
  // turn into an enormous number of minutes.
  const int m = HudMinutesUp(std::max(g->m_nPregnancyEffectTime, 0));
  // Kinds 1 to 6 come in pairs for health, defence and attack: the odd one of a pair is the 10%
  // drop, the even one the 20% drop.
  const int percent = kind % 2 ? 10 : 20;
  switch (kind) {
    case 1:
    case 2: out.push_back({HudFormat("孕期 血量下降 %d%% %d分", percent, m), m}); break;
    case 3:
    case 4: out.push_back({HudFormat("孕期 防御下降 %d%% %d分", percent, m), m}); break;
    case 5:
    case 6: out.push_back({HudFormat("孕期 攻击下降 %d%% %d分", percent, m), m}); break;
    case 7: out.push_back({HudFormat("孕期 持续眩晕状态 %d分", m), m}); break;
    case 8: out.push_back({HudFormat("孕期 持续减血状态 %d分", m), m}); break;
    default: out.push_back({HudFormat("异常状态(%d) %d", kind, m % 60), m}); break;
  }
}

CTexture* HudPicture(int id) { return GetInterfaceTex(id); }

}  // namespace

// ---- the status lines ----------------------------------------------------------

void CMonitorWndQ::BuildStatusLines(std::vector<SHudText>& out, bool& warn) const {
  // Only collects the lines and changes no player state, which is why the warning is handed back
  // through a flag for DrawStatusLines to act on. Without a player the list stays empty.
  out.clear();
  warn = false;
  const CCharacter* me = g_pCharacter;
  if (!me) return;
  const SPlayerValues& v = me->m_Values;
  // Both groups live for one call, so the low colour is worked out afresh each frame. The first
  // covers battle experience and pregnancy, the second everything from the blessing down.
  SColourGroup battle, blessing;
  // Moves down only after a row that received text, so absent entries leave no gap and the rows
  // below close up.
  int y = kHudFirstLineY;
  auto timed = [](int kind) { return CSelfHelper::GetRemainSeconds(kind); };
  auto put = [&](int x, const std::string& text, DWORD colour) { out.push_back({x, y, text, colour}); };

  // Battle experience and the marbles.
  bool row = false;
  if (const DWORD s = timed(TIMED_BATTLE_EXP)) {
    const int m = HudMinutesUp(s);
    put(kHudFirstX, HudFormat("%d%% 战斗经验时间 %d:%02d", v.byExpRate * 10, m / 60, m % 60), battle.Colour(m < kShortMinutes));
    row = true;
  }
  const bool smartMarbles = me->m_SelfHelper.GetAutoHoodle() != 0;
  // The marble line appears while automatic marbles are on or the second marble word is set; in
  // the latter case alone it is grey.
  if (smartMarbles || v.dwMarbleWord2) {
    DWORD colour = smartMarbles ? HudPalette(kHudLineColour) : kIdleMarbleColour;
    if (v.nMarbles <= 1) {
      const DWORD t = GetTickCount() % kBlinkPeriod;
      if (t < kBlinkHalf) {
        // Over the first 384 ms of each 768 ms period the alpha dips and returns: 255 at t = 0,
        // 167 at 96, 79 at 192, then up again. The second half keeps the colour unchanged. The
        // casts to int matter, since an unsigned difference would wrap for t below 192.
        const float distance = static_cast<float>(std::abs(static_cast<int>(t) - static_cast<int>(kBlinkPeak))) / kBlinkPeak;
        const DWORD alpha = static_cast<DWORD>(255 - 176 * (1.0f - distance));
        colour = (colour & 0x00FFFFFF) | alpha << 24;
      }
    }
    char text[64];
    snprintf(text, sizeof text, "可用弹珠%d%s颗", v.nMarbles, "");
    // Takes the second column when the battle experience time already holds the first, otherwise
    // the first; the blessing and pet pair and the last row work the same way.
    put(row ? kHudSecondX : kHudFirstX, text, colour);
    row = true;
  }
  if (row) y += kHudLineStep;

  // The pregnancy.
  if (me->GetSex()) {
    std::vector<std::pair<std::string, int>> lines;
    PregnancyLines(lines);
    for (const auto& [text, minutes] : lines) {
      // Shares the group of the battle experience line, so one low time there or in an earlier
      // pregnancy line colours the following ones as well. Each line takes a row of its own.
      put(kHudFirstX, text, battle.Colour(minutes < kShortMinutes));
      y += kHudLineStep;
    }
  }

  // Blessing and pet intimacy.
  row = false;
  if (const DWORD s = timed(TIMED_BLESSING)) {
    const int m = HudMinutesUp(s);
    put(kHudFirstX, HudFormat("祝福时间  %d:%02d", m / 60, m % 60), blessing.Colour(m < kHourMinutes));
    row = true;
  }
  // The intimacy time is listed only while a current pet is found, even if time remains.
  if ((GetSelfHelper() ? GetSelfHelper()->FindCurPet() : nullptr)) {
    if (const DWORD s = timed(TIMED_PET_INTIMACY)) {
      const int m = HudMinutesUp(s);
      put(row ? kHudSecondX : kHudFirstX, HudFormat("%d倍宠物亲密度时间 %d:%02d", v.byPetRate, m / 60, m % 60),
          blessing.Colour(m < kShortMinutes));
      row = true;
    }
  }
  if (row) y += kHudLineStep;

  // Automatic fighting, smart mail.
  const bool autoFight = g_pGlobalData && g_pGlobalData->m_AutoPick.IsAutoFlagOn(AUTOPICK_AUTO_FIGHT);
  int x = kHudFirstX;
  row = false;
  // The time is asked for only while the auto-fight flag is on, so with the flag off there is
  // neither a time line nor a warning.
  if (const DWORD s = autoFight ? timed(TIMED_AUTO_FIGHT) : 0) {
    const int m = HudMinutesUp(s);
    put(kHudFirstX, HudFormat("自动战斗时间  %d:%02d", m / 60, m % 60), blessing.Colour(m < kHourMinutes));
    // Tested in seconds because the rounded minutes can't tell 60 from 59: both give 1. The stored
    // flag keeps the warning from being raised again.
    warn = s < 60 && !v.bContractWarned;
    x = kHudSecondX;
    row = true;
  }
  // The two state words share the row with the auto-fight time: they start at the second column if
  // it is shown, else at the first, and each moves x on by its own width so that the next follows
  // directly.
  for (const auto& [on, text] : {std::pair<bool, const char*>{g_AutoSendMail.IsActive(), "智能送信中"}, {autoFight, "自动战斗状态"}}) {
    if (!on) continue;
    // Passing false adds no low time of its own but still picks up the low colour if an earlier
    // line of the group has set it.
    put(x, text, blessing.Colour(false));
    x += STRLEN(text, kHudTextFont);
    row = true;
  }
  if (row) y += kHudLineStep;

  // Fourfold experience and the kill bonus.
  row = false;
  if (const DWORD s = timed(TIMED_FOURFOLD_EXP)) {
    const int m = HudMinutesUp(s);
    put(kHudFirstX, HudFormat("400%% 战斗经验时间 %d:%02d", m / 60, m % 60), blessing.Colour(m < kShortMinutes));
    row = true;
  }
  if (const DWORD s = timed(TIMED_KILL_BONUS)) {
    const int m = HudMinutesUp(s);
    // The stored bonus is the part above normal, so a value of 50 reads as 150%. No row follows,
    // hence y and the row flag are left alone afterwards.
    put(row ? kHudSecondX : kHudFirstX, HudFormat("%d%%杀怪经验加成时间 %d:%02d", v.wKillBonus + 100, m / 60, m % 60),
        blessing.Colour(m < kShortMinutes));
  }
}

void CMonitorWndQ::DrawStatusLines() {
  std::vector<SHudText> lines;
  bool warn = false;
  BuildStatusLines(lines, warn);
  for (const SHudText& t : lines) TextOut(t.nX, t.nY, t.strText.c_str(), t.dwColor, 0, 0, 0, kHudTextFont);
  if (warn && g_pCharacter) {
    // Set before the box is requested and read by the next BuildStatusLines; without it every
    // frame of the last minute would queue another box.
    g_pCharacter->m_Values.bContractWarned = 1;
    CMsgBoxMgr::PopSimpleComfirm(kAutoFightWarning, BC_CONTRACT_WARNING_OK, 0, 0, 0, 4, 5);
  }
}

// Each entry on its row, named by the property texts (an effect number is a
// property code); a hidden or unnamed effect leaves its row empty.
void CMonitorWndQ::DrawEffects() {
  if (!g_pCharacter) return;
  int y = kEffectsY;
  for (int i = 0; i < g_pCharacter->GetBuffCount(); i++) {
    const tagBuff& e = *g_pCharacter->GetBuff(i);
    // Number 0 stands for no effect and is never looked up.
    const SPropText* text = e.byNumber >= 1 ? GetPropText(e.byNumber) : nullptr;
    if (text && text->prefix && text->suffix && !(text->flags & PROP_FLAG_NO_LINE)) {
      const int m = HudMinutesUp(e.wSeconds);
      char time[24], line[128];
      // Only rounded-up minutes are shown, with a fixed 00 behind the colon: 90 seconds read as
      // 2:00.
      snprintf(time, sizeof time, " %d:%02d", m, 0);
      if (text->flags & PROP_FLAG_PREFIX_ONLY) {
        snprintf(line, sizeof line, "%s %s", text->prefix, time);
      } else {
        snprintf(line, sizeof line, "%s%d%s %s", text->prefix, e.byValue, text->suffix, time);
      }
      // The text width is subtracted so that all lines end at the same x, 130 pixels from the
      // window's right edge, whatever their length.
      TextOut(m_nWidth - kEffectsRight - STRLEN(line, kHudTextFont), y, line, kEffectColour, 0, 0, 0, kHudTextFont);
    }
    y += kEffectStep;
  }
}

// ---- each frame ----------------------------------------------------------

bool CMonitorWndQ::ButtonShownEachFrame(int slot) {
  return slot == SLOT_MALL || !(g_VolcanoIslandMgr.IsProp5On() || g_VolcanoIslandMgr.IsProp6On());
}

void CMonitorWndQ::OnDraw() {
  GUARD("CMonitorWndQ::OnDraw");
  DrawLoudSpeaker();
  DrawHpBar();
  // Cleared first so that a hidden assistant leaves an empty rectangle; the button below then
  // shrinks to zero size instead of keeping the last picture's place.
  m_rcAssistant = RECT{0, 0, 0, 0};
  if (AssistantShown()) {
    m_rcAssistant = m_Assistant.Draw(m_nAssistantX + m_nScreenX, m_nAssistantY + m_nScreenY, kAssistantColour);
  }
  if (m_pAssistantButton) {
    // The rectangle is in screen coordinates while the button is placed relative to this window,
    // so the window's position is taken off again. Its right and bottom fields hold width and
    // height, not edges.
    m_pAssistantButton->Move(m_rcAssistant.left - m_nScreenX, m_rcAssistant.top - m_nScreenY);
    m_pAssistantButton->ReSize(m_rcAssistant.right, m_rcAssistant.bottom);
  }
  const DWORD now = GetTickCount();
  // The unsigned difference stays right when the tick count wraps. While the words are disabled
  // the tick is not renewed, so after a long pause they change on the first frame after being
  // enabled.
  if (now - m_dwWordsTick > kWordsInterval && m_bWordsEnabled) {
    m_dwWordsTick = now;
    UpdateAssWords(1);
  }
  const int clock = ClockValue();
  if (clock >= 0) DrawClock(clock);
  for (int slot = 0; slot < kButtonSlots; slot++) ShowButton(slot, ButtonShownEachFrame(slot));
  DrawRebirthDrug();
  DrawNearbyList();
  DrawOnlineAward();
}

// The loudspeaker panel is drawn by the monitor at its place over the chat
// area, not with the other children.
void CMonitorWndQ::DrawLoudSpeaker() {
  if (m_pLoudSpeaker) m_pLoudSpeaker->DrawLoudSpeaker();
}

void CMonitorWndQ::Draw() {
  GUARD("CMonitorWndQ::Draw");
  // The base window draws first, so the status lines and effects lie on top of it. Both are left
  // out while the player is dead.
  CCtrlWindowS::Draw();
  if (!g_pCharacter || g_pCharacter->m_bDead) return;
  DrawStatusLines();
  DrawEffects();
}

// ---- the clock and the countdown ----------------------------------------------------------

int CMonitorWndQ::ClockValue() const {
  const CCharacter* me = g_pCharacter;
  if (!me) return -1;
  const SPlayerValues& v = me->m_Values;
  const DWORD clock = v.dwPlayerClock;
  // On arena maps the challenge's countdown: param seconds from the moment
  // the challengers arrived, on the tick count.
  const CMatchArena& challenge = CPKMgr::m_ChallengeList;
  const DWORD now = platform::Clock().TickCount();
  // An arena challenge that has started takes precedence over both other clocks, and once it has
  // run out the result is -1 without falling back to them. With a parameter of 60 and 15000 ms
  // gone, 45000 is returned.
  if (CPKMgr::IsArenaMapType(me->GetMapPKType()) && challenge.m_dwTick && now > challenge.m_dwTick) {
    const long long left = static_cast<long long>(challenge.m_wParam) * 1000 - (now - challenge.m_dwTick);
    return left > 0 ? static_cast<int>(left) : -1;
  }
  // Count-up comes before count-down when both are set. Zero is a valid value here, which is why
  // "no clock" has to be -1.
  if (m_bCountUp && clock >= m_dwCountUpStart) return static_cast<int>(clock - m_dwCountUpStart);
  if (m_bCountDown) {
    // Widened to 64 bits so that an overrun becomes negative and fails the test below, instead of
    // wrapping to a large remaining time.
    const long long left = static_cast<long long>(m_dwCountDownLength) - (clock - m_dwCountDownStart);
    if (left > 0) return static_cast<int>(left);
  }
  return -1;
}

void CMonitorWndQ::DrawClock(int ms) {
  const int seconds = ms / 1000;
  char text[16];
  snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  const int n = static_cast<int>(strlen(text));
  // Starts 8 pixels further left per character while the pictures stand 17 apart, so the clock
  // stays roughly centred on x 460: "1:05" begins at 428, "10:05" at 420.
  int x = kClockRight - kClockCharWidth * n;
  // The step is in the loop header, so a picture that isn't available leaves its gap and the
  // others keep their places.
  for (const char* p = text; *p; p++, x += kClockStep) {
    CTexture* tex = HudPicture(*p == ':' ? kClockColon : kClockDigits + (*p - '0'));
    if (tex) DrawTex(x, kClockY, tex, 0xFFFFFFFF);
  }
}

void CMonitorWndQ::DrawDynaHint() { m_SysHint.DrawSysHint(); }

void CMonitorWndQ::DrawTimeCount() {
  GUARD("CMonitorWndQ::DrawTimeCount");
  if (!m_dwCountStart || !m_dwCountLength || !g_pGraphic) return;
  const DWORD now = GetTickCount();
  if (now < m_dwCountStart || now - m_dwCountStart >= m_dwCountLength) {
    // The mode is saved and the whole countdown reset before the message goes out, so a handler
    // that starts a new countdown doesn't have it wiped. A tick count below the start also ends
    // the countdown.
    const int mode = m_nCountMode;
    m_dwCountStart = m_dwCountLength = 0;
    m_nCountMode = 0;
    LastShownSecond() = -1;
    if (mode == kCountMode1) Msg(BC_TIME_COUNT, 0, 2);
    return;
  }
  const DWORD left = m_dwCountLength - (now - m_dwCountStart);
  const int seconds = static_cast<int>(left / 1000);
  const float fraction = static_cast<float>(left % 1000) / 1000.0f;
  // Each number shrinks from nearly full size to 0.6 and fades out within its second. With 2500 ms
  // left the number is 2, the fraction 0.5, the scale 0.8 and the alpha 127.
  const float scale = kCountMinScale + kCountScaleRange * fraction;
  const DWORD colour = static_cast<DWORD>(255 * fraction) << 24 | 0x00FFFFFF;
  int centreX = g_pGraphic->GetWidth() / 2;
  const int centreY = g_pGraphic->GetHeight() / 2;
  for (char digit : std::to_string(seconds)) {
    CTexture* tex = HudPicture(kCountDigits + (digit - '0'));
    if (!tex) continue;
    const int width = static_cast<int>(tex->GetImageWidth() * scale);
    const int height = static_cast<int>(tex->GetImageHeight() * scale);
    g_pGraphic->DrawTextureZoom(centreX - width / 2, centreY - height / 2, tex, scale, scale, colour, nullptr);
    centreX += static_cast<int>(kCountStep * scale);
  }
  // Limits the sound to one per number, though this runs every frame. The reset to -1 at the end
  // lets the next countdown sound even if it begins with the same number.
  if (seconds != LastShownSecond()) {
    LastShownSecond() = seconds;
    AudioPlayUiSound(seconds == 0 ? kLastTickSound : kTickSound);
  }
}

// ---- the health bar ----------------------------------------------------------

void CMonitorWndQ::DrawHpBar() {
  CCharacter* me = g_pCharacter;
  if (!me || !g_pGlobalData) return;
  SPlayerValues& v = me->m_Values;
  if (!v.dwSelectTarget && !v.dwAttackTarget) return;
  const CMapArray& map = g_pGlobalData->m_MapArray;
  const CSimpleCharacter* target = map.FindCharacter(v.dwSelectTarget);
  const bool pkMap = CPKMgr::IsPKMapType(me->GetMapPKType());
  // The selected character counts only if alive and, on a PK map, carrying a PK flag, or elsewhere
  // being a monster. Otherwise the attacked one is tried, which may be a living player or monster
  // on any map.
  if (!target || target->IsDead() || !(pkMap ? target->m_byPkFlag != 0 : target->GetKind() == KIND_MONSTER)) {
    target = map.FindCharacter(v.dwAttackTarget);
    if (!target || target->IsDead() || (target->GetKind() != KIND_PLAYER && target->GetKind() != KIND_MONSTER)) {
      // With neither usable both ids are dropped, so later frames leave at the first test until a
      // target is set again.
      v.dwSelectTarget = v.dwAttackTarget = 0;
      return;
    }
  }
  // These figures get no bar, but the target ids are kept.
  if (std::find(std::begin(kNoBarFigures), std::end(kNoBarFigures), target->GetFigure()) != std::end(kNoBarFigures)) {
    return;
  }
  CTexture* frame = g_pTexManage ? g_pTexManage->GetTexImm(0, kInterfacePack, kHpFrame, 0) : nullptr;
  if (!frame) return;
  const int percent = std::min<int>(target->GetHpPercent(), 100);
  const int x = m_nHpBarX - frame->GetImageWidth() / 2, y = m_nHpBarY;
  DrawTex(x, y, frame, 0xFFFFFFFF);
  // The bar's look changes with the health: up to 33% the first, 34 to 66% the second, from 67%
  // the third.
  const int variant = percent < 34 ? 1 : percent <= 66 ? 2 : 3;
  DrawBar(x + kHpBarX, y + kHpBarY, kHpBarCells, static_cast<float>(percent) / 100.0f, variant);
  const char* name = target->GetShowName();
  if (name) TextOut(x + kHpNameX - STRLEN(name, kHudTextFont) / 2, y + kHpBarY, name, 0xFFFFFFFF, 0, 0, 0, kHudTextFont);
  // Level 0 is not written at all; a character with the hide flag shows question marks instead of
  // its number.
  if (target->m_byLevel) {
    const std::string level = target->HasShowFlag(kHideLevelFlag) ? "??" : std::to_string(target->m_byLevel);
    TextOut(x + kHpLevelX - STRLEN(level.c_str(), kHudTextFont) / 2, y + kHpBarY, level.c_str(), 0xFFFFFFFF, 0, 0, 0, kHudTextFont);
  }
}

// ---- the rebirth counter, the characters nearby, the award ----------------------------------------------------------

void CMonitorWndQ::DrawRebirthDrug() {
  CRebirthMgr& rebirth = g_RebirthMgr;
  if (!rebirth.m_nSwitch || !g_pTexManage) return;
  rebirth.Update();  // the bag may have changed since the last frame
  int x = m_nWidth / 2 - 30;
  // Without a drug picture the label and the number move 45 pixels left into its place.
  if (rebirth.m_wDrugLooks) {
    if (CTexture* drug = g_pTexManage->GetTex(0, kRebirthItemPack, rebirth.m_wDrugLooks, 0, 0)) DrawTex(x, 30, drug, 0xFFFFFFFF);
    x += 45;
  }
  if (CTexture* label = HudPicture(kRebirthLabel)) DrawTex(x, 44, label, 0xFFFFFFFF);
  const effect_des_t* des = g_pCharacter ? g_pCharacter->m_MagicShow.GetEffectDes(kRebirthDigitEffect) : nullptr;
  if (!des) return;
  x += 22;
  // A negative count is shown as 0, since a minus sign would select a picture before the digits.
  // Digit 0 is at the effect's base plus 1, so digit 3 is at base plus 4.
  for (char digit : std::to_string(std::max(rebirth.m_nDrugCount, 0))) {
    CTexture* tex = g_pTexManage->GetTex(0, kRebirthDigitPack, des->wBase + 1 + (digit - '0'), 0, 0);
    if (!tex) continue;
    DrawTex(x, 38, tex, 0xFFFFFFFF);
    x += tex->GetImageWidth() + tex->GetOffsetX() + 2;
  }
}

void CMonitorWndQ::DrawNearbyList() {
  if (!g_pGlobalData || !g_pCharacter || !g_pGlobalData->m_AutoPick.IsAutoFlagOn(AUTOPICK_NEARBY_LIST)) return;
  const CCharacter& me = *g_pCharacter;
  int shown = 0;
  // Lists the first 20 living characters in the order of the map's container, not by distance.
  // Skipped entries don't advance the row, so the list has no holes.
  for (const auto& [id, c] : g_pGlobalData->m_MapArray.Characters()) {
    if (shown == kNearbyMax) break;
    if (!c || c->IsDead()) continue;
    const int dir = GetDir8(me.m_nX, me.m_nY, c->m_nX, c->m_nY) & 7;
    char text[160];
    snprintf(text, sizeof text, "[%s %d:%d] %s", kCompass[dir], c->m_nX, c->m_nY, c->GetShowName() ? c->GetShowName() : "");
    CutGbkString(text, kNearbyText);
    DWORD colour = 0xFFF5EFF1;
    switch (c->GetKind()) {
      case KIND_PLAYER: colour = 0xFFFFFFFF; break;
      case KIND_MONSTER: colour = 0xFF308BCF; break;
      case KIND_NPC: colour = 0xFFFF0000; break;
      default: break;
    }
    TextOut(m_nWidth - kNearbyFromRight, kNearbyY + shown * kNearbyStep, text, colour, 0, 0, 0, kHudTextFont);
    shown++;
  }
}

void CMonitorWndQ::DrawOnlineAward() {
  if (!m_bAwardPending) return;
  const DWORD now = GetTickCount();
  // The signed difference keeps working across a wrap of the tick count. Whole seconds are used,
  // so the award line already ends with 999 ms left.
  const int seconds = static_cast<int>(m_dwAwardEnd - now) / 1000;
  if (static_cast<int>(m_dwAwardEnd - now) <= 0 || seconds <= 0) {
    m_bAwardPending = 0;
    return;
  }
  if (!g_AreaConfigMgr.IsLoaded()) g_AreaConfigMgr.LoadFile(kAreaConfigPath);
  char text[kAwardText];
  // When no text can be made the award stays pending and is tried again on the next frame.
  if (!g_AreaConfigMgr.FormatOnlineAward(text, sizeof text, FormatTimeSpan(seconds, true).c_str(), m_nAwardNumber)) return;
  TextOut(kAwardX, kAwardY, text, kAwardColour, 0, static_cast<int>(kAwardSecondColour), 0, kAwardFont);
}
