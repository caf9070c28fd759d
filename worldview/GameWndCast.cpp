// Casting from the world view: toggle skills, the skills that send their
// request at once, and the others that pick a target and queue the cast as
// the player's next action (or lock a target out of reach); and the attack
// on a clicked character, which a mage tries with its bolts first.
#include <cstdio>

#include "engine/core/Direction.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "model/chat/TeamMember.h"
#include "model/help/NewBieGuide.h"
#include "engine/game/RootWindow.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/Action.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MagicDataMgr.h"
#include "world/MagicShow.h"
#include "world/MapArray.h"
#include "worldview/GameWnd.h"

namespace {

// In milliseconds, measured with unsigned tick differences, which stay right when the tick counter
// wraps to 0.
constexpr DWORD kToggleGapMs = 1000;
constexpr DWORD kQuickSkillGapMs = 500;
constexpr DWORD kHouseSkillGapMs = 1200, kHouseWarningGapMs = 3000;
constexpr int kQuickSkill = 100, kCastHouseSkill = 102, kMarkedSkill = 37, kWeaponSkill = 52, kAuraSkill = 50;
// Bit 27 of the player's state word, 0x08000000.
constexpr DWORD kAuraStateBit = 1u << 27;
constexpr int kToggleChannel = 12, kWarningChannel = 11;
constexpr UINT kSkillWindowRefresh = 1305;
const int kToggleSkills[] = {50, 51, 60, 61, 62};
// A mage's bolts, tried in this order before a plain attack.
const int kMageBolts[] = {2, 6, 10};
constexpr BYTE kMageClass = 1;

// Program-wide: the last quick-skill and house-skill requests and the last warning.
DWORD g_dwLastQuickSkill = 0;
// The flags say whether a request has gone out at all, so that the time 0 is never compared as if
// it were a real request.
bool g_bQuickSkillSent = false;
DWORD g_dwLastHouseSkill = 0;
bool g_bHouseSkillSent = false;
DWORD g_dwLastHouseWarning = 0;
bool g_bHouseWarned = false;

// These skills go to ToggleMagic, before FireMagic asks CanCast or looks for a target.
bool IsToggleSkill(int id) {
  for (int s : kToggleSkills) {
    if (s == id) return true;
  }
  return false;
}

void ChatLine(int channel, const char* text) {
  if (g_pGlobalData) g_pGlobalData->m_TalkMgr.PushLineMsg(channel, text, 0xFFFFFFFF);
}

// The tile in front of the player.
void FrontTile(const CCharacter& me, int& x, int& y) {
  int dx = 0, dy = 0;
  GetDirStep(me.GetDir(), dx, dy);
  x = me.m_nX + dx;
  y = me.m_nY + dy;
}

}  // namespace

// Clearing the flags is what lets the next request through at once. The toggle gap is kept in the
// window's m_dwToggleTime and is not touched here.
void ResetCastLimits() {
  g_dwLastQuickSkill = g_dwLastHouseSkill = g_dwLastHouseWarning = 0;
  g_bQuickSkillSent = g_bHouseSkillSent = g_bHouseWarned = false;
}

bool CGameWnd::ToggleMagic(int id, DWORD now) {
  // A press inside the gap is swallowed without renewing the time: after a toggle at 5000, a press
  // at 5999 does nothing and one at 6000 goes through. The time 0 means no toggle yet.
  if (m_dwToggleTime && now - m_dwToggleTime < kToggleGapMs) return true;
  m_dwToggleTime = now;
  CCharacter& me = *g_pCharacter;
  const magic_des_t* des = me.m_MagicShow.GetMagicDes(static_cast<DWORD>(id));
  if (!des) return true;
  const int s = static_cast<int>(des->dwSwitch);
  bool on = false;
  if (id == kAuraSkill) {
    if (me.GetStateBits() & kAuraStateBit) {
      me.SetInfoU32(PLAYER_STATE, me.GetStateBits() & ~kAuraStateBit);
      me.ToggleSkillSwitchEx(s);
    }
    me.ToggleSkillSwitchEx(s);
    on = me.IsSkillSwitchOnEx(s);
    // Of the toggles, only this one sends the server its new state from here; the others change
    // just the local switch.
    if (g_pGameControl) g_pGameControl->SEND_Player_Quest_Magic(kAuraSkill, on ? 1 : 0, 0);
  } else {
    me.ToggleSkillSwitch(s);
    on = me.IsSkillSwitchOn(s);
  }
  char name[sizeof(des->szName) + 1] = {};
  // The precision stops the read at the field's end, so a name that fills szName without a
  // terminator is still copied whole; the extra byte of the buffer holds the terminator.
  std::snprintf(name, sizeof(name), "%.*s", static_cast<int>(sizeof(des->szName)), des->szName);
  char line[64];
  std::snprintf(line, sizeof(line), on ? "开启%s。" : "关闭%s。", name);
  ChatLine(kToggleChannel, line);
  PostWnd(kSkillWindowRefresh, 0, 0);
  return true;
}

// True means the key press was dealt with, not that a cast was made: a refused, rate-limited or
// targetless skill also returns true. False is left for a null entry, no player or a skill without
// a record.
bool CGameWnd::FireMagic(const tagKnownSkill* entry) {
  if (!entry || !g_pCharacter) return false;
  CCharacter& me = *g_pCharacter;
  const int id = entry->GetSkillId();
  if (!me.m_MagicData.GetMagic(id)) return false;
  const DWORD now = GetTickCount();
  if (IsToggleSkill(id)) return ToggleMagic(id, now);
  // Any other skill that is not a toggle drops the marker, even if CanCast then refuses it, so
  // skill 37 can send its request again.
  if (m_bSkill37 && id != kMarkedSkill) m_bSkill37 = 0;
  if (!me.m_MagicData.CanCast(entry, false)) return true;
  int fx = 0, fy = 0;
  FrontTile(me, fx, fy);
  switch (id) {
    case kQuickSkill:
      // The player must be idle, unless state bit 0x1000000 is set. The gap must be exceeded: 500
      // ms after the last request is still refused, 501 passes.
      if ((me.m_CurAction.nKind == 0 || (me.GetStateBits() & 0x1000000)) &&
          (!g_bQuickSkillSent || now - g_dwLastQuickSkill > kQuickSkillGapMs)) {
        if (g_pGameControl) g_pGameControl->SEND_Player_Attack_Magic(static_cast<int32_t>(me.GetId()), fx, fy, kQuickSkill);
        g_dwLastQuickSkill = now;
        g_bQuickSkillSent = true;
      }
      return true;
    case kCastHouseSkill:
      if (g_NewBieGuide.m_nActive || !me.CheckMagicCabin() || me.m_CurAction.nKind != 0) return true;
      // With a request sent at 10000, a press at 11200 is refused and one at 11201 goes out. The
      // warning has its own gap, so repeated presses do not fill the chat.
      if (g_bHouseSkillSent && now - g_dwLastHouseSkill <= kHouseSkillGapMs) {
        if (!g_bHouseWarned || now - g_dwLastHouseWarning >= kHouseWarningGapMs) {
          ChatLine(kWarningChannel, "小屋操作太快");
          g_dwLastHouseWarning = now;
          g_bHouseWarned = true;
        }
        return true;
      }
      if (g_pGameControl) {
        g_pGameControl->SEND_Player_Attack_Magic(static_cast<int32_t>(me.GetId()), fx, fy, kCastHouseSkill);
      }
      g_dwLastHouseSkill = now;
      g_bHouseSkillSent = true;
      return true;
    case kMarkedSkill:
      // Sent once; pressing it again does nothing until another skill clears the marker.
      if (!m_bSkill37) {
        m_bSkill37 = 1;
        if (g_pGameControl) g_pGameControl->SEND_Player_Quest_Magic(kMarkedSkill, 0, 0);
      }
      return true;
    case kWeaponSkill:
      // Without a weapon the cast ends here; with one it goes on to the targeted passes below.
      if (!me.GetWeapon()) return true;
      break;
    default:
      break;
  }
  // A target-locking skill goes first at the character being chased.
  CSimpleCharacter* preferred = nullptr;
  if (m_Chase.bOn && m_Chase.bStarted && IsLockTargetMagic(id) && g_pGlobalData && m_Chase.dwTarget) {
    preferred = g_pGlobalData->m_MapArray.FindCharacter(m_Chase.dwTarget);
  }
  // The party heal goes at the member whose row of the party window is under the mouse.
  if (id == kTeamHealSkill && g_dwTeamHoverMember && g_pGlobalData) {
    // Replaces a chased character chosen above, also when the lookup finds nobody.
    preferred = g_pGlobalData->m_MapArray.FindCharacter(g_dwTeamHoverMember);
  }
  // Pass 0 tries the locked target, pass 1 the root window's current target; a preferred character
  // takes the place of both.
  for (int pass = 0; pass < 2; pass++) {
    if (AimMagic(entry, pass, preferred)) return true;
  }
  return true;
}

// One pass of a targeted cast: true when FireMagic ends with it.
bool CGameWnd::AimMagic(const tagKnownSkill* entry, int pass, CSimpleCharacter* preferred) {
  CCharacter& me = *g_pCharacter;
  CMagicDataMgr& data = me.m_MagicData;
  const int id = entry->GetSkillId();
  const bool locks = IsLockTargetMagic(id);
  if (pass == 0 && !data.JudgeLockingTarget(id)) return false;
  CTargetMgr& targets = me.m_TargetMgr;
  DWORD aim = preferred ? preferred->GetId() : pass == 0 ? targets.m_dwLocked : (RootWindow() ? RootWindow()->CurrentTarget() : 0);
  CSimpleCharacter* target = nullptr;
  int x = 0, y = 0;
  // The player is tested by id and placed by its own tile, without a search of the map's
  // characters.
  if (aim && aim == me.GetId() && !me.m_bDead) {
    x = me.m_nX;
    y = me.m_nY;
  } else if (aim && g_pGlobalData && (target = g_pGlobalData->m_MapArray.FindCharacter(aim)) && !target->IsDead()) {
    // Where the server says the character is going, not the tile it is
    // crossing now.
    x = target->RecordU16(CHAR_SERVER_X);
    y = target->RecordU16(CHAR_SERVER_X + 2);
  } else {
    // A target that is dead or not found counts as none, and the cast falls back to the tile under
    // the mouse.
    aim = 0;
    target = nullptr;
    GetMouseTile(x, y);
  }
  // False in pass 0 still leaves pass 1 to try its own target.
  if (IsGroundMagic(id) && (!g_pGameMap || g_pGameMap->IsBlocked(x, y))) return false;
  if (!aim && locks && FindTargetNearMouse(aim, x, y, 0) && g_pGlobalData) {
    target = g_pGlobalData->m_MapArray.FindCharacter(aim);
  }
  const SMagicRecord* record = data.GetMagic(id);
  const DWORD now = GetTickCount();
  if (!data.CheckCastTarget(id, record, now, aim, target)) return false;
  // True from CheckRange ends the cast with nothing queued. The aim is locked only if no target is
  // locked yet, whereas a queued cast below replaces the lock.
  if (data.CheckRange(id, record, now, me.m_nX, me.m_nY, x, y)) {
    if (locks && aim && !targets.m_dwLocked) targets.m_dwLocked = aim;
    return true;
  }
  me.ClearPendingAction();
  SNextAction cast = NextActionAt(ACTION_WORK, x, y);
  // The queued action carries the skill id as its variant and the target as its source id, 0 for a
  // cast at a bare tile.
  cast.nVariant = id;
  cast.dwSourceId = aim;
  me.SetPendingAction(cast);
  targets.m_dwActionTarget = aim;
  if (locks) targets.m_dwLocked = aim;
  return true;
}

void CGameWnd::SelfAttackTileXY(DWORD id, int, int) {
  if (!g_pCharacter) return;
  CCharacter& me = *g_pCharacter;
  me.ClearPendingAction();
  SNextAction attack = me.GetPendingAction();
  attack.dwSourceId = id;
  me.SetPendingAction(attack);
  // Locked before the bolts are tried, because pass 0 of AimMagic takes its aim from this lock.
  me.m_TargetMgr.m_dwLocked = id;
  if (me.InfoByte(PLAYER_PROFESSION) == kMageClass) {
    for (int bolt : kMageBolts) {
      me.m_TargetMgr.m_dwMagicTarget = IsLockTargetMagic(bolt) ? id : 0;
      const tagKnownSkill* skill = me.m_MagicData.FindMagic(bolt, 1);
      // FireMagic's true does not prove a cast, so the pending action is checked too: it must have
      // a kind and still name this target. A bolt that queued nothing, or aimed elsewhere, lets
      // the next one be tried.
      if (skill && me.m_MagicData.CanCast(skill, true) && FireMagic(skill) && me.GetPendingAction().dwSourceId == id &&
          me.GetPendingAction().nKind != 0) {
        return;
      }
    }
  }
  // Read again because a bolt's attempt may have replaced the pending action since the first copy.
  attack = me.GetPendingAction();
  attack.nKind = ACTION_ATTACK;
  attack.dwSourceId = id;
  me.SetPendingAction(attack);
}
