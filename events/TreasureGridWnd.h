// The treasure grid's window (4443): the nine cells, the last turn's prizes
// and the rules; a click on a cell asks the grid's state to open it.
#pragma once

#include <vector>

#include "gui/CtrlWindowSAuto.h"
#include "model/events/TreasureGrid.h"
#include "world/TexShow.h"

class CCtrlButtonS;
class CCtrlGoodIcon;

class CTreasureGridWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 420, kHeight = 330;
  static constexpr DWORD kNextTurnMs = 3000;
  enum : intptr_t { TYPE_RESULT = CTreasureGridMgr::TYPE_RESULT };
  static constexpr int kCellLook = 774, kClosedPicture = 7743, kRevealedPicture = 7744, kWonPicture = 7745;
  static constexpr int kPrizeEffect = 3980, kBombEffectA = 3982, kBombEffectB = 3981;
  // The effect of one opened cell. nActive falls to 0 once no player is running, but the entry
  // remains as the mark that this cell has had its effect.
  struct CellEffect {
    int nCell = 0;
    int nActive = 1;
    std::vector<CMagicEffectPlayer> players;
  };
  // A pending action: kind 1 starts the next turn, kind 0 is spent and gets erased.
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

  // Cells run row by row, three to a row: cell 5 is column 2 of row 1, so x = 30 + 98 = 128 and y
  // = 52 + 48 = 100.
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
  // Nonzero from the result that finishes a turn until InitNextStart, about kNextTurnMs later.
  BYTE m_bBusy = 0;
  std::vector<CellEffect> m_Effects;
  std::vector<SDelay> m_Delays;
};
