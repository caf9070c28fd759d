// CAutoMapRouting: the router that walks the player to a named target of its
// table; CRoutingRegistry: where the player's corrected positions are
// reported; CAutoSendMail: the auto-mail router's target name. Until routing
// between maps is built they keep their targets.
#pragma once

#include <string>

#include "platform/win32/Types.h"

class CGameMap;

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

// The router: walks the player to a target of its table, found by name.
class CAutoMapRouting {
 public:
  enum { DEFAULT_NEAR_DISTANCE = 6 };

  CAutoMapRouting() = default;
  virtual ~CAutoMapRouting() = default;

  // Keeps the pointer, not a copy: the table must outlive the routing.
  void SetTargetTable(const tagRouteTableEntry* entries, int count);
  // The first entry whose name equals the text byte for byte; none for an
  // empty text.
  const tagRouteTableEntry* FindTarget(const char* name) const;
  // Switching off clears the target.
  void SetActive(int on);
  bool IsActive() const { return m_bActive != 0; }
  // Takes the named entry of the table as the target; false while switched
  // off or for a name the table lacks.
  bool RouteTo(const char* name);
  // On the target's map with the sum of the tile distances below the near distance.
  bool IsNearTarget(int mapNo, int x, int y) const;
  const tagRouteTarget& GetTarget() const { return m_Target; }

  int m_nNearDist = DEFAULT_NEAR_DISTANCE;
  int m_nMode = 0;  // how the route is walked (6: only shown, on the zoom map)

  static void OnMapChange(int mapNo, int x, int y, CGameMap* map);
  static int LastMapChange();

 private:
  tagRouteTarget m_Target = {};
  BYTE m_bActive = 0;
  const tagRouteTableEntry* m_pTable = nullptr;
  int m_nTableCount = 0;
};

// The routers and patrols register here; the position of the local player is
// reported after every correction of it by the server. Until the routers that
// can get stuck register, no report finds the player stuck.
class CRoutingRegistry {
 public:
  // True when the player is stuck.
  static bool ReportPos(int mapNo, int x, int y);
  static int Reports();
  // The last report: map, x, y (-1 each before the first).
  static const int* LastReport();
  static void Reset();
};

// What the world view writes under the player while auto-mail runs: the
// current target entry (its name, second text and two numbers), or why no
// letter can go: no temporary postman certificate, the day's delivery time
// used up, or a full pack.
struct SAutoMailStatus {
  bool bRunning = false;
  bool bHasTarget = false;
  std::string strName, strText;
  int nValue[2] = {};
  bool bHasCertificate = false;
  bool bTimeUsedUp = false;
  bool bPackFull = false;
};

class CAutoSendMail {
 public:
  static void SetTargetName(const char* name);
  static const std::string& GetTargetName();
  // Kept by auto-mail; never running until auto-mail is built.
  static SAutoMailStatus& Status();
  // Smart mail: whether auto-mail runs.
  static bool IsActive();
  static void SetActive(bool on);
};
