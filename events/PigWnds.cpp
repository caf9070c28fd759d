/*
 * Shows the fortune pig's own windows: the main one with its bars, coins and experience rate, then
 * feeding, repair and the farewell on leaving the game. They read the shared g_PigData as they
 * draw, and pass the player's wishes on as server requests, item use or a repair call instead of
 * editing the record themselves. Buttons report through Msg with their own pointer as data, and
 * what a window does not recognise goes to its base class. The coins have no buttons: the main
 * window's mouse handlers set a flag, and drawing tests it against the pointer.
 */
#include "events/PigWnds.h"

#include <cstdio>

#include "data/Good.h"
#include "engine/core/Audio.h"
#include "engine/core/ConfigData.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/game/GameData.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "controls/BubbleText.h"
#include "model/events/PigData.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "controls/HouseDrawing.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "controls/LookButton.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kItemPack = 5;
constexpr int kPigFont = 1;
constexpr DWORD kPigWhite = 0xFFFFFFFF, kPigYellow = 0xFFFFFF00, kPigDark = 0xFF101010;
constexpr int kCheckLook = 146;
constexpr int kPlayOper = 6;
// The two screen levels of the leaving window: the first stays in force for whatever is drawn
// outside it, the second only while the window draws itself.
constexpr int kPigScrSaverOwn = -100, kPigScrSaverFrame = 100;

// Indexed by coin number, like kCoinX and kCoinBase, so the three tables must keep the same order.
const char* const kCoinTexts[CPigWnd::kCoins] = {
    "人物获得经验值的同时，小猪将为你在经验金币\n中额外累积一定比例的经验值。小猪等级越高，\n累积效率越高，可累积的上限值也将越高。",
    "6级以上的小猪可去梅莉婶婶处学习“4倍经验绝\n技”，之后小猪即可为你开始生产绝技金币。绝\n技金币可提供一定时间的4倍打怪经验效果。",
    "当小猪累积的额外经验值到一定程度之后，将为\n你带来一枚可进入“猪笼城寨”的神秘金币。",
};

// The null test matters: a button not yet created would otherwise match a message whose data is 0.
bool IsFrom(intptr_t data, const CControl* control) { return control && data == reinterpret_cast<intptr_t>(control); }

void CentredText(CControl& wnd, int centreX, int y, const char* text) {
  // Half the text's width in this font is taken off the centre: a width of 42 around 105 starts at
  // 84.
  wnd.TextOut(centreX - STRLEN(text, kPigFont) / 2, y, text, kPigWhite, 0, 0, 0, kPigFont);
}

// The pointer relative to the window, false without input.
bool PointerOf(const CControl& wnd, int& x, int& y) {
  // On failure x and y are left untouched, so callers set them beforehand.
  if (!wnd.m_pRootInput) return false;
  x = wnd.m_pRootInput->GetCursorX() - wnd.m_nScreenX;
  y = wnd.m_pRootInput->GetCursorY() - wnd.m_nScreenY;
  return true;
}

CTexture* PigInterfaceTex(int picture) {
  return g_pTexManage ? g_pTexManage->GetTex(0, kInterfacePack, picture, 0, 0) : nullptr;
}

}  // namespace

// ---- the pig window ---------------------------------------------------------------

CPigWnd::CPigWnd() {
  m_dwAutoFlags &= ~AUTO_REOPEN;
  // Counting starts at construction, so the first sound comes one full gap after opening, not at
  // once.
  m_dwLastSound = GetTickCount();
}

void CPigWnd::OnCreate() {
  GUARD("CPigWnd::OnCreate");
  // A size already set is kept, and the plain panel is then not built.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  m_pFeed = AddLookButton(this, 44, 260, 710, "小猪饱食度高于30%才会获得成长度");
  m_pPlay = AddLookButton(this, 132, 260, 708, "与小猪玩耍可帮助小猪成长");
  m_pRepair = AddLookButton(this, 44, 289, 747, "小猪帮你修理装备");
  m_pHidden = AddLookButton(this, 132, 289, 748, "隐藏功能");
  m_pHidden->SetEnable(0);
  m_pRateEdit = new CChoiceEdit;
  AddControl(m_pRateEdit, -1);
  m_pRateEdit->Create(this, kPigFont, -1, kPigWhite, 0, 85, 91, 105, 14);
  // Typing is off because the field only displays the rate; a new one is picked from the list,
  // opened by the button just to the right of it.
  m_pRateEdit->m_bTyping = 0;
  m_pRateList = AddLookButton(this, 191, 89, 449, "选择经验转换率");
  m_Highlight.Push(kHighlightEffect);
  m_Highlight.SetPlayMode(CMagicEffectPlayer::MODE_REPEAT);
}

// Row n must stand for level n, because the choice comes back as a row index and Msg turns it into
// a rate with RateAt. That is why a zero rate ends the list instead of being skipped. The rows run
// up to and including the pig's own level, and a rate of 5 is shown as 50.
std::vector<std::string> CPigWnd::RateRows(const PigData& pig) {
  std::vector<std::string> rows;
  for (int level = 0; level <= pig.Level() && level < PigData::kLevels; level++) {
    const int rate = pig.RateAt(level);
    if (rate == 0) break;
    char row[32];
    std::snprintf(row, sizeof row, "       %4d", rate * 10);
    rows.emplace_back(row);
  }
  return rows;
}

// The experience coin has only two looks, empty and full. The others step through seven: 69 gives
// frame 3, 70 gives 4, 94 gives 5 and 95 gives 6. From 95 a coin thus already looks full, though
// CollectableCoin accepts only exactly 100. Values outside 0 to 100 fall back to frame 0.
int CPigWnd::CoinFrame(int coin, int fill) {
  if (coin == PigData::COIN_EXP) return fill == 100 ? 6 : 0;
  if (fill < 0) return 0;
  if (fill < 10) return 0;
  if (fill < 30) return 1;
  if (fill < 50) return 2;
  if (fill < 70) return 3;
  if (fill < 80) return 4;
  if (fill <= 94) return 5;
  if (fill <= 100) return 6;
  return 0;
}

// The lowest-numbered full coin wins, so DrawCollectable marks one coin at a time even when
// several are full.
int CPigWnd::CollectableCoin(const PigData& pig) {
  for (int coin = 0; coin < kCoins; coin++) {
    if (pig.CoinFill(coin) == 100) return coin;
  }
  return -1;
}

// Each size class has a block of five effects: sick at size 1 gives 3883 + 5 = 3888. Normal and
// asleep share one, and 0 means no effect.
int CPigWnd::PigEffect(const PigData& pig) {
  const int size = pig.m_nSizeClass;
  switch (pig.State()) {
    case PigData::STATE_NORMAL:
    case PigData::STATE_ASLEEP: return 3884 + 5 * size;
    case PigData::STATE_SICK: return 3883 + 5 * size;
    case PigData::STATE_HUNGRY: return 3881 + 5 * size;
    default: return 0;
  }
}

// Takes window coordinates, with the edges included. Percentages are truncated, so a ratio of
// 0.999 reads 99%; an empty result tells OnDraw to leave the tip alone.
std::string CPigWnd::BarHoverText(const PigData& pig, int x, int y) {
  if (x < 84 || x > 197) return "";
  if (y >= 322 && y <= 331) return "饱食度：" + std::to_string(static_cast<int>(pig.SatietyRatio() * 100.0f)) + "%";
  if (y >= 337 && y <= 346) return "成长度：" + std::to_string(static_cast<int>(pig.GrowthRatio() * 100.0f)) + "%";
  return "";
}

bool CPigWnd::OnLeftButtonDown(int x, int y) {
  m_bMouseDown = 1;
  return CCtrlWindowSAuto::OnLeftButtonDown(x, y);
}

bool CPigWnd::OnLeftButtonUp(int x, int y) {
  m_bMouseDown = 0;
  return CCtrlWindowSAuto::OnLeftButtonUp(x, y);
}

bool CPigWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CPigWnd::Msg");
  if (code == CN_CLICK) {
    if (IsFrom(data, m_pFeed)) return PostWnd(AUTO_PIG_FEED, AUTO_TYPE_OPEN, 0), true;
    if (IsFrom(data, m_pRepair)) return PostWnd(AUTO_PIG_REPAIR, AUTO_TYPE_OPEN, 0), true;
    if (IsFrom(data, m_pPlay)) {
      if (g_pGameControl && g_pCharacter) {
        g_pGameControl->SEND_TreasureBoxOper(static_cast<int32_t>(g_pCharacter->GetId()), kPlayOper, 0, 0);
      }
      return true;
    }
    // The list button is treated as a fill request from the edit itself, so both ways of opening
    // the list share the branch below.
    if (IsFrom(data, m_pRateList)) return Msg(WND_CHOICE_FILL, 0, reinterpret_cast<intptr_t>(m_pRateEdit));
  }
  if (code == WND_CHOICE_FILL && IsFrom(data, m_pRateEdit)) {
    // The choices are held by the class, not by this edit, so old rows must be cleared before new
    // ones are pushed. With no rows, the list is not opened.
    CEditPoper::ClearChoice();
    const std::vector<std::string> rows = RateRows(g_PigData);
    for (const std::string& row : rows) CEditPoper::PushChoice(row.c_str(), kPigWhite);
    if (!rows.empty()) PostWnd(WND_CHOICE_LIST, 1, data);
    return true;
  }
  if (code == CN_CHOICE && IsFrom(data, m_pRateEdit)) {
    // Here type is the chosen row, which equals the level. The raw rate is sent, not the displayed
    // one: the row reading 50 sends 5.
    if (g_pGameControl) g_pGameControl->SEND_PigDataRequest(true, static_cast<DWORD>(g_PigData.RateAt(static_cast<int>(type))));
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CPigWnd::OnDraw() {
  const PigData& pig = g_PigData;
  CentredText(*this, 105, 13, "富贵猪");
  // Tips are cleared first and set again below by whatever lies under the pointer; clearing later
  // would wipe out the coin tips.
  SetTips(nullptr);
  // Level() counts from 0, so 6 is shown as 7.
  const std::string level = std::to_string(pig.Level() + 1) + "级富贵猪";
  TextOut(115, 42, level.c_str(), kPigWhite, 0, 0, 0, kPigFont);
  TextOut(130, 68, PigData::StateName(pig.State()), kPigWhite, 0, 0, 0, kPigFont);
  if (m_pRateEdit) {
    char rate[32];
    std::snprintf(rate, sizeof rate, "       %d", pig.Rate() * 10);
    // Rewritten from the record on each draw, so a newly chosen rate appears only once g_PigData
    // holds it.
    m_pRateEdit->SetText(rate);
  }
  DrawBar(kBarX, kSatietyBarY, kBarCells, pig.SatietyRatio(), 0);
  DrawBar(kBarX, kGrowthBarY, kBarCells, pig.GrowthRatio(), 0);
  DrawCoins();
  DrawPig();
  DrawCollectable();
  int mx = 0, my = 0;
  if (PointerOf(*this, mx, my)) {
    const std::string bar = BarHoverText(pig, mx, my);
    if (!bar.empty()) SetTips(bar.c_str());
  }
  const DWORD now = GetTickCount();
  if (now - m_dwLastSound > kSoundGapMs) {
    AudioPlayUiSound(kSound);
    m_dwLastSound = now;
  }
}

void CPigWnd::DrawCoins() {
  const PigData& pig = g_PigData;
  int mx = 0, my = 0;
  const bool pointer = PointerOf(*this, mx, my);
  for (int coin = 0; coin < kCoins; coin++) {
    const int fill = pig.CoinFill(coin);
    const int x = kCoinX[coin], y = kCoinY;
    const int picture = kCoinBase[coin] + CoinFrame(coin, fill);
    DrawTexById(x, y, picture, kInterfacePack, kPigWhite);
    if (m_bCollecting[coin]) {
      bool running = false;
      // The |= evaluates Draw for both effects even when the first is still running; a
      // short-circuiting || would leave the second undrawn. Effects take screen coordinates, while
      // DrawTexById above takes window ones.
      for (auto& effect : m_Collect[coin]) running |= effect.Draw(m_nScreenX + x, m_nScreenY + y);
      if (!running) m_bCollecting[coin] = 0;
    }
    CTexture* tex = PigInterfaceTex(picture);
    // The hit test uses the frame just drawn, so the sensitive area follows the coin's current
    // look. If the texture is not available, the coin has no tip and takes no click.
    if (pointer && tex && tex->IsPointInTex(mx - x, my - y)) {
      SetTips(kCoinTexts[coin]);
      if (m_bMouseDown) {
        // The request is sent whatever the fill; only the collecting animation below depends on a
        // full coin.
        if (g_pGameControl) g_pGameControl->SEND_PigGold(static_cast<WORD>(coin));
        // Uses up the press, so holding the button sends one request and not one per draw.
        m_bMouseDown = 0;
        if (fill == 100) {
          m_bCollecting[coin] = 1;
          for (int k = 0; k < 2; k++) {
            // Emptied before each start, or effects from an earlier collection would remain in the
            // player. They must not repeat, since m_bCollecting is cleared only when both have
            // ended.
            m_Collect[coin][k].Clear();
            m_Collect[coin][k].Push(k == 0 ? kCollectEffectA : kCollectEffectB);
            m_Collect[coin][k].SetPlayMode(CMagicEffectPlayer::MODE_STOP);
          }
        }
      }
    }
    std::string below;
    int bx = x + 6;
    // The experience coin shows its stored amount, which can be longer than a percentage, and so
    // starts further left.
    if (coin == PigData::COIN_EXP) {
      below = std::to_string(pig.ExpCoinValue());
      bx = x - 7;
    } else {
      below = std::to_string(fill) + "% ";
    }
    TextOut(bx, y + 47, below.c_str(), kPigWhite, 0, 0, 0, kPigFont);
  }
}

void CPigWnd::DrawPig() {
  const int effect = PigEffect(g_PigData);
  // The player is reloaded only when the effect changes; doing so on each draw would keep
  // restarting the animation.
  if (effect != m_nPigEffect) {
    m_nPigEffect = effect;
    m_Pig.Clear();
    if (effect) {
      m_Pig.Push(effect);
      m_Pig.SetPlayMode(CMagicEffectPlayer::MODE_REPEAT);
    }
  }
  if (m_nPigEffect) m_Pig.Draw(m_nScreenX + 46, m_nScreenY + 145);
}

void CPigWnd::DrawCollectable() {
  const int coin = CollectableCoin(g_PigData);
  if (coin < 0) return;
  const int x = m_nScreenX + kCoinX[coin], y = m_nScreenY + kCoinY;
  if (coin == PigData::COIN_EXP) {
    const std::string text = "   此金币可领取  \n包含经验值" + std::to_string(g_PigData.ExpFull()) + "点";
    DrawBubbleText(x + 12, y, text.c_str());
  } else {
    DrawTipBalloon(x, y, "此金币可领取", false);
  }
  m_Highlight.Draw(x, y);
}

// ---- feeding -------------------------------------------------------------------

const char CPigFeedWnd::kNoFoodText[] = "这种小猪食物份量不足，请去奥维商城购买！";

CPigFeedWnd::CPigFeedWnd() { m_dwAutoFlags &= ~AUTO_REOPEN; }

void CPigFeedWnd::OnCreate() {
  GUARD("CPigFeedWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  m_pBiscuit = AddLookButton(this, 36, 112, 713, nullptr);
  m_pCake = AddLookButton(this, 147, 112, 714, nullptr);
  m_pAuto = AddLookButton(this, 179, 156, kCheckLook, nullptr, true);
  // The box takes its state from the record when the window is created; clicking it sends a
  // request and does not write the flag here.
  m_pAuto->SetState(g_PigData.Flags() & PigData::FLAG_AUTO_FEED ? 1 : 0);
}

void CPigFeedWnd::Feed(int looks) {
  CSelfHelper* self = GetSelfHelper();
  tagGood* food = self ? self->FindPackGoodByLooks(looks) : nullptr;
  // A missing helper counts as having no food. Past this test self is certain to be set, since
  // food can only come from it.
  if (!food) {
    CMsgBoxMgr::PopSimpleAlert(kNoFoodText, 0, 0, 0, 0);
    return;
  }
  self->UseItem(food->GetSerial());
}

bool CPigFeedWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CPigFeedWnd::Msg");
  if (code == CN_CLICK) {
    if (IsFrom(data, m_pBiscuit)) return Feed(PigData::kBiscuitLooks), true;
    if (IsFrom(data, m_pCake)) return Feed(PigData::kCakeLooks), true;
    if (IsFrom(data, m_pAuto)) {
      // SEND_PigGold carries several requests by number: a coin's index collects it, 3 is sent for
      // automatic feeding, and the repair window uses 4 and 5.
      if (g_pGameControl) g_pGameControl->SEND_PigGold(3);
      return true;
    }
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CPigFeedWnd::OnDraw() {
  CentredText(*this, 120, 10, "小猪喜爱的食物");
  CSelfHelper* self = GetSelfHelper();
  const int looks[2] = {PigData::kBiscuitLooks, PigData::kCakeLooks};
  const int xs[2] = {60, 170};
  for (int k = 0; k < 2; k++) {
    // The slot comes first, then the food, then its count, so that each lies on top of the one
    // before.
    DrawTexById(xs[k], 54, 3205, kInterfacePack, kPigWhite);
    DrawTexById(xs[k], 54, looks[k], kItemPack, kPigWhite);
    const std::string count = std::to_string(self ? self->CountPackGoodsByLooks(looks[k]) : 0);
    TextOut(xs[k] + 2, 56, count.c_str(), kPigYellow, 0, 0, 0, kPigFont);
  }
}

// ---- repair --------------------------------------------------------------------

CPigRepairWnd::CPigRepairWnd() { m_dwAutoFlags &= ~AUTO_REOPEN; }

void CPigRepairWnd::OnCreate() {
  GUARD("CPigRepairWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  m_pBuy = AddLookButton(this, 142, 53, 741, nullptr);
  m_pUse = AddLookButton(this, 142, 80, 741, nullptr);
  m_pAuto = AddLookButton(this, 198, 125, kCheckLook, nullptr, true);
  m_pAuto->SetState(g_PigData.Flags() & PigData::FLAG_AUTO_REPAIR ? 1 : 0);
}

bool CPigRepairWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CPigRepairWnd::Msg");
  if (code == CN_CLICK) {
    if (IsFrom(data, m_pBuy) || IsFrom(data, m_pAuto)) {
      // 5 buys repair fluid, 4 is the automatic repair box.
      if (g_pGameControl) g_pGameControl->SEND_PigGold(IsFrom(data, m_pBuy) ? 5 : 4);
      return true;
    }
    // Using the fluid goes through the record's own repair routine, not through a request made
    // here.
    if (IsFrom(data, m_pUse)) return g_PigData.RepairManual(), true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CPigRepairWnd::OnDraw() {
  TextOut(79, 15, "小猪的自动修理", kPigWhite, 0, 0, 0, kPigFont);
  // These labels sit 5 pixels inside the corners of the buy and use buttons at (142, 53) and (142,
  // 80), which share one look; move them together.
  TextOut(147, 58, "购买修理液", kPigDark, 0, 0, 0, kPigFont);
  TextOut(147, 85, "使用修理液", kPigDark, 0, 0, 0, kPigFont);
  DrawTexById(66, 55, 2164, kItemPack, kPigWhite);
}

// ---- leaving the game ------------------------------------------------------------

CPigLeaveGameWnd::CPigLeaveGameWnd() { m_dwAutoFlags &= ~AUTO_REOPEN; }

CPigLeaveGameWnd::~CPigLeaveGameWnd() {
  // Popped only if OnCreate's push succeeded, so the levels stay balanced with those set by
  // others.
  if (m_bScrSaverPushed && g_pGameData) g_pGameData->m_Config.PopScrSaver(false);
}

// 0.78125 is 800 / 1024. At that width the 680 by 622 panel becomes 531 by 485, fractions dropped.
float CPigLeaveGameWnd::ScaleFor(int screenWidth) { return screenWidth == 800 ? 0.78125f : 1.0f; }

void CPigLeaveGameWnd::OnCreate() {
  GUARD("CPigLeaveGameWnd::OnCreate");
  const int screenWidth = RootFrame() ? RootFrame()->m_nWidth : 0;
  // Kept in m_fScale as well, because OnDraw must scale its pictures by the same factor as the
  // panel and buttons.
  const float s = m_fScale = ScaleFor(screenWidth);
  MakePlainPanel(*this, static_cast<int>(680 * s), static_cast<int>(622 * s));
  // Centres the window along the top edge: a screen 1024 wide gives 512 - 340 = 172, one 800 wide
  // gives 400 - 265 = 135.
  MoveScreen(screenWidth / 2 - static_cast<int>(340 * s), 0);
  m_pCancel = AddLookButton(this, static_cast<int>(30 * s), static_cast<int>(500 * s), 711, nullptr);
  m_pConfirm = AddLookButton(this, static_cast<int>(430 * s), static_cast<int>(500 * s), 712, nullptr);
  if (g_pGameData) m_bScrSaverPushed = g_pGameData->m_Config.PushScrSaver(kPigScrSaverOwn, false);
  // Where its place meets part of the HUD (the HUD's right edge beside it,
  // or the mini map beside its close button), the window moves clear of the
  // HUD or, where it is too large for that, over all of it.
  MoveClearOfHud(*this, EHudMove::kClearOrOver);
}

bool CPigLeaveGameWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CPigLeaveGameWnd::Msg");
  if (code == CN_CLICK && IsFrom(data, m_pCancel)) {
    // The close is queued as a message, so the window is not closed from inside its own handler.
    CSelfHelper::PushFrameMsg(AUTO_PIG_LEAVE_GAME, AUTO_TYPE_CLOSE, 0);
    return true;
  }
  if (code == CN_CLICK && IsFrom(data, m_pConfirm)) {
    PostWnd(kLeaveAction, 0, 0);
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

// The screen dims behind the window while it is open; the window itself is
// drawn undimmed.
void CPigLeaveGameWnd::Draw() {
  if (!g_pGameData) {
    CCtrlWindowSAuto::Draw();
    return;
  }
  // The level is raised only for the base class's drawing and must be lowered again right after
  // it, or the rest of the screen would lose its dimming.
  g_pGameData->m_Config.SetScrSaver(kPigScrSaverFrame);
  CCtrlWindowSAuto::Draw();
  g_pGameData->m_Config.SetScrSaver(kPigScrSaverOwn);
}

void CPigLeaveGameWnd::OnDraw() {
  const float s = m_fScale;
  // The picture follows the pig's size class (7342 for size 2) and starts left of the window's
  // edge, by 185 pixels at full scale and 144 at the reduced one.
  DrawTexZoom(-static_cast<int>(185 * s), 0, s, s, 7340 + g_PigData.m_nSizeClass, kInterfacePack, kPigWhite);
  DrawTexZoom(0, static_cast<int>(600 * s), s, s, 7390, kInterfacePack, kPigWhite);
}
