// CAutoFight: auto-fight, switched on and off and told of map changes,
// attackers and kills. Until its targets, combat and supplies are built it
// keeps what it is told and the router it walks with.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/Types.h"

class CGameMap;
class CAutoMapRouting;
class CAutoPatrolKillMonster;

class CAutoFight {
 public:
  // Creates the routing object when it is missing, then switches auto-fight off.
  static void InitMembers();
  // The plain routing object that walks the player to named NPCs and
  // monsters; none before InitMembers and after ReleaseMembers.
  static CAutoMapRouting* GetRouting();
  // The patrol, created on first use (grid mode 5).
  static CAutoPatrolKillMonster* GetPatrol();
  // Switches auto-fight on or off and runs its checks once.
  static void SetActive(int on);
  static bool IsActive();
  // Whether auto-fight runs now (the world view shows its statistics then).
  static bool IsRunning() { return IsActive(); }
  // The statistics line of the world view's frame; nothing until the report is built.
  static void ShowStat() {}
  static void OnMapChange(int mapNo, int x, int y, CGameMap* map);
  static void ResetStat();
  static int StatResets();
  // A monster hit the player; a hit of the player killed (kills counted while running).
  static void AddAttacker(DWORD id);
  static void AddStat(int kills);
  static DWORD LastAttacker();
  static int Kills();
  // Deletes the patrol and routing members.
  static void ReleaseMembers();
  static int LastMapChange();
  // The least durability of the equipment that automatic play keeps.
  static WORD GetMinDura();
  static void SetMinDura(WORD dura);
  // The checks after pack, pet-pack and equipment changes, and stopping the
  // fight for two reasons. Until auto-fight's own checks are built they are
  // noted in order ("CombineGoods", "StopFight(1,5)" ...) for the tests.
  static void CombineGoods();
  static void CheckPetPack();
  static void CheckEquipDura();
  static void StopFight(int reason1, int reason2);
  static std::vector<std::string>& Checks();
  // Why auto-fight last took the player out of the game (1-5, others
  // unknown; 0 none): the text of it, once, then cleared; null for none.
  static void SetStopReason(int reason);
  static const char* GetStopReasonText();
};

