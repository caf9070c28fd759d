/*
 * Chooses where the hunting player walks next and gives it to the inherited router as legs in
 * m_Legs, with m_Target as the goal. Step picks the source by mode: Wander searches a path to a
 * random tile on the spot, while the file and grid modes go through PlanLeg, which places a
 * request. AdvanceLegs therefore polls before it walks, and OnPathReady strikes a grid point whose
 * request failed from m_Points. Wander and RouteToTarget both hold back new starts by the stamp
 * m_dwRouteStart.
 */
#include "world/AutoPatrol.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Direction.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/TextFile.h"
#include "platform/win32/Clock.h"
#include "world/AutoFight.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/SelfHelper.h"
#include "world/TextLines.h"
#include "world/TileRings.h"

namespace {

const int kWanderNear = 8;    // a wander goal lies further than this on one axis
const int kWanderFar = 64;    // and no further than this on either
const int kGridRings = 4;
const int kClickRings = 3;
const int kStuckBlockedLimit = 7;
const DWORD kPatrolStartGapMs = 5000;

// Picks the largest step still smaller than half the map's shorter side: a half of 100 gives 64, a
// half of 64 gives 48, and 16 or less gives 8.
int GridSpacing(int half) {
  const int kSteps[] = {64, 48, 32, 24, 16};
  for (int s : kSteps) {
    if (half > s) return s;
  }
  return 8;
}


tagRouteTarget PatrolPoint(int map, int x, int y) {
  tagRouteTarget p = {};
  p.nFlags = tagRouteLeg::FLAG_ROAMING;
  p.nMapNo = map;
  p.nX = x;
  p.nY = y;
  return p;
}

}  // namespace

bool FindFreeTileNear(int& x, int& y, CGameMap* grid, int rings) {
  if (!grid) return false;
  int fx = 0, fy = 0;
  for (int i = 0; i < rings; i++) {
    // The hit waits in fx and fy, and x and y change only after the visit, so a failed search
    // leaves the caller's tile as it was.
    if (VisitRing(x, y, i, [&](int tx, int ty) {
          if (grid->IsBlocked(tx, ty)) return false;
          fx = tx;
          fy = ty;
          return true;
        })) {
      x = fx;
      y = fy;
      return true;
    }
  }
  return false;
}

int CountBlockedNeighbours(int x, int y) {
  if (!g_pGameMap) return 1;
  int blocked = 0;
  for (int dir = 0; dir < 8; dir++) {
    int dx = 0, dy = 0;
    GetDirStep(dir, dx, dy);
    if (g_pGameMap->IsBlocked(x + dx, y + dy)) blocked++;
  }
  return blocked;
}

CAutoPatrolKillMonster::CAutoPatrolKillMonster() { g_RoutingRegistry.AddClient(this); }

CAutoPatrolKillMonster::~CAutoPatrolKillMonster() { g_RoutingRegistry.RemoveClient(this); }

bool CAutoPatrolKillMonster::Step(int map, int x, int y, CGameMap* grid) {
  switch (m_nMode) {
    case MODE_WANDER:
      return Wander(map, x, y, grid);
    case MODE_FILE:
    case MODE_FILE_RANDOM:
      return grid && RouteToTarget(grid->GetMapName(), map, x, y, grid, 0);
    case MODE_GRID:
    case MODE_GRID_FIGHT:
      return GridStep(map, x, y, grid);
    default:
      return false;
  }
}

bool CAutoPatrolKillMonster::Wander(int map, int x, int y, CGameMap* grid) {
  const DWORD now = GetTickCount();
  // The unsigned difference stays right when the tick count wraps. Wander stamps only a success,
  // so after a call that found no goal the next one may try again at once.
  if (!grid || now - m_dwRouteStart < WANDER_GAP_MS) return false;
  ClearPath();
  for (int i = 0; i < WANDER_TRIES; i++) {
    const int tx = grid->m_nWidth > 0 ? platform::Random() % grid->m_nWidth : 0;
    const int ty = grid->m_nHeight > 0 ? platform::Random() % grid->m_nHeight : 0;
    if (tx == 0 || ty == 0) continue;
    const int distance = TileDistance(tx, ty, x, y);
    if (distance <= kWanderNear || distance > kWanderFar) continue;
    if (grid->IsBlocked(tx, ty) || !FindPathOnMap(grid, x, y, tx, ty, nullptr)) continue;
    m_Origin = PatrolPoint(map, x, y);
    m_Origin.nFlags = 0;
    m_Target = PatrolPoint(map, tx, ty);
    m_Target.nFlags = 0;
    m_Legs.clear();
    AddRouteLeg(map, x, y, map, tx, ty, m_Legs, tagRouteLeg::FLAG_ROAMING);
    AcceptPath(map);
    SetHasPath(true);
    m_dwRouteStart = now;
    return true;
  }
  return false;
}

// Lays points in rows that run right on even rows and left on odd ones, so walking them in list
// order snakes over the map. With a shorter side of 200 the spacing starts at 64 and the offset at
// 32, then 32 and 16, halving until more than three points turn up. A grid of this map is kept
// while it has two points or more.
bool CAutoPatrolKillMonster::BuildGrid(int map, int x, int y, CGameMap* grid) {
  if (m_nMapNo == map && m_Points.size() >= 2) return true;
  if (!grid) return false;
  const int width = grid->m_nWidth, height = grid->m_nHeight;
  int s = GridSpacing(std::min(width, height) / 2);
  int o = s / 2;
  // A list worn down to one point asks for one pass more than usual, as far as GRID_PASSES allows,
  // so the new grid is finer than the first that would do.
  bool extraPass = m_Points.size() == 1;
  for (int pass = 0; pass < GRID_PASSES && s > 0; pass++) {
    m_Points.clear();
    int row = 0;
    for (int gy = o; gy < height; gy += s, row++) {
      const bool even = row % 2 == 0;
      for (int gx = even ? o : width - o; even ? gx < width : gx > 0; gx += even ? s : -s) {
        int fx = gx, fy = gy;
        if (FindFreeTileNear(fx, fy, grid, kGridRings)) m_Points.push_back(PatrolPoint(map, fx, fy));
      }
    }
    s = o;
    o /= 2;
    if (m_Points.size() > 3) {
      if (!extraPass) break;
      extraPass = false;
    }
  }
  m_nIndex = 0;
  // The mode itself changes here, so Step wanders from now on until a grid mode is set again.
  if (m_Points.size() < 3) {
    m_Points.clear();
    m_nMode = MODE_WANDER;
    return false;
  }
  int best = -1;
  for (size_t i = 0; i < m_Points.size(); i++) {
    const int d = TileDistance(x, y, m_Points[i].nX, m_Points[i].nY);
    if (d > 0 && (best < 0 || d < best)) {
      best = d;
      m_nIndex = static_cast<int>(i);
    }
  }
  m_nMapNo = map;
  return true;
}

bool CAutoPatrolKillMonster::GridStep(int map, int x, int y, CGameMap* grid) {
  if (!BuildGrid(map, x, y, grid)) return false;
  const int n = static_cast<int>(m_Points.size());
  if (n < 2) {
    m_Points.clear();
    return false;
  }
  int k;
  // In order 1 the index already names the following point when the request goes out; OnPathReady
  // counts on this when it steps back.
  if (m_nOrder == 1) {
    k = m_nIndex % n;
    m_nIndex = (m_nIndex + 1) % n;
  } else {
    k = platform::Random() % n;
    m_nIndex %= n;
  }
  const tagRouteTarget point = m_Points[k];
  m_Origin = PatrolPoint(map, x, y);
  m_Origin.nFlags = 0;
  m_Target = point;
  m_Legs.clear();
  AddRouteLeg(map, x, y, point.nMapNo, point.nX, point.nY, m_Legs, tagRouteLeg::FLAG_ROAMING);
  // True means that the request was taken, not that a path exists; a search failing later ends in
  // OnPathReady.
  if (PlanLeg(map, x, y, grid)) {
    SetDelay(0);
    m_dwRouteStart = GetTickCount();
    return true;
  }
  m_Points.erase(m_Points.begin() + k);
  return false;
}

bool CAutoPatrolKillMonster::PlanLeg(int map, int x, int y, CGameMap* grid) { return RequestLeg(map, x, y, grid); }

int CAutoPatrolKillMonster::AdvanceLegs(int map, int x, int y, CGameMap* grid) {
  const int polled = Poll();
  if (polled) return polled;
  return CAutoMapRouting::AdvanceLegs(map, x, y, grid);
}

void CAutoPatrolKillMonster::OnPathReady() {
  if (!m_Request.bFailed || (m_nMode != MODE_GRID && m_nMode != MODE_GRID_FIGHT)) {
    CMapPathFinderClient::OnPathReady();
    return;
  }
  // Looked up by map and tile, since clicks may have changed the list after the request. It must
  // come before ClearRoute(true), which clears the target compared here.
  const auto it = std::find_if(m_Points.begin(), m_Points.end(), [&](const tagRouteTarget& p) {
    return p.nMapNo == m_Target.nMapNo && p.nX == m_Target.nX && p.nY == m_Target.nY;
  });
  if (it != m_Points.end()) m_Points.erase(it);
  // If point 2 was asked for, the index stands at 3. With 2 erased the old 3 sits at 2, so
  // stepping back keeps it from being skipped.
  if (m_nIndex > 0) m_nIndex--;
  ClearRoute(true);
  m_Request.Clear(true);
}

bool CAutoPatrolKillMonster::RouteToTarget(const char* name, int map, int x, int y, CGameMap* grid, int force) {
  if (!m_bActive || !name || !*name) return false;
  // Arriving clears the route but keeps the target, so HasRoute fails below and the waypoints
  // start afresh once the gap has passed.
  if (IsNearTarget(map, x, y)) OnArrived();
  if (HasRoute() && !force) {
    SetHasPath(true);
    return true;
  }
  const DWORD now = GetTickCount();
  if (now - m_dwRouteStart < kPatrolStartGapMs) return false;
  ClearRoute(false);
  std::vector<tagRouteTarget> points;
  if (!ReadPatrolFile(name, points)) return false;
  m_Origin = PatrolPoint(map, x, y);
  m_Origin.nFlags = 0;
  m_Target = points.back();
  BoundedGbkCopy(m_Target.szName, sizeof(m_Target.szName), name);
  const bool planned = PlanRoute(map, x, y, points.front());
  AddWaypointLegs(points);
  if (planned) {
    // Skip the walking legs the walker is already past.
    while (m_Legs.size() > 1 && m_Legs.front().nFromMap == m_Legs.front().nToMap) {
      const tagJumpPoint& p = m_Legs.front().points.front();
      // A leg is past when the walker is nearer to its end than its start is: on a leg from x 10
      // to x 40, a walker at x 20 has 20 tiles left against 30, so it is dropped. Equal distances
      // keep the leg.
      if (TileDistance(x, y, p.x2, p.y2) >= TileDistance(p.x1, p.y1, p.x2, p.y2)) break;
      m_Legs.erase(m_Legs.begin());
    }
    PlanLeg(map, x, y, grid);
    SetDelay(0);
  }
  m_dwRouteStart = now;
  return planned;
}

// Joins the end of the planned legs to the first waypoint, then links neighbours: A, B, C give A
// to B and B to C. Only the links between waypoints get the roaming flag here, and IsCrossingMaps
// reads that flag.
void CAutoPatrolKillMonster::AddWaypointLegs(const std::vector<tagRouteTarget>& points) {
  if (points.empty()) return;
  if (!m_Legs.empty()) {
    const tagRouteLeg& last = m_Legs.back();
    const tagJumpPoint& p = last.points.front();
    AddRouteLeg(last.nToMap, p.x2, p.y2, points.front().nMapNo, points.front().nX, points.front().nY, m_Legs, 0);
  }
  for (size_t i = 0; i + 1 < points.size(); i++) {
    AddRouteLeg(points[i].nMapNo, points[i].nX, points[i].nY, points[i + 1].nMapNo, points[i + 1].nX, points[i + 1].nY,
                m_Legs, tagRouteLeg::FLAG_ROAMING);
  }
}

bool CAutoPatrolKillMonster::OnStuck(int, int x, int y) {
  if (!CAutoFight::IsRunning()) return false;
  // With seven or eight neighbours blocked, marking the tile ahead could close the last way out,
  // so the escape item is tried instead.
  if (CountBlockedNeighbours(x, y) < kStuckBlockedLimit && g_pGameMap && g_pCharacter) {
    int dx = 0, dy = 0;
    GetDirStep(g_pCharacter->GetDir(), dx, dy);
    if (!g_pGameMap->IsBlocked(x + dx, y + dy)) {
      // Later searches go round the tile the player cannot pass.
      g_pGameMap->SetBlocked(x + dx, y + dy);
      return true;
    }
  }
  if (CAutoFight::FindPackItemByName(kEscapeItem)) {
    CAutoFight::RequestEscape();
    return true;
  }
  return false;
}

bool CAutoPatrolKillMonster::AddPatrolPoint(CGameMap* grid, int x, int y) {
  // This also turns down a null grid, so GetMapName below has a map to ask.
  if (!FindFreeTileNear(x, y, grid, kClickRings)) return false;
  m_Points.push_back(PatrolPoint(MapNumberOfName(grid->GetMapName()), x, y));
  return true;
}

bool CAutoPatrolKillMonster::RemovePatrolPoint(CGameMap*, int x, int y, int r) {
  m_Points.erase(std::remove_if(m_Points.begin(), m_Points.end(),
                                [&](const tagRouteTarget& p) { return TileDistance(p.nX, p.nY, x, y) <= r; }),
                 m_Points.end());
  return true;
}

bool CAutoPatrolKillMonster::IsCrossingMaps() const {
  return (m_nMode == MODE_FILE || m_nMode == MODE_FILE_RANDOM) && HasRoute() &&
         !(m_Legs.front().nFlags & tagRouteLeg::FLAG_ROAMING);
}

int CAutoPatrolKillMonster::ReadPatrolFile(const char* mapName, std::vector<tagRouteTarget>& out) {
  out.clear();
  // The file is named from the map's number, never from the raw text.
  uint64_t number = 0;
  if (!mapName || !ParseMapName(mapName, number)) return 0;
  char path[64];
  snprintf(path, sizeof(path), "../data/Patrol/%" PRIu64 ".txt", number);
  std::string text;
  if (!ReadDataFile(path, text)) {
    DebugPrint("%s not found!Please check!\n", path);
    return 0;
  }
  return ReadPatrolText(text, out);
}

// Appends without clearing out, so the answer also counts points that were there before;
// ReadPatrolFile clears it first.
int CAutoPatrolKillMonster::ReadPatrolText(const std::string& text, std::vector<tagRouteTarget>& out) {
  ForEachBoundedLine<MAX_PATROL_LINE>(text, [&out](const char* line, size_t length) {
    if (length == 0 || line[0] == '\r' || line[0] == ';') return;
    char name[MAX_PATROL_LINE + 1], place[MAX_PATROL_LINE + 1], npc[MAX_PATROL_LINE + 1];
    tagRouteTarget p = {};
    // A line that does not yield all eight fields is dropped. The width 255 must follow
    // MAX_PATROL_LINE, as the buffers are just one byte larger.
    if (sscanf(line, "%255s\t%d\t%d\t%d\t%d\t%d\t%255s\t%255s", name, &p.nFlags, &p.nMapNo, &p.nX, &p.nY, &p.nLink,
               place, npc) == 8) {
      // Each text keeps at most 15 bytes, cut without splitting a character.
      BoundedGbkCopy(p.szName, sizeof(p.szName), name);
      BoundedGbkCopy(p.szPlace, sizeof(p.szPlace), place);
      BoundedGbkCopy(p.szNpcName, sizeof(p.szNpcName), npc);
      out.push_back(p);
    }
  });
  return static_cast<int>(out.size());
}
