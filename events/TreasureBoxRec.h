// Yesterday's treasure-card ranking (4437): asks the server for the four
// lists when it opens, shows one at a time and lets the first three of a
// list claim their reward. The records are CTreasureBoxRecMgr's.
#pragma once

#include "gui/CtrlWindowSAuto.h"

class CCtrlButtonS;

class CTreasureBoxRecWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kLists = 4, kRowsShown = 11, kMaxRecords = 50, kClaimPlaces = 3;
  static constexpr int kWidth = 292, kHeight = 440;
  enum { OP_ASK = 22, OP_CLAIM = 25 };

  CTreasureBoxRecWnd();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void ClaimReward();

  int selectedList = 1;
  CCtrlButtonS* listButtons[kLists] = {};
  CCtrlButtonS* claimButton = nullptr;
};
