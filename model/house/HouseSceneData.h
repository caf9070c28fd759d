// The house scene's state, shared by the files of the scene (state, drawing
// and edit mode); nothing outside them includes it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/house/HouseScene.h"

struct SHouseSceneData {
  std::vector<std::unique_ptr<CDoodad>> doodads;
  int nCleared = 0;
  DWORD dwPickedId = 0, dwHoveredId = 0, dwProximityId = 0;
  CDoodad held, backup, defaultFloor, defaultWall;
  bool bElementsLoaded = false;
  DWORD dwFlags = 0;
  int nEditState = 0;
  std::string strOwner;
  int nWidth = 0, nHeight = 0;
  std::vector<BYTE> obstacles;
  std::vector<SHouseCell> cells;
  SHouseView view;
  int nViewWidth = 0, nViewHeight = 0;
  DWORD dwTint = 0xFFFFFFFF;
  int nMouseX = 0, nMouseY = 0;
  bool bMouseOver = false;
  int nAnchorX = 0, nAnchorY = 0;
  bool bLightPushed = false;
  int nBBSOpened = 0;
  SRateRule noFitRule, brokenClickRule, packMissingRule, packBrokenRule, guideRule;
  // The held piece as last validated under the pointer.
  DWORD dwHeldLastId = 0;
  int nHeldLastVariant = -1, nHeldLastSx = 0, nHeldLastSy = 0;
  bool bHeldValid = false;
};

SHouseSceneData& HouseSceneData();

// Calls visit (map cell x, y) once for each map cell a solid sub-cell of the
// mask lies in, row by row: after a solid sub-cell the scan jumps to the next
// map cell of the row. A visit that answers true ends the scan (true).
template <typename Visit>
bool ForEachSolidMapCell(const CCellMask& mask, Visit visit) {
  const SCellRect& area = mask.GetRect();
  for (int y = area.nTop; y <= area.nBottom; y++) {
    for (int x = area.nLeft; x <= area.nRight;) {
      if (!(mask.Get(x, y) & CCellMask::SOLID)) {
        x++;
        continue;
      }
      // Floor division: sub-cells left of or above the map lie in negative cells.
      const int mx = x >= 0 ? x / 4 : -((3 - x) / 4), my = y >= 0 ? y / 2 : -((1 - y) / 2);
      if (visit(mx, my)) return true;
      x = (mx + 1) * 4;
    }
  }
  return false;
}
