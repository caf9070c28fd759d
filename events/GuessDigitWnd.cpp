/*
 * Plays a guessing round over eight numbers. The player picks one with the mouse, and Start uses
 * up a card from the pack and begins the roll. The server's verdict comes in through Msg, and
 * SetVerdict turns it into the number the pig chose. OnDraw both paints and moves the round on by
 * time, from rolling to outcome and back to idle, so the states advance only while the window is
 * drawn.
 */
#include "events/GuessDigitWnd.h"

#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "events/PigGames.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "controls/HouseDrawing.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "controls/LookButton.h"
#include "platform/win32/Clock.h"
#include "world/PlayerSeams.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kGuessFont = 1;
constexpr int kGuessPigPack = 34;
constexpr int kGuessMark = 7337, kGuessBackground = 7339, kFirstDigit = 3901;
constexpr DWORD kGuessWhite = 0xFFFFFFFF, kGuessBlack = 0xFF000000;

// The null test keeps a click whose data is 0 from matching a button that doesn't exist.
bool IsControl(intptr_t data, const CControl* control) { return control && data == reinterpret_cast<intptr_t>(control); }

}  // namespace

// Each row holds the top left of a big tile, then the rectangle of its small button. Tiles stand
// in two columns, 52 pixels apart downwards; buttons follow each other every 27 pixels. Row i
// shows picture kFirstDigit + i.
const CGuessDigitWnd::SPlace CGuessDigitWnd::kPlaces[kNumbers] = {
    {22, 47, {11, 371, 32, 397}},    {187, 47, {38, 371, 59, 397}},   {22, 99, {65, 371, 86, 397}},
    {187, 99, {92, 371, 113, 397}},  {22, 151, {119, 371, 140, 397}}, {187, 151, {146, 371, 167, 397}},
    {22, 203, {173, 371, 194, 397}}, {187, 203, {200, 371, 221, 397}},
};

CGuessDigitWnd::CGuessDigitWnd() {
  m_dwAutoFlags &= ~AUTO_REOPEN;
  // The pulse turns the hue, so it has to start from a saturated colour; on a grey the turning
  // wouldn't show.
  hueColour.SetARGB(0xFFFF0000);
  hueColour.RGBToHSV();
}

void CGuessDigitWnd::OnCreate() {
  GUARD("CGuessDigitWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  closeButton = AddLookButton(this, 202, 3, 1, nullptr);
  startButton = AddLookButton(this, 73, 406, 707, nullptr);
  effectA.Push(kLoopEffect);
  effectA.SetPlayMode(CMagicEffectPlayer::MODE_REPEAT);
}

int CGuessDigitWnd::ButtonAt(int x, int y) {
  for (int i = 0; i < kNumbers; i++) {
    const RECT& r = kPlaces[i].button;
    // The edges are left out: button 0 takes x 12 to 31 and y 372 to 396.
    if (x > r.left && x < r.right && y > r.top && y < r.bottom) return i;
  }
  return -1;
}

bool CGuessDigitWnd::OnMouseMove(int x, int y) {
  hovered = ButtonAt(x, y);
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}

bool CGuessDigitWnd::OnLeftButtonDown(int x, int y) {
  const bool handled = CCtrlWindowSAuto::OnLeftButtonDown(x, y);
  // The choice is locked during a round, because SetVerdict and the outcome both compare with
  // selected.
  if (guessState != STATE_IDLE) return handled;
  const int i = ButtonAt(x, y);
  if (i < 0) return handled;
  selected = i;
  hintShown = 0;
  return true;
}

void CGuessDigitWnd::Start() {
  if (selected < 0 || selected >= kNumbers) {
    CMsgBoxMgr::PopSimpleAlert("请您先选择一个数字！", 0, 0, 0, 0);
    return;
  }
  if (guessState != STATE_IDLE) {
    CMsgBoxMgr::PopSimpleAlert("游戏进行中，请稍候再开始！", 0, 0, 0, 0);
    return;
  }
  IPlayerSeams& seams = PlayerSeams();
  tagGood* bag = seams.FindPackHead(kCardPack);
  const int slots = bag ? seams.FindPackMax(kCardPack) : 0;
  for (int slot = 0; slot < slots; slot++) {
    tagGood& card = bag[slot];
    // Empty slots have serial 0. The first matching card is used and the search ends, so a round
    // costs one card.
    if (!card.GetSerial() || card.GetStdMode() != kCardClass || card.GetShape() != kCardShape) continue;
    seams.SendGoodOperate(&card, kCardPack, slot, kUseTarget, 0, 0, 0, 0);
    // Rolling starts without waiting for an answer; OnDraw ends it after kRollMs whether or not a
    // verdict has come.
    guessState = STATE_ROLLING;
    stateTick = GetTickCount();
    return;
  }
  CMsgBoxMgr::PopSimpleAlert("您包裹中没有夺宝卡！", 0, 0, 0, 0);
}

void CGuessDigitWnd::SetVerdict(intptr_t verdict) {
  if (verdict == 1) {
    pigNumber = selected;
    return;
  }
  // Draws one of the seven other numbers: 0 to 6, with values from selected upwards moved up by
  // one. With 3 selected, 2 stays 2 and 3 becomes 4, so a wrong guess can't show the player's own
  // number.
  const int other = platform::Random() % (kNumbers - 1);
  pigNumber = selected >= 0 && other >= selected ? other + 1 : other;
}

bool CGuessDigitWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGuessDigitWnd::Msg");
  if (code == CN_CLICK && IsControl(data, startButton)) {
    Start();
    return true;
  }
  if (code == CN_CLICK && IsControl(data, closeButton)) {
    // A close during the roll has to be confirmed; the confirmation comes back as
    // TYPE_CLOSE_CONFIRMED and is handled below.
    CloseGameOrAsk(AUTO_GUESS_DIGIT, guessState == STATE_ROLLING, TYPE_CLOSE_CONFIRMED);
    return true;
  }
  if (code == AUTO_GUESS_DIGIT && type == TYPE_CLOSE_CONFIRMED) {
    PostWnd(AUTO_GUESS_DIGIT, AUTO_TYPE_CLOSE, 0);
    return true;
  }
  // The verdict is stored and then still passed on to the base.
  if (code == AUTO_GUESS_DIGIT && type == TYPE_VERDICT) SetVerdict(data);
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CGuessDigitWnd::OnDraw() {
  const DWORD now = GetTickCount();
  TextOut(80, 13, "夺宝游戏", kGuessWhite, 0, 0, 0, kGuessFont);
  if (g_pFontCache) {
    g_pFontCache->DrawScrollText(m_nScreenX + 15, m_nScreenY + 262,
                                 "天灵灵地灵灵，小猪选数猜起来！如果猜中小猪挑选的数字，可直接获10个宝石碎片。猜错，也可获1个宝石碎片。每1个宝石碎片可兑换12个小猪蛋糕，每10个宝石碎片可兑换1个传说宝石。",
                                 (m_dwBackColor & 0xFF000000) | (kGuessBlack & 0x00FFFFFF), 209, 80, 0, 0, 4, 0);
  }
  DrawTexById(0, 0, kGuessBackground, kInterfacePack, kGuessWhite);
  // The picture for a wrong guess is placed 25 pixels higher than the others.
  DrawTexById(50, pigPicture == kPigWrong ? 54 : 79, pigPicture, kGuessPigPack, kGuessWhite);
  auto markButton = [&](int i) {
    if (i >= 0 && i < kNumbers) DrawTexById(kPlaces[i].button.left, kPlaces[i].button.top, kGuessMark, kInterfacePack, kGuessWhite);
  };
  if (guessState == STATE_ROLLING) {
    markButton(selected);
    for (const SPlace& p : kPlaces) effectA.Draw(m_nScreenX + p.x, m_nScreenY + p.y);
    if (now - stateTick > kRollMs) {
      effectB.Clear();
      effectB.Push(kOutcomeEffect);
      effectB.SetPlayMode(CMagicEffectPlayer::MODE_REPEAT);
      guessState = STATE_OUTCOME;
      stateTick = now;
      // Without a verdict pigNumber is -1, which can't equal a selected number, so the round
      // counts as wrong.
      const bool right = pigNumber == selected;
      pigPicture = right ? kPigRight : kPigWrong;
      // No verdict in time: the pig looks sorry and nothing is said.
      if (pigNumber >= 0 && pigNumber < kNumbers) {
        CMsgBoxMgr::PopSimpleAlert(right ? "恭喜您，猜对了！" : "抱歉，您猜错了！", 0, 0, 0, 0);
      }
    }
  } else if (guessState == STATE_OUTCOME) {
    if (pigNumber >= 0 && pigNumber < kNumbers) {
      const SPlace& p = kPlaces[pigNumber];
      effectA.Draw(m_nScreenX + p.x, m_nScreenY + p.y);
      effectB.Draw(m_nScreenX + p.x, m_nScreenY + p.y);
    }
    if (now - stateTick > kOutcomeMs) {
      pigPicture = kPigIdle;
      guessState = STATE_IDLE;
      stateTick = 0;
      // Clears the old verdict, or the next round could be judged by it.
      pigNumber = -1;
    }
  }
  // A separate test rather than an else, so the frame that ends the outcome already draws the idle
  // marks.
  if (guessState == STATE_IDLE) {
    markButton(hovered);
    if (hintShown) DrawTipBalloon(m_nScreenX + 180, m_nScreenY + 360, "请选择你想猜的数字", false);
  }
  markButton(selected);
  // The hue adds up from frame to frame in steps of 0 to 19 degrees taken from the clock. HSVToRGB
  // must run before the colour is read.
  hueColour.AddHue(static_cast<float>(now % 20));
  hueColour.HSVToRGB();
  // Keeps the turning colour but fixes the alpha at about half.
  const DWORD pulse = (hueColour.GetARGB() & 0x00FFFFFF) | 0x7F000000;
  for (int i = 0; i < kNumbers; i++) {
    const bool pulsing = i == selected && guessState != STATE_ROLLING;
    // The blend mode is changed for the selected digit alone and put back to 0 right after, so the
    // other digits draw normally.
    if (pulsing && g_pGraphic) g_pGraphic->SetBlendMode(2);
    DrawTexZoom(kPlaces[i].x + 7, kPlaces[i].y + 9, 2.0f, 2.0f, kFirstDigit + i, kInterfacePack, pulsing ? pulse : m_dwBackColor);
    if (pulsing && g_pGraphic) g_pGraphic->SetBlendMode(0);
  }
}
