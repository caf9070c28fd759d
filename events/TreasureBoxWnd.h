// The treasure card game: the card window (4371), which lays the server's
// nineteen prizes out on a board, runs a highlight around the ring of sixteen
// places to the place of each opening and lets the waiting prize fly there,
// and its settings window (4436) for opening the next card by itself. The
// data is the box instance of CTreasureBoxMgr.
#pragma once

#include <deque>

#include "gui/CtrlWindowSAuto.h"
#include "world/TexShow.h"

class CCtrlButtonS;
class CCtrlTip;
struct TreasureBoxRecord;
struct tagGood;

// The highlight running around a ring of sixteen places toward a target:
// steps every 30 ms, slowing over the last five places once two seconds have
// passed. One ring serves every window of a game.
struct STreasureRing {
  static constexpr int kPlaces = 16;
  static constexpr DWORD kStepMs = 30, kFastMs = 1000, kSlowAfterMs = 2000, kStopAfterMs = 4800, kShowMs = 20000;
  static constexpr int kSlowPlaces = 5;

  // One frame of the spin, `elapsed` ms after it began (below 20 s); a
  // target of -1 never slows.
  void Run(DWORD now, DWORD elapsed, int target);
  int Place() const { return static_cast<int>(counter % kPlaces); }
  // The highlight rests on the target and the spin may end.
  bool Stopped(DWORD elapsed, int target) const {
    return Place() == target && slowing && elapsed > kStopAfterMs;
  }
  // The wait before the step that leaves the place k places short of the
  // target: 160, 250, 360, 490 and 640 ms for k = 5..1.
  static DWORD SlowStepMs(int k) { return static_cast<DWORD>((9 - k) * (9 - k) * 10); }

  DWORD counter = 0;
  DWORD lastStep = 0;
  bool slowing = false;

 private:
  void Advance(DWORD now) {
    ++counter;
    lastStep = now;
  }
};

// The board places (window coordinates): 0-15 the ring clockwise from the
// top left, 16-18 the waiting row.
struct STreasurePlace {
  int x, y;
};
extern const STreasurePlace kTreasurePlaces[19];
// The ring place under a window point (32 x 32 each), -1 when none; `count`
// limits the places looked at.
int TreasurePlaceAt(int x, int y, int count);
// The prize drawing both boards share: a present pet by its small icon
// (moved up-left by petDx, petDy), a present item that does not stack by its
// picture; true, with the stack's count (1 for an amount of 0), for a
// present stackable item, which the caller draws by its own rule.
bool DrawPrizePicture(CControl& wnd, const TreasureBoxRecord& prize, int x, int y, DWORD colour, int petDx, int petDy,
                      int& count);
// Draws the highlight picture 7740 over a ring place of a window, screen blend.
void DrawTreasureHighlight(CControl& wnd, int place);

class CTreasureBoxWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kPlaces = 19, kRingPlaces = 16, kWaitingPlace = 16, kOpenings = 4;
  static constexpr int kHighlight = 7740, kTrailPicture = 7741, kExpBar = 7742, kEffect = 3832, kSound = 36;
  static constexpr int kCoinLooks = 14010;
  static constexpr DWORD kFocusMs = 600, kWaitCardMs = 4000, kResultFlyMs = 1000, kResultMoveMs = 2000;
  static constexpr DWORD kResultEndMs = 3000, kFlyStepMs = 10, kOfferMs = 8000;
  static constexpr int kTrail = 10;
  static constexpr int kSmallWidth = 260, kSmallHeight = 172, kWidth = 325, kHeight = 432, kShift = 160;
  enum { OP_START = 20, OP_OPEN = 21, OP_DATA = 23, OP_EXTRACT = 24 };
  enum { STATE_KEY = 0, STATE_SENT = 1, STATE_READY = 2, STATE_SPIN = 3, STATE_RESULT = 4 };

  CTreasureBoxWnd();
  ~CTreasureBoxWnd() override;
  void OnCreate() override;
  void Draw() override;
  void OnDraw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  void ShuffleSlots();
  // The result places of the four openings: their targets made distinct.
  static void SpreadEqualTargets(const int targets[kOpenings], int places[kOpenings]);
  bool OfferKey(int dx, int dy);
  bool StartCard();
  void StartFirst();
  bool OpenNext();
  bool AutoNext();
  // The fill of the EXP bar: cardExp / cardExpFull within 0.01..1.
  static float ExpRatio(int exp, int full);
  // Draws a prize at a window point; `flying` draws stackable items of no
  // coin picture by their own picture.
  void DrawPrize(const TreasureBoxRecord& prize, int x, int y, DWORD colour, bool flying);

  int slotOrder[kPlaces] = {};
  int spinTargets[kOpenings] = {};
  int resultPlaces[kOpenings] = {};
  int spinTarget = 0;
  int openCount = -1;
  int boxState = STATE_KEY;
  DWORD spinStart = 0, cardStart = 0, openTick = 0;
  BYTE requestSent = 0, keyFound = 0;
  int keySlot = -1;
  CCtrlButtonS* startButton = nullptr;
  CCtrlButtonS* againButton = nullptr;
  CCtrlButtonS* settingsButton = nullptr;
  CCtrlButtonS* extractButton = nullptr;
  CCtrlTip* tip = nullptr;
  CMagicEffectPlayer m_EffectA, m_EffectB;

  // Shared by every card window: the ring, the flying prize and its trail,
  // and the last key offer.
  static STreasureRing& Ring();
  struct SFlight {
    int x = 0, y = 0;
    DWORD lastMove = 0;
    std::deque<POINT> trail;
  };
  static SFlight& Flight();
  static DWORD& LastOffer();

 private:
  void SendOper(int op, int value, int data);
  void SendStart(DWORD keySerial);
  void DeferClose();
  void CreateButtons();
  bool CardStillHeld() const;
  void RunSpin(DWORD now);
  void RunResult(DWORD now);
  void ShowButtons(bool start, bool again);
};

class CTreasureBoxSetWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 320, kHeight = 130;
  CTreasureBoxSetWnd();
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  CCtrlButtonS* okButton = nullptr;
  CCtrlButtonS* box1 = nullptr;
  CCtrlButtonS* box2 = nullptr;
};
