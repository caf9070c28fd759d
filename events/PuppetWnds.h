// The puppet event's two windows: the banner animation of a stage (window
// code 895) and the result board that counts seven values up and stamps
// grades on them (894).
#pragma once

#include "gui/CtrlWindowS.h"
#include "engine/game/HandArgument.h"

class CTexture;

class CPuppetEffectWnd final : public CCtrlWindowS, public IHandArgument {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 187)

 public:
  static constexpr DWORD kDefaultDuration = 500;
  static constexpr int kFramePicture = 4389, kStripPicture = 4390, kFirstLayer = 4393, kSlider = 4398;

  CPuppetEffectWnd();
  ~CPuppetEffectWnd() override;
  // The play time from the opening code (500 ms without one).
  void TakeHandArgument(intptr_t duration) override { m_dwDuration = duration > 0 ? static_cast<DWORD>(duration) : kDefaultDuration; }
  void SetPhase(intptr_t phase) {
    if (phase == 0 || phase == 1) m_nPhase = static_cast<int>(phase);
  }
  void OnCreate() override;
  void Draw() override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  DWORD m_dwDuration = kDefaultDuration;
  DWORD m_dwCreatedTick = 0;
  CTexture* m_pFrameTex = nullptr;
  CTexture* m_pStripTex = nullptr;
  int m_nPhase = 0;
  bool m_bCloseAsked = false;
};

class CPuppetScoreWnd final : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 188)

 public:
  static constexpr int kRows = 7;
  static constexpr int kTimeRow = 4, kOverallRow = 6;

  CPuppetScoreWnd();
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void OnClickCloseButton() override;
  // Steps, scores and grades of the seven targets.
  void SetClientRank();
  // The score a finishing time in seconds gives.
  static uint32_t TimeScore(uint32_t seconds);
  // The grade of a score ("D" to "SS") and its picture; none above 1000.
  static const char* GradeOf(uint32_t score, WORD& picture);
  // The text of a row's value: decimal, "HH MM SS" for the time, none for rows 3, 5 and 6.
  static std::string RowText(int row, uint32_t value);
  bool IsFinished(int row) const { return row != 3 && row != 5 && m_dwCurrent[row] == m_dwTarget[row]; }

  uint32_t m_dwTarget[kRows] = {};
  uint32_t m_dwStep[kRows] = {};
  uint32_t m_dwCurrent[kRows] = {};
  const char* m_pGradeText[kRows] = {};
  WORD m_wGradeImage[kRows] = {};
  DWORD m_dwCreatedTick = 0;
};
