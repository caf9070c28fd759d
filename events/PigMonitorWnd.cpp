/*
 * Draws the fortune pig's panel from the shared g_PigData and does its periodic care as part of
 * drawing. OnDraw does nothing until data has arrived; then it shows at most one warning, runs the
 * feeding and repair timers and draws the pig last. The mouse handlers only set flags, which
 * DrawPig reads on the next draw to open or close the pig window. The timers therefore advance
 * only while the panel is being drawn.
 */
#include "events/PigMonitorWnd.h"

#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "controls/BubbleText.h"
#include "model/events/PigData.h"
#include "engine/game/RootWindow.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/SelfHelper.h"

const char CPigMonitorWnd::kNoAmuletText[] =
    "你尚未拥有富贵猪护身符，想获得它赶快去找长\n乐城找梅莉婶婶(572，462)吧！";

namespace {

constexpr int kBubbleOffset = 22;
constexpr int kNameX = 67, kNameY = 4;
constexpr int kBarX = 56, kSatietyY = 25, kGrowthY = 39, kBarWidth = 53, kBarHeight = 8;
constexpr int kSatietyKind = 9, kGrowthKind = 8;
constexpr int kMonitorFont = 1;

// Indexed by the PigData::HINT_* values that ChooseHint returns, so the order must follow that
// enum, as must m_nHintCounts.
const char* const kHintTexts[PigData::HINTS] = {
    "注意：小猪快接近饥饿状态了，但是您的包裹中\n没有小猪蛋糕，请您尽快补充！",
    "注意：小猪目前处于饥饿状态，经验转化和成长\n度增加都暂时停止了，请您尽快给小猪喂食蛋糕。",
    "您的小猪成长度已经到达99％！为了控制食量，\n小猪不会自动升到下一级。如果您想让小猪升级\n，请找梅莉婶婶帮忙！",
};

}  // namespace

CPigMonitorWnd::CPigMonitorWnd() { m_dwAutoFlags &= ~AUTO_REOPEN; }

void CPigMonitorWnd::OnCreate() {
  GUARD("CPigMonitorWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) ReSize(kWidth, kHeight);
}

// The mark is a function static, so closing and recreating the panel does not restart the gap. It
// starts at 0.
DWORD& CPigMonitorWnd::FeedMark() {
  static DWORD mark = 0;
  return mark;
}

DWORD& CPigMonitorWnd::RepairMark() {
  static DWORD mark = 0;
  return mark;
}

const char* CPigMonitorWnd::StateName(int state) {
  switch (state) {
    case PigData::STATE_NORMAL: return "正常";
    case PigData::STATE_SICK: return "生病";
    case PigData::STATE_ASLEEP: return "沉睡";
    case PigData::STATE_HUNGRY: return "饥饿";
    default: return "";
  }
}

const char* CPigMonitorWnd::StateHoverText(int state) {
  switch (state) {
    case PigData::STATE_NORMAL:
      return "小猪当前状态非常好！人物若使用双倍经验卡，\n小猪也将拥有双倍的经验转换能力。";
    case PigData::STATE_SICK:
      return "小猪生病了无法查看详细信息。请去奥维商城购\n买“万能药”，或者去长乐城水晶附近(572，\n462)找梅莉婶婶。";
    case PigData::STATE_ASLEEP:
      return "小猪进入长期沉睡状态，无法查看详细信息。请\n去奥维商城购买神仙香果来唤醒它。";
    case PigData::STATE_HUNGRY:
      return "小猪肚子饿了它将停止成长，请去购买“小猪饼\n干”与“小猪蛋糕”喂养它。";
    default: return "";
  }
}

// Each size class takes a block of four pictures: hungry at size 1 gives 7378 + 4 = 7382. Sick and
// hungry share one picture, and 0 tells DrawPig to draw none.
int CPigMonitorWnd::PigPicture(int state, int sizeClass) {
  switch (state) {
    case PigData::STATE_NORMAL: return 7376 + 4 * sizeClass;
    case PigData::STATE_ASLEEP: return 7375 + 4 * sizeClass;
    case PigData::STATE_SICK:
    case PigData::STATE_HUNGRY: return 7378 + 4 * sizeClass;
    default: return 0;
  }
}

// The picture just before each of these is the pressed look, which DrawPig draws as click - 1
// (7364 for size 0).
int CPigMonitorWnd::ClickPicture(int sizeClass) {
  switch (sizeClass) {
    case 0: return 7365;
    case 1: return 7368;
    case 2: return 7371;
    default: return kNoAmuletPicture;
  }
}

// The tests run in order of priority and the first match wins. At satiety 0.15 without cake the
// near-hunger hint is chosen; with cake in the pack that range gives no hunger hint at all, and
// only the growth test remains.
int CPigMonitorWnd::ChooseHint(const PigData& pig, bool cakeInPack) {
  const float satiety = pig.SatietyRatio();
  if (pig.m_bHints[PigData::HINT_NEAR_HUNGER] && satiety >= 0.1f && satiety <= 0.2f && !cakeInPack) {
    return PigData::HINT_NEAR_HUNGER;
  }
  if (pig.m_bHints[PigData::HINT_HUNGER] && satiety < 0.1f) return PigData::HINT_HUNGER;
  // Level() counts from 0, so 6 and 7 are the levels shown to the player as 7 and 8. The cast
  // truncates: a ratio of 0.995 gives 99 and matches, while a full 1.0 gives 100 and does not.
  if (pig.m_bHints[PigData::HINT_GROWTH_CAP] && (pig.Level() == 6 || pig.Level() == 7) &&
      static_cast<int>(pig.GrowthRatio() * 100.0f) == 99) {
    return PigData::HINT_GROWTH_CAP;
  }
  return -1;
}

const char* CPigMonitorWnd::HintText(int hint) { return hint >= 0 && hint < PigData::HINTS ? kHintTexts[hint] : ""; }

bool CPigMonitorWnd::OnLeftButtonDown(int x, int y) {
  // Held lasts until release and selects the pressed picture; clicked is used up by the first draw
  // that acts on it.
  m_bClicked = m_bHeld = 1;
  return CCtrlWindowSAuto::OnLeftButtonDown(x, y);
}

bool CPigMonitorWnd::OnLeftButtonUp(int x, int y) {
  m_bClicked = m_bHeld = 0;
  return CCtrlWindowSAuto::OnLeftButtonUp(x, y);
}

bool CPigMonitorWnd::PointerOver(int picture) const {
  if (!m_pRootInput || !g_pTexManage) return false;
  // The click area is tested, not drawn: its picture is loaded at once.
  CTexture* tex = g_pTexManage->GetTexImm(0, kInterfacePack, picture, 0);
  return tex && tex->IsPointInTex(m_pRootInput->GetCursorX() - m_nScreenX, m_pRootInput->GetCursorY() - m_nScreenY);
}

void CPigMonitorWnd::OnDraw() {
  PigData& pig = g_PigData;
  if (!pig.m_bDataReceived) return;
  SetTips(nullptr);
  DrawHint();
  RunCare();
  DrawPig();
}

void CPigMonitorWnd::DrawHint() {
  PigData& pig = g_PigData;
  CSelfHelper* self = GetSelfHelper();
  const bool cake = self && self->FindPackGoodByLooks(PigData::kCakeLooks);
  const int hint = ChooseHint(pig, cake);
  if (hint < 0) return;
  DrawBubbleText(m_nScreenX + kBubbleOffset, m_nScreenY + kBubbleOffset, kHintTexts[hint]);
  // Counts draws, not time. After 200 the hint's flag is cleared so that ChooseHint can pass on to
  // another one, and the count returns to 0 so a flag set again gets its full run.
  if (++m_nHintCounts[hint] >= kHintFrames) {
    pig.m_bHints[hint] = 0;
    m_nHintCounts[hint] = 0;
  }
}

void CPigMonitorWnd::RunCare() {
  PigData& pig = g_PigData;
  const DWORD now = GetTickCount();
  // Unsigned subtraction keeps the gap right when the tick count wraps past zero. The mark is set
  // before the call, so the next attempt waits the full gap whatever this one achieves.
  if ((pig.Flags() & PigData::FLAG_AUTO_FEED) && now - FeedMark() > kFeedGapMs) {
    FeedMark() = now;
    pig.FeedCheck();
  }
  if ((pig.Flags() & PigData::FLAG_AUTO_REPAIR) && now - RepairMark() > kRepairGapMs) {
    RepairMark() = now;
    pig.RepairPass(false);
  }
}

void CPigMonitorWnd::DrawPig() {
  PigData& pig = g_PigData;
  // Without an amulet only the placeholder and its advice are drawn; returning here also keeps
  // clicks from asking for pig data.
  if (!pig.HasAmulet()) {
    TextOut(kNameX, kNameY, "无", kStateGreen, 0, 0, 0, kMonitorFont);
    DrawTexById(0, 0, kNoAmuletPicture, kInterfacePack, 0xFFFFFFFF);
    if (PointerOver(kNoAmuletPicture)) DrawBubbleText(m_nScreenX + kBubbleOffset, m_nScreenY + kBubbleOffset, kNoAmuletText);
    return;
  }
  if (const int picture = PigPicture(pig.State(), pig.m_nSizeClass)) DrawTexById(0, 0, picture, kInterfacePack, 0xFFFFFFFF);
  if (CSelfHelper* self = GetSelfHelper()) {
    // The mask keeps the alpha of the back colour, so the bars fade with it: 0x80FFFFFF becomes
    // 0x8000B4FF.
    self->DrawValue(this, kBarX, kSatietyY, kBarWidth, kBarHeight, m_dwBackColor & 0xFF00B4FF, kSatietyKind, 0);
    self->DrawValue(this, kBarX, kGrowthY, kBarWidth, kBarHeight, m_dwBackColor & 0xFFFFFF00, kGrowthKind, 0);
  }
  TextOut(kNameX, kNameY, StateName(pig.State()), kStateGreen, 0, 0, 0, kMonitorFont);
  const int click = ClickPicture(pig.m_nSizeClass);
  if (!PointerOver(click)) return;
  if (m_bHeld) DrawTexById(0, 0, click - 1, kInterfacePack, 0xFFFFFFFF);
  if (m_bClicked) {
    if (RootWindow() && RootWindow()->FindAutoWnd(AUTO_PIG)) {
      CSelfHelper::PushFrameMsg(AUTO_PIG, AUTO_TYPE_CLOSE, 0);
    } else {
      // Nothing is opened here: the request goes out with this flag set, so the window waits for
      // fresh data.
      pig.m_bOpenOnArrival = 1;
      if (g_pGameControl) g_pGameControl->SEND_PigDataRequest(false);
    }
    // Without this, a button kept down would repeat the open or close on each draw.
    m_bClicked = 0;
  }
  DrawBubbleText(m_nScreenX + kBubbleOffset, m_nScreenY + kBubbleOffset, StateHoverText(pig.State()));
}
