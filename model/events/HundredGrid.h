// The hundred-grid dig: a shared board of 100 cells (four areas of 25) that
// many players dig at once. CHundredGridMgr keeps the server's board (who dug
// which cell and what was in it), the player's current cell and the prize on
// offer with the 16 prizes of the exchange wheel, and turns message 256 into
// the hundred-grid windows' codes.
#pragma once

#include "data/Good.h"

class CHundredGridMgr {
 public:
  static constexpr int kCells = 100, kExchangeItems = 16;
  static constexpr int kNameSize = 16;
  static constexpr int kVoucherClass = 268, kVoucherShape = 0x0616;
  enum { OFFER_NONE = 0, OFFER_ARRIVED = 1, OFFER_SHOWN = 2 };
  enum { CELL_FREE = 0, CELL_OWN = 1, CELL_OTHER = 2 };
  enum { SUB_REFRESH = 0, SUB_DIG = 1, SUB_BOARD = 2, SUB_CLOSE_OFFER = 3 };
  enum { DIG_BUSY = 0, DIG_FREE = 1, DIG_OWN = 2, DIG_OTHER = 3, DIG_BAD = 4 };

  // A 256 message: its sub-operation and its body (after the header).
  void ParseMsg(int sub, const BYTE* body, int length);
  void RefreshAllGrid();
  void CloseSubWnd();
  void PopSubWnd();
  void ResetSubWnd();
  void Reset();
  int GetCellState(int cell) const { return cell >= 0 && cell < kCells ? m_nCellStates[cell] : 0; }
  // Whether a cell may be dug (DIG_*): busy while an offer stands.
  int CanDig(int cell) const;
  void SetCurrentCell(int cell);

  int m_nOfferState = OFFER_NONE;
  int m_nCellStates[kCells] = {};
  tagGood m_CellItems[kCells];
  int m_nCurrentCell = -1;
  DWORD m_dwCurrentTime = 0;
  tagGood m_OfferItem;
  tagGood m_ExchangeItems[kExchangeItems];

 private:
  void ReadDig(const BYTE* body, int length);
  void ReadBoard(const BYTE* body, int length);
};

extern CHundredGridMgr g_HundredGridMgr;
// Set when the HUD asked the server for the hundred-grid game; the
// hundred-grid windows read it.
extern BYTE g_bHundredGridRequested;
