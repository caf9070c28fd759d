// The map windows' class-wide values as a run starts, for the map tests
// (other tests may have opened and closed the windows before).
#pragma once

#include "mainwnd/MiniMapWnd.h"
#include "mainwnd/MiniZoomMap.h"

namespace map_test {

inline void ResetMapWindowClasses() {
  CMiniMapWndQ::ClassValues() = SWindowClassValues{-1, 1, 39};
  CMiniMapWndQ::WantedShown() = 1;
  CMiniZoomMapQ::ClassValues() = SWindowClassValues{0, 0, 174, true};
  CMiniZoomMapQ::CentreOnFirstOpen() = 1;
  CMiniZoomMapQ::PictureColour() = 0xFFFFFFFF;
}

}  // namespace map_test
