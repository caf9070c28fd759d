/*
 * Runs the wheel as a state machine that is advanced from Draw. Start sends the stake and enters
 * WHEEL_SPIN; Draw then polls g_TreasureBox for the answer, maps it to a segment and lets the
 * shared ring move the highlight until it stops. WHEEL_RESULT shows the outcome for a fixed time
 * before the wheel goes idle again. The mouse handlers set the stake, the hover frame and the tip,
 * and OnDraw paints the board beneath the highlight.
 */
#include "events/EXPBallBoxWnd.h"

#include "controls/CtrlTip.h"
#include "engine/core/Audio.h"
#include "engine/core/GbkText.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "model/events/TreasureBox.h"
#include "events/TreasureBoxWnd.h"
#include "gui/CtrlButton.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "controls/LookButton.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kWheelPack = 3;
constexpr int kWheelCloseSkin = 455;
constexpr int kStakeWidth = 40, kStakeHeight = 30, kStakeFrameHeight = 27;
constexpr DWORD kHoverFrame = 0xFF0000FF, kChosenFrame = 0xFFFF0000, kWheelWhite = 0xFFFFFFFF;
constexpr int kWheelEffectDx = 90, kWheelEffectDy = 80;
// Indexes of the kSegmentTable rows whose multiplier is 0. A change to that table must be repeated
// here, and a change in the count also in the % 8 of PickResultSegment.
constexpr int kEmptySegments[] = {0, 4, 5, 7, 8, 12, 13, 15};

}  // namespace

// The row number is the segment's place on the wheel, shared with kTreasurePlaces. Kind and
// multiplier part ways from 10 upwards: row 2 has kind 8, so picture 7788, but pays 50.
const CEXPBallBoxWnd::SSegment CEXPBallBoxWnd::kSegmentTable[kSegments] = {
    {0, 0, "没有经验球"},     {1, 1, "获得1倍经验球"},   {8, 50, "获得50倍经验球"}, {2, 2, "获得2倍经验球"},
    {0, 0, "没有经验球"},     {0, 0, "没有经验球"},      {5, 5, "获得5倍经验球"},   {0, 0, "没有经验球"},
    {0, 0, "没有经验球"},     {3, 3, "获得3倍经验球"},   {7, 20, "获得20倍经验球"}, {4, 4, "获得4倍经验球"},
    {0, 0, "没有经验球"},     {0, 0, "没有经验球"},      {6, 10, "获得10倍经验球"}, {0, 0, "没有经验球"},
};

const CEXPBallBoxWnd::SStake CEXPBallBoxWnd::kStakeTable[kStakes] = {
    {21, 337, 1}, {64, 337, 2}, {112, 337, 3}, {157, 337, 5}, {205, 337, 8}, {249, 337, 10},
};

// One ring is built on the first call and kept until the program ends, so its state outlasts the
// window.
STreasureRing& CEXPBallBoxWnd::Ring() {
  static STreasureRing ring;
  return ring;
}

CEXPBallBoxWnd::CEXPBallBoxWnd() { m_dwAutoFlags &= ~AUTO_REOPEN; }

CEXPBallBoxWnd::~CEXPBallBoxWnd() {
  // g_TreasureBox is global and outlives the window, so it is cleared when the window goes.
  g_TreasureBox.Clear();
}

int CEXPBallBoxWnd::PickResultSegment(int value) {
  // 0 must skip the search, or it would match row 0 each time instead of a random empty segment. A
  // value of 20 finds row 10; a value not in the table, such as 7, also falls through to the empty
  // ones.
  if (value != 0) {
    for (int s = 0; s < kSegments; ++s) {
      if (kSegmentTable[s].nMultiplier == value) return s;
    }
  }
  return kEmptySegments[platform::Random() % 8];
}

int CEXPBallBoxWnd::StakeAt(int x, int y) {
  for (int i = 0; i < kStakes; ++i) {
    const SStake& s = kStakeTable[i];
    // The borders don't count: stake 0 takes x 22 to 60 and y 338 to 366. The hit area is 3 pixels
    // taller than the frame that OnDraw draws.
    if (x > s.x && x < s.x + kStakeWidth && y > s.y && y < s.y + kStakeHeight) return i;
  }
  return -1;
}

void CEXPBallBoxWnd::OnCreate() {
  GUARD("CEXPBallBoxWnd::OnCreate");
  if (CTexture* back = g_pTexManage ? g_pTexManage->GetTex(0, kWheelPack, kBackground, 0, 0) : nullptr) {
    ReSize(back->GetWidth(), back->GetHeight());
  } else {
    ReSize(325, 420);
  }
  SetCloseButton(296, 2, kWheelCloseSkin);
  wheelState = WHEEL_IDLE;
  startButton = AddLookButton(this, 128, 376, 707, nullptr);
  tip = new CCtrlTip;
  AddControl(tip, -1);
  tip->Create(this);
}

void CEXPBallBoxWnd::Start() {
  // stake is 0 until a stake is clicked. It is kept after a round, so the next one can start
  // without choosing again.
  if (stake < 1 || stake > 10) {
    CMsgBoxMgr::PopSimpleAlert("请先选定投入的经验球数量", 0, 0, 0, 0);
    return;
  }
  if (startButton) {
    startButton->SetShow(0);
    startButton->SetEnable(0);
  }
  wheelState = WHEEL_SPIN;
  spinStart = GetTickCount();
  // -1 means no answer yet; Draw fills it in when the server's status arrives.
  spinTarget = -1;
  if (g_pGameControl) {
    const int id = g_pCharacter ? static_cast<int>(g_pCharacter->GetId()) : 0;
    g_pGameControl->SEND_TreasureBoxOper(id, OP_START, stake, 0);
  }
}

void CEXPBallBoxWnd::OnDraw() {
  GUARD("CEXPBallBoxWnd::OnDraw");
  const DWORD colour = GetColor();
  const char* title = "幸运大转盘";
  DrawTexById(0, 0, wheelState == WHEEL_RESULT && WonSegment() ? kWonBackground : kBackground, kWheelPack, colour);
  TextOut(158 - STRLEN(title, 1) / 2, 12, title, kWheelWhite, 0, 0, 1, 1);
  for (int s = 0; s < kSegments; ++s) {
    DrawTexById(kTreasurePlaces[s].x, kTreasurePlaces[s].y, kFirstPicture + kSegmentTable[s].nKind, kWheelPack, colour);
  }
  if (!g_pGraphic) return;
  // DrawRect takes screen coordinates, while kStakeTable holds window ones, so the window's origin
  // is added.
  const auto frame = [this](int i, DWORD c) {
    const SStake& s = kStakeTable[i];
    g_pGraphic->DrawRect(c, m_nScreenX + s.x, m_nScreenY + s.y, m_nScreenX + s.x + kStakeWidth,
                         m_nScreenY + s.y + kStakeFrameHeight, 1);
  };
  if (hovered >= 0) frame(hovered, kHoverFrame);
  if (chosen >= 0) {
    frame(chosen, kChosenFrame);
    TextOut(kStakeTable[chosen].x, kStakeTable[chosen].y - 12, "选定", kChosenFrame, 0, 0, 0, 1);
  }
}

void CEXPBallBoxWnd::Draw() {
  GUARD("CEXPBallBoxWnd::Draw");
  const bool tipShown = tip && tip->IsShow();
  // The tip is hidden during the base's drawing and drawn last, which puts it on top of the
  // highlight and the effect. Each way out of Draw has to make it visible again.
  if (tipShown) tip->m_bVisible = 0;
  CCtrlWindowSAuto::Draw();
  const DWORD now = GetTickCount();
  STreasureRing& ring = Ring();
  if (wheelState == WHEEL_SPIN) {
    CTreasureBoxMgr& box = g_TreasureBox;
    if (box.wheelStatus == 1) {
      spinTarget = PickResultSegment(box.wheelValue);
      // The answer is used up at once. If the status stayed 1, a loss would pick a new random
      // empty segment on each frame.
      box.wheelStatus = box.wheelValue = 0;
    } else if (box.wheelStatus >= 2) {
      // 3, 4 and 5 have their own texts; 2 and anything above 5 get the general failure text. The
      // window is then closed, so the start button needn't be restored.
      const char* text = box.wheelStatus == 3   ? "您今天玩幸运大转盘的数量已经到达100次，先休息一下，明天再玩吧!"
                         : box.wheelStatus == 4 ? "包裹已满!请先整理包裹!"
                         : box.wheelStatus == 5 ? "您投入的经验球数量不足!"
                                                : "开启失败";
      CMsgBoxMgr::PopSimpleAlert(text, 0, 0, 0, 0);
      box.wheelStatus = 0;
      CSelfHelper::PushFrameMsg(AUTO_EXP_BALL_BOX, AUTO_TYPE_CLOSE, 0);
      if (tipShown) tip->m_bVisible = 1;
      return;
    }
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100
    // it gives 512 ms.
    const DWORD elapsed = now - spinStart;
    if (elapsed < STreasureRing::kShowMs) {
      ring.Run(now, elapsed, spinTarget);
      DrawTreasureHighlight(*this, ring.Place());
    }
    if (ring.Stopped(elapsed, spinTarget)) {
      // spinStart is reused from here on as the start of the result display.
      spinStart = now;
      wheelState = WHEEL_RESULT;
      m_Effect.Clear();
      m_Effect.Push(kEffect);
      AudioPlayUiSound(kSound);
    }
  } else if (wheelState == WHEEL_RESULT) {
    if (g_pGameControl) {
      const int id = g_pCharacter ? static_cast<int>(g_pCharacter->GetId()) : 0;
      g_pGameControl->SEND_TreasureBoxOper(id, OP_SEEN, 0, 0);
    }
    DrawTreasureHighlight(*this, spinTarget);
    if (WonSegment()) m_Effect.Draw(m_nScreenX - kWheelEffectDx, m_nScreenY - kWheelEffectDy);
    // WonSegment checks the range first, so a target of -1 counts as empty and gets the shorter
    // time.
    if (now - spinStart > (WonSegment() ? kWonMs : kEmptyMs)) {
      wheelState = WHEEL_IDLE;
      if (startButton) {
        startButton->SetShow(1);
        startButton->SetEnable(1);
      }
    }
  }
  if (tipShown && tip) {
    tip->m_bVisible = 1;
    tip->Draw();
  }
}

bool CEXPBallBoxWnd::OnMouseMove(int x, int y) {
  const int lx = x, ly = y;  // the window's own coordinates
  if (tip) {
    const int segment = TreasurePlaceAt(lx, ly, kSegments);
    if (segment >= 0) {
      tip->SetText(kSegmentTable[segment].szTip, 0, 0);
      tip->Move(lx + 16, ly + 16);
      tip->SetShow(1);
    } else {
      tip->SetText("", 0, 0);
      tip->SetShow(0);
    }
  }
  hovered = StakeAt(lx, ly);
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}

bool CEXPBallBoxWnd::OnLeftButtonUp(int x, int y) {
  const int i = StakeAt(x, y);
  if (i >= 0) {
    // A click during a spin changes the next round, as Start has already sent the current stake. A
    // click beside the stakes keeps the old choice.
    stake = kStakeTable[i].nBalls;
    chosen = i;
  }
  return CCtrlWindowSAuto::OnLeftButtonUp(x, y);
}

bool CEXPBallBoxWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CEXPBallBoxWnd::Msg");
  if (code == CN_CLICK && startButton && data == reinterpret_cast<intptr_t>(startButton)) {
    if (wheelState == WHEEL_IDLE) Start();
    // The click counts as handled in the other states too, but starts nothing there.
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CEXPBallBoxWnd::OnClickCloseButton() { PostWnd(AUTO_EXP_BALL_BOX, AUTO_TYPE_CLOSE, 0); }
