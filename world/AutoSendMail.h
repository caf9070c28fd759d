// The auto-mail: walks the player to the mail carrier, then along built-in
// waypoint routes to the NPC a carried mail item is addressed to, and hands
// the mail over there. g_AutoSendMail is the one instance; it takes its paths
// from the path-finder agent.
#pragma once

#include <vector>

#include "world/AutoMapRouting.h"

class CAutoSendMail : public CAutoMapRouting {
 public:
  enum {
    MAIL_NPC_COUNT = 12,
    FLAG_WAYPOINTS = 1,  // an addressee reached along a waypoint route
    FLAG_CARRIER = 2,    // the mail carrier
    ENTRY_TILES = 9,     // a waypoint this near is where the route is entered
    HAND_OVER_DELAY_MS = 15000,
  };

  // Registers with the routing registry and takes the mail-NPC table.
  CAutoSendMail();
  ~CAutoSendMail() override;

  // Clears the status bytes, then as the base.
  int SetTargetName(const char* name) override;
  bool RouteToTarget(const char* name, int map, int x, int y, CGameMap* grid, int force) override;
  // Hands the mail over to the target NPC when it stands on the map: 1.
  int OnArrived() override;
  // While active the route is dropped.
  bool OnStuck(int map, int x, int y) override;

  // The first mail NPC whose flags share a bit with the mask and whose name
  // occurs in the text.
  const tagRouteTableEntry* FindMailNpc(const char* text, int mask) const;
  bool IsMailNpcName(const char* text) const;
  // The NPC dialogue's question: is this NPC where the mail goes?
  bool IsMailNpc(const char* npcName) const;
  const tagRouteTableEntry* GetTargetEntry() const;
  bool IsSending() const { return HasRoute(); }

  // The waypoints of a table with its links expanded in place; empty for an
  // unknown table.
  static void CollectWaypoints(int table, std::vector<const tagRouteTableEntry*>& out);
  static const tagRouteTableEntry* GetWaypointTable(int table, int& count);
  static const tagRouteTableEntry* MailNpcTable();

  // Set and read by the world view's auto-mail step.
  BYTE m_bDayUsedUp = 0;
  BYTE m_bHasCertificate = 0;
  BYTE m_bPackFull = 0;
  // Set when the mail NPC's talk is left with "@exit2": the delivery's second stage.
  BYTE m_bSecondStage = 0;

 protected:
  bool RouteAlongWaypoints(int map, int x, int y, const tagRouteTableEntry& target);
};

// The instance the world view drives: its legs are searched by the agent.
class CAutoSendMailEx : public CAutoSendMail {
 public:
  bool PlanLeg(int map, int x, int y, CGameMap* grid) override;
  // A result of the agent first, else one frame of walking the legs.
  int AdvanceLegs(int map, int x, int y, CGameMap* grid) override;
};

extern CAutoSendMailEx g_AutoSendMail;
