// The neighbour mouse's game of three figures (4407). MouseGameData keeps the
// game as the server sends it (sub-operation 54 starts it with both sides'
// values, 55 brings each bout's values and figures); CMouseGameWnd lets the
// player pick a figure, walks the two chosen figures to each other, plays
// the clash and the fall, and ends with a banner once a side's value drops
// below 10, then opens the upgrade result. CDrawMonster is one figure.
#pragma once

#include "gui/CtrlWindowSAuto.h"
#include "world/Looks.h"
#include "world/TexShow.h"
#include "world/FigurePainter.h"

class MouseGameData {
 public:
  static constexpr DWORD kNone = 0xFFFFFFFF;
  // The outcome of a bout by the player's figure (row) and the mouse's
  // (column): -1 the player's figure loses, 1 the mouse's, 0 a draw.
  static constexpr int kOutcome[3][3] = {{0, -1, 1}, {1, 0, -1}, {-1, 1, 0}};
  static constexpr int kTauntOneIn = 5;

  // Sub-operation 54: at least 8 bytes give both starting values.
  static void Start(const BYTE* body, int length);
  // Sub-operation 55: an empty body only marks a result; 16 bytes or more
  // give the values and the figures of the bout. False when the body was
  // dropped (1 to 15 bytes, or a figure outside 0-2).
  static bool SetResult(const BYTE* body, int length);
  // One chance in five of the mouse's remark on the bout just fought.
  static void PickTaunt();
  static void PickTaunt(int random);
  static void ResetBout();
  // Everything back to the start of a run.
  static void Clear();
  static bool ChoicesValid() { return choiceA < 3 && choiceB < 3; }

  static inline DWORD maxA = 0, maxB = 0;
  static inline DWORD valueA = 0, valueB = 0;
  static inline DWORD choiceA = kNone, choiceB = kNone;
  static inline BYTE resultArrived = 0;
  static inline const char* taunt = nullptr;
  static inline DWORD tauntTime = 0;
};

class CDrawMonster {
 public:
  enum { ACTION_STAND = 0, ACTION_WALK = 1, ACTION_STRIKE = 3, ACTION_HIT = 5, ACTION_FALL = 6 };
  static constexpr int kRace = 1;
  static constexpr int kMonsterRows = 66;  // the monster rows of the character information

  void Init(int look, int action, int direction, int race, bool clickable);
  void SetAction(int action);
  bool IsMouseOver() const { return m_bMouseOver; }
  void Draw(int x, int y);
  // The frame count, divisor and speed of a monster action (0 without data).
  static void ActionTiming(int action, int& frames, int& divisor, int& speed);

  int m_nFrame = 0;
  int m_nTick = 0;
  tagAppearance m_Looks;
  int m_nDir = 0;
  int m_nAction = 0;
  tagLooksFrame m_LastFrame;
  bool m_bMouseOver = false;
  BYTE m_bClickable = 0;
  BYTE m_bAtEnd = 0;
};

class CMouseGameWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 620, kHeight = 250;
  static constexpr int kFigures = 6;
  enum { STATE_CHOOSING, STATE_WAITING, STATE_APPROACH, STATE_CLASH, STATE_FALL, STATE_PAUSE, STATE_END };
  static constexpr int kBackgroundEffect = 3926, kLostBanner = 3583, kWonBanner = 3582;
  static constexpr int kEndValue = 10;
  static constexpr DWORD kPauseMs = 500, kTauntMs = 2000;
  static constexpr float kStep = 2.0f;

  CMouseGameWnd();
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnDraw() override;
  void Draw() override;
  void ResetBout();
  // One step of a figure towards its meeting point; true once it is there.
  bool MoveStep(int figure);
  void StepState();
  void DrawPlayer();
  int Outcome() const { return MouseGameData::kOutcome[m_nA % 3][(m_nB - 3) % 3]; }

  CCtrlButtonS* m_pExit = nullptr;
  CMagicEffectPlayer m_Background;
  CMagicEffectPlayer m_Banner;
  CDrawMonster m_Figures[kFigures];
  float m_fX[kFigures] = {}, m_fY[kFigures] = {};
  float m_fMeetX[kFigures] = {}, m_fMeetY[kFigures] = {};
  float m_fStepX[kFigures] = {}, m_fStepY[kFigures] = {};
  int m_nState = STATE_CHOOSING;
  int m_nA = -1, m_nB = -1;
  DWORD m_dwShownA = 0, m_dwShownB = 0;
  DWORD m_dwEndTick = 0;
  SLooksRecord m_PlayerLooks;
};
