// The two betting games of the fortune pig, opened by the server (837):
// guessing which of eight numbers the pig picks (CPigPlayWnd, 4388) and
// guessing the side it falls off (CPigPlayLRWnd, 4401). The server takes the
// stake and decides; the windows animate its verdict (the result flags of
// g_TreasureBox) and offer the next turn.
#pragma once

#include <string>

#include "gui/CtrlWindowSAuto.h"
#include "world/TexShow.h"

class CCtrlButtonS;

// A game window's exit: closes on the next frame, or first asks "您确定要关闭
// 本窗口吗？" (its OK answering the code with confirmType) while a turn runs.
void CloseGameOrAsk(UINT code, bool ask, intptr_t confirmType);

class CPigPlayWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 240, kHeight = 440;
  static constexpr int kNumbers = 8;
  enum { PHASE_CHOOSING, PHASE_BET, PHASE_RUNNING, PHASE_PICKED, PHASE_DONE };
  enum : intptr_t { TYPE_BET = 6, TYPE_CLOSE_CONFIRMED = 7 };
  static constexpr int kPigEffect = 3910, kRevealEffect = 3909;
  static constexpr int kMarkPicture = 7337, kBackground = 7339;
  static constexpr DWORD kRunMs = 2000, kPickedMs = 1000, kFocusMs = 600, kColourMs = 100;
  static constexpr int kWonOper = 5, kBetOper = 4;
  struct SPlace {
    int x, y;              // the number's picture
    int left, right;       // its click rectangle, open on both sides
  };
  static const SPlace kPlaces[kNumbers];
  static constexpr int kRectTop = 371, kRectBottom = 392;

  CPigPlayWnd();
  ~CPigPlayWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonDown(int x, int y) override;

  // The number rectangle (0-7) strictly around a point of the window; the
  // first one when two overlap; -1 for none.
  static int NumberAt(int x, int y);
  // The pig's pick for a chosen number (1-8): the chosen index when won, else
  // a random index that never equals it.
  static int Pick(int chosen, bool won);
  // The result box's text; sets the tired-known flag the first time.
  static std::string ResultText(bool won, bool tired, BYTE& tiredKnown);
  // Another turn with the same number (the OK of the result box).
  void NewTurn();
  void OnStart();

  int m_nPhase = PHASE_CHOOSING;
  int m_nChosen = -1;
  int m_nPick = 0;
  BYTE m_bReplay = 0;
  BYTE m_bHint = 1;
  BYTE m_bTiredKnown = 0;
  BYTE m_bBetPending = 0;
  BYTE m_bWon = 0;
  DWORD m_dwPhaseTick = 0, m_dwColourTick = 0, m_dwFocusTick = 0;
  DWORD m_dwColour = 0x7FFF0000;
  CMagicEffectPlayer m_Pig, m_Reveal;
  CCtrlButtonS* m_pExit = nullptr;
  CCtrlButtonS* startButton = nullptr;

 private:
  void EnterRunning();
  void SendBet();
  void DrawNumbers();
};

class CPigPlayLRWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 240, kHeight = 440;
  enum { PHASE_IDLE, PHASE_ASKED, PHASE_SWINGING, PHASE_FALLING, PHASE_LANDED, PHASE_RESULT };
  enum : intptr_t { TYPE_NEW_TURN = 6, TYPE_CLOSE_CONFIRMED = 7 };
  static constexpr int kIdleEffect = 3919, kLandedPicture = 7700;
  static constexpr int kSwing = 30;
  static constexpr DWORD kGuessMs = 6000, kLandedMs = 1000;
  static constexpr int kTurnOper = 10, kDoneOper = 11;

  CPigPlayLRWnd();
  ~CPigPlayLRWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  static std::string ResultText(bool won, bool tired, BYTE& tiredKnown);
  // One draw's step of the game (its phases); the pig effects run in OnDraw.
  void Step();
  void NewTurn();
  void OnStart();
  void OnGuess(int side);

  int m_nPhase = PHASE_IDLE;
  int m_nGuess = 0;
  BYTE m_bGuessed = 0;
  int m_nOffsetX = 0, m_nOffsetY = 0, m_nDirection = 1;
  int m_nFallSide = 0;
  DWORD m_dwVerdictTick = 0, m_dwLandedTick = 0;
  BYTE m_bTiredKnown = 0;
  int m_nBuiltSize = -1;
  BYTE m_bFallEnded = 0;
  CMagicEffectPlayer m_Pig, m_Idle;
  CCtrlButtonS* m_pLeft = nullptr;
  CCtrlButtonS* m_pRight = nullptr;
  CCtrlButtonS* startButton = nullptr;
  CCtrlButtonS* m_pExit = nullptr;

 private:
  void ShowSides(bool show);
  void RebuildPig();
};
