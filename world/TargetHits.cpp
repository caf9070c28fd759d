// Hit lists: built from the 16-byte target entries of an action message,
// applied when the action is shown; and the group walk of a move message.
#include <cstring>

#include "model/chat/TeamMember.h"
#include "engine/game/GlobalData.h"
#include "model/pk/PKMgr.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "world/Action.h"
#include "world/AutoFight.h"
#include "world/Character.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"

namespace {

const int kHitEntrySize = 16;
const int kGroupEntrySize = 12;

// Hit kinds, flags and types.
const BYTE kHitPlayerValues = 1, kHitHealth = 2, kHitHealthAndPose = 4;
const BYTE kFlagKills = 0x01, kFlagDigits = 0x02, kFlagSpark = 0x04;
const BYTE kTypeMonstersOnly = 101, kTypeDigits504 = 8;
const DWORD kNoStruck = 0x28 | 0x1000;  // states that show no struck action

// Shows of a hit.
enum {
  SHOW_DIGITS = 565,
  SHOW_DIGITS_FOE = 501,
  SHOW_DIGITS_PLAIN_FOE = 560,
  SHOW_DIGITS_PLAIN = 566,
  SHOW_DIGITS_504 = 504,
  SHOW_SPARK = 575,
};
// Status classes 1-7 (bits 2-4 of the status byte) and their effects.
const int kStatusShows[8] = {0, 570, 570, 572, 572, 574, 574, 0};
// Effect bits of modifier entries, the lowest set bit first.
const int kEffectBitShows[4] = {356, 358, 360, 362};

CSimpleCharacter* FindHitOnMap(DWORD id) { return g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacter(id) : nullptr; }

bool IsHitOnPlayer(DWORD id) { return g_pCharacter && g_pCharacter->GetId() == id; }

// Marks what the hit will do before it is shown.
void MarkTarget(const STargetData& hit) {
  if (IsHitOnPlayer(hit.dwTargetId)) {
    CCharacter& me = *g_pCharacter;
    if (hit.byHitKind == kHitPlayerValues) me.SetCurValues(hit.wValue, hit.wValue2);
    me.SetPendingState(static_cast<int>(hit.dwNewState));
    if (hit.byHitFlags & kFlagKills) CAutoFight::AddAttacker(hit.dwAttacker);
    return;
  }
  CSimpleCharacter* target = FindHitOnMap(hit.dwTargetId);
  if (!target) return;
  target->SetAttackOwner(hit.dwAttacker, GetTickCount());
  target->SetPendingState(static_cast<int>(hit.dwNewState));
  if ((hit.byHitFlags & kFlagKills) && IsHitOnPlayer(hit.dwAttacker)) CAutoFight::AddStat(1);
}

// A killing hit kills at once (falling) when the new state lacks the dead
// bits, or lying when the target has them already; otherwise it waits.
bool MakeDeath(const STargetData& hit, bool targetDead, SNextAction& record) {
  if (!(hit.dwNewState & STATE_DEAD)) {
    record.nKind = ACTION_DEATH;
    return true;
  }
  if (!targetDead) return false;
  record.nKind = ACTION_DEATH;
  record.nVariant = 1;
  record.nValue = static_cast<int>(GetTickCount());
  return true;
}

bool ShowsStruck(const STargetData& hit) {
  return (hit.wDamage > 0 || hit.byHitType == kTypeMonstersOnly) && !(hit.dwNewState & kNoStruck);
}

void ApplyToPlayer(const STargetData& hit, SNextAction& struck) {
  CCharacter& me = *g_pCharacter;
  if (hit.byHitFlags & kFlagKills) {
    if (MakeDeath(hit, me.HasState(STATE_DEAD), struck)) {
      me.SetDead(1);
      me.PushSNextAction(&struck, false);
    }
  } else if (ShowsStruck(hit)) {
    me.PushSNextAction(&struck, hit.byHitType == kTypeMonstersOnly);
  }
  me.ApplyPendingState();
}

void ApplyToCharacter(const STargetData& hit, CSimpleCharacter& target, SNextAction& struck) {
  if (hit.byHitKind == kHitHealth || hit.byHitKind == kHitHealthAndPose) target.SetHpPercent(hit.wValue);
  if (hit.byHitKind == kHitHealthAndPose) struck.nSubKind = hit.wValue2 >> 8;
  if (hit.byHitFlags & kFlagKills) {
    if (!target.IsDead() && MakeDeath(hit, target.HasState(STATE_DEAD), struck)) {
      target.SetDead(1);
      target.PushSNextAction(&struck, false);
    }
  } else if (ShowsStruck(hit)) {
    target.PushSNextAction(&struck, hit.byHitType == kTypeMonstersOnly);
  }
  target.ApplyPendingState();
}

// Digits over another character: always over monsters and NPCs; over players
// only on PK and arena maps, in another colour for team members.
int DigitsFor(const CSimpleCharacter& target) {
  if (target.GetKind() != KIND_PLAYER) return SHOW_DIGITS_FOE;
  const BYTE map = g_pCharacter ? g_pCharacter->GetMapPKType() : 0;
  if (!CPKMgr::IsPKMapType(map) && !CPKMgr::IsArenaMapType(map)) return 0;
  return FindTeamMember(target.GetInfoText(0)) == -1 ? SHOW_DIGITS_FOE : SHOW_DIGITS;
}

void ShowHit(const STargetData& hit, int digits, int height) {
  if (!g_pCharacter) return;
  CMagicShowControl& shows = g_pCharacter->m_MagicShow;
  const DWORD target = hit.dwTargetId;
  if (const int status = kStatusShows[(hit.byStatus >> 2) & 7]) shows.CreateMagic(status, 0, target, target);
  if (hit.byHitFlags & kFlagSpark) shows.CreateMagic(SHOW_SPARK, 0, target, target);
  for (int bit = 0; bit < 4; ++bit) {
    if (hit.dwEffectBits & (1u << bit)) {
      shows.CreateMagic(kEffectBitShows[bit], 0, target, target);
      break;
    }
  }
  if (!digits) return;
  if (hit.byHitType == kTypeDigits504) digits = SHOW_DIGITS_504;
  SetNumberShow(shows.CreateMagic(digits, 0, target, target), hit.wDamage, height);
}

void ApplyHit(const STargetData& hit) {
  SNextAction struck;
  InitNextAction(&struck);
  struck.nKind = ACTION_STRUCK;
  int digits = SHOW_DIGITS;
  int height = 0;
  CSimpleCharacter* target = nullptr;
  if (IsHitOnPlayer(hit.dwTargetId)) {
    ApplyToPlayer(hit, struck);
    height = g_pCharacter->m_nHeight;
  } else {
    target = FindHitOnMap(hit.dwTargetId);
    if (!target) return;
    ApplyToCharacter(hit, *target, struck);
    digits = DigitsFor(*target);
    height = target->m_nHeight;
  }
  // Hits of type 101 show on monsters only.
  if (hit.byHitType == kTypeMonstersOnly && !(target && target->GetKind() == KIND_MONSTER)) return;
  if (!(hit.byHitFlags & kFlagDigits)) digits = digits == SHOW_DIGITS_FOE ? SHOW_DIGITS_PLAIN_FOE : SHOW_DIGITS_PLAIN;
  ShowHit(hit, digits, height);
}

}  // namespace

int BuildTargetList(STargetData** head, const BYTE* entries, int length, DWORD attacker, int hitType) {
  if (!head || length < 0) return 0;
  if (length % kHitEntrySize) return length % kHitEntrySize;
  FreeTargetDataList(head);
  ByteReader r(entries, entries ? length : 0);
  const int count = length / kHitEntrySize;
  STargetData* hits = nullptr;
  STargetData* modifiers = nullptr;
  for (int i = 0; i < count; ++i) {
    STargetData* node = AllocTargetData();
    if (!node) {
      FreeTargetDataList(&modifiers);
      *head = hits;
      return 0;
    }
    std::memset(node, 0, sizeof(*node));
    node->dwTargetId = r.U32();
    node->dwNewState = r.U32();
    node->byHitKind = r.U8();
    node->byHitFlags = r.U8();
    node->wDamage = r.U16();
    node->wValue = r.U16();
    node->wValue2 = r.U16();
    node->dwAttacker = attacker;
    node->byHitType = static_cast<BYTE>(hitType);
    STargetData*& list = node->dwTargetId ? hits : modifiers;
    node->pNext = list;
    list = node;
    if (node->dwTargetId) MarkTarget(*node);
  }
  // A modifier (id 0) gives every hit its effect bits and its status class.
  for (const STargetData* m = modifiers; m; m = m->pNext) {
    for (STargetData* n = hits; n; n = n->pNext) {
      n->dwEffectBits |= m->dwNewState;
      n->byStatus = m->byHitKind;
    }
  }
  FreeTargetDataList(&modifiers);
  *head = hits;
  return count;
}

int ApplyTargetHits(STargetData** head) {
  if (!head || !*head) return 0;
  // Taken first: what the hits set off may flush this very list's holder.
  STargetData* hits = *head;
  *head = nullptr;
  for (const STargetData* hit = hits; hit; hit = hit->pNext) ApplyHit(*hit);
  FreeTargetDataList(&hits);
  return 1;
}

void MoveGroupAlongPath(const BYTE* entries, int count, int x, int y) {
  if (!entries || count <= 0) return;
  ByteReader r(entries, count * kGroupEntrySize);
  for (int i = 0; i < count; ++i) {
    const DWORD id = r.U32();
    const WORD ex = r.U16();
    const WORD ey = r.U16();
    r.Skip(4);
    SNextAction walk = ServerWalk(ex, ey);
    walk.nValue = 5;
    if (IsHitOnPlayer(id)) {
      CCharacter& me = *g_pCharacter;
      if ((me.m_nX == x && me.m_nY == y) || x == 0 || y == 0) {
        me.FlushActions(true);
        me.PushSNextAction(&walk, false);
      }
      continue;
    }
    CSimpleCharacter* character = FindHitOnMap(id);
    if (!character) continue;
    if ((character->m_nX == x && character->m_nY == y) || x == 0 || y == 0) {
      character->FlushActions();
      character->PushSNextAction(&walk, false);
      character->SetServerPos(ex, ey);
    }
  }
}
