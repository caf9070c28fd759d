/*
 * Leads the player to a named target along a queue of legs across maps, each walked as a list of
 * steps. RouteTo looks the name up in the table, PlanRoute fills the legs and PlanLeg finds the
 * steps for the front leg. AdvanceLegs takes the current position, pops reached steps, drops
 * finished legs and plans the next. SetTargetTable and SetActive must come before RouteTo, or it
 * returns false. The registry at the end tells its routers when position reports stop changing.
 */
#include "world/AutoMapRouting.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/GbkText.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/TileRings.h"

// Constant-initialised, so the routers built by other files' static
// initialisers find it ready whatever the order of the files.
constinit CRoutingRegistry g_RoutingRegistry;

namespace {

// Tolerances of the leg walk: how near a jump tile of the next legs lets the
// walker skip ahead, and how near a step counts as reached.
struct SSkipAhead {
  size_t nLeg;  // the later leg walked to when its jump tile lies within nTiles
  int nTiles;
};
const SSkipAhead kSkipAhead[] = {{2, 6}, {1, 4}};
const int kRoamingArrivalTiles = 5;
const int kPlainArrivalTiles = 3;



}  // namespace

SCurrentRoute& CurrentRoute() {
  static SCurrentRoute route;
  return route;
}

void CAutoMapRouting::SetTargetTable(const tagRouteTableEntry* entries, int count) {
  // Only the pointer is kept, so the entries must outlive the router's use of them.
  m_pTable = entries;
  m_nTableCount = entries ? count : 0;
}

const tagRouteTableEntry* CAutoMapRouting::FindTarget(const char* name) const {
  if (!name || !*name) return nullptr;
  const size_t length = strlen(name);
  for (int i = 0; i < m_nTableCount; ++i) {
    const char* entryName = m_pTable[i].szName;
    // A name may fill its field without a terminator, so strnlen bounds the read; the match is
    // exact, not by prefix.
    if (strnlen(entryName, sizeof(m_pTable[i].szName)) == length && memcmp(entryName, name, length) == 0) {
      return &m_pTable[i];
    }
  }
  return nullptr;
}

void CAutoMapRouting::SetActive(int on) {
  m_bActive = on ? 1 : 0;
  if (!m_bActive) ClearRoute(true);
}

// A new name also switches the router off, so SetActive(1) has to follow before any routing. The
// same name changes nothing and returns 0.
int CAutoMapRouting::SetTargetName(const char* name) {
  if (!name || strcmp(name, m_szTargetName) == 0) return 0;
  ClearRoute(true);
  SetActive(0);
  BoundedGbkCopy(m_szTargetName, sizeof(m_szTargetName), name);
  return 1;
}

// Without alsoTarget the target survives, and PickLegGoal can still head for it with no legs left.
// Zeroing m_dwRouteStart also lifts the wait between route starts.
void CAutoMapRouting::ClearRoute(bool alsoTarget) {
  m_Legs.clear();
  m_Steps.clear();
  m_NextStep = {-1, -1};
  m_bHasPath = 0;
  m_dwRouteStart = 0;
  if (alsoTarget) m_Target = {};
}

bool CAutoMapRouting::HasRoute() const {
  return !m_Legs.empty() && m_Target.nMapNo != 0 && m_Target.nX != 0 && m_Target.nY != 0;
}

void CAutoMapRouting::SetDelay(DWORD ms) { m_dwDelayUntil = ms ? GetTickCount() + ms : 0; }

bool CAutoMapRouting::IsDelaying() {
  if (!m_dwDelayUntil) return false;
  if (GetTickCount() < m_dwDelayUntil) return true;
  m_dwDelayUntil = 0;
  return false;
}

void CAutoMapRouting::GetNextJumpPoint(int& x, int& y) const {
  if (m_Steps.size() < 2) {
    x = y = -1;
    return;
  }
  x = m_Steps[1].x;
  y = m_Steps[1].y;
}

// The axis distances are added and must stay below m_nNearDist: with 2, one tile straight beside
// the target is near, one tile diagonally is not.
bool CAutoMapRouting::IsNearTarget(int map, int x, int y) {
  return map == m_Target.nMapNo && abs(x - m_Target.nX) + abs(y - m_Target.nY) < m_nNearDist;
}

int CAutoMapRouting::OnArrived() {
  if (m_pfnArrived) m_pfnArrived(m_Target);
  ClearRoute(false);
  return 0;
}

bool CAutoMapRouting::OnStuck(int, int, int) { return false; }

bool CAutoMapRouting::RouteTo(const char* name) {
  // Clearing the old target first means RouteToTarget neither takes the shortcut for an unchanged
  // target nor waits for the start gap.
  ClearRoute(true);
  m_dwRouteStart = 0;
  SetDelay(0);
  const int map = g_pGameMap ? MapNumberOfName(g_pGameMap->GetMapName()) : 0;
  const int x = g_pCharacter ? g_pCharacter->m_nX : 0;
  const int y = g_pCharacter ? g_pCharacter->m_nY : 0;
  return RouteToTarget(name, map, x, y, g_pGameMap, 0);
}

bool CAutoMapRouting::RouteToTarget(const char* name, int map, int x, int y, CGameMap* grid, int force) {
  if (!m_bActive || !name || !*name) return false;
  const tagRouteTableEntry* entry = FindTarget(name);
  if (!entry) return false;
  if (!force && IsRoutingTo(*entry)) return true;
  const DWORD now = GetTickCount();
  if (m_dwRouteStart && now - m_dwRouteStart < START_GAP_MS) return false;
  BeginRoute(map, x, y, *entry);
  return EndRouteStart(PlanRoute(map, x, y, m_Target), map, x, y, grid, now);
}

bool CAutoMapRouting::IsRoutingTo(const tagRouteTableEntry& entry) const {
  return HasRoute() && strncmp(m_Target.szName, entry.szName, sizeof(m_Target.szName)) == 0 &&
         m_Target.nMapNo == entry.nMapNo && m_Target.nX == entry.nX && m_Target.nY == entry.nY;
}

// The result tells whether legs were planned, not whether PlanLeg found a path for the first one.
bool CAutoMapRouting::EndRouteStart(bool planned, int map, int x, int y, CGameMap* grid, DWORD now) {
  if (planned) {
    PlanLeg(map, x, y, grid);
    SetDelay(0);
  }
  // Set last because BeginRoute and a failing PlanLeg zero it through ClearRoute; a failed plan is
  // thus held to the same gap.
  m_dwRouteStart = now;
  return planned;
}

void CAutoMapRouting::BeginRoute(int map, int x, int y, const tagRouteTableEntry& entry) {
  ClearRoute(false);
  m_Origin = {};
  m_Origin.nMapNo = map;
  m_Origin.nX = x;
  m_Origin.nY = y;
  // The table's 64-byte texts are cut to the record's 16 without splitting a character.
  m_Target = {};
  BoundedGbkCopy(m_Target.szName, sizeof(m_Target.szName), entry.szName);
  m_Target.nFlags = entry.nFlags;
  m_Target.nMapNo = entry.nMapNo;
  m_Target.nX = entry.nX;
  m_Target.nY = entry.nY;
  m_Target.nLink = entry.nLink;
  BoundedGbkCopy(m_Target.szPlace, sizeof(m_Target.szPlace), entry.szPlace);
  BoundedGbkCopy(m_Target.szNpcName, sizeof(m_Target.szNpcName), entry.szNpcName);
}

bool CAutoMapRouting::PlanRoute(int map, int x, int y, const tagRouteTarget& target) {
  if (target.nMapNo == map) {
    AddRouteLeg(map, x, y, map, target.nX, target.nY, m_Legs, 0);
    return true;
  }
  RouteLegs edges;
  if (!g_MapJumpInfo.FindRoute(map, x, y, target.nMapNo, target.nX, target.nY, edges)) return false;
  BuildLegs(map, x, y, edges, target);
  return true;
}

// One edge is laid out as a walk to its jump tile, the jump, and a walk on from where it lands.
// With edges A and B, the walks to A and to B both carry A's flags, and the final walk carries 0.
void CAutoMapRouting::BuildLegs(int map, int x, int y, const RouteLegs& edges, const tagRouteTarget& target) {
  int fromMap = map, fromX = x, fromY = y;
  int flags = edges.empty() ? 0 : edges.front().nFlags;
  for (const tagRouteLeg& edge : edges) {
    const tagJumpPoint& jump = edge.points.front();
    AddRouteLeg(fromMap, fromX, fromY, edge.nFromMap, jump.x1, jump.y1, m_Legs, flags);
    AppendJumpLeg(edge, m_Legs);
    fromMap = edge.nToMap;
    fromX = jump.x2;
    fromY = jump.y2;
    flags = edge.nFlags;
  }
  AddRouteLeg(fromMap, fromX, fromY, target.nMapNo, target.nX, target.nY, m_Legs, 0);
}

void CAutoMapRouting::DropLegs(size_t count) {
  m_Legs.erase(m_Legs.begin(), m_Legs.begin() + static_cast<long>(std::min(count, m_Legs.size())));
}

// The arrival map is tested first. A leg that crosses maps therefore aims at (x1, y1) before the
// change and at (x2, y2) after it, and a leg within one map aims at (x2, y2) throughout. Standing
// on that tile drops the leg, and the caller has to pick again.
int CAutoMapRouting::PickLegGoal(int map, int x, int y, int& goalX, int& goalY) {
  if (m_Legs.empty()) {
    if (map != m_Target.nMapNo) return LEG_NO_TARGET;
    goalX = m_Target.nX;
    goalY = m_Target.nY;
    return LEG_GOAL;
  }
  const tagRouteLeg& leg = m_Legs.front();
  const tagJumpPoint& jump = leg.points.front();
  if (map == leg.nToMap) {
    if (x == jump.x2 && y == jump.y2) {
      DropLegs(1);
      return LEG_DROPPED;
    }
    goalX = jump.x2;
    goalY = jump.y2;
    return LEG_GOAL;
  }
  if (map != leg.nFromMap) return LEG_OFF_MAPS;
  goalX = jump.x1;
  goalY = jump.y1;
  return LEG_GOAL;
}

bool CAutoMapRouting::PlanLeg(int map, int x, int y, CGameMap* grid) {
  int goalX = 0, goalY = 0;
  int pick;
  // Ends because each LEG_DROPPED removes a leg, and an empty queue does not give that answer.
  while ((pick = PickLegGoal(map, x, y, goalX, goalY)) == LEG_DROPPED) {
  }
  if (pick != LEG_GOAL) {
    ClearRoute(false);
    return false;
  }
  if (!FindPathOnMap(grid, x, y, goalX, goalY, nullptr)) {
    ClearRoute(false);
    return false;
  }
  AcceptPath(map);
  SetHasPath(true);
  return true;
}

bool CAutoMapRouting::RequestLeg(int map, int x, int y, CGameMap* grid) {
  int goalX = 0, goalY = 0;
  switch (PickLegGoal(map, x, y, goalX, goalY)) {
    case LEG_DROPPED:
      return PlanLeg(map, x, y, grid);
    case LEG_OFF_MAPS:
      ClearRoute(false);
      return false;
    case LEG_NO_TARGET:
      return false;
    default:
      return RequestPath(grid, x, y, goalX, goalY);
  }
}

int CAutoMapRouting::AdvanceLegs(int map, int x, int y, CGameMap* grid) {
  if (m_Legs.empty()) {
    if (IsNearTarget(map, x, y)) {
      OnArrived();
      return ADVANCE_ARRIVED;
    }
    ClearRoute(false);
    return ADVANCE_WALK;
  }
  // Already near the jump tile of a later leg (walking in after a map
  // change, say): skip the legs before it.
  for (const SSkipAhead& skip : kSkipAhead) {
    if (m_Legs.size() <= skip.nLeg || m_Legs[skip.nLeg].nFromMap != map) continue;
    const tagJumpPoint& jump = m_Legs[skip.nLeg].points.front();
    if (TileDistance(x, y, jump.x1, jump.y1) <= skip.nTiles) {
      DropLegs(skip.nLeg);
      PlanLeg(map, x, y, grid);
      return ADVANCE_SKIPPED;
    }
  }
  if (m_Legs.front().nFromMap != map) {
    ClearRoute(false);
    return ADVANCE_WALK;
  }
  if (m_Legs.size() == 1 && IsNearTarget(map, x, y)) {
    OnArrived();
    ClearRoute(false);
    return ADVANCE_ARRIVED;
  }
  const int flags = m_Legs.front().nFlags;
  const int tolerance = (flags & tagRouteLeg::FLAG_ROAMING) ? kRoamingArrivalTiles
                        : (flags & tagRouteLeg::FLAG_EXACT) ? 0
                                                            : kPlainArrivalTiles;
  // With the plain tolerance a step 3 tiles off counts as reached and one 4 tiles off does not.
  // When no further step can be popped the leg is done, and the next one is planned from here.
  if (m_NextStep.x == -1 || TileDistance(x, y, m_NextStep.x, m_NextStep.y) <= tolerance) {
    if (!PopNextStep()) {
      DropLegs(1);
      PlanLeg(map, x, y, grid);
    }
    return ADVANCE_WALK;
  }
  if (TileDistance(x, y, m_NextStep.x, m_NextStep.y) <= STRAY_TILES) {
    return tolerance == 0 ? ADVANCE_EXACT : ADVANCE_WALK;
  }
  // Too far off the path: a roaming leg looks for a new way from the present tile, another leg
  // gives up the route but keeps the target.
  if (flags & tagRouteLeg::FLAG_ROAMING) {
    PlanLeg(map, x, y, grid);
  } else {
    ClearRoute(false);
  }
  return ADVANCE_ARRIVED;
}

void CAutoMapRouting::OnMapChange(int map, int x, int y, CGameMap* grid) {
  if (!m_bActive) return;
  SetDelay(MAP_CHANGE_DELAY_MS);
  if (g_pCharacter) g_pCharacter->FlushActions(true);
  if (IsNearTarget(map, x, y) || !HasRoute()) return;
  SetDelay(REPLAN_DELAY_MS);
  if (m_Legs.empty()) {
    ClearRoute(false);
    return;
  }
  const tagRouteLeg& leg = m_Legs.front();
  if (leg.nFromMap == leg.nToMap && leg.nFromMap == map) SkipPassedSteps(x, y, 4);
  // ADVANCE_SKIPPED has already planned. If AdvanceLegs emptied the legs instead, PlanLeg heads
  // straight for the target when it is on this map and gives up otherwise.
  if (AdvanceLegs(map, x, y, grid) != ADVANCE_SKIPPED) PlanLeg(map, x, y, grid);
}

// The whole list is searched first, since a free slot may come before the router's own entry.
// ReportPos calls through these bare pointers, so a router must be removed before it is destroyed.
void CRoutingRegistry::AddClient(CAutoMapRouting* routing) {
  for (CAutoMapRouting*& slot : m_pClients) {
    if (slot == routing) return;
  }
  for (CAutoMapRouting*& slot : m_pClients) {
    if (!slot) {
      slot = routing;
      return;
    }
  }
}

void CRoutingRegistry::RemoveClient(CAutoMapRouting* routing) {
  for (CAutoMapRouting*& slot : m_pClients) {
    if (slot == routing) slot = nullptr;
  }
}

bool CRoutingRegistry::HasClient(const CAutoMapRouting* routing) const {
  return routing && std::find(std::begin(m_pClients), std::end(m_pClients), routing) != std::end(m_pClients);
}

// An equal report passes the slots that already match and fills the next one; only when all match
// are the routers told. With three slots that would be the fourth report of one place, while the
// stored ones are at most SAME_PLACE_MS old.
bool CRoutingRegistry::ReportPos(int map, int x, int y) {
  const DWORD now = GetTickCount();
  m_nReports++;
  m_nLastReport[0] = map;
  m_nLastReport[1] = x;
  m_nLastReport[2] = y;
  for (SPosReport& entry : m_History) {
    const bool same = entry.bUsed && entry.nMap == map && entry.nX == x && entry.nY == y &&
                      now - entry.dwTick <= SAME_PLACE_MS;
    if (!same) {
      entry = {map, x, y, now, true};
      return false;
    }
  }
  for (CAutoMapRouting* client : m_pClients) {
    if (client) client->OnStuck(map, x, y);
  }
  // Emptied so that the count starts over and the next report does not tell the routers again.
  for (SPosReport& entry : m_History) entry = {};
  return true;
}

// Forgets the reports only; the routers stay registered.
void CRoutingRegistry::Reset() {
  for (SPosReport& entry : m_History) entry = {};
  m_nReports = 0;
  std::fill(m_nLastReport, m_nLastReport + 3, -1);
}
