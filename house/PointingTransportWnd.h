// The pointing transport (4378): a map picture of a map chosen from the
// device's list, the last points used beside it; the player starts the
// marker on the start picture, clicks a point and confirms (or picks a
// recent point), alone or, in a team, through the teleport-mode window
// (4385). Without the device the zoom map opens the introduction (4383).
#pragma once

#include "house/TransportMapWnd.h"

class CChoiceEdit;

class CPointingTransportWnd : public CTransportMapWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 660, kHeight = 450;
  enum { ROWS = 10, ROW_X = 522, ROW_Y = 67, ROW_STEP = 34, ROW_W = 125, ROW_H = 14 };
  enum { TYPE_SEND_POINT = 6, TYPE_SEND_RECENT = 7, TYPE_PICK = 8 };
  enum { RECENT_LOOK = 657, DEFAULT_MAP_FILE = 1, DEFAULT_MAP_ID = 9 };

  CPointingTransportWnd();
  ~CPointingTransportWnd() override;

  SMapPicture GetMapPicture() const override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonDown(int x, int y) override;
  bool OnMouseMove(int x, int y) override;
  void ProcessParameter(intptr_t) override {}

  void InitMap();
  void PopMapChoices();
  void ChooseMap(const char* name);
  bool PickPoint(int x, int y);
  void DrawRecentPoints();
  // The recent-point row under a window point; -1 for none.
  int RecentRowAt(int x, int y) const;

  BYTE m_bMapBalloon = 1;
  BYTE m_bRecentChosen = 0;
  int m_nChosenRow = -1;
  CCtrlButtonS* m_pRecent = nullptr;
  CCtrlButtonS* m_pMapDrop = nullptr;
  CChoiceEdit* m_pMapEdit = nullptr;
};

class CPTIntroduceWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 260, kHeight = 240;
  void OnCreate() override;
  void Draw() override;
};

// The choice between a single and a team teleport, then the request of the
// manager's mode (0 a map point, 1 a recent point).
class CPTLearderWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 250, kHeight = 140;
  enum { TYPE_SINGLE = 6, TYPE_TEAM = 7, MODE_LOOK = 146 };

  ~CPTLearderWnd() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
  // The selected mode button, -1 for none.
  int Selected() const;
  void Send(int party);

  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pModes[2] = {};
};
