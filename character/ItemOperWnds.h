// The windows that finish an item operation started by using an item:
// CClothColorWnd (4431) picks one of ten colours for the worn coat on the own
// figure and confirms it (the box's reply sends 868); CDegradeTicketWnd (4475)
// lowers a piece of equipment with a ticket (4113 operation 8); the magic
// crystal windows CMagicCrystalInfoWnd (4427: an upgrade's result and its
// draw) and CMagicCrystalChangeWnd (4428: a recombination before and after)
// count five seconds down before they send 866.
#pragma once

#include "gui/CtrlWindowSAuto.h"
#include "world/FigurePainter.h"

class CCtrlButtonS;
class CCtrlGoodIcon;
struct tagGood;

class CClothColorWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kColumns = 5, kRows = 2;
  static constexpr UINT kConfirmReply = 1623;
  // The cell under a point of the window: false outside the grid.
  static bool CellAt(int x, int y, int& column, int& row);
  // The colour number of a cell: column + 5 x row + 1.
  static int ColourOf(int column, int row) { return column + kColumns * row + 1; }

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnDraw() override;

  int m_nColumn = -1, m_nRow = -1;
  int m_nDir = 4;
  int m_nFrameCounter = 0;
  SLooksRecord m_Looks;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pTurn[2] = {};
};

class CDegradeTicketWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kPack = 51, kOperation = 8;
  static const char* TitleOf(int shape);

  ~CDegradeTicketWnd() override;
  // The ticket's serial; its shape code is read from the bag.
  void ProcessParameter(intptr_t serial) override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  DWORD m_dwTicket = 0;
  int m_nShape = 0;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlGoodIcon* m_pSlot = nullptr;

 private:
  void Dock();
};

// What both crystal windows share: the unpacked values, the mode and the
// five-second countdown.
class CMagicCrystalBase : public CCtrlWindowSAuto {
 public:
  enum { STAGE_IDLE = 0, STAGE_COUNTING = 1, STAGE_SEND = 2, STAGE_SENT = 3 };
  static constexpr DWORD kCountdownMs = 5000;
  static constexpr int kCountdownPicture = 7324;
  static const char* RowName(int row);

  // The record of four 32-bit words: current and added values of rows 0-3,
  // the mode in the third word's low byte, the gem serial in the fourth.
  void ProcessParameter(intptr_t record) override;
  // Starts the countdown and hides the start button.
  void StartCountdown();
  // Draws the countdown picture at (x, y); moves on to the send stage once it
  // has run out.
  void DrawCountdown(int x, int y);

  int m_nCurrent[4] = {};
  int m_nAdded[4] = {};
  int m_nMode = 0;
  DWORD m_dwFourth = 0;
  int m_nStage = STAGE_IDLE;
  DWORD m_dwCountStart = 0;
  DWORD m_dwCountLength = 0;
  CCtrlButtonS* m_pStart = nullptr;

 protected:
  static int& LastPicture() {
    static int picture = 0;
    return picture;
  }
};

class CMagicCrystalInfoWnd : public CMagicCrystalBase {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  // The skill text of a crystal level; null for other levels.
  static const char* SkillText(int level, int& x);

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  int m_nRolling = 0;
  DWORD m_dwRollTime = 0;
};

class CMagicCrystalChangeWnd : public CMagicCrystalBase {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  // The gem serial kept between uses of the window.
  static DWORD& GemSerial() {
    static DWORD serial = 0;
    return serial;
  }
  // The recombination gem of the bag: the stored one, else the first fitting
  // one (whose serial is then stored); null for none.
  static const tagGood* FindGem();

  void ProcessParameter(intptr_t record) override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
};
