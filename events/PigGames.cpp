/*
 * Runs two betting games with a pig: guessing one of eight numbers, and guessing whether it falls
 * left or right. Each window is a phase machine that moves on mostly while it is drawn, so its
 * timers and animations advance only with OnDraw. Requests go out through g_pGameControl, and the
 * verdicts are polled from g_TreasureBox, which a new turn has to reset. The win flag found there
 * settles the outcome, and the window then chooses a pick or a fall that agrees with it. A timed
 * result box ends the turn and offers another or the close.
 */
#include "events/PigGames.h"

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "model/events/PigData.h"
#include "model/events/TreasureBox.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "controls/HouseDrawing.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "controls/LookButton.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kGameFont = 1;
constexpr DWORD kGameWhite = 0xFFFFFFFF, kGameBlack = 0xFF000000;
constexpr int kPigPack = 34;
constexpr int kResultTimeOut = 30000;
constexpr int kExitLook = 1, kStartLook = 707;
const char kCloseQuestion[] = "您确定要关闭本窗口吗？";

// A control not yet created matches nothing, so a click carrying zero data is not taken for it.
bool FromControl(intptr_t data, const CControl* control) {
  return control && data == reinterpret_cast<intptr_t>(control);
}

void CentredTitle(CControl& wnd, int centreX, const char* text) {
  wnd.TextOut(centreX - STRLEN(text, kGameFont) / 2, 12, text, kGameWhite, 0, 0, 0, kGameFont);
}

void TextBox(CControl& wnd, int x, int y, const char* text) {
  if (g_pFontCache) {
    g_pFontCache->DrawScrollText(wnd.m_nScreenX + x, wnd.m_nScreenY + y, text, kGameBlack, 209, 80, 0, 0, 4, 0);
  }
}

// The result box: OK and Cancel replies, timed at 30 seconds.
void QueueResult(const std::string& text, intptr_t okCode, intptr_t okType, intptr_t cancelCode, intptr_t cancelType) {
  tagMsgBoxInfo info;
  info.strText = text;
  info.nOkCode = okCode;
  info.nOkType = okType;
  info.nCancelCode = cancelCode;
  info.nCancelType = cancelType;
  info.dwFlags = MSGBOX_TIMED | MSGBOX_CANCEL;
  info.dwTimeOut = kResultTimeOut;
  CMsgBoxMgr::PushMsg(info);
}

// A text of three forms: not tired, tired the first time (which the player
// now knows), tired and known.
std::string TiredForm(bool tired, BYTE& tiredKnown, const char* fresh, const char* firstTired, const char* knownTired) {
  // tiredKnown is the caller's own flag and is changed here: of three tired results in a row, the
  // first returns firstTired and sets the flag, and the other two return knownTired. The windows
  // set it on creation when the pig is tired already, which skips the first form.
  if (!tired) return fresh;
  if (!tiredKnown) {
    tiredKnown = 1;
    return firstTired;
  }
  return knownTired;
}

}  // namespace

void CloseGameOrAsk(UINT code, bool ask, intptr_t confirmType) {
  // When asking, the confirm box carries confirmType back to the window, whose Msg then posts the
  // close; otherwise the close message is pushed straight away.
  if (ask) {
    CMsgBoxMgr::PopSimpleComfirm(kCloseQuestion, code, confirmType, 0, 0, 4, 5);
  } else {
    CSelfHelper::PushFrameMsg(code, AUTO_TYPE_CLOSE, 0);
  }
}

namespace {

void SendTreasureOper(WORD oper) {
  if (g_pGameControl && g_pCharacter) g_pGameControl->SEND_TreasureBoxOper(static_cast<int32_t>(g_pCharacter->GetId()), oper, 0, 0);
}

}  // namespace

// ---- the number game ---------------------------------------------------------------

const CPigPlayWnd::SPlace CPigPlayWnd::kPlaces[kNumbers] = {
    {21, 49, 11, 37},    {187, 49, 38, 64},    {21, 101, 65, 91},    {187, 101, 92, 118},
    {21, 153, 121, 147}, {187, 153, 150, 176}, {21, 205, 179, 205},  {187, 205, 202, 228},
};

CPigPlayWnd::CPigPlayWnd() {
  m_dwAutoFlags &= ~AUTO_REOPEN;
  m_dwFocusTick = m_dwColourTick = GetTickCount();
}

CPigPlayWnd::~CPigPlayWnd() { g_TreasureBox.Clear(); }

void CPigPlayWnd::OnCreate() {
  GUARD("CPigPlayWnd::OnCreate");
  // The plain panel is a fallback for a window that has no size of its own yet.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  if (g_TreasureBox.numberTired) m_bTiredKnown = 1;
  m_pExit = AddLookButton(this, 202, 4, kExitLook, "退出");
  startButton = AddLookButton(this, 73, 406, kStartLook, nullptr);
  m_Pig.Push(kPigEffect);
  m_Pig.SetPlayMode(CMagicEffectPlayer::MODE_REPEAT);
}

int CPigPlayWnd::NumberAt(int x, int y) {
  // All borders are exclusive: number 1 takes x from 12 to 36, and 37 and 38 belong to no number.
  // The result counts from 0, while m_nChosen counts from 1 and keeps 0 for no choice.
  if (y <= kRectTop || y >= kRectBottom) return -1;
  for (int i = 0; i < kNumbers; i++) {
    if (x > kPlaces[i].left && x < kPlaces[i].right) return i;
  }
  return -1;
}

int CPigPlayWnd::Pick(int chosen, bool won) {
  if (won) return chosen - 1;
  // On a loss the pick must differ from the player's number, so a draw that hits it moves to a
  // neighbour: with 5 chosen, index 4 becomes 3, and with 1 chosen, index 0 becomes 1, as there is
  // nothing below it.
  int index = platform::Random() % kNumbers;
  if (index == chosen - 1) index = index == 0 ? 1 : index - 1;
  return index;
}

std::string CPigPlayWnd::ResultText(bool won, bool tired, BYTE& tiredKnown) {
  if (won) {
    return TiredForm(tired, tiredKnown, "恭喜您猜中了，你获得45万金币的回报，小猪还获得了成长度。您是否还继续游戏？",
                     "恭喜您猜中了，你获得45万金币的回报，小猪还获得了成长度。小猪今天已经玩得很累了，之后再进行玩耍它将不会获得成长度！您是否还继续游戏？",
                     "恭喜您猜中了，你获得45万金币的回报。您是否还继续游戏？");
  }
  return TiredForm(tired, tiredKnown, "您猜错了，但小猪玩得很开心，还获得了成长度。您是否还继续游戏？",
                   "您猜错了，但小猪玩得很开心，还获得了成长度。小猪今天已经玩得很累了，之后再进行玩耍它将不会获得成长度！您是否还继续游戏？",
                   "您猜错了，但小猪玩得很开心。您是否还继续游戏？");
}

bool CPigPlayWnd::OnLeftButtonDown(int x, int y) {
  // The base class handles the press first, and its answer is returned when no number is chosen.
  // The choice is stored and shown at once, but no bet goes out until the confirm box comes back
  // with TYPE_BET; until then another number can still be clicked.
  const bool handled = CCtrlWindowSAuto::OnLeftButtonDown(x, y);
  if (m_nPhase != PHASE_CHOOSING) return handled;
  const int i = NumberAt(x, y);
  if (i < 0) return handled;
  m_bHint = 0;
  m_nChosen = i + 1;
  const std::string text = "您选择了“" + std::to_string(m_nChosen) +
                           "”做为您本轮的竞猜数字，系统将自动从您的包裹中扣除5万金币。确定之后，请您按下方的“开始”按钮开始小猪游戏！";
  CMsgBoxMgr::PopSimpleComfirm(text.c_str(), AUTO_PIG_PLAY, TYPE_BET, 0, 0, 4, 5);
  return true;
}

void CPigPlayWnd::SendBet() {
  if (g_pGameControl) g_pGameControl->SEND_PigPlayOper(kBetOper, static_cast<WORD>(m_nChosen));
  m_bBetPending = 1;
}

void CPigPlayWnd::OnStart() {
  // The two kinds of turn use this button differently. In the first turn the bet went out on
  // confirmation, and the button starts the run once the verdict is in; an earlier press does
  // nothing and can be repeated. In a replay the button itself sends the bet for the number still
  // held, and OnDraw starts the run when the verdict arrives.
  if (m_bReplay) {
    // One bet per turn: a second press before its verdict sends nothing.
    if (!m_bBetPending) SendBet();
    return;
  }
  if (m_nPhase == PHASE_BET) {
    if (g_TreasureBox.numberVerdict) EnterRunning();
    return;
  }
  if (m_nPhase == PHASE_CHOOSING) CMsgBoxMgr::PopSimpleAlert("请您先选择一个数字！", 0, 0, 0, 0);
}

void CPigPlayWnd::EnterRunning() {
  // The win flag is copied because NewTurn clears the shared one, and the pick is fixed here once
  // so that the later phases draw the same place.
  m_bWon = g_TreasureBox.numberWon;
  m_nPick = Pick(m_nChosen, m_bWon != 0);
  m_bBetPending = 0;
  m_nPhase = PHASE_RUNNING;
  m_dwPhaseTick = GetTickCount();
}

void CPigPlayWnd::NewTurn() {
  m_nPhase = PHASE_CHOOSING;
  // m_nChosen is not reset, which lets the start button bet on the same number again.
  m_bReplay = 1;
  m_bBetPending = 0;
  // The old verdict must go: with m_bReplay set, OnDraw would take it for the new one and start a
  // run without a bet.
  g_TreasureBox.numberWon = g_TreasureBox.numberVerdict = 0;
  m_Pig.Clear();
  m_Pig.Push(kPigEffect);
  m_Pig.SetPlayMode(CMagicEffectPlayer::MODE_REPEAT);
  m_Reveal.Clear();
  m_dwFocusTick = GetTickCount();
}

bool CPigPlayWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CPigPlayWnd::Msg");
  if (code == CN_CLICK && FromControl(data, startButton)) {
    OnStart();
    return true;
  }
  if (code == CN_CLICK && FromControl(data, m_pExit)) {
    // The number game closes without a question while a number is being chosen or the pick is
    // shown; the remaining phases ask first.
    CloseGameOrAsk(AUTO_PIG_PLAY, m_nPhase != PHASE_CHOOSING && m_nPhase != PHASE_PICKED, TYPE_CLOSE_CONFIRMED);
    return true;
  }
  if (code == AUTO_PIG_PLAY && type == TYPE_BET) {
    // A bet still unanswered is not placed again.
    if (m_nPhase == PHASE_CHOOSING && !m_bBetPending && m_nChosen > 0) {
      // Leaving PHASE_CHOOSING also stops further clicks from changing the number that was bet on.
      m_nPhase = PHASE_BET;
      SendBet();
    }
    return true;
  }
  // Both the confirmed exit question and the Cancel reply of the result box arrive here.
  if (code == AUTO_PIG_PLAY && type == TYPE_CLOSE_CONFIRMED) {
    PostWnd(AUTO_PIG_PLAY, AUTO_TYPE_CLOSE, 0);
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CPigPlayWnd::DrawNumbers() {
  for (int i = 0; i < kNumbers; i++) {
    if (i == m_nChosen - 1) {
      // The chosen number is drawn in another blend mode with the changing colour. The mode is set
      // back to 0 right after, or whatever is drawn next would inherit it.
      if (g_pGraphic) g_pGraphic->SetBlendMode(2);
      DrawTexZoom(kPlaces[i].x + 9, kPlaces[i].y + 9, 2.0f, 2.0f, 3900 + i + 1, kInterfacePack, m_dwColour);
      if (g_pGraphic) g_pGraphic->SetBlendMode(0);
    } else {
      DrawTexZoom(kPlaces[i].x + 9, kPlaces[i].y + 9, 2.0f, 2.0f, 3900 + i + 1, kInterfacePack, kGameWhite);
    }
  }
}

void CPigPlayWnd::OnDraw() {
  const DWORD now = GetTickCount();
  // For kFocusMs after creation or a new turn the window takes the focus again in each draw. The
  // unsigned difference stays right when the tick counter wraps round to 0.
  if (now - m_dwFocusTick < kFocusMs) SetFocus();
  TextBox(*this, 15, 263,
          "猜猜看：小猪会挑选哪个数字？每次竞猜，小猪会先收走5万金币；如果你猜中小猪挑选的数字，可获得45万金币；猜错的话，5万金币就进小猪的肚子喽！每次玩耍能额外增加小猪50点成长度");
  CentredTitle(*this, 102, "富贵猪玩耍");
  DrawTexById(0, 0, kBackground, kInterfacePack, kGameWhite);
  const int size = g_PigData.m_nSizeClass;
  const int pigPictures[3] = {10843, 10896, 10946};
  // A size class outside 0 to 2 falls back to the first picture instead of reading past the array.
  const int pig = pigPictures[size >= 0 && size < 3 ? size : 0];
  if (size == 2) {
    DrawTexById(50, 54, pig, kPigPack, kGameWhite);
  } else {
    DrawTexById(52, 79, pig, kPigPack, kGameWhite);
  }
  if (now - m_dwColourTick >= kColourMs) {
    m_dwColourTick = now;
    // The product is masked before the alpha is added: a random 0x1234 doubles to 0x2468 and gives
    // 0x7F002468. The mask keeps larger values out of the alpha byte.
    m_dwColour = 0x7F000000 | (static_cast<DWORD>(platform::Random()) * 2 & 0xFFFFFF);
  }
  if (m_nPhase == PHASE_CHOOSING && m_pRootInput) {
    const int hover = NumberAt(m_pRootInput->GetCursorX() - m_nScreenX, m_pRootInput->GetCursorY() - m_nScreenY);
    if (hover >= 0) DrawTexById(kPlaces[hover].left, kRectTop, kMarkPicture, kInterfacePack, kGameWhite);
  }
  if (m_nChosen > 0) DrawTexById(kPlaces[m_nChosen - 1].left, kRectTop, kMarkPicture, kInterfacePack, kGameWhite);
  if (m_bHint) DrawTipBalloon(m_nScreenX + 180, m_nScreenY + 360, "点此请选择你想猜的数字", false);
  DrawNumbers();
  // A replay starts by itself as soon as its verdict is seen. m_bReplay is dropped with it, or
  // each following draw would enter the run again and reset its timer.
  if (m_bReplay && g_TreasureBox.numberVerdict) {
    EnterRunning();
    m_bReplay = 0;
  }
  if (m_nPhase == PHASE_RUNNING) {
    // During the run the pig appears on all eight places, so the pick stays hidden until the next
    // phase draws a single one.
    for (const SPlace& p : kPlaces) m_Pig.Draw(m_nScreenX + p.x, m_nScreenY + p.y);
    if (now - m_dwPhaseTick > kRunMs) {
      m_Reveal.Clear();
      m_Reveal.Push(kRevealEffect);
      m_Reveal.SetPlayMode(CMagicEffectPlayer::MODE_REPEAT);
      m_nPhase = PHASE_PICKED;
      m_dwPhaseTick = now;
    }
  } else if (m_nPhase == PHASE_PICKED || m_nPhase == PHASE_DONE) {
    const SPlace& p = kPlaces[m_nPick >= 0 && m_nPick < kNumbers ? m_nPick : 0];
    m_Pig.Draw(m_nScreenX + p.x, m_nScreenY + p.y);
    m_Reveal.Draw(m_nScreenX + p.x, m_nScreenY + p.y);
    if (m_nPhase == PHASE_PICKED && now - m_dwPhaseTick > kPickedMs) {
      // The phase changes before the box is queued, so later draws keep the picture but do not
      // queue a second result. A win is also reported to the server; a loss is not.
      m_nPhase = PHASE_DONE;
      if (m_bWon) SendTreasureOper(kWonOper);
      const std::string text = ResultText(m_bWon != 0, g_TreasureBox.numberTired != 0, m_bTiredKnown);
      QueueResult(text, MB_PIG_GAME_RESTART, 0, AUTO_PIG_PLAY, TYPE_CLOSE_CONFIRMED);
    }
  }
}

// ---- the left/right game -----------------------------------------------------------

CPigPlayLRWnd::CPigPlayLRWnd() { m_dwAutoFlags &= ~AUTO_REOPEN; }

CPigPlayLRWnd::~CPigPlayLRWnd() { g_TreasureBox.ClearResult(); }

void CPigPlayLRWnd::OnCreate() {
  GUARD("CPigPlayLRWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  if (g_TreasureBox.sideTired) m_bTiredKnown = 1;
  m_pLeft = AddLookButton(this, 15, 404, 723, nullptr);
  m_pRight = AddLookButton(this, 129, 404, 722, nullptr);
  startButton = AddLookButton(this, 70, 404, kStartLook, nullptr);
  m_pExit = AddLookButton(this, 202, 4, kExitLook, "退出");
  // ShowSides uses the three buttons without a null test, so it has to come after they are made.
  ShowSides(false);
  m_Idle.Push(kIdleEffect);
  m_Idle.SetPlayMode(CMagicEffectPlayer::MODE_REPEAT);
}

void CPigPlayLRWnd::ShowSides(bool show) {
  // The side buttons and the start button swap: one group is shown and enabled while the other is
  // hidden and disabled. Their places overlap, so both must not be active together.
  for (CCtrlButtonS* side : {m_pLeft, m_pRight}) {
    side->SetShow(show);
    side->SetEnable(show);
  }
  startButton->SetShow(!show);
  startButton->SetEnable(!show);
}

std::string CPigPlayLRWnd::ResultText(bool won, bool tired, BYTE& tiredKnown) {
  if (won) {
    return TiredForm(tired, tiredKnown, "恭喜你答对了！你获得了200000金币。小猪还额外获得50点成长度。你是否还继续游戏？",
                     "恭喜你答对了！你获得了200000金币。小猪还额外获得50点成长度.今天玩得有点累了，之后的游戏中小猪将无法再获得成长度。你是否还继续游戏？",
                     "恭喜你答对了！你获得了200000金币。你是否还继续游戏？");
  }
  return TiredForm(tired, tiredKnown, "很抱歉，你答错了！不过小猪和你玩得非常开心,它还额外获得50点成长度。你是否还继续游戏？",
                   "很抱歉，你答错了！不过小猪和你玩得非常开心,它还额外获得50点成长度.今天玩得有点累了，之后的游戏中小猪将无法再获得成长度。你是否还继续游戏？",
                   "很抱歉，你答错了！你是否还继续游戏？");
}

void CPigPlayLRWnd::OnStart() {
  // A turn already asked for is not asked again.
  if (m_nPhase != PHASE_IDLE) return;
  if (g_pGameControl) g_pGameControl->SEND_PigPlayOper(kTurnOper, 0);
  m_nPhase = PHASE_ASKED;
}

void CPigPlayLRWnd::OnGuess(int side) {
  // The first guess counts, and later presses are ignored until NewTurn. The value -1 is left and
  // 1 is right, signs that Step also uses for the fall.
  if (m_bGuessed) return;
  m_nGuess = side;
  m_bGuessed = 1;
}

void CPigPlayLRWnd::NewTurn() {
  m_nPhase = PHASE_IDLE;
  m_nOffsetX = m_nOffsetY = 0;
  m_nDirection = 1;
  m_nFallSide = 0;
  m_bFallEnded = 0;
  // A verdict left over would send the next turn from PHASE_ASKED into the swing at once, before
  // its own answer.
  g_TreasureBox.ClearResult();
  ShowSides(false);
  m_nGuess = 0;
  m_bGuessed = 0;
  // -1 matches no size class, so RebuildPig loads the swinging pig again even when the size has
  // not changed since the last turn.
  m_nBuiltSize = -1;
}

bool CPigPlayLRWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CPigPlayLRWnd::Msg");
  if (code == CN_CLICK) {
    if (FromControl(data, startButton)) return OnStart(), true;
    if (FromControl(data, m_pLeft)) return OnGuess(-1), true;
    if (FromControl(data, m_pRight)) return OnGuess(1), true;
    if (FromControl(data, m_pExit)) {
      CloseGameOrAsk(AUTO_PIG_PLAY_LR, m_nPhase != PHASE_IDLE && m_nPhase != PHASE_RESULT, TYPE_CLOSE_CONFIRMED);
      return true;
    }
  }
  if (code == AUTO_PIG_PLAY_LR && type == TYPE_NEW_TURN) return NewTurn(), true;
  if (code == AUTO_PIG_PLAY_LR && type == TYPE_CLOSE_CONFIRMED) {
    PostWnd(AUTO_PIG_PLAY_LR, AUTO_TYPE_CLOSE, 0);
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CPigPlayLRWnd::RebuildPig() {
  const int size = g_PigData.m_nSizeClass;
  // Without this return the effect would be loaded anew in each draw and start over from its
  // beginning, and the offset would be reset with it. Size classes 0, 1 and 2 load effects 3921,
  // 3923 and 3925.
  if (size == m_nBuiltSize) return;
  m_nBuiltSize = size;
  m_Pig.Clear();
  m_Pig.Push(3921 + 2 * size);
  m_Pig.SetPlayMode(CMagicEffectPlayer::MODE_REPEAT);
  const int yOffsets[3] = {0, 5, -23};
  m_nOffsetY = yOffsets[size >= 0 && size < 3 ? size : 0];
  m_nOffsetX = 0;
}

void CPigPlayLRWnd::Step() {
  const DWORD now = GetTickCount();
  const int size = g_PigData.m_nSizeClass;
  switch (m_nPhase) {
    case PHASE_ASKED:
      // The turn waits here without a time limit until the verdict is there; the side buttons
      // appear with it.
      if (g_TreasureBox.sideVerdict) {
        ShowSides(true);
        m_dwVerdictTick = now;
        m_nPhase = PHASE_SWINGING;
      }
      break;
    case PHASE_SWINGING: {
      // The pig moves one unit per draw and turns back after going one past kSwing. The single
      // step matters: the fall below tests for the exact value kSwing or -kSwing, which a larger
      // step could jump over.
      if (m_nOffsetX > kSwing) m_nDirection = -1;
      if (m_nOffsetX < -kSwing) m_nDirection = 1;
      m_nOffsetX += m_nDirection;
      // The fall side follows from the guess and the verdict: a left guess, -1, falls to -1 when
      // won and to 1 when lost. Without a guess, or before kGuessMs has passed since the verdict,
      // it stays 0, fits neither edge and the pig swings on.
      if (m_bGuessed && now - m_dwVerdictTick > kGuessMs) m_nFallSide = g_TreasureBox.sideWon ? m_nGuess : -m_nGuess;
      const bool right = m_nOffsetX == kSwing && m_nFallSide == 1;
      const bool left = m_nOffsetX == -kSwing && m_nFallSide == -1;
      if (right || left) {
        m_nOffsetY -= 25;
        m_nOffsetX = right ? 10 : -85;
        m_Pig.Clear();
        m_Pig.Push(3920 + 2 * size);
        // The fall plays once instead of repeating, which lets OnDraw notice its end and set
        // m_bFallEnded.
        m_Pig.SetPlayMode(CMagicEffectPlayer::MODE_STOP);
        m_bFallEnded = 0;
        m_nPhase = PHASE_FALLING;
      }
      break;
    }
    case PHASE_FALLING:
      if (m_bFallEnded) {
        // Size 0 gets its height by adding: 0 from RebuildPig, less 25 at the start of the fall,
        // plus 100 gives 75. The other sizes are set outright, to 80 and 75.
        if (size == 0) {
          m_nOffsetY += 100;
        } else {
          m_nOffsetY = size == 1 ? 80 : 75;
        }
        // The landing place is mirrored by the sign of the fall, 55 to the right or 55 to the
        // left.
        m_nOffsetX = 55 * m_nFallSide;
        m_Pig.Clear();
        m_Pig.Push(3883 + 5 * size);
        m_Pig.SetPlayMode(CMagicEffectPlayer::MODE_REPEAT);
        m_nPhase = PHASE_LANDED;
        m_dwLandedTick = now;
      }
      break;
    case PHASE_LANDED:
      if (now - m_dwLandedTick > kLandedMs) {
        // PHASE_RESULT has no case in this switch, so the report and the result box go out once.
        // Unlike the number game, the report is sent after a loss too.
        m_nPhase = PHASE_RESULT;
        SendTreasureOper(kDoneOper);
        const std::string text = ResultText(g_TreasureBox.sideWon != 0, g_TreasureBox.sideTired != 0, m_bTiredKnown);
        QueueResult(text, AUTO_PIG_PLAY_LR, TYPE_NEW_TURN, AUTO_PIG_PLAY_LR, TYPE_CLOSE_CONFIRMED);
      }
      break;
    default:
      break;
  }
}

void CPigPlayLRWnd::OnDraw() {
  CentredTitle(*this, 105, "猜左右");
  if (m_nGuess == -1) DrawTexById(25, 47, 7701, kInterfacePack, kGameWhite);
  if (m_nGuess == 1) DrawTexById(145, 47, 7702, kInterfacePack, kGameWhite);
  TextBox(*this, 15, 315,
          m_nPhase == PHASE_IDLE
              ? "猜猜看：小猪会从哪边掉下来？每次竞猜，小猪会先收走10万金币；如果你猜中小猪掉落的方向，可获得20万金币；猜错的话，10万金币就进小猪的肚子喽！点击“开始”后继续！"
              : "请选择您认为小猪这次会掉在“左边”还是“右边”，点击下方按钮进行选择！猜中可获得20万金币；猜错的话，10万金币就进小猪的肚子里喽！");
  if (m_nPhase == PHASE_LANDED || m_nPhase == PHASE_RESULT) {
    DrawTexById(60, 170, kLandedPicture, kInterfacePack, kGameWhite);
  } else {
    m_Idle.Draw(m_nScreenX + 60, m_nScreenY + 170);
  }
  // From the fall on, Step loads its own effects and offsets. A change of size class in those
  // phases would otherwise bring back the swinging pig.
  if (m_nPhase != PHASE_FALLING && m_nPhase != PHASE_LANDED && m_nPhase != PHASE_RESULT) RebuildPig();
  // Stepping before drawing means that an effect loaded by a phase change is already seen in this
  // draw.
  Step();
  const bool running = m_Pig.Draw(m_nScreenX + 55 + m_nOffsetX, m_nScreenY + 100 + m_nOffsetY);
  // Draw's answer ends the fall here, and Step acts on the flag in the next draw.
  if (m_nPhase == PHASE_FALLING && !running) m_bFallEnded = 1;
}
