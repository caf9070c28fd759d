#include "world/MapPathFinder.h"

bool CMapPathFinder::FindPath(const CGameMap*, POINT, POINT, std::vector<POINT>& route) {
  route.clear();
  return false;
}
