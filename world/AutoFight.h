// CAutoFight: the hands-free hunt of the local player. Once a frame the world
// view asks FightStep what to do (attack, walk to the target, pick up or
// patrol, wait) and calls Tick, which keeps the player supplied: potions and
// food, pet food, worn-out equipment, stacks, items lifted only in passing,
// the escape item. When supplies or bag room run out the player is logged
// off with a reason the character selection shows. The switches are bits of
// the character's auto-play settings (CXmlAutoPickMgr). One process-wide
// object: its operations are static.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/Types.h"

class CGameMap;
class CAutoMapRouting;
class CAutoPatrolKillMonster;
class CSimpleCharacter;
struct tagFindPathParam;
struct tagGood;
struct tagMapGood;

// The item that carries the player out of a fight or off a stuck patrol.
inline constexpr char kEscapeItem[] = "幻迷叶";

class CAutoFight {
 public:
  // Bits of the auto-play settings.
  enum {
    FLAG_FIGHT = 0,
    FLAG_MERGE = 7,
    FLAG_PET_PACK = 9,
    FLAG_PICK_ALL = 11,
    FLAG_PICK_SELECTED = 12,
    FLAG_ESCAPE = 13,
    FLAG_SUPPLY = 16,
    FLAG_PET_FOOD = 17,
  };
  // FightStep's answers.
  enum { STEP_ACTION = 1, STEP_WALK = 2, STEP_IDLE = 3, STEP_WAIT = 4 };
  enum {
    RING_LAST = 14,
    ATTACKERS = 8,
    PICK_FAIL_MAX = 128,   // one more is kept while a record is added
    PICK_PENDING_MAX = 32,
    FAILED_TARGET_MS = 8000,
    STRIKE_WAIT_MS = 720,  // after an attack or a cast
    MOVE_WAIT_MS = 520,    // after a walk or a run
  };
  // Why the player was logged off (shown on the character selection).
  enum { STOP_NO_HP_DRUG = 1, STOP_NO_MP_DRUG = 2, STOP_NO_BAG_ROOM = 4, STOP_CONTRACT_OVER = 5 };

  // Creates the routing object when it is missing, forgets the targets and
  // the pick-up records, then switches auto-fight off.
  static void InitMembers();
  // The plain routing object that walks the player to named NPCs and
  // monsters; none before InitMembers and after ReleaseMembers.
  static CAutoMapRouting* GetRouting();
  // The patrol (grid mode) that walks the hunt about; none before InitMembers.
  static CAutoPatrolKillMonster* GetPatrol();
  static void ReleaseMembers();
  // The player stands in a map (1) or not; runs the tick and the
  // durability check once.
  static void SetActive(int on);
  static bool IsActive();
  // Standing in a map with the master switch on.
  static bool IsRunning();
  static void OnMapChange(int mapNo, int x, int y, CGameMap* map);
  static int LastMapChange();

  // ---- targets and combat
  static int FightStep(tagFindPathParam* request);
  static bool UpdateTargetPos(int& x, int& y);
  static void SetFailedTarget(DWORD id);
  static void AddAttacker(DWORD id);
  static DWORD LastAttacker();
  static DWORD GetTarget();
  static void SetTarget(DWORD id, int x, int y);
  static DWORD TakeRememberedTarget();
  static bool IsTargetable(CSimpleCharacter* c);
  static void RequestEscape();
  static bool IsEscapeRequested();
  // Counting targetable monsters from the player's tile in a direction.
  static int CountInLine(int dir, int x, int y, int n, DWORD* first);
  static int CountInCone(int dir, int x, int y, int n, DWORD* first);
  // -1 auto use off, 0 ready, else the refusal of the skill.
  static int GetSkillState(int skill);
  static void OrderAttack(int dir, DWORD target, int skill, int variant);
  static void OrderCast(DWORD target, int x, int y, int skill);
  // The patrol's step when nothing is in reach, and whether it walks a route.
  static void Wander(int map, int x, int y, CGameMap* grid);
  static bool IsPatrolRouting();

  // ---- picking up
  static void PickNearGoods(tagFindPathParam* request);
  static bool FindPickTarget(tagFindPathParam* request, DWORD& id, int& x, int& y, int mode, int range, void* filter);
  // The first pickable item of rings 2-14, tile by tile in ring order, that a search reaches; null when none.
  static const tagMapGood* RingSearchGoods(tagFindPathParam* request);
  static bool IsPickable(const tagMapGood& item);
  static bool TryPickUpAt(const tagMapGood& item);
  static void PickUpPending();
  static void AddPickFail(DWORD id, int x, int y, const char* name);
  static void AddPickPending(DWORD id, int x, int y, const char* name);
  static int PickFailCount();
  static int PickPendingCount();
  static void CheckPetPack(int force = 0);

  // ---- supplies, equipment and report
  static void Tick();
  static void AutoDrinkHp(int threshold);
  static void AutoDrinkMp(int threshold);
  static void CheckPet(int force);
  static void CheckEquipDura(int force = 0);
  static void CombineGoods(int force = 0);
  static bool UseItem(tagGood* item, int fromPack, int fromSlot, int toPack, int toSlot);
  static tagGood* FindPackItemByName(const char* name);
  static void StopFight(int reason);
  // The reason's text, once, then cleared; null for none.
  static const char* GetStopReasonText();
  static void SetStopReason(int reason);
  static void ResetStat();
  static int StatResets();
  static void AddStat(int kills);
  static int Kills();
  static void ToggleShowStat();
  static void SetShowStat(bool on);
  // The report over the world view, while its flag is set.
  static void ShowStat();
  // The report's text lines: the date line (when the time reads), the
  // experience and the kills lines, then name and durability per item.
  struct SStatLine {
    std::string text;
    std::string dura;  // the equipment lines' "%d/%d"
    bool bWarn;        // durability below 450
  };
  static std::vector<SStatLine> StatLines();

  // The least durability of the equipment that automatic play keeps.
  static WORD GetMinDura();
  static void SetMinDura(WORD dura);
  // The supply checks the item handlers ask for ("CheckEquipDura",
  // "CombineGoods", "CheckPetPack", "CheckPet", "StopFight(reason)"), told to a hook as
  // they run so tests can follow them; with no hook (the default) nothing is
  // built or kept.
  using CheckHook = void (*)(const std::string& check);
  static void SetCheckHook(CheckHook hook);

 private:
  static void NoteCheck(const char* check, int reason = -1);
};
