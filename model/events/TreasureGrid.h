// The treasure grid: nine cells, eight prizes and a bomb; each click opens a
// cell (the server decides what is in it), prizes add up until the bomb ends
// the turn and the rest is revealed. CTreasureGridMgr holds the turn and the
// items of packs 42 (the cells) and 43 (the last turn's prizes);
// CTreasureGridWnd (4443) shows it and asks for the cells.
#pragma once

#include <deque>
#include <vector>

#include "data/Good.h"
#include "gui/CtrlWindowSAuto.h"
#include "world/TexShow.h"

class CCtrlButtonS;
class CCtrlGoodIcon;

class CTreasureGridMgr {
 public:
  static constexpr int kCells = 9, kPrizes = 8;
  static constexpr int kGridPack = 42, kPrizePack = 43;
  static constexpr int kBombTemplate = 50001;
  static constexpr DWORD kPendingMs = 5000;
  enum { KIND_WON = 0, KIND_REVEALED = 1, KIND_BOMB = 2 };
  enum { SUB_TURN_END = 0, SUB_PRIZE = 1 };
  struct SGridRecord {
    int nIndex = -1;
    int nKind = KIND_WON;
    tagGood item;
  };

  // A result (sub-operation 0 or 1) with its body: elements of a length byte,
  // two skipped bytes and the item. Dropped without a pending click; an
  // element shorter than an item is skipped, one past the body ends the run.
  // Returns whether the window was told.
  bool ParseData(int sub, const BYTE* body, int length);
  bool IsOpened(int cell) const;
  // A click on a cell: sends the open request when it may go. True if sent.
  bool OpenCell(int cell);
  // The next turn: the won prizes into pack 43, the turn emptied.
  void InitNextStart();
  // The turn emptied; the prizes of a turn with any kept in pack 43.
  void EndTurn();
  static void ClearGridItems();
  static void ClearPrizeItems();

  DWORD m_dwPendingTime = 0;
  std::vector<int> m_Opened;
  std::deque<int> m_Pending;
  std::vector<SGridRecord> m_Records;
  std::vector<SGridRecord> m_Won;

 private:
  int HighestClosed() const;
  void KeepWon();
};

extern CTreasureGridMgr g_TreasureGridMgr;

class CTreasureGridWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 420, kHeight = 330;
  static constexpr DWORD kNextTurnMs = 3000;
  enum : intptr_t { TYPE_RESULT = 7 };
  static constexpr int kCellLook = 774, kClosedPicture = 7743, kRevealedPicture = 7744, kWonPicture = 7745;
  static constexpr int kPrizeEffect = 3980, kBombEffectA = 3982, kBombEffectB = 3981;
  struct CellEffect {
    int nCell = 0;
    int nActive = 1;
    std::vector<CMagicEffectPlayer> players;
  };
  struct SDelay {
    int nKind = 0;
    DWORD dwDue = 0;
  };

  CTreasureGridWnd();
  ~CTreasureGridWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  void OnDrawTop() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  static int CellX(int cell) { return 30 + 49 * (cell % 3); }
  static int CellY(int cell) { return 52 + 48 * (cell / 3); }
  void OnClickGrid(int cell);
  void OnResult(int sub);
  void SetEffect(int sub);
  void DelayProc();
  void InitNextStart();
  void DrawGridFront();

  CCtrlButtonS* m_pCells[CTreasureGridMgr::kCells] = {};
  CCtrlGoodIcon* m_pIcons[CTreasureGridMgr::kCells] = {};
  CCtrlGoodIcon* m_pPrizes[CTreasureGridMgr::kPrizes] = {};
  BYTE m_bBusy = 0;
  std::vector<CellEffect> m_Effects;
  std::vector<SDelay> m_Delays;
};
