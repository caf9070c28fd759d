/*
 * Appends each spawned wave to one list shared by all callers, which is created at the first call
 * to Tides.
 */
#include "worldview/SeaTide.h"

std::vector<STide>& CSeaTideList::Tides() {
  static std::vector<STide> tides;
  return tides;
}

void CSeaTideList::NewTide(int motion, int phase, int x, int y, int dir, int col, int row) {
  Tides().push_back({motion, phase, x, y, dir, col, row});
}

void CSeaTideList::UpdateDraw(int, int, int, int, int, int, DWORD) {}
