// The auto-fight's process-wide state, shared by its target, pick-up and
// supply files.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/Types.h"
#include "world/PathFinder.h"
#include "world/TileRings.h"

class CAutoMapRouting;
class CAutoPatrolKillMonster;
class CSimpleCharacter;
class CXmlAutoPickMgr;

// Packs as item requests name them, with the bag's whole-pack head.
inline constexpr int kBagPack = 1, kBagHeadPack = 47, kBagSlots = 43;
inline constexpr int kPetPack = 2, kPetSlots = 18;

struct SPickRecord {
  DWORD dwId;
  int nX, nY;
  char szName[16];
  DWORD dwTick;
};

struct SAttacker {
  DWORD dwId;
  DWORD dwAdded;
  DWORD dwFailedTest;
};

struct SAutoFightState {
  // statistics
  DWORD dwStartTick = 0;
  int nStartExp = 0;
  int nHpRestored = 0;
  int nMpRestored = 0;
  int nKills = 0;
  DWORD dwProgressTick = 0;
  int nLastExp = 0;
  bool bShowStat = false;
  DWORD dwLastDrink = 0;
  int nStatResets = 0;

  CAutoMapRouting* pRouting = nullptr;
  CAutoPatrolKillMonster* pPatrol = nullptr;

  // targets
  DWORD dwTarget = 0;
  int nTargetX = 0, nTargetY = 0;
  DWORD dwSkill6Target = 0;
  DWORD dwLastAttacked = 0;
  DWORD dwRemembered = 0;
  DWORD dwPickTarget = 0;
  SAttacker attackers[8] = {};
  DWORD dwFailedTick = 0, dwFailedId = 0;
  DWORD dwLastAttacker = 0;

  std::deque<SPickRecord> pickFail;
  std::deque<SPickRecord> pickPending;

  BYTE bEscape = 0;
  BYTE bActive = 0;
  int nStopReason = 0;
  DWORD dwTicks = 0;  // calls of Tick
  int nFightMap = -1;
  WORD wMinDura = 0;

  // The reachability tests' window finders, made on first use.
  std::unique_ptr<CPathFinder> pTargetFinder, pPickFinder;
};

SAutoFightState& AutoFightState();
// The character's auto-play settings; null before the game data exist.
CXmlAutoPickMgr* AutoPickSettings();
bool AutoFlagOn(int bit);
// The character's tile distance to the player (the larger axis distance).
int PlayerTileDistance(int x, int y);
// Alive, and nobody's prey but the player's.
bool IsOwnPrey(CSimpleCharacter* c);
// The finder held in `finder`, made on first use.
CPathFinder& MadeFinder(std::unique_ptr<CPathFinder>& finder);
// Whether a window search from the player reaches next to the map tile
// (x, y) (or the tile is at most 1 away); writes the goal into the request.
bool IsTargetReachable(tagFindPathParam* request, CPathFinder& finder, DWORD id, int x, int y);
