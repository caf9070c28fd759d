// CAutoPatrolKillMonster: the patrol of auto-fight, a router with waypoints.
// The enlarged map adds waypoints at free tiles near a clicked tile and
// removes those around another; until the patrol walks, it keeps them.
#pragma once

#include <vector>

#include "world/AutoMapRouting.h"

class CGameMap;

class CAutoPatrolKillMonster : public CAutoMapRouting {
 public:
  enum { POINT_FLAGS = 16, ADD_RINGS = 3 };

  // A waypoint at the first free tile within three rings of (x, y); false
  // when none is free (or there is no map).
  bool AddPatrolPoint(CGameMap* map, int x, int y);
  // Removes every waypoint whose x and y both lie within r of (x, y); the
  // map number is not compared. Always true.
  bool RemovePatrolPoint(CGameMap* map, int x, int y, int r);
  const std::vector<tagRouteTarget>& GetPoints() const { return m_Points; }

  int m_nMode = 1;
  int m_nOrder = 1;
  int m_nIndex = 0;

 private:
  std::vector<tagRouteTarget> m_Points;
};

// The first free tile of the rings 0 .. rings - 1 around (x, y), ring by
// ring: its top edge, its bottom edge, then its left and right columns
// between them. Written back to (x, y); false when every tile is blocked.
bool FindFreeTileNear(int& x, int& y, const CGameMap* map, int rings);
