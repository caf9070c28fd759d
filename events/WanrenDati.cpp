/*
 * Runs the client side of a quiz contest. The opening parameter puts the window into the waiting
 * state; after that, messages under BC_WANREN_DATI go through ParseQuizMessage, which stores the
 * question, standing, verdict or items and moves quizState on. OnDraw renders purely from these
 * members and also advances both countdowns, so they run only while the window is drawn. Clicks
 * and double clicks send an answer or use an item, with answered and itemUsed holding back a
 * second one until the next question or verdict resets them. Leaving takes a confirmation that
 * returns as a message.
 */
#include "events/WanrenDati.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/TextFields.h"
#include "engine/core/Input.h"
#include "engine/gfx/DrawHelpers.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "engine/game/RootPost.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "controls/LookButton.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kQuizPack = 3, kQuizHeaderSize = 12;
constexpr DWORD kQuizTextWhite = 0xFFFFFFFF, kQuizTextYellow = 0xFFFFFF00, kQuizRed = 0xFFFF0000;
constexpr DWORD kQuizGreen = 0xFF00FF00, kQuizCyan = 0xFF00FFFF, kSlotFrame = 0xFF40FDFB;
// These three tables are indexed by the loops over kSlots and kAnswers, so they need at least 5, 4
// and 4 entries.
constexpr int kSlotX[] = {20, 75, 132, 187, 243};
constexpr int kSlotY = 430;
constexpr int kAnswerBoxY[] = {282, 312, 342, 372};
constexpr int kAnswerTextY[] = {284, 316, 348, 380};

// Counts a countdown down once a second, never below 0.
template <class T>
void CountDown(T& value, DWORD& timer, DWORD now) {
  // At most one second is taken off per call, and the timer restarts from now: after a gap of 5000
  // ms the value drops by 1, not by 5. The unsigned difference survives a wrap of the tick count.
  if (now - timer > 1000) {
    timer = now;
    if (value > 0) --value;
  }
}

}  // namespace

DWORD& CWanrenDatiWnd::StartTimer() {
  // The static tick is shared by all instances and outlives the window, and the returned reference
  // lets CountDown write to it.
  static DWORD tick = 0;
  return tick;
}

DWORD& CWanrenDatiWnd::AnswerTimer() {
  static DWORD tick = 0;
  return tick;
}

CWanrenDatiWnd::CWanrenDatiWnd() { m_dwAutoFlags &= ~AUTO_REOPEN; }

// The quiz opens at the screen's top left. Where that reaches the HUD it
// moves clear of it; on a screen too small for that (800 x 600, the quiz
// 570 pixels high) it moves right until the mini map and the HUD's buttons
// lie wholly under it, its close button no longer beside the mini map.
bool CWanrenDatiWnd::Create(CControl* parent, int page) {
  GUARD("CWanrenDatiWnd::Create");
  const bool created = CCtrlWindowSAuto::Create(parent, page);
  MoveClearOfHud(*this, EHudMove::kClearOrOver);
  return created;
}

void CWanrenDatiWnd::OnCreate() {
  GUARD("CWanrenDatiWnd::OnCreate");
  MakePlainPanel(*this, kWidth, kHeight);
  SetCloseButton(m_nWidth - 37, 7, 455);
  for (int i = 0; i < kAnswers; ++i) {
    answerBoxes[i] = AddLookButton(this, 92, kAnswerBoxY[i], 146, nullptr, true);
    // The boxes stay hidden until the first question arrives and ParseQuizMessage shows them.
    if (answerBoxes[i]) answerBoxes[i]->SetShow(0);
  }
}

void CWanrenDatiWnd::ProcessParameter(intptr_t data) {
  // The low 16 bits are the seconds until the start, the high 16 the number of questions:
  // 0x000A001E means 30 seconds and 10 questions. Zero is a valid parameter here and still sets
  // the waiting state.
  startSeconds = static_cast<int16_t>(data & 0xFFFF);
  questionTotal = static_cast<WORD>((data >> 16) & 0xFFFF);
  quizState = QUIZ_WAITING;
}

void CWanrenDatiWnd::Send(int op, int second, int third) {
  // Without a game connection the request is dropped silently. The values are narrowed to 16 bits
  // each.
  if (!g_pGameControl) return;
  MsgHeader head;
  head.param1 = static_cast<WORD>(op);
  head.param2 = static_cast<WORD>(second);
  head.param3 = static_cast<WORD>(third);
  g_pGameControl->SEND_WanrenDati(head);
}

void CWanrenDatiWnd::ParseQuizMessage(const BYTE* msg, int length) {
  MsgHeader head;
  // The body length below is a plain subtraction, so it relies on messages shorter than the header
  // being turned away here.
  if (!msg || !ReadMsgHeader(msg, length, head)) return;
  const BYTE* body = msg + kQuizHeaderSize;
  const int bodyLength = length - kQuizHeaderSize;
  switch (head.param1) {
    case SUB_QUESTION: {
      questionNumber = head.param2;
      answerSeconds = head.param3;
      // The body ends at the message's end, terminated or not.
      std::string rest(reinterpret_cast<const char*>(body), bodyLength);
      // Five fields separated by zero bytes: the question first, then the four answers, in the
      // order OnDraw prints them.
      for (std::string& part : question) ParseString(part, rest, '\0');
      quizState = QUIZ_ANSWERING;
      answered = 0;
      for (CCtrlButtonS* box : answerBoxes) {
        if (!box) continue;
        // The previous choice must be cleared, because Msg finds the answer by looking for a box
        // that is on. Showing and enabling undo the initial hiding and the lock set after an
        // answer.
        box->SetState(0);
        box->SetShow(1);
        box->SetEnable(1);
      }
      break;
    }
    case SUB_STANDING:
      score = head.param2;
      rank = head.param3;
      // Clearing first keeps old entries from showing behind a shorter list and gives the list its
      // end: a body of 60 bytes fills three entries, and the fourth has an empty name, where
      // OnDraw stops. The copy is capped at the array's 400 bytes.
      std::fill(std::begin(ranking), std::end(ranking), 0);
      std::copy(body, body + std::min(bodyLength, kRankingBytes), ranking);
      rankingShown = 1;
      break;
    case SUB_JUDGED:
      // Ends the effect drawn on the used slot and allows an item for the next question.
      itemUsed = -1;
      quizState = head.param3 == 1 ? QUIZ_RIGHT : QUIZ_WRONG;
      break;
    case SUB_ITEMS: {
      if (head.param2 != 0) m_Effect.Push(3860);
      ByteReader r(body, bodyLength);
      // Slots the body does not reach become 0, so a body of 6 bytes fills three slots and empties
      // the last two.
      for (WORD& item : items) item = r.Remaining() >= 2 ? r.U16() : 0;
      break;
    }
    default:
      break;
  }
}

std::string CWanrenDatiWnd::RankName(int entry) const {
  // Entry 2, for example, has its name in bytes 40 to 55 and its score in 56 to 59. A name may
  // fill all 16 bytes without a terminator, so strnlen limits the length. The entry must be within
  // 0 to 19.
  const char* name = reinterpret_cast<const char*>(ranking + entry * kEntryBytes);
  return std::string(name, strnlen(name, kNameBytes));
}

int CWanrenDatiWnd::RankScore(int entry) const {
  ByteReader r(ranking + entry * kEntryBytes + kNameBytes, 4);
  return r.I32();
}

int CWanrenDatiWnd::SlotAt(int x, int y) {
  for (int i = 0; i < kSlots; ++i) {
    // The borders are exclusive: slot 0 covers x 16 to 64 and y 431 to 469. Slot 1 begins at x 71,
    // so no point belongs to two slots.
    if (x > kSlotX[i] - 5 && x < kSlotX[i] + 45 && y > kSlotY && y < kSlotY + 40) return i;
  }
  return -1;
}

bool CWanrenDatiWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CWanrenDatiWnd::Msg");
  if (code == CN_CLICK) {
    for (int i = 0; i < kAnswers; ++i) {
      if (!answerBoxes[i] || data != reinterpret_cast<intptr_t>(answerBoxes[i])) continue;
      // A further click is consumed without sending anything, so one question gets one answer.
      if (answered) return true;
      for (int k = 0; k < kAnswers; ++k) {
        // The answer sent is the first box that is on, not necessarily the one clicked. If none is
        // on, nothing is sent and the player can still choose.
        if (!answerBoxes[k] || !answerBoxes[k]->IsOn()) continue;
        Send(OP_ANSWER, questionNumber, k);
        answered = 1;
        for (CCtrlButtonS* box : answerBoxes) {
          if (box) box->SetEnable(0);
        }
        break;
      }
      return true;
    }
  }
  if (code == BC_WANREN_DATI) {
    // The type has two meanings under this code: kLeaveType is the confirmed wish to leave, any
    // other value is the byte length of the message that data points to.
    if (type == kLeaveType) {
      Send(OP_LEAVE, 0, 0);
      PostWnd(AUTO_WANREN_DATI, AUTO_TYPE_CLOSE, 0);
    } else {
      ParseQuizMessage(reinterpret_cast<const BYTE*>(data), static_cast<int>(type));
    }
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

bool CWanrenDatiWnd::OnLeftButtonDClick(int x, int y) {
  const int slot = SlotAt(x, y);
  // An item can be used only while a question is open and none has been used since the last
  // verdict. itemUsed is set at once, without waiting for a reply, which blocks a second double
  // click.
  if (slot >= 0 && quizState == QUIZ_ANSWERING && itemUsed == -1) {
    Send(OP_ITEM, slot, 0);
    itemUsed = slot;
  }
  return CCtrlWindowSAuto::OnLeftButtonDClick(x, y);
}

void CWanrenDatiWnd::OnClickCloseButton() {
  // This only asks. The window closes when the answer comes back to Msg as kLeaveType, so that the
  // leave request is sent first.
  CMsgBoxMgr::PopSimpleComfirm("你确定退出智力竞赛吗?", BC_WANREN_DATI, kLeaveType, 0, 0, 4, 5);
}

void CWanrenDatiWnd::OnDraw() {
  GUARD("CWanrenDatiWnd::OnDraw");
  const DWORD now = GetTickCount();
  const DWORD colour = GetColor();
  TextOut(356, 18, "答题竞赛", kQuizTextWhite, 0, 0, 0, 1);
  TextOut(27, 510, "说明：智力竞赛每天中午12点30分和19点30分准时开始，回答问题迅速并", kQuizTextWhite, 0, 0, 0, 1);
  TextOut(27, 528, "准确者将获得高额的经验奖励！获得前三名的参赛者还会获得额外的奖励！", kQuizTextWhite, 0, 0, 0, 1);
  TextOut(27, 545, "欢迎大家踊跃报名参加！", kQuizTextWhite, 0, 0, 0, 1);
  if (quizState == QUIZ_WAITING) {
    DrawTexById(19, 67, 5471, kQuizPack, colour);
    CountDown(startSeconds, StartTimer(), now);
    DrawNumTex(m_nScreenX + 210, m_nScreenY + 227, startSeconds, kQuizPack, 7319, 1);
  }
  // The value is -1 until the first question, which keeps this countdown hidden; having run down,
  // it stays visible at 0.
  if (answerSeconds >= 0) {
    TextOut(348, 432, "答题倒计时", kQuizGreen, 0, 0, 0, 1);
    CountDown(answerSeconds, AnswerTimer(), now);
    DrawNumTex(m_nScreenX + 380, m_nScreenY + 450, answerSeconds, kQuizPack, 4330, 1);
  }
  char text[128];
  if (!question[0].empty()) {
    DrawTexById(40, 208, 5475, kQuizPack, colour);
    snprintf(text, sizeof text, "题目编号   %d/%d", questionNumber, questionTotal);
    TextOut(92, 212, text, kQuizRed, 0, 0, 0, 1);
    if (g_pFontCache) {
      // The font cache is given screen coordinates, while TextOut and DrawTexById take positions
      // within the window.
      g_pFontCache->DrawScrollText(m_nScreenX + 92, m_nScreenY + 228, question[0].c_str(), kQuizTextYellow, 310, 40, 0, 0, 0, 0);
    }
    for (int i = 0; i < kAnswers; ++i) TextOut(128, kAnswerTextY[i], question[i + 1].c_str(), kQuizTextWhite, 0, 0, 0, 1);
  }
  if (g_pCharacter) {
    CSelfHelper::DrawPortait(this, 478, 68, 84, 85, g_pCharacter->GetPortrait(), 0, 0, 0.8f);
    TextOut(572, 76, g_pCharacter->GetName(), kQuizTextYellow, 0, 0, 0, 1);
  }
  snprintf(text, sizeof text, "当前排名：%d", rank);
  TextOut(572, 98, text, kQuizTextWhite, 0, 0, 0, 1);
  snprintf(text, sizeof text, "当前分数：%d", score);
  TextOut(572, 114, text, kQuizTextWhite, 0, 0, 0, 1);
  if (rankingShown) {
    const char* headers[] = {"名次", "角色名", "分数"};
    for (int c = 0; c < 3; ++c) TextOutAlign(kRankColumnX[c], 168, kRankColumnWidth[c], headers[c], 1, kQuizCyan, 0, 0, 0, 1);
    DrawTexById(480, 185, 5476, kQuizPack, colour);
    for (int e = 0; e < kRankingEntries; ++e) {
      const std::string name = RankName(e);
      // The first empty name marks the end of the list, since the ranking is filled up with zeros.
      if (name.empty()) break;
      const int y = 189 + 20 * e;
      snprintf(text, sizeof text, "%3d", e + 1);
      TextOutAlign(kRankColumnX[0], y, kRankColumnWidth[0], text, 1, kQuizTextWhite, 0, 0, 0, 1);
      TextOutAlign(kRankColumnX[1], y, kRankColumnWidth[1], name.c_str(), 1, kQuizTextWhite, 0, 0, 0, 1);
      snprintf(text, sizeof text, "%3d", RankScore(e));
      TextOutAlign(kRankColumnX[2], y, kRankColumnWidth[2], text, 1, kQuizTextWhite, 0, 0, 0, 1);
    }
  }
  if (quizState == QUIZ_ANSWERING) DrawTexById(19, 67, 5472, kQuizPack, colour);
  if (quizState == QUIZ_RIGHT || quizState == QUIZ_WRONG) {
    DrawTexById(19, 67, quizState == QUIZ_RIGHT ? 5473 : 5474, kQuizPack, colour);
    DrawTexById(272, 284, quizState == QUIZ_RIGHT ? 5477 : 5478, kQuizPack, colour);
  }
  for (int i = 0; i < kSlots; ++i) {
    if (items[i]) DrawTexById(kSlotX[i], kSlotY, 5479, kQuizPack, colour);
  }
  // The effect queued by an items message is drawn over the slot used, and stops when the verdict
  // sets itemUsed back to -1.
  if (itemUsed >= 0 && itemUsed < kSlots) m_Effect.Draw(m_nScreenX + kSlotX[itemUsed] - 105, m_nScreenY + kSlotY - 75);
  if (g_pInput && g_pGraphic) {
    // SlotAt expects a point within the window, so the window's screen position is taken off the
    // cursor's.
    const int hover = SlotAt(g_pInput->GetCursorX() - m_nScreenX, g_pInput->GetCursorY() - m_nScreenY);
    // The value is used as an index into itemHints, which has two entries, so a larger one gets
    // neither frame nor hint. For 0 the hint is empty and only the frame shows.
    if (hover >= 0 && items[hover] <= 1) {
      const int x = m_nScreenX + kSlotX[hover], y = m_nScreenY + kSlotY - 2;
      g_pGraphic->DrawRect(kSlotFrame, x, y, x + 46, y + 45, 1);
      TextOut(kSlotX[hover], kSlotY - 20, itemHints[items[hover]], kQuizTextWhite, 0, 0, 0, 1);
    }
  }
}
