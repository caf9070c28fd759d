// The rings of tiles around a centre, in the order the auto-play searches
// them: ring 0 is the centre; ring r the top row, the bottom row, then the
// left and the right column between them.
#pragma once


// The ring order around a tile: top row, bottom row, left column, right
// column; stops at the first tile the visitor accepts.
template <typename Visit>
bool VisitRing(int cx, int cy, int r, Visit visit) {
  if (r == 0) return visit(cx, cy);
  for (int x = cx - r; x <= cx + r; x++) {
    if (visit(x, cy - r)) return true;
  }
  for (int x = cx - r; x <= cx + r; x++) {
    if (visit(x, cy + r)) return true;
  }
  for (int y = cy - r + 1; y <= cy + r - 1; y++) {
    if (visit(cx - r, y)) return true;
  }
  for (int y = cy - r + 1; y <= cy + r - 1; y++) {
    if (visit(cx + r, y)) return true;
  }
  return false;
}
