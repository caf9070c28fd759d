// The capsule machine: the selection of the three machines (940) and the
// machine itself (926), whose handle turns for 180 frames after the server
// takes a turn, then drops the capsule for 30 and asks for the new counts.
// The data is the capsule instance of CTreasureBoxMgr.
#pragma once

#include <string>
#include <vector>

#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlTip;
struct TreasureBoxRecord;

class CNewEggSelectWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 800, kHeight = 600, kPicture = 20139;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  // The ordinary machine, kind 1 and kind 2.
  CCtrlButtonS* machineButtons[3] = {};
};

class CNewEggWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 800, kHeight = 600;
  static constexpr int kPlaces = 10, kRarePlace = 9, kTurnFrames = 180, kDropFrames = 30;
  static constexpr int kCoinLooks = 14010, kTraceCode = 913;
  static constexpr const char* kTraceFile = "NewEggDraw.txt";

  ~CNewEggWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnMouseMove(int x, int y) override;
  void OnClickCloseButton() override;
  void HandleNeweggCheckRes();

  // The prize place under a window point, -1 when none.
  static int PlaceAt(int x, int y);
  // The notice's first three pieces between ";" (empty notice: the default
  // line).
  static std::vector<std::string> NoticeLines(const std::string& notice);

  BYTE turning = 0;
  int turnFrames = 0;
  BYTE dropping = 0;
  int dropFrames = 0;
  CCtrlButtonS* startButton = nullptr;
  CCtrlTip* tip = nullptr;
  // The totals of the last frame's count labels.
  unsigned remainingTotal = 0, allTotal = 0;

 private:
  void DrawMachine(const char*& step);
  void DrawPrize(const TreasureBoxRecord& prize, int x, int y, DWORD colour);
};
