// CGuessDigitWnd (4477): the treasure-seeking card's number game. The player
// picks one of eight numbers and presses start, which uses the card; the
// server's verdict (873, passed on as 4477 type 8) decides whether the pig's
// number is the player's, shown after a five-second roll.
#pragma once

#include "engine/core/HsvColor.h"
#include "gui/CtrlWindowSAuto.h"
#include "world/TexShow.h"

class CCtrlButtonS;

class CGuessDigitWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 240, kHeight = 440;
  static constexpr int kNumbers = 8;
  enum { STATE_IDLE, STATE_ROLLING, STATE_OUTCOME };
  enum : intptr_t { TYPE_CLOSE_CONFIRMED = 7, TYPE_VERDICT = 8 };
  static constexpr int kCardClass = 268, kCardShape = 1811, kCardPack = 47, kUseTarget = 253;
  static constexpr int kPigIdle = 10843, kPigRight = 10896, kPigWrong = 10946;
  static constexpr DWORD kRollMs = 5000, kOutcomeMs = 3000;
  static constexpr int kLoopEffect = 3910, kOutcomeEffect = 3909;
  struct SPlace {
    int x, y;
    RECT button;
  };
  static const SPlace kPlaces[kNumbers];

  CGuessDigitWnd();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;

  // The number button strictly around a point of the window, -1 for none.
  static int ButtonAt(int x, int y);
  void Start();
  // 1: the player's number; anything else: one of the other seven.
  void SetVerdict(intptr_t verdict);

  int guessState = STATE_IDLE;
  DWORD stateTick = 0;
  int pigPicture = kPigIdle;
  int hovered = -1;
  int selected = -1;
  int pigNumber = -1;
  BYTE hintShown = 1;
  CHsvColor hueColour;
  CMagicEffectPlayer effectA, effectB;
  CCtrlButtonS* startButton = nullptr;
  CCtrlButtonS* closeButton = nullptr;
};
