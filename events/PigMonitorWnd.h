// CPigMonitorWnd (4387): the fortune pig's small HUD panel: the pig's picture,
// state name, satiety and growth bars, one warning bubble at a time, the
// periodic feeding and repair of g_PigData, and the pig window opened or
// closed by a click on the pig.
#pragma once

#include "gui/CtrlWindowSAuto.h"

class PigData;

class CPigMonitorWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 115, kHeight = 50;
  static constexpr int kHintFrames = 200;
  static constexpr DWORD kFeedGapMs = 500, kRepairGapMs = 5000;
  static constexpr int kNoAmuletPicture = 7374;
  static constexpr DWORD kStateGreen = 0xFF00FF00;
  static const char kNoAmuletText[];

  CPigMonitorWnd();
  void OnCreate() override;
  void OnDraw() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;

  // The hint the panel shows for the record (HINT_*), -1 for none.
  static int ChooseHint(const PigData& pig, bool cakeInPack);
  static const char* HintText(int hint);
  static const char* StateName(int state);
  static const char* StateHoverText(int state);
  // The panel's pig picture for the state and size class, 0 for none.
  static int PigPicture(int state, int sizeClass);
  // The click area's picture for a size class.
  static int ClickPicture(int sizeClass);
  // The care timers' marks, kept for the whole run.
  static DWORD& FeedMark();
  static DWORD& RepairMark();

  BYTE m_bClicked = 0;
  BYTE m_bHeld = 0;
  int m_nHintCounts[3] = {};

 private:
  void DrawHint();
  void RunCare();
  void DrawPig();
  bool PointerOver(int picture) const;
};
