#include "world/AutoPatrol.h"

#include <algorithm>
#include <cstdlib>

#include "world/GameMap.h"

bool FindFreeTileNear(int& x, int& y, const CGameMap* map, int rings) {
  if (!map) return false;
  const int cx = x, cy = y;
  auto take = [&](int tx, int ty) {
    if (map->IsBlocked(tx, ty)) return false;
    x = tx;
    y = ty;
    return true;
  };
  for (int i = 0; i < rings; i++) {
    for (int tx = cx - i; tx <= cx + i; tx++) {
      if (take(tx, cy - i)) return true;
    }
    for (int tx = cx - i; tx <= cx + i; tx++) {
      if (take(tx, cy + i)) return true;
    }
    for (int ty = cy - i + 1; ty <= cy + i - 1; ty++) {
      if (take(cx - i, ty)) return true;
    }
    for (int ty = cy - i + 1; ty <= cy + i - 1; ty++) {
      if (take(cx + i, ty)) return true;
    }
  }
  return false;
}

bool CAutoPatrolKillMonster::AddPatrolPoint(CGameMap* map, int x, int y) {
  if (!map || !FindFreeTileNear(x, y, map, ADD_RINGS)) return false;
  tagRouteTarget point = {};
  point.nFlags = POINT_FLAGS;
  point.nMapNo = MapNumberOfName(map->GetMapName());
  point.nX = x;
  point.nY = y;
  m_Points.push_back(point);
  return true;
}

bool CAutoPatrolKillMonster::RemovePatrolPoint(CGameMap*, int x, int y, int r) {
  m_Points.erase(std::remove_if(m_Points.begin(), m_Points.end(),
                                [&](const tagRouteTarget& p) { return std::abs(p.nX - x) <= r && std::abs(p.nY - y) <= r; }),
                 m_Points.end());
  return true;
}
