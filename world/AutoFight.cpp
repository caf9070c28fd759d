/*
 * Chooses the local player's next move in automatic combat and keeps the targets it works with.
 * What lasts between steps sits in the one object AutoFightState returns, which SetTarget,
 * AddAttacker and SetFailedTarget also write. FightStep checks the current target, replaces a lost
 * one by the remembered target or a ring search, then answers walk, wait or idle, or orders a
 * strike through OrderCast or OrderAttack. Both only fill the player's pending action. InitMembers
 * must run before the patrol and routing objects are used.
 */
#include "world/AutoFight.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "data/AutoPickMgr.h"
#include "engine/core/Direction.h"
#include "engine/game/GlobalData.h"
#include "platform/win32/Clock.h"
#include "world/Action.h"
#include "world/AutoFightState.h"
#include "world/AutoMapRouting.h"
#include "world/AutoPatrol.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"

namespace {

const char kMinerRat[] = "矿工鼠";
// Chests stand among the monsters but are never fought.
const char* const kChestNames[] = {"赤金宝箱", "赤铜宝箱"};
// Guards and guardians a hunt leaves alone (names starting so).
const char* const kExcludedMonsterPrefixes[] = {"戟兵卫", "弓兵卫", "千年守", "神秘岛守护兽", "海底守护神怪",
                                               "邪恶的狼", "日月湖守护神怪", "水晶宫守护神怪", "金宝箱"};
const BYTE kHuntableMarks[] = {255, 251};  // record byte 7 of a monster the hunt may take
const int kRecordBossFlags = 172;          // u16: 4 boss, 2 not hunted
const int kRecordMonsterLevel = 175;
const WORD kBossFlag = 4;
const WORD kNotHuntedFlag = 2;
// With a player of level 50, a level 54 monster asks for the escape item and one of level 53 does
// not.
const int kEscapeLevelGap = 3;
const UINT kSkillWindowsRefresh = 1305;
// Distances of the fight step, in tiles.
const int kFarTarget = 3;
const int kMageReach = 9;
const int kMageSwitchReach = 9;
const int kMeleeSwitchReach = 4;
const int kRememberedAttackerTestMs = 8000;
// Targets out of view are followed while they lie this far.
const int kLostTargetMin = 7, kLostTargetMax = 30;
// The professions the fight step tells apart.
const int kProfessionWarrior = 0;
const int kProfessionMage = 1;
// The state skill that is itself the attack, and the area skills.
const int kStateAttackSkill = 50;
const int kConeSkill = 60, kLineSkill = 62, kNearConeSkill = 61;
const int kMageOpeningSkill = 6, kMageBoltSkill = 2;
const int kSkillRefusedBusy = 2;

bool StartsWith(const char* text, const char* prefix) { return strncmp(text, prefix, strlen(prefix)) == 0; }

CSimpleCharacter* FindChar(DWORD id) { return id && g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacter(id) : nullptr; }

const char* NameOf(CSimpleCharacter* c) {
  const char* name = c->GetInfoText(0);
  return name ? name : "";
}

// Chests are compared by whole name because the excluded prefixes miss them: 赤金宝箱 does not start
// with 金宝箱. This test runs before the boss flag is read, so a chest cannot call for the escape
// item.
bool IsFightableKind(CSimpleCharacter* c) {
  if (c->GetKind() != KIND_MONSTER || c->IsDead()) return false;
  for (const char* chest : kChestNames) {
    if (strcmp(NameOf(c), chest) == 0) return false;
  }
  return true;
}

bool IsExcludedMonsterName(const char* name) {
  for (const char* prefix : kExcludedMonsterPrefixes) {
    if (StartsWith(name, prefix)) return true;
  }
  return false;
}

bool HoldsEscapeItem() { return AutoFlagOn(CAutoFight::FLAG_ESCAPE) && CAutoFight::FindPackItemByName(kEscapeItem); }

// Has a side effect besides its answer: judging a boss or a monster far above the player's level
// can raise the escape request. A caller that skips a monster also skips that alarm.
bool IsFightableMonster(CSimpleCharacter* c) {
  if (!IsFightableKind(c)) return false;
  const BYTE mark = c->m_byInfo[CHAR_HOSTILITY];
  if (std::find(std::begin(kHuntableMarks), std::end(kHuntableMarks), mark) == std::end(kHuntableMarks)) return false;
  const WORD flags = c->RecordU16(kRecordBossFlags);
  const int level = c->m_byInfo[kRecordMonsterLevel];
  // Decided before the not-hunted bit, so flags 6 count as a boss. With the escape item at hand
  // the boss is refused and escape requested; without it the boss is fought.
  if (flags & kBossFlag) {
    if (HoldsEscapeItem()) {
      CAutoFight::RequestEscape();
      return false;
    }
    return true;
  }
  if ((flags & kNotHuntedFlag) || IsExcludedMonsterName(NameOf(c))) return false;
  if (g_pCharacter && level > g_pCharacter->GetLevel() + kEscapeLevelGap && HoldsEscapeItem()) CAutoFight::RequestEscape();
  return true;
}

// The first targetable character standing on the tile.
CSimpleCharacter* FindCharOnTile(int x, int y) {
  if (!g_pGlobalData) return nullptr;
  for (CSimpleCharacter* c = g_pGlobalData->m_MapArray.Bucket(x, y).pCharacters; c; c = c->m_pNext) {
    // Coordinates are compared because a bucket's list may hold characters of other tiles too.
    if (c->m_nX == x && c->m_nY == y && CAutoFight::IsTargetable(c)) return c;
  }
  return nullptr;
}

CPathFinder& TargetFinder() { return MadeFinder(AutoFightState().pTargetFinder); }

// A target in the rings r0..14 around the player; see the fight step.
CSimpleCharacter* FindTargetInRings(tagFindPathParam* request, int r0, bool needPath) {
  // Rings are tried outward, so the nearest ring with a target wins. Ring 1 needs no path, and
  // without needPath neither do rings up to 9: at ring 5 a mage's target is taken directly, while
  // other professions need a path. From ring 10 on a path is required.
  const int px = g_pCharacter->m_nX, py = g_pCharacter->m_nY;
  for (int r = r0; r <= CAutoFight::RING_LAST; r++) {
    CSimpleCharacter* found = nullptr;
    // The whole ring is visited: every boss in it may call for the escape item.
    VisitRing(px, py, r, [&](int x, int y) {
      // The lookup must come before the test of found: FindCharOnTile judges the monster and may
      // raise the escape request even after a target is chosen.
      CSimpleCharacter* c = FindCharOnTile(x, y);
      if (!c || found) return false;
      const bool direct = r <= 1 || (r <= 9 && !needPath);
      if (direct || IsTargetReachable(request, TargetFinder(), c->GetId(), x, y)) found = c;
      return false;
    });
    if (found) return found;
  }
  return nullptr;
}

// Weaker than IsTargetable: the character must be on the map, alive and not claimed by another
// player, but its kind, name and recent failures are not looked at.
bool IsValidTarget(DWORD id) { return IsOwnPrey(FindChar(id)); }

// A remembered attacker: with an id, that one while it is valid; without,
// the first valid one that a search reaches (tested at most every 8 s).
DWORD FindAttackerInReach(DWORD id, tagFindPathParam* request, DWORD now) {
  SAutoFightState& s = AutoFightState();
  for (SAttacker& a : s.attackers) {
    if (!a.dwId) continue;
    if (id) {
      if (a.dwId == id && IsValidTarget(id)) return id;
      continue;
    }
    CSimpleCharacter* c = FindChar(a.dwId);
    if (!IsOwnPrey(c)) {
      a = {};
      continue;
    }
    // An attacker that failed at tick 1000 is passed over until tick 9000, which saves path
    // searches. The unsigned difference stays right when the tick counter wraps.
    if (a.dwFailedTest && now - a.dwFailedTest < static_cast<DWORD>(kRememberedAttackerTestMs)) continue;
    if (IsTargetReachable(request, TargetFinder(), a.dwId, c->m_nX, c->m_nY)) return a.dwId;
    a.dwFailedTest = now;
  }
  return 0;
}

bool AttackUnderWay() {
  const int kind = g_pCharacter->m_CurAction.nKind;
  return kind == ACTION_ATTACK || kind == ACTION_WORK || g_pCharacter->GetPendingAction().nKind != 0;
}

// Whether the player struck or moved too recently to act again.
bool MustWait(DWORD now) {
  const CMagicShowControl& shows = g_pCharacter->m_MagicShow;
  auto since = [&](int kind) { return now - static_cast<DWORD>(shows.GetActionTime(static_cast<DWORD>(kind))); };
  return since(ACTION_ATTACK) < CAutoFight::STRIKE_WAIT_MS || since(ACTION_WORK) < CAutoFight::STRIKE_WAIT_MS ||
         since(ACTION_WALK) < CAutoFight::MOVE_WAIT_MS || since(ACTION_RUN) < CAutoFight::MOVE_WAIT_MS;
}

// The player's next action emptied and of `kind`, for the caller to fill in.
SNextAction FreshFightAction(int kind) {
  CCharacter& me = *g_pCharacter;
  // The old order is dropped before the copy is taken, so fields the caller leaves alone start out
  // empty. The copy has no effect until OrderFightAction stores it.
  me.ClearPendingAction();
  SNextAction action = me.GetPendingAction();
  action.nKind = kind;
  return action;
}

// The action as the player's next, aimed at `target`.
void OrderFightAction(const SNextAction& action, DWORD target) {
  g_pCharacter->SetPendingAction(action);
  // FightStep compares this id with the target to notice a change since the order, and SetTarget
  // uses it to tell a target under attack from one merely chosen.
  AutoFightState().dwLastAttacked = target;
}

}  // namespace

SAutoFightState& AutoFightState() {
  static SAutoFightState state;
  return state;
}

CXmlAutoPickMgr* AutoPickSettings() { return g_pGlobalData ? &g_pGlobalData->m_AutoPick : nullptr; }

bool AutoFlagOn(int bit) {
  const CXmlAutoPickMgr* settings = AutoPickSettings();
  return settings && settings->IsAutoFlagOn(bit);
}

int PlayerTileDistance(int x, int y) { return TileDistance(x, y, g_pCharacter->m_nX, g_pCharacter->m_nY); }

bool IsOwnPrey(CSimpleCharacter* c) {
  if (!c || c->IsDead() || !g_pCharacter) return false;
  const DWORD owner = c->GetAttackOwner();
  return owner == 0 || owner == g_pCharacter->GetId();
}

CPathFinder& MadeFinder(std::unique_ptr<CPathFinder>& finder) {
  if (!finder) finder = std::make_unique<CPathFinder>();
  return *finder;
}

// Answers whether a step towards the tile exists and drops the step itself. Without a request only
// tiles within 1 of the player count as reachable.
bool IsTargetReachable(tagFindPathParam* request, CPathFinder& finder, DWORD id, int x, int y) {
  if (!id || !g_pCharacter) return false;
  // The request's tiles are within its window.
  if (request) {
    // With the window's origin at 100, a tile at 112 becomes goal 12. The goal stays in the
    // request whatever the search says.
    request->nGoalX = x - request->nOriginX;
    request->nGoalY = y - request->nOriginY;
  }
  if (PlayerTileDistance(x, y) <= 1) return true;
  PathPoint_t step{};
  return request && finder.NextMove(request, &step, true, true, nullptr);
}

// Existing routing and patrol objects are kept, so a repeated call does not leak them.
void CAutoFight::InitMembers() {
  SAutoFightState& s = AutoFightState();
  for (SAttacker& a : s.attackers) a = {};
  if (!s.pRouting) s.pRouting = new CAutoMapRouting;
  if (!s.pPatrol) {
    s.pPatrol = new CAutoPatrolKillMonster;
    s.pPatrol->SetMode(CAutoPatrolKillMonster::MODE_GRID_FIGHT);
  }
  s.dwLastDrink = 0;
  s.dwTarget = 0;
  s.nTargetX = s.nTargetY = 0;
  s.dwRemembered = 0;
  s.dwPickTarget = 0;
  s.bEscape = 0;
  s.pickFail.clear();
  // Comes last because it runs Tick and the durability check, which should find the targets
  // already cleared.
  SetActive(0);
}

CAutoMapRouting* CAutoFight::GetRouting() { return AutoFightState().pRouting; }

CAutoPatrolKillMonster* CAutoFight::GetPatrol() { return AutoFightState().pPatrol; }

void CAutoFight::ReleaseMembers() {
  SAutoFightState& s = AutoFightState();
  delete s.pRouting;
  s.pRouting = nullptr;
  delete s.pPatrol;
  s.pPatrol = nullptr;
}

void CAutoFight::SetActive(int on) {
  AutoFightState().bActive = on ? 1 : 0;
  Tick();
  CheckEquipDura(0);
}

bool CAutoFight::IsActive() { return AutoFightState().bActive != 0; }

bool CAutoFight::IsRunning() { return IsActive() && AutoFlagOn(FLAG_FIGHT); }

void CAutoFight::OnMapChange(int mapNo, int x, int y, CGameMap* map) {
  SAutoFightState& s = AutoFightState();
  s.nFightMap = mapNo;
  if (s.pRouting && s.pRouting->IsActive()) s.pRouting->OnMapChange(mapNo, x, y, map);
  if (s.pPatrol && IsRunning()) s.pPatrol->OnMapChange(mapNo, x, y, map);
}

int CAutoFight::LastMapChange() { return AutoFightState().nFightMap; }

WORD CAutoFight::GetMinDura() { return AutoFightState().wMinDura; }

void CAutoFight::SetMinDura(WORD dura) { AutoFightState().wMinDura = dura; }

namespace {
CAutoFight::CheckHook g_CheckHook = nullptr;
}  // namespace

void CAutoFight::SetCheckHook(CheckHook hook) { g_CheckHook = hook; }

void CAutoFight::NoteCheck(const char* check, int reason) {
  if (!g_CheckHook) return;
  g_CheckHook(reason < 0 ? std::string(check) : std::string(check) + "(" + std::to_string(reason) + ")");
}

// Only raises a flag; the item is not used here. Outside a running hunt the request is ignored.
void CAutoFight::RequestEscape() {
  if (IsRunning()) AutoFightState().bEscape = 1;
}

bool CAutoFight::IsEscapeRequested() { return AutoFightState().bEscape != 0; }

bool CAutoFight::IsTargetable(CSimpleCharacter* c) {
  if (!c || !IsFightableMonster(c) || !IsOwnPrey(c)) return false;
  const SAutoFightState& s = AutoFightState();
  return !(c->GetId() == s.dwFailedId && GetTickCount() - s.dwFailedTick < FAILED_TARGET_MS);
}

DWORD CAutoFight::GetTarget() { return AutoFightState().dwTarget; }

void CAutoFight::SetTarget(DWORD id, int x, int y) {
  SAutoFightState& s = AutoFightState();
  // The old target is remembered only if an order was aimed at it. While 7 is under attack,
  // switching to 9 remembers 7; setting 7 again just refreshes its tile.
  if (id != s.dwTarget && s.dwTarget && s.dwTarget == s.dwLastAttacked) s.dwRemembered = s.dwTarget;
  s.dwTarget = id;
  s.nTargetX = x;
  s.nTargetY = y;
}

DWORD CAutoFight::TakeRememberedTarget() {
  SAutoFightState& s = AutoFightState();
  const DWORD id = s.dwRemembered;
  s.dwRemembered = 0;
  return IsValidTarget(id) ? id : 0;
}

// x and y are written only when the answer is true. A target on the map refreshes the stored tile;
// one gone from the map is followed to its last tile if that lies 7 to 30 tiles away. At 6 or 31
// tiles it counts as lost.
bool CAutoFight::UpdateTargetPos(int& x, int& y) {
  SAutoFightState& s = AutoFightState();
  if (!s.dwTarget || !g_pCharacter) {
    s.nTargetX = s.nTargetY = 0;
    return false;
  }
  if (CSimpleCharacter* c = FindChar(s.dwTarget)) {
    if (!IsOwnPrey(c)) return false;
    s.nTargetX = c->m_nX;
    s.nTargetY = c->m_nY;
  } else {
    const int d = PlayerTileDistance(s.nTargetX, s.nTargetY);
    if (d < kLostTargetMin || d > kLostTargetMax) return false;
  }
  x = s.nTargetX;
  y = s.nTargetY;
  return true;
}

// There is one failure record, so a new failure lifts the bar on the previous id.
void CAutoFight::SetFailedTarget(DWORD id) {
  SAutoFightState& s = AutoFightState();
  if (id == s.dwTarget) s.dwTarget = 0;
  s.dwFailedId = id;
  s.dwFailedTick = GetTickCount();
}

void CAutoFight::AddAttacker(DWORD id) {
  SAutoFightState& s = AutoFightState();
  s.dwLastAttacker = id;
  CSimpleCharacter* c = FindChar(id);
  if (!c || !IsOwnPrey(c) || !IsTargetable(c)) return;
  for (SAttacker& a : s.attackers) {
    // A slot is free when empty or when its attacker is dead, gone or claimed by another player.
    // If no slot is free the newcomer is not stored.
    if (!a.dwId || !IsValidTarget(a.dwId)) {
      a = {id, GetTickCount(), 0};
      return;
    }
  }
}

DWORD CAutoFight::LastAttacker() { return AutoFightState().dwLastAttacker; }

int CAutoFight::CountInLine(int dir, int x, int y, int n, DWORD* first) {
  int dx = 0, dy = 0, count = 0;
  GetDirStep(dir, dx, dy);
  // Starts at 1 to leave out the player's own tile, and gaps do not end the count. From (10,10)
  // with step (1,0) and n 3 it looks at x 11, 12 and 13.
  for (int k = 1; k <= n; k++) {
    if (CSimpleCharacter* c = FindCharOnTile(x + k * dx, y + k * dy)) {
      if (!count && first) *first = c->GetId();
      count++;
    }
  }
  return count;
}

int CAutoFight::CountInCone(int dir, int x, int y, int n, DWORD* first) {
  int count = 0;
  auto countAt = [&](int d, int bx, int by) {
    int dx = 0, dy = 0;
    // Keeps the neighbours in range: -1 becomes 7, and 8 becomes 0.
    GetDirStep((d + 8) % 8, dx, dy);
    CSimpleCharacter* c = FindCharOnTile(bx + dx, by + dy);
    if (!c) return false;
    if (!count && first) *first = c->GetId();
    count++;
    return true;
  };
  int bx = x, by = y;
  // Each row takes the tile ahead and the two beside it, then the base moves one step on, so n 2
  // covers six tiles. As an empty tile straight ahead of the player ends the count, first names
  // the monster on that tile.
  for (int k = 0; k < n; k++) {
    // Nothing straight ahead of the player: no cone at all.
    if (!countAt(dir, bx, by) && k == 0) return 0;
    countAt(dir - 1, bx, by);
    countAt(dir + 1, bx, by);
    int dx = 0, dy = 0;
    GetDirStep(dir, dx, dy);
    bx += dx;
    by += dy;
  }
  return count;
}

int CAutoFight::GetSkillState(int skill) {
  const CXmlAutoPickMgr* settings = AutoPickSettings();
  if (!settings || !settings->IsAutoMagicOn(skill) || !g_pCharacter) return -1;
  CMagicDataMgr& magic = g_pCharacter->m_MagicData;
  const tagKnownSkill* entry = magic.FindMagic(skill, 1);
  if (entry && magic.CanCast(entry, true)) return 0;
  // An unknown skill is refused like one that cannot be cast now.
  return magic.GetRefusal() ? magic.GetRefusal() : 1;
}

// The tile comes from the state and not from the parameters, so SetTarget must have stored the
// target's position before.
void CAutoFight::OrderAttack(int dir, DWORD target, int skill, int variant) {
  const SAutoFightState& s = AutoFightState();
  SNextAction attack = FreshFightAction(ACTION_ATTACK);
  // As the stepping reads an attack: the style in the sub-kind, the skill
  // sent with the attack in the variant, the direction in the magic word.
  attack.nSubKind = variant;
  attack.nVariant = skill;
  attack.dwSourceId = target;
  attack.nMagicId = dir;
  attack.nX = s.nTargetX;
  attack.nY = s.nTargetY;
  OrderFightAction(attack, target);
  if (skill) CSelfHelper::PushFrameMsg(kSkillWindowsRefresh, 0, 0);
}

void CAutoFight::OrderCast(DWORD target, int x, int y, int skill) {
  SNextAction cast = FreshFightAction(ACTION_WORK);
  cast.nX = x;
  cast.nY = y;
  cast.nVariant = skill;
  cast.dwSourceId = target;
  OrderFightAction(cast, target);
}

void CAutoFight::Wander(int map, int x, int y, CGameMap* grid) {
  if (CAutoPatrolKillMonster* patrol = AutoFightState().pPatrol) patrol->Step(map, x, y, grid);
}

bool CAutoFight::IsPatrolRouting() {
  const CAutoPatrolKillMonster* patrol = AutoFightState().pPatrol;
  return patrol && patrol->HasRoute();
}

int CAutoFight::FightStep(tagFindPathParam* request) {
  if (!g_pCharacter || !g_pGlobalData) return STEP_IDLE;
  SAutoFightState& s = AutoFightState();
  CCharacter& me = *g_pCharacter;
  const DWORD now = GetTickCount();
  const int profession = me.GetProfession();
  int dir = me.GetDir();
  if (s.pPatrol && s.pPatrol->IsCrossingMaps()) return STEP_IDLE;

  // The target changed after the last order, so both are dropped and chosen afresh. After a switch
  // from 7 to 9 without a new order, the remembered 7 is offered first if it is still valid.
  if (s.dwLastAttacked && s.dwLastAttacked != s.dwTarget) {
    s.dwLastAttacked = 0;
    s.dwTarget = 0;
  }
  int tx = 0, ty = 0;
  if (!UpdateTargetPos(tx, ty)) {
    s.dwLastAttacked = 0;
    s.dwTarget = 0;
  }
  // One ring search a step: the first one's find serves the later questions.
  bool searched = false;
  CSimpleCharacter* candidate = nullptr;
  auto search = [&](int r0, bool needPath) {
    // The arguments of a second call are ignored: the first start ring and path rule decide the
    // candidate for the whole step.
    if (!searched) candidate = FindTargetInRings(request, r0, needPath);
    searched = true;
    return candidate;
  };
  auto takeTarget = [&](CSimpleCharacter* c) {
    // The tile the server last reported; a character it has not moved yet stands on its own tile.
    int sx = c->RecordU16(CHAR_SERVER_X), sy = c->RecordU16(CHAR_SERVER_X + 2);
    if (sx == 0 && sy == 0) {
      sx = c->m_nX;
      sy = c->m_nY;
    }
    SetTarget(c->GetId(), sx, sy);
    tx = s.nTargetX;
    ty = s.nTargetY;
  };
  if (!s.dwTarget) {
    DWORD id = TakeRememberedTarget();
    CSimpleCharacter* c = id ? FindChar(id) : search(1, profession != kProfessionMage);
    if (c) takeTarget(c);
  }
  // Placed before the idle answer so goods beside the player are lifted even with nothing to
  // fight.
  PickNearGoods(request);
  if (!s.dwTarget) return STEP_IDLE;

  int d = PlayerTileDistance(tx, ty);
  // A far target may give way to loot unless it is a known attacker. With the target 8 tiles off,
  // an item 5 off and no monster within 3, the step answers idle so the item can be fetched,
  // unless a reachable attacker takes over as target.
  if (!AttackUnderWay() && d > kFarTarget && !FindAttackerInReach(s.dwTarget, request, now)) {
    CSimpleCharacter* c = search(profession != kProfessionMage ? 1 : 0, false);
    DWORD item = 0;
    int ix = 0, iy = 0;
    if ((!c || PlayerTileDistance(c->m_nX, c->m_nY) > kFarTarget) && FindPickTarget(request, item, ix, iy, 0, 0, nullptr) &&
        PlayerTileDistance(ix, iy) < d) {
      CSimpleCharacter* attacker = FindChar(FindAttackerInReach(0, request, now));
      if (!attacker) return STEP_IDLE;
      takeTarget(attacker);
      d = PlayerTileDistance(tx, ty);
    }
  }
  // A nearer monster takes over: next to the player, or (while no attack
  // runs) nearer than the target and within reach.
  auto switchToNearer = [&](bool needPath, int reach) {
    CSimpleCharacter* c = search(1, needPath);
    if (!c || c->GetId() == s.dwTarget) return;
    const int e = PlayerTileDistance(c->m_nX, c->m_nY);
    // With the target at 6 and a reach of 4, a monster at 3 takes over and one at 4 does not.
    if (e < 2 || (!AttackUnderWay() && e < d && e < reach)) {
      takeTarget(c);
      d = e;
    }
  };
  bool waited = false;
  if (profession == kProfessionMage) {
    if (d > 1) switchToNearer(false, kMageSwitchReach);
    CSimpleCharacter* target = FindChar(s.dwTarget);
    if (d > kMageReach || !target) return STEP_WALK;
    if (d > 2 && strstr(NameOf(target), kMinerRat)) return STEP_WALK;
    if (MustWait(now)) return STEP_WAIT;
    waited = true;
    // The opening skill goes out once per target; moving from A to B, opening on B and returning
    // to A opens again.
    if (s.dwTarget != s.dwSkill6Target && GetSkillState(kMageOpeningSkill) == 0) {
      OrderCast(s.dwTarget, tx, ty, kMageOpeningSkill);
      s.dwSkill6Target = s.dwTarget;
      return STEP_ACTION;
    }
    const int bolt = GetSkillState(kMageBoltSkill);
    if (bolt == 0) {
      OrderCast(s.dwTarget, tx, ty, kMageBoltSkill);
      return STEP_ACTION;
    }
    // This refusal ends the step with no order placed. Other refusals, and -1 for a bolt not in
    // automatic use, fall through to the close fight.
    if (bolt == kSkillRefusedBusy) return STEP_ACTION;
  }
  if (d > 1) switchToNearer(true, kMeleeSwitchReach);
  if (d > 1) return STEP_WALK;
  if (!waited && MustWait(now)) return STEP_WAIT;

  int skill = 0, variant = 0;
  // Other professions, and a warrior without a weapon, keep skill 0 and the direction they face.
  if (profession == kProfessionWarrior && me.GetWeapon() != 0) {
    if (me.m_MagicShow.GetStateSkill(me.GetStateBits()) == kStateAttackSkill) {
      skill = kStateAttackSkill;
    } else {
      // The area skill that reaches the most monsters.
      struct SAreaSkill {
        int nSkill, nVariant;
        bool bCone;
        int nReach;
      };
      const SAreaSkill kAreaSkills[] = {{kConeSkill, 0, true, 2}, {kLineSkill, 1, false, 3}, {kNearConeSkill, 1, true, 1}};
      // Starting at 1 means an area skill must reach at least two monsters to be chosen.
      int best = 1;
      for (const SAreaSkill& area : kAreaSkills) {
        if (GetSkillState(area.nSkill) != 0) continue;
        int areaBest = 0, areaDir = dir;
        DWORD areaFirst = 0;
        for (int i = 0; i < 8; i++) {
          // Starts at the player's own direction, and only a larger count replaces it, so equal
          // counts favour the present facing.
          const int at = (me.GetDir() + i) % 8;
          DWORD first = 0;
          const int n = area.bCone ? CountInCone(at, me.m_nX, me.m_nY, area.nReach, &first)
                                   : CountInLine(at, me.m_nX, me.m_nY, area.nReach, &first);
          if (n > areaBest) {
            areaBest = n;
            areaDir = at;
            areaFirst = first;
          }
        }
        if (areaBest > best || (areaBest == best && skill)) {
          best = areaBest;
          skill = area.nSkill;
          variant = area.nVariant;
          dir = areaDir;
          if (areaFirst) s.dwTarget = areaFirst;
        }
      }
      // All three are switched off first, so an earlier step's choice does not stay on beside the
      // new one.
      for (const SAreaSkill& area : kAreaSkills) me.ClearSkillSwitch(area.nSkill);
      if (skill) me.SetSkillSwitch(skill);
    }
  }
  OrderAttack(dir, s.dwTarget, skill, variant);
  return STEP_ACTION;
}
