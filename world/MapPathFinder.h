// CMapPathFinder: a route search on the current map from a start cell to a
// goal cell. The search itself comes with the path-finding code of the world
// model; until then it finds no route.
#pragma once

#include <vector>

#include "platform/win32/Types.h"

class CGameMap;

class CMapPathFinder {
 public:
  virtual ~CMapPathFinder() = default;
  // The route as cells from the start to the goal, both included; false when
  // there is none.
  virtual bool FindPath(const CGameMap* map, POINT start, POINT goal, std::vector<POINT>& route);
};
