// The dragged-icon record: the one record of the icon being dragged (its 16
// bytes, two coordinates and a flag). The skill buttons clear it on every
// left-button release.
#pragma once

#include "platform/win32/Types.h"

struct SDraggedIconRecord {
  BYTE byData[16] = {};
  int nX = -9999, nY = -9999;
  BYTE byFlag = 0;

  // No icon: the bytes zeroed, the coordinates off the screen.
  void Clear() { *this = SDraggedIconRecord{}; }
};

extern SDraggedIconRecord DraggedIconRecord;
