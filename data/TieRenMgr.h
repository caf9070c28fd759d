// CTieRenMgr: the arrows on the ground that lead the player to the goal of a
// timed event. The world view sets the mode every frame from the player's
// status bits (17, 18, 19: modes 1, 2, 3; else 0); a new mode finds the route
// from the player's cell to that mode's goal and keeps, for every second cell
// of it, the cell that follows; the world view asks for an arrow per cell.
#pragma once

#include <map>
#include <memory>

#include "platform/win32/Types.h"

class CMapPathFinder;

// The first arrow picture; the direction number is added.
constexpr int kTieRenArrowTex = 8090;

class CTieRenMgr {
 public:
  CTieRenMgr();
  ~CTieRenMgr();

  // Nothing for the current mode. Mode 0 removes every arrow; modes 1 to 3
  // build the route to their goal.
  void SetMode(int mode);
  int GetMode() const { return m_nMode; }
  // 8090 plus the direction to the next cell, or 0: in mode 0, for a cell
  // without an arrow, or when the next cell is more than one cell away.
  int GetCellMark(int x, int y) const;
  // Routes from the player's cell; the route's first cell is dropped and the
  // arrows are replaced only when more than one cell remains to walk.
  void BuildRoute(POINT goal);
  // The path finder of its own (tests give a fake one).
  void SetPathFinder(std::unique_ptr<CMapPathFinder> finder);
  size_t GetArrowCount() const { return m_Cells.size(); }

 private:
  int m_nMode = 0;
  std::unique_ptr<CMapPathFinder> m_pFinder;
  std::map<DWORD, DWORD> m_Cells;  // x << 16 | y of a cell -> that of the next
};

extern CTieRenMgr g_TieRenMgr;
