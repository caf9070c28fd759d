// The program-wide state of the hive and the function windows (the cell
// board, the sealed-cell hint count, the friend window's tab, the last
// ranking request), put back as a test found it.
#pragma once

#include "garden/GardenCellMgr.h"
#include "garden/GardenCellWnd.h"
#include "garden/GardenFriendWnd.h"
#include "garden/GardenRank.h"

namespace garden_test {

inline void ResetGardenFuncState() {
  CGardenCellMgr::Clear();
  CGardenCellWnd::s_wSealedHints = 0;
  CGardenFriendWnd::s_nCurTab = 0;
  CGardenRank::s_dwLastRequest = 0;
}

}  // namespace garden_test
