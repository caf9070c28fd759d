// The help alarm and the question bar, two small windows of the HUD. The
// alarm is made when the game begins: its icon follows the important help (the
// front notice's kind) and its second button the team; no window of the game
// gives it either, so it draws nothing of its own. The question bar (code
// 4408) keeps a web page of questions and answers over its rectangle.
#pragma once

#include "gui/CtrlWindowS.h"
#include "gui/CtrlWindowSAuto.h"

class CCtrlButtonS;
class CWebCtrl;

class CHelpAlarmWnd final : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum : int { BTN_ALARM = 0, BTN_TEAM = 1, BTN_COUNT = 2 };

  void Draw() override;
  bool OnLeftButtonDown(int, int) override { return true; }
  bool OnLeftButtonUp(int, int) override { return true; }
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  CCtrlButtonS* m_pButtons[BTN_COUNT] = {};
  BYTE m_bHidden = 0;
};

class CQuestionBarWnd final : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  // The page opened when the "OrvekCharge" setting names none (5 characters or fewer).
  static constexpr const char* kDefaultPage = "https://questions.example.com/orvek/";
  static constexpr int kShortestSetting = 5;

  CQuestionBarWnd();
  ~CQuestionBarWnd() override;
  void OnCreate() override;
  void OnMove() override;
  void GoHomePage();
  void UpdateWnd();

  CWebCtrl* m_pWeb = nullptr;
};

// The open question bar; null while none is.
extern CQuestionBarWnd* g_pQuestionBar;
