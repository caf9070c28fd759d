/*
 * Plays a contest between one of the player's three figures and one of the mouse's, paced by draws
 * except for a short timed pause after each bout. A click sends the chosen index and locks the
 * figures; the server's answer lands in the static MouseGameData record, where StepState finds it
 * on a later draw and runs walk, clash, fall and pause. OnDraw draws the figures before it calls
 * StepState, because drawing refreshes the end-of-action and pointer flags that the states test.
 * The record's values outlive a bout, and once one is below 10 the run ends with a banner.
 */
#include "house/MouseGame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "controls/BubbleText.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "model/house/FurUpgrade.h"
#include "engine/game/RootPost.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "controls/DrawCharacter.h"
#include "world/Character.h"
#include "world/SelfHelper.h"
#include "engine/game/RootWindow.h"

REGISTER_TAG_CLASS(CMouseGameWnd, CCtrlWindowSAuto, "CMouseGameWnd", 1);

namespace {

constexpr char kTauntLost[] = "好厉害，如果你赢了我，那我就把木板\n还给你免费帮你升级！";
constexpr char kTauntWon[] = "哼哼，果然赢不了我吧？你还是老老实实\n给我一些能源快速升级家具吧！";

// The six figures: look, start, meeting point, start direction; the first
// three are the player's and can be clicked.
struct SMouseFigure {
  int look;
  float startX, startY, meetX, meetY;
  int dir;
};
constexpr SMouseFigure kMouseFigures[CMouseGameWnd::kFigures] = {
    {106, 15, 160, 165, 85, 1},  {104, 15, 75, 160, 75, 1},   {109, 15, -10, 145, 75, 1},
    {106, 342, 160, 238, 85, 3}, {104, 342, 75, 243, 75, 3}, {109, 342, -10, 258, 75, 3},
};
constexpr int kPlayerFigures = 3;
constexpr int kPlayerDirLeft = 1, kMouseDirRight = 3;

constexpr int kExitX = 576, kExitY = 4, kExitLook = 1;
constexpr int kTitleCentreX = 320, kMouseTitleY = 12;
constexpr int kEffectX1 = 440, kEffectY1 = -25, kEffectX2 = -88, kEffectY2 = -27;
constexpr int kMousePicture = 7399, kMousePictureX = 543, kMousePictureY = 54;
constexpr int kBarW = 140, kBarH = 8, kBarAX = 100, kBarBX = 396, kBarY = 44;
constexpr int kBannerX = 150, kBannerY = 90;
constexpr int kTauntX = 543, kTauntY = 0;
constexpr int kPlayerX = -88, kPlayerY = -18, kPlayerDir = 4;
constexpr int kLooksBytes = 13;
constexpr int kMouseFont = 1;
constexpr DWORD kMouseWhite = 0xFFFFFFFF;

// Shared by every mouse-game window: the player's stand animation counter.
int g_nMousePlayerTick = 0;

// The result multiplies the draw thresholds, so with a nonzero m_nFrameFactor a picture stays up
// for about twice as many draws. Without game data the factor is 1.
int SmoothFactor() { return g_pGameData && g_pGameData->m_Config.m_nFrameFactor != 0 ? 2 : 1; }

}  // namespace

// ---- the game record

void MouseGameData::Start(const BYTE* body, int length) {
  if (!body || length < 8) return;
  ByteReader r(body, length);
  maxA = valueA = r.U32();
  maxB = valueB = r.U32();
  taunt = nullptr;
}

bool MouseGameData::SetResult(const BYTE* body, int length) {
  // An empty body raises the flag but leaves the choices alone, so a window whose choices are
  // still kNone goes on waiting in StepState.
  if (length <= 0) {
    resultArrived = 1;
    return true;
  }
  if (!body || length < 16) return false;
  ByteReader r(body, length);
  // The numbers go into locals first, so a body with a bad figure leaves the record's values,
  // choices and taunt untouched.
  const DWORD a = r.U32(), b = r.U32(), ca = r.U32(), cb = r.U32();
  if (ca >= 3 || cb >= 3) return false;  // no such figure: the bout could not be shown
  valueA = a, valueB = b, choiceA = ca, choiceB = cb;
  taunt = nullptr;
  PickTaunt();
  resultArrived = 1;
  return true;
}

void MouseGameData::PickTaunt() { PickTaunt(platform::Random()); }

// The random number comes in from outside: 10 passes the one-in-five test, 12 does not. With
// choices 0 and 1 the table gives -1, and kTauntLost is taken if valueA is not 0. A draw picks no
// remark.
void MouseGameData::PickTaunt(int random) {
  if (random % kTauntOneIn != 0) return;
  // The remainder keeps both indices inside the table even for kNone, since 0xFFFFFFFF % 3 is 0.
  const int t = kOutcome[choiceA % 3][choiceB % 3];
  if (t == -1 && valueA != 0) taunt = kTauntLost;
  if (t == 1 && valueB != 0) taunt = kTauntWon;
  if (taunt) tauntTime = GetTickCount();
}

// The maxima and values stay, because the next bout goes on from them. A taunt still on screen
// ends here, whatever is left of its time.
void MouseGameData::ResetBout() {
  choiceA = choiceB = kNone;
  resultArrived = 0;
  taunt = nullptr;
}

void MouseGameData::Clear() {
  maxA = maxB = valueA = valueB = 0;
  tauntTime = 0;
  ResetBout();
}

// ---- one figure

void CDrawMonster::Init(int look, int action, int direction, int race, bool clickable) {
  m_Looks = tagAppearance();
  m_Looks.byKind = static_cast<BYTE>(race);
  m_Looks.wBody = static_cast<WORD>(look);
  m_nDir = direction;
  m_nAction = action;
  m_nFrame = m_nTick = 0;
  m_bAtEnd = 0;
  m_bClickable = clickable ? 1 : 0;
  m_bMouseOver = false;
}

void CDrawMonster::SetAction(int action) {
  // StepState repeats the same request on draw after draw; without this test the action would
  // restart each time and never reach its end. m_nTick runs on through a change, so the first
  // picture of a new action can be shorter than the others.
  if (action == m_nAction) return;
  m_nAction = action;
  m_nFrame = 0;
  m_bAtEnd = 0;
}

void CDrawMonster::ActionTiming(int action, int& frames, int& divisor, int& speed) {
  int perCycle = 0, cycleTime = 0;
  frames = divisor = speed = 0;
  if (!CDrawCharacter::ActionRecord(kMonsterRows + action, frames, perCycle, cycleTime)) return;
  divisor = perCycle;
  speed = cycleTime;
}

void CDrawMonster::Draw(int x, int y) {
  int frames = 0, divisor = 0, speed = 0;
  ActionTiming(m_nAction, frames, divisor, speed);
  frames = std::max(frames, 1);  // an action without pictures is at its end at once
  // The threshold is the number of draws one picture stays up: speed 20, divisor 4 and factor 2
  // give 10, so every tenth draw moves on. A divisor of 0 gives 0, which moves on at every draw.
  const int threshold = divisor > 0 ? speed * SmoothFactor() / divisor : 0;
  if (++m_nTick >= threshold) {
    m_nTick = 0;
    m_nFrame++;
    if (m_nFrame >= frames) {
      // A fall holds its last picture, so the loser stays down until ResetBout stands it up again.
      // Other actions wrap to frame 0 and drop the end flag, so a state has to notice the flag
      // while the last picture is up.
      if (m_nAction == ACTION_FALL) {
        m_nFrame = frames > 0 ? frames - 1 : 0;
      } else {
        m_nFrame = 0;
        m_bAtEnd = 0;
      }
    }
    // The flag rises when the last picture is reached, not after it has been shown. With a single
    // picture the frame goes to 1, wraps to 0, and 0 is also the last, so the flag is set again at
    // once.
    if (frames > 0 && m_nFrame == frames - 1) m_bAtEnd = 1;
  }
  tagDrawLooksInfo info;
  info.pAppearance = &m_Looks;
  info.pLastFrame = &m_LastFrame;
  info.nDir = m_nDir;
  info.nAction = info.nGroundAction = m_nAction;
  info.nFrame = m_nFrame;
  info.bHitTest = true;
  CFigurePainter::DrawLooks(x, y, &info, 0);
  // The pointer test comes out of the painting, so hovering and clicking go by the figure as it
  // was last drawn.
  m_bMouseOver = info.nHitResult == 2;
}

// ---- the window

CMouseGameWnd::CMouseGameWnd() {
  for (int i = 0; i < kFigures; i++) {
    const SMouseFigure& f = kMouseFigures[i];
    m_Figures[i].Init(f.look, CDrawMonster::ACTION_STAND, f.dir, CDrawMonster::kRace, i < kPlayerFigures);
  }
  // This also clears the choices and the arrival flag in the static record, so a result from
  // before the window opened is dropped, while the values survive.
  ResetBout();
  m_nA = m_nB = -1;
  m_dwShownA = m_dwShownB = 0;
  m_dwEndTick = 0;
}

void CMouseGameWnd::OnCreate() {
  GUARD("CMouseGameWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  CreateButton(kExitX, kExitY, &m_pExit, kExitLook, 1, 1, nullptr);
  if (m_pExit) m_pExit->SetTips("退出");
  // The bars are drawn from these copies, not from the record. They lag behind it until StepState
  // refreshes them at the end of a fall, so a bar doesn't give the result away early.
  m_dwShownA = MouseGameData::valueA;
  m_dwShownB = MouseGameData::valueB;
  m_Background.Push(kBackgroundEffect);
  m_Background.SetPlayMode(CMagicEffectPlayer::MODE_REPEAT);
  // Opened at the screen's corner, where the HUD's buttons stand over a
  // window this wide on a small screen, it moves the least way clear of them.
  MoveClearOfHudWhenUnplaced(*this, EHudMove::kAnyWay);
}

bool CMouseGameWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMouseGameWnd::Msg");
  if (code == CN_CLICK && m_pExit && data == reinterpret_cast<intptr_t>(m_pExit)) {
    OnClickCloseButton();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CMouseGameWnd::ResetBout() {
  MouseGameData::ResetBout();
  for (int i = 0; i < kFigures; i++) {
    const SMouseFigure& f = kMouseFigures[i];
    m_fX[i] = f.startX, m_fY[i] = f.startY;
    m_fMeetX[i] = f.meetX, m_fMeetY[i] = f.meetY;
    // The step points from the meeting point back to the start, and MoveStep subtracts it. Figure
    // 0 goes from (15, 160) to (165, 85): dx -150, dy 75, length about 167.7, so the step is about
    // (-1.79, 0.89) and the walk takes 84 draws. The length test avoids a division by zero.
    const float dx = f.startX - f.meetX, dy = f.startY - f.meetY;
    const float length = std::sqrt(dx * dx + dy * dy);
    m_fStepX[i] = length > 0 ? kStep * dx / length : 0;
    m_fStepY[i] = length > 0 ? kStep * dy / length : 0;
    m_Figures[i].m_bClickable = i < kPlayerFigures ? 1 : 0;
    m_Figures[i].m_nDir = i < kPlayerFigures ? kPlayerDirLeft : kMouseDirRight;
    m_Figures[i].SetAction(CDrawMonster::ACTION_STAND);
  }
  m_nState = STATE_CHOOSING;
}

bool CMouseGameWnd::MoveStep(int i) {
  if (i < 0 || i >= kFigures) return true;
  m_Figures[i].SetAction(CDrawMonster::ACTION_WALK);
  m_fX[i] -= m_fStepX[i];
  m_fY[i] -= m_fStepY[i];
  // Passing the target on either axis counts as arrival, and the position then snaps to the exact
  // point, which hides rounding. A figure that is already there overshoots and snaps back on each
  // further call, so it walks in place while the other catches up.
  bool arrived = (m_fStepX[i] > 0 && m_fX[i] <= m_fMeetX[i]) || (m_fStepX[i] < 0 && m_fX[i] >= m_fMeetX[i]) ||
                 (m_fStepY[i] > 0 && m_fY[i] <= m_fMeetY[i]) || (m_fStepY[i] < 0 && m_fY[i] >= m_fMeetY[i]);
  // A figure with no way to go has two zero steps, which the tests above can't catch; without this
  // line it would never arrive.
  if (m_fStepX[i] == 0 && m_fX[i] == m_fMeetX[i] && m_fY[i] == m_fMeetY[i]) arrived = true;
  if (arrived) m_fX[i] = m_fMeetX[i], m_fY[i] = m_fMeetY[i];
  return arrived;
}

bool CMouseGameWnd::OnLeftButtonUp(int x, int y) {
  GUARD("CMouseGameWnd::OnLeftButtonUp");
  CCtrlWindowSAuto::OnLeftButtonUp(x, y);
  for (int i = 0; i < kFigures; i++) {
    if (!m_Figures[i].m_bClickable || !m_Figures[i].IsMouseOver()) continue;
    CFurUpgradeMgr::SendOper(CFurUpgradeMgr::OP_MOUSE_CHOICE, {static_cast<DWORD>(i), CFurUpgradeMgr::TargetSerial()});
    // All three are locked after one click, so a bout sends one choice. ResetBout unlocks them.
    for (int k = 0; k < kPlayerFigures; k++) m_Figures[k].m_bClickable = 0;
    m_Figures[i].SetAction(CDrawMonster::ACTION_STRIKE);
    m_nState = STATE_WAITING;
    break;
  }
  return true;
}

void CMouseGameWnd::OnDraw() {
  GUARD("CMouseGameWnd::OnDraw");
  const char* title = "小老鼠游戏";
  TextOut(kTitleCentreX - STRLEN(title, kMouseFont) / 2, kMouseTitleY, title, kMouseWhite, 0, 0, 0, kMouseFont);
  m_Background.Draw(m_nScreenX + kEffectX1, m_nScreenY + kEffectY1);
  m_Background.Draw(m_nScreenX + kEffectX2, m_nScreenY + kEffectY2);
  DrawTexById(kMousePictureX, kMousePictureY, kMousePicture, kInterfacePack, kMouseWhite);
  const DWORD barColour = m_dwBackColor & 0xFFFFFF00;
  CSelfHelper::DrawValueByNum(this, kBarAX, kBarY, kBarW, kBarH, barColour, static_cast<int>(MouseGameData::maxA),
                              static_cast<int>(m_dwShownA));
  CSelfHelper::DrawValueByNum(this, kBarBX, kBarY, kBarW, kBarH, barColour, static_cast<int>(MouseGameData::maxB),
                              static_cast<int>(m_dwShownB));
  for (int i = 0; i < kFigures; i++) {
    m_Figures[i].Draw(m_nScreenX + static_cast<int>(m_fX[i]), m_nScreenY + static_cast<int>(m_fY[i]));
  }
  StepState();
  DrawPlayer();
}

void CMouseGameWnd::StepState() {
  // Both pointers are taken before the switch, so the indices set in STATE_WAITING take effect
  // from the next draw.
  CDrawMonster* a = m_nA >= 0 && m_nA < kFigures ? &m_Figures[m_nA] : nullptr;
  CDrawMonster* b = m_nB >= 0 && m_nB < kFigures ? &m_Figures[m_nB] : nullptr;
  const auto showValues = [this] {
    m_dwShownA = MouseGameData::valueA;
    m_dwShownB = MouseGameData::valueB;
  };
  switch (m_nState) {
    case STATE_CHOOSING:
      for (CDrawMonster& f : m_Figures) {
        if (f.m_bClickable) f.SetAction(f.IsMouseOver() ? CDrawMonster::ACTION_STRIKE : CDrawMonster::ACTION_STAND);
      }
      break;
    case STATE_WAITING:
      // A result without figures (an empty bout result) starts no bout.
      if (!MouseGameData::resultArrived || !MouseGameData::ChoicesValid()) break;
      m_nA = static_cast<int>(MouseGameData::choiceA);
      // The server counts the mouse's figures from 0, but they stand at 3 to 5 in m_Figures;
      // Outcome takes the 3 off again.
      m_nB = static_cast<int>(MouseGameData::choiceB) + 3;
      // The outer rows walk on a slant and get a direction for it; figures 1 and 4 walk level and
      // keep theirs. The end of the approach turns both back to face each other.
      if (m_nA == 0) m_Figures[0].m_nDir = 1;
      if (m_nA == 2) m_Figures[2].m_nDir = 3;
      if (m_nB == 3) m_Figures[3].m_nDir = 7;
      if (m_nB == 5) m_Figures[5].m_nDir = 5;
      m_Figures[m_nA].SetAction(CDrawMonster::ACTION_WALK);
      m_Figures[m_nB].SetAction(CDrawMonster::ACTION_WALK);
      m_nState = STATE_APPROACH;
      break;
    case STATE_APPROACH: {
      if (!a || !b) break;
      // Both steps are taken before either is tested; joined in one condition, the second figure
      // would stand still until the first had arrived.
      const bool arrivedA = MoveStep(m_nA);
      const bool arrivedB = MoveStep(m_nB);
      if (!arrivedA || !arrivedB) break;
      // Choices 0 and 2 give 1, so figure 5 is hit while figure 0 strikes. In a draw both strike.
      const int t = Outcome();
      a->SetAction(t == -1 ? CDrawMonster::ACTION_HIT : CDrawMonster::ACTION_STRIKE);
      b->SetAction(t == 1 ? CDrawMonster::ACTION_HIT : CDrawMonster::ACTION_STRIKE);
      a->m_nDir = kPlayerDirLeft;
      b->m_nDir = kMouseDirRight;
      m_nState = STATE_CLASH;
      break;
    }
    case STATE_CLASH: {
      if (!a || !b) break;
      const int t = Outcome();
      // The loser's animation drives the state. The winner goes back to standing when its own
      // strike ends, which may be here or only in STATE_FALL, so both states carry that line.
      if (t == -1) {
        if (a->m_bAtEnd) a->SetAction(CDrawMonster::ACTION_FALL), m_nState = STATE_FALL;
        if (b->m_bAtEnd) b->SetAction(CDrawMonster::ACTION_STAND);
      } else if (t == 0) {
        if (a->m_bAtEnd) {
          a->SetAction(CDrawMonster::ACTION_STAND);
          b->SetAction(CDrawMonster::ACTION_STAND);
          m_nState = STATE_FALL;
        }
      } else {
        if (a->m_bAtEnd) a->SetAction(CDrawMonster::ACTION_STAND);
        if (b->m_bAtEnd) b->SetAction(CDrawMonster::ACTION_FALL), m_nState = STATE_FALL;
      }
      break;
    }
    case STATE_FALL: {
      if (!a || !b) break;
      const int t = Outcome();
      if (t == -1) {
        if (a->m_bAtEnd) m_dwEndTick = GetTickCount(), m_nState = STATE_PAUSE, showValues();
        if (b->m_bAtEnd) b->SetAction(CDrawMonster::ACTION_STAND);
      } else if (t == 0) {
        m_dwEndTick = GetTickCount();
        m_nState = STATE_PAUSE;
      } else {
        if (a->m_bAtEnd) a->SetAction(CDrawMonster::ACTION_STAND);
        if (b->m_bAtEnd) m_dwEndTick = GetTickCount(), m_nState = STATE_PAUSE, showValues();
      }
      break;
    }
    case STATE_PAUSE:
      // The unsigned difference stays right when the tick count wraps around.
      if (GetTickCount() - m_dwEndTick <= kPauseMs) break;
      if (MouseGameData::valueA < kEndValue || MouseGameData::valueB < kEndValue) {
        m_Banner.Clear();
        // With valueA at 8 and valueB at 40 the lost banner plays; it also wins when both are
        // below 10.
        m_Banner.Push(MouseGameData::valueA < kEndValue ? kLostBanner : kWonBanner);
        m_Banner.SetPlayMode(CMagicEffectPlayer::MODE_STOP);
        m_nState = STATE_END;
      } else {
        ResetBout();
      }
      break;
    case STATE_END:
      if (m_Banner.Draw(m_nScreenX + kBannerX, m_nScreenY + kBannerY)) break;
      ResetBout();
      // ResetBout leaves the values alone, so the end can still be tested here. If Start has
      // brought new values during the banner, the window stays open for another run.
      if (MouseGameData::valueA < kEndValue || MouseGameData::valueB < kEndValue) {
        CFurUpgradeMgr::ShowResult();
        CSelfHelper::PushFrameMsg(AUTO_MOUSE_GAME, AUTO_TYPE_CLOSE, 0);
      }
      break;
  }
}

void CMouseGameWnd::DrawPlayer() {
  const CCharacter* me = g_pCharacter;
  if (!me) return;
  int frames = 0, perCycle = 0, cycleTime = 0;
  CDrawCharacter::ActionRecord(0, frames, perCycle, cycleTime);
  const int threshold = perCycle > 0 ? cycleTime * SmoothFactor() / perCycle : 0;
  // The counter is shared but the frame belongs to the window, so two open windows would each
  // advance on only some of the draws.
  if (++g_nMousePlayerTick >= threshold) {
    g_nMousePlayerTick = 0;
    m_PlayerLooks.nFrame = frames > 0 ? (m_PlayerLooks.nFrame + 1) % frames : 0;
  }
  // The looks are read afresh on each draw, so a change in the character shows at once.
  m_PlayerLooks.nLook = me->GetLooks2();
  m_PlayerLooks.nSex = me->GetSex();
  for (int i = 0; i < kLooksBytes; i++) m_PlayerLooks.byAppearance[i] = me->InfoByte(PLAYER_LOOKS + i);
  m_PlayerLooks.nAction = 0;
  m_PlayerLooks.nDir = kPlayerDir;
  CFigurePainter::DrawLooks(m_nScreenX + kPlayerX, m_nScreenY + kPlayerY, m_PlayerLooks, 0);
}

void CMouseGameWnd::Draw() {
  GUARD("CMouseGameWnd::Draw");
  CCtrlWindowSAuto::Draw();
  const DWORD since = GetTickCount() - MouseGameData::tauntTime;
  // The remark shows from 1 to 1999 ms after it was picked, and is drawn after the base window so
  // that it lies on top.
  if (MouseGameData::taunt && since > 0 && since < kTauntMs) {
    DrawBubbleText(m_nScreenX + kTauntX, m_nScreenY + kTauntY, MouseGameData::taunt);
  }
}
