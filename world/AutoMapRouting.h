// CAutoMapRouting: the router that walks the player to a named target of its
// table, across maps over the jump graph; CRoutingRegistry: where the
// player's corrected positions are reported and a stuck player is found.
#pragma once

#include "platform/win32/Types.h"
#include "world/MapJumpInfo.h"
#include "world/MapPathFinder.h"

class CGameMap;
class CMapPathFinder;

// A target the router walks to. Its texts are 16 bytes: longer ones are cut.
struct tagRouteTarget {
  char szName[16];
  int nFlags;
  int nMapNo;
  int nX, nY;
  int nLink;  // link table number
  char szPlace[16];
  char szNpcName[16];
};

// An entry of a target table handed to the router, with 64-byte texts.
struct tagRouteTableEntry {
  char szName[64];
  int nFlags;
  int nMapNo;
  int nX, nY;
  int nLink;
  char szPlace[64];
  char szNpcName[64];
};

// The router: walks the player to a target of its table, found by name, over
// legs on one map and jumps between maps. The owner drives it once a frame
// (AdvanceLegs); map changes come through OnMapChange. The auto-mail and the
// auto-patrol derive from it and replace its virtual steps.
class CAutoMapRouting : public CMapPathFinderClient {
 public:
  enum {
    DEFAULT_NEAR_DISTANCE = 6,
    START_GAP_MS = 5000,      // at most one route start in this time
    MAP_CHANGE_DELAY_MS = 300,
    REPLAN_DELAY_MS = 250,
    STRAY_TILES = 15,
  };
  // AdvanceLegs' answers.
  enum { ADVANCE_ARRIVED = 1, ADVANCE_WALK = -1, ADVANCE_EXACT = -2, ADVANCE_SKIPPED = -3 };
  using ArrivalCallback = void (*)(const tagRouteTarget& target);

  CAutoMapRouting() = default;
  ~CAutoMapRouting() override = default;

  // Plans the current leg through the agent (the asynchronous classes).
  bool RequestLeg(int map, int x, int y, CGameMap* grid) override;

  // Stores the name; 0 for none or the same name, else the route and the
  // target are cleared, the router is switched off and the answer is 1.
  virtual int SetTargetName(const char* name);
  // Starts (or keeps) a route to the named entry of the table from the
  // walker's tile; at most one start every 5 s, counted after failures too.
  virtual bool RouteToTarget(const char* name, int map, int x, int y, CGameMap* grid, int force);
  // Searches the current leg on the map at once.
  virtual bool PlanLeg(int map, int x, int y, CGameMap* grid);
  // One frame of walking the legs; see the ADVANCE_ answers.
  virtual int AdvanceLegs(int map, int x, int y, CGameMap* grid);
  // On the target's map with the sum of the tile distances below the near distance.
  virtual bool IsNearTarget(int map, int x, int y);
  // Calls the arrival callback and clears the route (the target stays).
  virtual int OnArrived();
  // The player changed maps or was put back: walks on from there.
  virtual void OnMapChange(int map, int x, int y, CGameMap* grid);
  // The player reported on one tile five times in a minute.
  virtual bool OnStuck(int map, int x, int y);

  // Keeps the pointer, not a copy: the table must outlive the routing.
  void SetTargetTable(const tagRouteTableEntry* entries, int count);
  // The first entry whose name equals the text byte for byte; none for an
  // empty text.
  const tagRouteTableEntry* FindTarget(const char* name) const;
  // Switching off clears the route and the target.
  void SetActive(int on);
  bool IsActive() const { return m_bActive != 0; }
  // A fresh route to the named entry from the player's tile on the current map.
  bool RouteTo(const char* name);
  void ClearRoute(bool alsoTarget = false);
  // Legs left and a target with its map and tile.
  bool HasRoute() const;
  void SetDelay(DWORD ms);
  bool IsDelaying();
  // The second step waiting behind the next step, or (-1, -1).
  void GetNextJumpPoint(int& x, int& y) const;
  void SetArrivalCallback(ArrivalCallback callback) { m_pfnArrived = callback; }

  const tagRouteTarget& GetTarget() const { return m_Target; }
  const tagRouteTarget& GetOrigin() const { return m_Origin; }
  const RouteLegs& GetLegs() const { return m_Legs; }
  const char* GetTargetName() const { return m_szTargetName; }

  int m_nNearDist = DEFAULT_NEAR_DISTANCE;
  int m_nMode = 0;  // how the route is walked (6: only shown, on the zoom map)

 protected:
  // Whether a route to the entry (its name and its tile) is walked already.
  bool IsRoutingTo(const tagRouteTableEntry& entry) const;
  // Ends a route start: a planned route plans its first leg at once; the
  // start is stamped either way, so a target out of reach is not searched
  // every frame. Returns planned.
  bool EndRouteStart(bool planned, int map, int x, int y, CGameMap* grid, DWORD now);
  // Clears the legs and notes where the route starts and where it goes.
  void BeginRoute(int map, int x, int y, const tagRouteTableEntry& entry);
  // The legs from (map, x, y) to the target: one on its map, else walking
  // legs between the jumps of the graph.
  bool PlanRoute(int map, int x, int y, const tagRouteTarget& target);
  void BuildLegs(int map, int x, int y, const RouteLegs& edges, const tagRouteTarget& target);
  // The goal of the current leg for a walker on map: LEG_GOAL, or the first
  // leg was dropped as the walker stands on its arrival tile, or the walker
  // is on neither of its maps, or without legs is off the target's map.
  enum { LEG_GOAL, LEG_DROPPED, LEG_OFF_MAPS, LEG_NO_TARGET };
  int PickLegGoal(int map, int x, int y, int& goalX, int& goalY);
  void DropLegs(size_t count);

  DWORD m_dwDelayUntil = 0;
  DWORD m_dwRouteStart = 0;
  RouteLegs m_Legs;
  tagRouteTarget m_Origin = {};
  tagRouteTarget m_Target = {};
  BYTE m_bActive = 0;
  char m_szTargetName[99] = {};
  const tagRouteTableEntry* m_pTable = nullptr;
  int m_nTableCount = 0;
  ArrivalCallback m_pfnArrived = nullptr;
};

// The route the player follows now: its router (the target) and the path it
// walks; the enlarged map marks both while the path is followed. Empty until
// a router walks a path.
struct SCurrentRoute {
  const CAutoMapRouting* pRouter = nullptr;
  CMapPathFinder* pPath = nullptr;
};
SCurrentRoute& CurrentRoute();

// The routers and patrols that can get stuck register here; the position of
// the local player is reported after every correction of it by the server.
// Five equal reports within a minute find the player stuck.
class CRoutingRegistry {
 public:
  enum { MAX_CLIENTS = 4, HISTORY = 4, SAME_PLACE_MS = 60000 };

  void AddClient(CAutoMapRouting* routing);
  void RemoveClient(CAutoMapRouting* routing);
  bool HasClient(const CAutoMapRouting* routing) const;
  // True when the player is stuck: every client was told.
  bool ReportPos(int map, int x, int y);
  void Reset();

  // The last report: map, x, y (-1 each before the first), and their count.
  const int* LastReport() const { return m_nLastReport; }
  int Reports() const { return m_nReports; }

 private:
  struct SPosReport {
    int nMap, nX, nY;
    DWORD dwTick;
    bool bUsed;
  };
  CAutoMapRouting* m_pClients[MAX_CLIENTS] = {};
  SPosReport m_History[HISTORY] = {};
  int m_nLastReport[3] = {-1, -1, -1};
  int m_nReports = 0;
};

extern CRoutingRegistry g_RoutingRegistry;
