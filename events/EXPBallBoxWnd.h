// The lucky wheel (4439): the player stakes EXP balls, the highlight runs
// around sixteen segments and stops on the one the server's multiplier names.
// The answer arrives in the box instance of CTreasureBoxMgr (tag 50).
#pragma once

#include "gui/CtrlWindowSAuto.h"
#include "world/TexShow.h"

class CCtrlButtonS;
class CCtrlTip;
struct STreasureRing;

class CEXPBallBoxWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kSegments = 16, kStakes = 6;
  static constexpr int kBackground = 7775, kWonBackground = 7776, kFirstPicture = 7780;
  static constexpr int kEffect = 3832, kSound = 36;
  static constexpr DWORD kWonMs = 3000, kEmptyMs = 1000;
  enum { OP_START = 50, OP_SEEN = 51 };
  enum { WHEEL_IDLE = 0, WHEEL_SPIN = 1, WHEEL_RESULT = 2 };

  struct SSegment {
    int nKind;        // picture 7780 + kind
    int nMultiplier;  // 0: nothing won
    const char* szTip;
  };
  static const SSegment kSegmentTable[kSegments];
  struct SStake {
    int x, y, nBalls;
  };
  static const SStake kStakeTable[kStakes];

  CEXPBallBoxWnd();
  ~CEXPBallBoxWnd() override;
  void OnCreate() override;
  void Draw() override;
  void OnDraw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  void Start();
  // The segment of a multiplier: the first carrying it, else one of the
  // eight empty ones at random.
  static int PickResultSegment(int value);
  // The stake under a window point (strictly inside 40 x 30), -1 when none.
  static int StakeAt(int x, int y);
  static STreasureRing& Ring();

  int stake = 0;
  int chosen = -1;
  int hovered = -1;
  int spinTarget = -1;
  DWORD spinStart = 0;
  int wheelState = WHEEL_IDLE;
  CCtrlButtonS* startButton = nullptr;
  CCtrlTip* tip = nullptr;
  CMagicEffectPlayer m_Effect;

 private:
  bool WonSegment() const { return spinTarget >= 0 && spinTarget < kSegments && kSegmentTable[spinTarget].nMultiplier; }
};
