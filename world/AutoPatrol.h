// CAutoPatrolKillMonster: where the hunting player walks while nothing is in
// reach: a random tile nearby (mode 1), the waypoints of the map's patrol
// file (modes 2 and 3), or the points of a grid laid over the map (modes 4
// and 5, the auto-fight's). Its paths come from the path-finder agent.
#pragma once

#include <string>
#include <vector>

#include "world/AutoMapRouting.h"

class CAutoPatrolKillMonster : public CAutoMapRouting {
 public:
  enum {
    MODE_WANDER = 1,
    MODE_FILE = 2,
    MODE_FILE_RANDOM = 3,
    MODE_GRID = 4,
    MODE_GRID_FIGHT = 5,
    WANDER_GAP_MS = 8000,
    WANDER_TRIES = 20,
    GRID_PASSES = 5,
    MAX_PATROL_LINE = 255,
  };

  // Registers with the routing registry.
  CAutoPatrolKillMonster();
  ~CAutoPatrolKillMonster() override;

  // A failed request drops the grid point it was for.
  void OnPathReady() override;
  // The patrol file's waypoints (modes 2 and 3).
  bool RouteToTarget(const char* name, int map, int x, int y, CGameMap* grid, int force) override;
  bool PlanLeg(int map, int x, int y, CGameMap* grid) override;
  int AdvanceLegs(int map, int x, int y, CGameMap* grid) override;
  // While hunting: the tile ahead is marked blocked, or the escape item is asked for.
  bool OnStuck(int map, int x, int y) override;

  // One patrol step when there is nothing to attack.
  bool Step(int map, int x, int y, CGameMap* grid);
  bool Wander(int map, int x, int y, CGameMap* grid);
  bool BuildGrid(int map, int x, int y, CGameMap* grid);
  bool GridStep(int map, int x, int y, CGameMap* grid);
  // The enlarged map's clicks: a point at the nearest free tile, and every
  // point within r of a tile removed.
  bool AddPatrolPoint(CGameMap* grid, int x, int y);
  bool RemovePatrolPoint(CGameMap* grid, int x, int y, int r);
  // Walking a patrol file's route to another map: no targets meanwhile.
  bool IsCrossingMaps() const;

  // The patrol file of a map ("../data/Patrol/<map number>.txt"); the number
  // of points read.
  static int ReadPatrolFile(const char* mapName, std::vector<tagRouteTarget>& out);
  // The points of a patrol file's text.
  static int ReadPatrolText(const std::string& text, std::vector<tagRouteTarget>& out);

  void SetMode(int mode) { m_nMode = mode; }
  int GetMode() const { return m_nMode; }
  void SetOrder(int order) { m_nOrder = order; }
  void SetIndex(int index) { m_nIndex = index; }
  int GetIndex() const { return m_nIndex; }
  std::vector<tagRouteTarget>& Points() { return m_Points; }

 protected:
  void AddWaypointLegs(const std::vector<tagRouteTarget>& points);

  int m_nMode = MODE_WANDER;
  int m_nOrder = 1;
  int m_nIndex = 0;
  std::vector<tagRouteTarget> m_Points;
};

// The first free tile of the rings 0..n-1 around (x, y) (top, bottom, left,
// right edge of each), written back.
bool FindFreeTileNear(int& x, int& y, CGameMap* grid, int rings);
// Blocked tiles among the eight around (x, y) on the current map (1 without one).
int CountBlockedNeighbours(int x, int y);
