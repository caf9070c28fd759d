/*
 * Keeps running shows as a doubly linked list of nodes, where the stages of one show share a
 * counted record. The world view, or a hook in its place, creates shows; the finders locate them,
 * flags on the record steer them, and FinishMagic takes nodes away until the last one settles the
 * record. State and aura updates sit on top of this, comparing what runs with what should run.
 * Beside the list stand the player's magic selection, whose confirmed uses become cool-down
 * records when the next selection is made, and the action time stamps. Nodes and records come from
 * shared pools, so they must go back there and not to the heap.
 */
#include "world/MagicShow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "engine/core/ExceptionLog.h"
#include "engine/core/FixedBlockPool.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "model/events/VolcanoIsland.h"
#include "engine/game/RootPost.h"
#include "engine/game/RootWindow.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "world/Action.h"
#include "world/Character.h"
#include "world/SimpleCharacter.h"
#include "world/MagicCase.h"
#include "world/MagicCases.h"

CreateMagicHook g_pfnCreateMagic = nullptr;
CreateMagicCaseHook g_pfnCreateMagicCase = nullptr;

namespace {

const WORD kStoryShow = 389;        // its end opens the story window
const int kStoryPictures = 51;
const WORD kRebirthDrugShow = 522;  // its end asks for the rebirth drug
const DWORD kHidesOwner = 0x1000000;
const int kFirstStateEffect = 16, kLastStateEffect = 22;  // shown on pets only for the player

CFixedBlockPool& ShowPool() { return GetNamedPool(POOL_MAGICSHOW, sizeof(magic_show_t)); }
CFixedBlockPool& RecordPool() { return GetNamedPool(POOL_MAGICREFCOUNT, sizeof(magic_ref_count_t)); }

// Incremented before use, so the first record gets 1.
DWORD g_dwSerial = 0;

// The first node from `node` on that has a record and matches.
template <class Match>
magic_show_t* Search(magic_show_t* node, Match match) {
  for (; node; node = node->pNext) {
    if (node->pRecord && match(*node->pRecord, *node)) return node;
  }
  return nullptr;
}

bool Listed(const int* ids, size_t count, int id) { return std::find(ids, ids + count, id) != ids + count; }

CSimpleCharacter* FindOnMap(DWORD id) { return g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacter(id) : nullptr; }

// False while there is no player character, so a true answer also means g_pCharacter can be used.
bool IsPlayer(DWORD id) { return g_pCharacter && g_pCharacter->GetId() == id; }

}  // namespace

magic_ref_count_t* NewMagicShow() {
  magic_ref_count_t* record = static_cast<magic_ref_count_t*>(RecordPool().Alloc());
  if (!record) return nullptr;
  std::memset(record, 0, sizeof(*record));
  record->dwSerial = ++g_dwSerial;
  return record;
}

// Returns the block alone and does not walk pHits; the list has to be dealt with first, as
// FreeAllShows does.
void DeleteMagicShow(magic_ref_count_t* record) {
  if (record) RecordPool().Free(record);
}

CMagicShowControl::CMagicShowControl() = default;

CMagicShowControl::~CMagicShowControl() {
  // The shows must go back before the pools are asked for their use counts below, or this
  // control's own blocks would keep the chunks alive.
  FreeAllShows();
  m_CoolDowns.clear();
  ClearCatalogue();
  // The pools' chunks go back unless another owner (house furniture) still holds blocks.
  if (ShowPool().GetInUse() == 0) ShowPool().FreeAll();
  if (RecordPool().GetInUse() == 0) RecordPool().FreeAll();
}

magic_show_t* CMagicShowControl::NewShowNode() {
  magic_show_t* node = static_cast<magic_show_t*>(ShowPool().Alloc());
  if (!node) return nullptr;
  // Zeroing leaves pPrev null, which marks the head, and pRecord null, so the searches pass over
  // the node until its creator gives it a record.
  std::memset(node, 0, sizeof(*node));
  node->pNext = m_pShows;
  if (m_pShows) m_pShows->pPrev = node;
  m_pShows = node;
  return node;
}

void CMagicShowControl::RemoveShow(magic_show_t* node) {
  if (!node) return;
  // A null pPrev belongs to the head or to a node that is not linked; the comparison with m_pShows
  // keeps the latter from replacing the head. The record's count is not touched here, that is
  // FinishMagic's part.
  if (node->pPrev) {
    node->pPrev->pNext = node->pNext;
  } else if (m_pShows == node) {
    m_pShows = node->pNext;
  }
  if (node->pNext) node->pNext->pPrev = node->pPrev;
  ShowPool().Free(node);
}

magic_show_t* CMagicShowControl::FindShowByOwner(DWORD owner, magic_show_t* after) {
  // Handing back the previous result steps through the matches. After the tail the search gets
  // null and ends, it does not start over.
  return Search(after ? after->pNext : m_pShows,
                [owner](const magic_ref_count_t& r, const magic_show_t&) { return r.dwOwner == owner; });
}

magic_show_t* CMagicShowControl::FindShow(WORD key, DWORD owner, DWORD target, magic_show_t* after) {
  return Search(after ? after->pNext : m_pShows, [=](const magic_ref_count_t& r, const magic_show_t&) {
    return r.dwOwner == owner && r.wKey == key && r.dwTarget == target;
  });
}

magic_show_t* CMagicShowControl::FindShowByMask(WORD key, DWORD owner, DWORD mask, magic_show_t* after) {
  return Search(after ? after->pNext : m_pShows, [=](const magic_ref_count_t& r, const magic_show_t&) {
    // A mask of 0 matches nothing, whatever the key.
    return r.dwOwner == owner && (r.dwKind & mask) && (key == 0 || r.wKey == key);
  });
}

magic_show_t* CMagicShowControl::FindShowByTarget(WORD key, DWORD target, magic_show_t* from) {
  // The start node is tested too, so passing a result back finds it again. A caller going on with
  // its pNext must stop at null itself, because null starts over at the head.
  return Search(from ? from : m_pShows,
                [=](const magic_ref_count_t& r, const magic_show_t&) { return r.wKey == key && r.dwTarget == target; });
}

magic_show_t* CMagicShowControl::FindShowByDesMask(WORD key, DWORD target, DWORD mask, magic_show_t* from) {
  return Search(from ? from : m_pShows, [=](const magic_ref_count_t& r, const magic_show_t& n) {
    // Tests the mask of the stage the node is drawing, not the kind word of the record, so only
    // the nodes in a fitting stage of a show match.
    return r.wKey == key && r.dwTarget == target && n.pNode && (n.pNode->dwMask & mask);
  });
}

magic_show_t* CMagicShowControl::FindShowAtTile(DWORD owner, WORD x, WORD y, magic_show_t* from) {
  return Search(from ? from : m_pShows, [=](const magic_ref_count_t& r, const magic_show_t&) {
    return r.dwOwner == owner && r.wTargetX == x && r.wTargetY == y;
  });
}

void CMagicShowControl::SetShowFlag(magic_show_t* node, DWORD bits) {
  // The bits go on the shared record and so reach every stage of the show. Null is accepted, which
  // lets callers pass a search result unchecked.
  if (node && node->pRecord) node->pRecord->dwKind |= bits;
}

void CMagicShowControl::ClearShowFlag(magic_show_t* node, DWORD bits) {
  if (node && node->pRecord) node->pRecord->dwKind &= ~bits;
}

magic_show_t* CMagicShowControl::MarkShow(WORD key, DWORD owner, DWORD target, DWORD bits) {
  magic_show_t* node = FindShow(key, owner, target, nullptr);
  SetShowFlag(node, bits);
  return node;
}

STargetData* CMagicShowControl::AttachHits(magic_show_t* node, STargetData* list) {
  if (!node || !node->pRecord) return list;
  // Following the address of each link lets an empty list and a filled one be extended the same
  // way. Without a record the hits are not stored and stay with the caller.
  STargetData** end = &node->pRecord->pHits;
  while (*end) end = &(*end)->pNext;
  *end = list;
  return list;
}

void CMagicShowControl::FreeHits(magic_show_t* node) {
  if (node && node->pRecord) FreeTargetDataList(&node->pRecord->pHits);
}

void CMagicShowControl::FreeAllShows() {
  // Stages share records, so the set makes sure each is freed once: three nodes of one show give
  // one entry. Records are gathered while the nodes are still readable, and pNext is read before a
  // node's block goes back.
  std::unordered_set<magic_ref_count_t*> records;
  for (magic_show_t* node = m_pShows; node;) {
    magic_show_t* next = node->pNext;
    if (node->pRecord) records.insert(node->pRecord);
    ShowPool().Free(node);
    node = next;
  }
  m_pShows = nullptr;
  for (magic_ref_count_t* record : records) {
    FreeTargetDataList(&record->pHits);
    DeleteMagicShow(record);
  }
}

magic_show_t* CMagicShowControl::CreateMagic(WORD key, DWORD kind, DWORD owner, DWORD target) {
  GUARD("CMagicShowControl::CreateMagic");
  if (g_pfnCreateMagic) return g_pfnCreateMagic(*this, key, kind, owner, target);
  IRootWindow* root = RootWindow();
  return root ? root->CreateMagic(key, kind, owner, target) : nullptr;
}

IMagicCase* CMagicShowControl::CreateMagicCase(DWORD owner, CSimpleCharacter* character, int number) {
  GUARD("CMagicShowControl::CreateMagicCase");
  // A hook replaces the named cases completely; when it answers null, CreateNamedMagicCase is not
  // tried.
  IMagicCase* magicCase = g_pfnCreateMagicCase ? g_pfnCreateMagicCase(owner, character, number)
                                                : CreateNamedMagicCase(owner, character, number);
  if (magicCase && character) character->SetMagicCase(magicCase);
  return magicCase;
}

void SetShowTiming(magic_show_t* show, int limit, int first, int variant) {
  if (!show) return;
  // At speed factor 2 the divisor is 1, otherwise 2. With `first` 100 the values are 100, 172 and
  // 32 at factor 2, and 50, 86 and 16 otherwise. The limit is stored undivided.
  const int e = SpeedFactor() == 2 ? 1 : 2;
  show->wImageCount = static_cast<WORD>(limit);  // the limit, in ticks
  show->wDuration = static_cast<WORD>(first / e);
  show->nParamD = first / e;
  show->wParamC = static_cast<WORD>(172 / e);  // ticks one value shows
  show->nSpawn = 32 / e;                        // ticks between two values
  show->wParamA = static_cast<WORD>(variant);
}

void SetShowValues(magic_show_t* show, const BYTE* values, int length) {
  if (!show || !show->pRecord) return;
  // A null pointer or a length of 0 or less becomes an empty reader, so the values stay as they
  // were.
  ByteReader r(values, values && length > 0 ? length : 0);
  for (WORD& value : show->pRecord->wValues) {
    // A trailing odd byte is ignored and the values not reached keep their contents: 5 bytes fill
    // two values and leave three.
    if (r.Remaining() < 2) break;
    value = r.U16();
  }
}

void SetNumberShow(magic_show_t* show, int value, int height) {
  constexpr int kNormalHeight = 152;
  if (!show) return;
  show->nDirection = value;  // a number show's value
  show->nSpawn = 1;          // and its count
  // Height 200 moves the number up by 48 and height 120 down by 32; 0 or less leaves it. The shift
  // is relative to the current offset, so a second call adds to the first.
  if (height > 0) show->fOffsetY -= static_cast<float>(height - kNormalHeight);
}

void CMagicShowControl::FinishMagic(magic_show_t* node) {
  GUARD("CMagicShowControl::FinishMagic");
  if (!node) return;
  if (magic_ref_count_t* record = node->pRecord) {
    // The check keeps the unsigned count from wrapping to 65,535, which would hold the record
    // forever; a count already 0 is treated as the last node.
    if (record->wRefCount > 0) --record->wRefCount;
    if (record->wRefCount == 0) {
      if (record->wKey == kStoryShow) PostWnd(WND_STORY, 0, kStoryPictures);
      if (record->wKey == kRebirthDrugShow && g_CountDownReliveMgr.m_bReviveEffect) {
        if (g_pGameControl) g_pGameControl->SEND_Rebirth_Drug(5, 0, 0);
        // Cleared with or without a game control, so one revive effect asks at most once.
        g_CountDownReliveMgr.m_bReviveEffect = 0;
      }
      // The hits hang on the record, so they are applied before it is deleted below.
      ApplyTargetHits(&record->pHits);
      const magic_des_t* des = GetMagicDes(record->wKey);
      if (des && (des->dwFlags & kHidesOwner)) {
        if (IsPlayer(record->dwOwner)) {
          g_pCharacter->m_bHidden = 0;
        } else if (CSimpleCharacter* owner = FindOnMap(record->dwOwner)) {
          owner->m_bHidden = 0;
        }
      }
      DeleteMagicShow(record);
      node->pRecord = nullptr;
    }
  }
  // The node goes even when other stages keep the record alive. Its block is back in the pool
  // afterwards, so a caller walking the list must take pNext beforehand.
  RemoveShow(node);
}

WORD CMagicShowControl::GetStateSkill(DWORD mask) const {
  for (int bit = 1; bit <= 7; ++bit) {
    // Bit n selects switch n directly: mask 0x0C gives m_wSwitch[2]. The lowest set bit decides
    // even when its switch has no key, and bit 0 is not looked at.
    if (mask & (1u << bit)) return m_wSwitch[bit];
  }
  return 0;
}

void CMagicShowControl::UpdateStateEffects(DWORD owner, DWORD mask) {
  UpdateAura(owner);
  const CSimpleCharacter* character = IsPlayer(owner) ? nullptr : FindOnMap(owner);
  for (int state = 1; state < STATE_COUNT; ++state) {
    // For others, these states are neither started nor ended when the character is a pet or is not
    // on the map.
    if (state >= kFirstStateEffect && state <= kLastStateEffect && !IsPlayer(owner) &&
        (!character || character->GetKind() == KIND_PET)) {
      continue;
    }
    // State n is bit n - 1, so state 1 is bit 0 and state 16 is bit 15. Clear bits are passed on
    // as well, since that is how a loop gets switched off.
    if (const WORD key = m_wState[state]) SetStateEffect(owner, key, (mask >> (state - 1) & 1) != 0);
  }
}

void CMagicShowControl::SetStateEffect(DWORD owner, WORD key, bool on) {
  // Looks for the loop stage only. When it is absent, switching off does nothing, as SetShowFlag
  // ignores null.
  magic_show_t* node = FindShowByDesMask(key, owner, NODE_LOOP, nullptr);
  if (!on) {
    SetShowFlag(node, SHOW_ENDING);
    return;
  }
  if (!node) {
    CreateMagic(key, SHOW_STATE, owner, owner);
    return;
  }
  // Switched off and on again before the loop ended: it goes on.
  ClearShowFlag(node, SHOW_ENDED | SHOW_ENDING);
}

void CMagicShowControl::EndStateEffects(DWORD owner, DWORD mask) {
  for (int state = 1; state < STATE_COUNT; ++state) {
    const WORD key = m_wState[state];
    // Here a set bit means end, and clear bits leave their shows alone, unlike in
    // UpdateStateEffects. SHOW_ENDED does not wait for the loop's cycle as SHOW_ENDING does.
    if (key && (mask >> (state - 1) & 1)) SetShowFlag(FindShowByTarget(key, owner, nullptr), SHOW_ENDED);
  }
}

void CMagicShowControl::UpdateAura(DWORD owner) {
  int index = 0;
  if (IsPlayer(owner)) {
    index = g_pCharacter->m_byAura;
  } else {
    const CSimpleCharacter* character = FindOnMap(owner);
    if (!character || character->HasShowFlag(0x100) || character->GetKind() != KIND_PLAYER) return;
    index = character->GetAura();
  }
  const WORD key = index ? m_wAura[index & 0xFF] : 0;
  if (!key) return;
  magic_show_t* aura = FindShowByMask(0, owner, SHOW_AURA, nullptr);
  // An aura already running with the right key is left alone, so repeated updates do not restart
  // it. The record can be read unchecked because the searches return only nodes that have one.
  if (aura && aura->pRecord->wKey == key) return;
  SetShowFlag(aura, SHOW_ENDED);
  CreateMagic(key, SHOW_AURA, owner, owner);
}

// The current id comes back whether or not it matched, so the caller can compare it with its own.
DWORD CMagicShowControl::MarkCurMagic(DWORD id, DWORD bits) {
  if (m_Cur.dwId == id) m_Cur.dwFlags |= bits;
  return m_Cur.dwId;
}

bool CMagicShowControl::GetCurMagic(DWORD& id, DWORD& time) const {
  id = m_Cur.dwId;
  time = m_Cur.dwTime;
  return m_Cur.dwId != 0;
}

void CMagicShowControl::SelectMagic(DWORD id) {
  // Only a use that was confirmed and not taken back counts. Select 34 at 1000, confirm it, then
  // select 9 at 1800: 34 gets a cool-down record with time 1000, its own selection time, and
  // becomes m_Last.
  const bool counts = m_Cur.dwId && (m_Cur.dwFlags & SELECT_CONFIRMED) && !(m_Cur.dwFlags & SELECT_RESTORED);
  if (counts) {
    auto it = std::find_if(m_CoolDowns.begin(), m_CoolDowns.end(), [&](const SCoolDown& c) { return c.dwId == m_Cur.dwId; });
    if (it == m_CoolDowns.end()) {
      m_CoolDowns.push_back({m_Cur.dwId, m_Cur.dwTime});
    } else {
      it->dwTime = m_Cur.dwTime;
    }
    m_Last = m_Cur;
  }
  // Must follow the block above, which still needs the old selection. The new one starts without
  // flags and counts only after MarkCurMagic confirms it.
  m_Cur = {id, GetTickCount(), 0};
  if (!g_pCharacter) return;
  g_pCharacter->m_MagicData.m_dwCastTime = m_Cur.dwTime;
  g_pCharacter->m_MagicData.UpdateOnMagicCast(id);
}

void CMagicShowControl::RestoreLastMagicUse(DWORD id) {
  MarkCurMagic(id, SELECT_RESTORED);
  // The flags start at 0, so the next SelectMagic does not record this use a second time unless it
  // is confirmed anew.
  m_Cur = {m_Last.dwId, m_Last.dwTime, 0};
  if (g_pCharacter) g_pCharacter->m_MagicData.UpdateCoolDowns(m_Last.dwId, m_Last.dwTime, false);
}

void CMagicShowControl::ClearPending() {
  m_CoolDowns.clear();
  m_Last = m_Cur = SSelection{};
  if (g_pCharacter) g_pCharacter->m_MagicData.ClearCoolDowns();
}

// The pointer leads into a vector, so it holds only until SelectMagic adds a record or the records
// are cleared.
const CMagicShowControl::SCoolDown* CMagicShowControl::FindCoolDown(DWORD id) const {
  for (const SCoolDown& c : m_CoolDowns) {
    if (c.dwId == id) return &c;
  }
  return nullptr;
}

int CMagicShowControl::SetActionTime(DWORD kind) {
  if (kind >= ACTION_KINDS) {
    m_dwLastActionKind = 0;
    return -1;
  }
  // A kind not stamped before gives 0, which keeps it apart from the -1 of a kind out of range.
  const DWORD previous = m_dwActionTime[kind];
  m_dwActionTime[kind] = GetTickCount();
  m_dwLastActionKind = kind;
  return static_cast<int>(previous);
}

int CMagicShowControl::GetActionTime(DWORD kind) const {
  // A kind out of range leaves the last action kind as it is, unlike in SetActionTime.
  return kind < ACTION_KINDS ? static_cast<int>(m_dwActionTime[kind]) : -1;
}

bool CMagicShowControl::IsFrontTileMagic(int id) {
  static const int kIds[] = {3, 9, 34, 36, 37, 73};
  return Listed(kIds, std::size(kIds), id);
}

bool CMagicShowControl::IsAttackSkillAction(int actionKind, int id) {
  static const int kIds[] = {34, 35, 36, 52, 63, 64, 65, 66, 67, 68};
  // The id alone is not enough, the action must be an attack too. Ids 34 and 36 are also front
  // tile skills, so both tests can hold for one skill.
  return actionKind == ACTION_ATTACK && Listed(kIds, std::size(kIds), id);
}

bool IsLockTargetMagic(int id) {
  static const int kIds[] = {2, 6, 8, 63, 64, 65, 66, 67, 69, 72, 101};
  return Listed(kIds, std::size(kIds), id);
}

bool IsGroundMagic(int id) {
  static const int kIds[] = {11, 13, 14, 71};
  return Listed(kIds, std::size(kIds), id);
}

bool IsCombatKind(int kind) { return kind == KIND_PLAYER || kind == KIND_MONSTER; }

bool IsSlowAction(int code) { return code >= 12 && code <= 14; }

int CalcStepTime(int x1, int y1, int x2, int y2) {
  const int dx = std::abs(x1 - x2), dy = std::abs(y1 - y2);
  const int m = std::max(dx, dy);
  // The larger distance counts as the number of tiles, and any move that changes both coordinates
  // takes the diagonal rate throughout. With a walk of 10, going 3 by 1 tiles gives 15 and 3
  // straight gives 10, cut from 10.8; the same tile gives 0.
  const float t = dx && dy ? m * 0.5f : m * 0.36f;
  int frames = 0, walk = 0;
  GetActionRow(ACTION_WALK, frames, walk);
  return static_cast<int>(t * static_cast<float>(walk));
}
