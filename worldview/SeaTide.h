// CSeaTideList: the waves that run along the shores of the map. The world
// view spawns them from the cells it draws and has the list step and draw them
// once a frame. Until the waves are drawn (the sea tide) the list only keeps
// the waves spawned.
#pragma once

#include <vector>

#include "platform/win32/Types.h"

struct STide {
  int nMotion;  // 0 or 1
  int nPhase;   // frames, 50-199
  int nX, nY;   // world pixels
  int nDir;     // 0-7
  int nCol, nRow;
};

class CSeaTideList {
 public:
  static void NewTide(int motion, int phase, int x, int y, int dir, int col, int row);
  // Steps and draws the waves around the centre tile within the world
  // rectangle (left, top)-(right, bottom), in the scene's light.
  static void UpdateDraw(int centreX, int centreY, int left, int top, int right, int bottom, DWORD light);
  static std::vector<STide>& Tides();
};
