// The treasure grid: nine cells, eight prizes and a bomb; each click opens a
// cell (the server decides what is in it), prizes add up until the bomb ends
// the turn and the rest is revealed. CTreasureGridMgr holds the turn and the
// items of packs 42 (the cells) and 43 (the last turn's prizes);
// the window (4443, events/TreasureGridWnd.h) shows it and asks for the cells.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "data/Good.h"

class CTreasureGridMgr {
 public:
  static constexpr int kCells = 9, kPrizes = 8;
  static constexpr int kGridPack = 42, kPrizePack = 43;
  static constexpr int kBombTemplate = 50001;
  static constexpr DWORD kPendingMs = 5000;
  enum { KIND_WON = 0, KIND_REVEALED = 1, KIND_BOMB = 2 };
  enum { SUB_TURN_END = 0, SUB_PRIZE = 1 };
  // The type of the window code (4443) that tells the window a result.
  enum : intptr_t { TYPE_RESULT = 7 };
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
  // Asks the server for a new turn.
  static void AskTurn();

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
