// The mass quiz (4472): the server's contest of multiple-choice questions
// against a countdown, driven by message 401 (through code 3138); the window
// shows the countdowns, the question, the player's standing, the ranking and
// the double-score items, and sends the chosen answer.
#pragma once

#include <string>

#include "gui/CtrlWindowSAuto.h"
#include "world/TexShow.h"

class CCtrlButtonS;

class CWanrenDatiWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kSlots = 5, kAnswers = 4, kRankingBytes = 400, kRankingEntries = 20, kEntryBytes = 20;
  static constexpr int kNameBytes = 16;
  static constexpr int kWidth = 720, kHeight = 570;
  static constexpr UINT kLeaveType = 50000;
  enum { QUIZ_NONE = 0, QUIZ_WAITING = 1, QUIZ_ANSWERING = 2, QUIZ_RIGHT = 3, QUIZ_WRONG = 4 };
  enum { SUB_QUESTION = 1, SUB_STANDING = 2, SUB_JUDGED = 3, SUB_ITEMS = 4 };
  enum { OP_ITEM = 0, OP_ANSWER = 1, OP_LEAVE = 2 };

  CWanrenDatiWnd();
  using CCtrlWindowSAuto::Create;
  bool Create(CControl* parent, int page) override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonDClick(int x, int y) override;
  void OnClickCloseButton() override;
  void ProcessParameter(intptr_t data) override;

  // One quiz message (header and body); shorter than the header: nothing.
  void ParseQuizMessage(const BYTE* msg, int length);
  // The double-score slot under a window point, -1 when none.
  static int SlotAt(int x, int y);
  // The ranking's three columns (rank, name, score) side by side from x 495:
  // each one's left edge and width.
  static constexpr int kRankColumnX[3] = {495, 495 + 76, 495 + 76 + 129};
  static constexpr int kRankColumnWidth[3] = {76, 129, 75};
  // The ranking entry's name (ends within its 16 bytes) and score.
  std::string RankName(int entry) const;
  int RankScore(int entry) const;

  int16_t quizState = QUIZ_NONE;
  int16_t startSeconds = 0;
  WORD questionTotal = 0, questionNumber = 0;
  int answerSeconds = -1;
  WORD score = 0, rank = 0;
  BYTE answered = 0, rankingShown = 0;
  int itemUsed = -1;
  WORD items[kSlots] = {};
  std::string question[5];
  BYTE ranking[kRankingBytes] = {};
  const char* itemHints[2] = {"", "双击本道具后，本道题得双倍分数"};
  CCtrlButtonS* answerBoxes[kAnswers] = {};
  CMagicEffectPlayer m_Effect;

  // The two countdowns' timers: the tick of their last decrement.
  static DWORD& StartTimer();
  static DWORD& AnswerTimer();

 private:
  void Send(int op, int second, int third);
};
