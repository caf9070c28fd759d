/*
 * Holds a character as a fixed byte record with cached texts, a queue of actions and the action
 * being shown. SetInfo and SetOption write the record, then refresh the texts and the death state
 * from it. PushSNextAction queues or shows an action, and PopSNextAction hands out the next one or
 * makes one up from the state bits. Hits carried by actions are applied before FlushActions or
 * Release drops them. New state bits may wait in m_nPendingState, where -1 means none.
 */
#include "world/SimpleCharacter.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/core/TextFields.h"
#include "engine/core/Direction.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/FixedBlockPool.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/game/RootPost.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MagicCase.h"
#include "world/MapArray.h"
#include "world/OptionList.h"
#include "world/PlayerSeams.h"

// The text fields of the record by type; 9 and 11 are the same bytes (11
// reads its first byte as the title's colour).
const SFixedTextField kCharTextFields[CSimpleCharacter::TEXT_TYPES] = {
    {16, 16}, {32, 14}, {46, 14}, {60, 16}, {76, 10}, {86, 18}, {104, 18}, {122, 22}, {144, 10}, {156, 10},
    {154, 2}, {156, 10},
};
const char kMaskedName[] = "?蒙面人?";
const char kDisguisedName[] = "猜猜我是谁";
const char kMaskedText[] = "???";
const char kDisguisedText[] = " ";

void StoreTalkLine(char (&area)[CSimpleCharacter::TALK_AREA], DWORD& tick, DWORD id, int line, const char* text) {
  if (line < 0 || line >= CSimpleCharacter::TALK_LINES) return;
  if (line == 0) {
    tick = GetTickCount();
    std::memset(area, 0, sizeof(area));
  }
  BoundedGbkCopy(area + line * CSimpleCharacter::TALK_LINE_SIZE, CSimpleCharacter::TALK_LINE_SIZE, text ? text : "");
  if (!text) return;
  const BYTE lead = static_cast<BYTE>(text[0]);
  // The second byte is read only after a non-zero first one, so an empty text is not read past its
  // end.
  const BYTE kind = lead ? static_cast<BYTE>(text[1]) : 0;
  if (lead == 0xF2 && kind >= 1 && kind <= 4) PostWnd(GW_FLY_EFFECT, id, kind);
  if (lead == 0xF4 && kind == 1) PostWnd(GW_FLY_EFFECT, id, 1);
}

namespace {

const WORD kSimpleShowMasked = 0x40;
const WORD kSimpleShowDisguised = 0x80;

// Idle actions produced by the state bits when the queue is empty, first match.
struct SIdleRule {
  DWORD dwState;
  int nKind;
};
const SIdleRule kPetIdle[] = {{0x10000, 17}, {0x20000, 18}, {0x80000, 19}};
const SIdleRule kPlayerIdle[] = {{0x1000000, 8}, {STATE_DEAD, ACTION_DEATH}, {0x40000, 11}, {0x80000, 12}, {0x2000, 14}};
const DWORD kWorking = 0x1000;                        // the repeated work action toward the tile ahead
const DWORD kNoIdleAction = 0x40000 | 0x80000 | 0x2000;  // states that take the periodic idle action's place

const int kLargeFigureWeapon = 2;
const WORD kLargeFigures[] = {95, 101, 102};
const int kLargeStartDelay = 24;  // frames at 50 a second


bool IsMove(int kind) { return kind == ACTION_WALK || kind == ACTION_RUN; }

// The unsigned difference is taken as signed, so it survives a wrap of the tick counter: 5 against
// 0xFFFFFFFB gives 10.
int AbsDiff(DWORD a, DWORD b) { return std::abs(static_cast<int>(a - b)); }

}  // namespace

DWORD CSimpleCharacter::RecordU32(int offset) const {
  ByteReader r(m_byInfo + offset, CHAR_RECORD_SIZE - offset);
  return r.U32();
}

WORD CSimpleCharacter::RecordU16(int offset) const {
  ByteReader r(m_byInfo + offset, CHAR_RECORD_SIZE - offset);
  return r.U16();
}

void CSimpleCharacter::SetRecordU32(int offset, DWORD value) {
  ByteWriter w(m_byInfo + offset, CHAR_RECORD_SIZE - offset);
  w.U32(value);
}

void CSimpleCharacter::Init() {
  *this = CSimpleCharacter();
  // 0 could not mark "none pending", since it is a valid state with all bits off.
  m_nPendingState = -1;
}

void CSimpleCharacter::CopyTexts() {
  CopyFixedTextFields(m_byInfo, CHAR_RECORD_SIZE, kCharTextFields, m_szTexts);
}

void CSimpleCharacter::SetInfo(const BYTE* record, int length) {
  if (!record || length < 0) length = 0;
  if (length > CHAR_RECORD_SIZE) length = CHAR_RECORD_SIZE;
  ByteReader r(record, length);
  r.Bytes(m_byInfo, length);
  CopyTexts();
  SetDead(m_byInfo[CHAR_DEAD]);
  m_nPendingState = -1;
  if (IsLargeFigure()) m_nStartDelay = SpeedFactor() == 2 ? kLargeStartDelay : kLargeStartDelay / 2;
}

void CSimpleCharacter::SetOption(const BYTE* list, int length) {
  // The state bits are a whole 32-bit word.
  auto fits = [](int position, int size) { return position != CHAR_STATE || size == 4; };
  WalkOptionList(list, length, CHAR_RECORD_SIZE, ".\\SimpleCharacter", 102, fits,
                 [this](int position, int size, ByteReader& r) {
                   // These fields keep one byte, while the list may send a wider value. The rest
                   // is skipped so that the neighbouring bytes stay intact and the reader reaches
                   // the next entry.
                   if (position == CHAR_OPTION1 || position == CHAR_OPTION2) {
                     m_byInfo[position] = r.U8();
                     r.Skip(size - 1);
                   } else if (position == CHAR_STATE) {
                     SetState(r.U32());
                   } else {
                     r.Bytes(m_byInfo + position, size);
                   }
                 });
  CopyTexts();
  // Runs after the whole list, so a death flag trims the state bits wherever either stood in it.
  SetDead(m_byInfo[CHAR_DEAD]);
}

void CSimpleCharacter::SetDead(BYTE flag) {
  m_byInfo[CHAR_DEAD] = flag;
  if (!flag) return;
  // Needs the old state bits, so it has to come before they are cut down.
  if (g_pCharacter) g_pCharacter->m_MagicShow.EndStateEffects(GetId(), GetStateBits());
  SetRecordU32(CHAR_STATE, GetStateBits() & STATE_DEAD);
  // The waiting bits are cut as well, or applying them later would bring the ended states back. -1
  // is left alone, as masking it would turn "none" into a real state.
  if (m_nPendingState != -1) m_nPendingState &= STATE_DEAD;
}

void CSimpleCharacter::MoveTo(int x, int y) {
  m_nX = x;
  m_nY = y;
  if (GetKind() != KIND_PLAYER) return;
  // The display name is the one the map-name message brought.
  PlayerSeams().ZerbOtherMoveTo(GetInfoText(0), g_pGameData ? g_pGameData->GetMapName() : "",
                                g_pGameMap ? g_pGameMap->GetMapName() : "", x, y);
}

void CSimpleCharacter::SetServerPos(WORD x, WORD y) {
  ByteWriter w(m_byInfo + CHAR_SERVER_X, 4);
  w.U16(x);
  w.U16(y);
}

void CSimpleCharacter::SetHpPercent(WORD percent) {
  ByteWriter w(m_byInfo + CHAR_HP, 2);
  w.U16(percent);
}

const char* CSimpleCharacter::GetInfoText(int type) const {
  return type >= 0 && type < TEXT_TYPES ? m_szTexts[type] : nullptr;
}

const char* CSimpleCharacter::GetShowInfoText(int type) const {
  if (GetShowFlags() & kSimpleShowMasked) return kMaskedText;
  if (GetShowFlags() & kSimpleShowDisguised) return kDisguisedText;
  return GetInfoText(type);
}

const char* CSimpleCharacter::GetShowName() const {
  if (GetShowFlags() & kSimpleShowMasked) return kMaskedName;
  if (GetShowFlags() & kSimpleShowDisguised) return kDisguisedName;
  return GetInfoText(0);
}

bool CSimpleCharacter::HasState(DWORD bits) const {
  if (GetStateBits() & bits) return true;
  return m_nPendingState != -1 && (static_cast<DWORD>(m_nPendingState) & bits) != 0;
}

// Up to 0x8000 the flag is a bit mask on the 16-bit show flags. Above that it is a number that
// picks one bit of the second word: 0x8001 is bit 0 and 0x8003 is bit 2.
bool CSimpleCharacter::HasShowFlag(DWORD flag) const {
  if (flag == 0) return false;
  if (flag <= 0x8000) return (flag & GetShowFlags()) != 0;
  return (RecordU32(CHAR_SHOW_FLAGS_EX) >> ((flag - 0x8001) % 32) & 1) != 0;
}

bool CSimpleCharacter::HasMark(DWORD bits) const { return bits != 0 && (RecordU32(CHAR_MARKS) & bits) != 0; }

int CSimpleCharacter::TakePendingState() {
  const int pending = m_nPendingState;
  m_nPendingState = -1;
  return pending;
}

void CSimpleCharacter::ApplyPendingState() {
  const int pending = TakePendingState();
  if (pending != -1) SetRecordU32(CHAR_STATE, static_cast<DWORD>(pending));
}

// If a state is already waiting, the new bits replace it and wait in turn, unless they contain
// 0x1000. In the other cases they go straight into the record and nothing is left waiting.
void CSimpleCharacter::SetState(DWORD bits) {
  if (TakePendingState() != -1 && !(bits & 0x1000)) {
    m_nPendingState = static_cast<int>(bits);
    return;
  }
  SetRecordU32(CHAR_STATE, bits);
}

void CSimpleCharacter::SetTalk(int line, const char* text) { StoreTalkLine(m_szTalk, m_dwTalkTick, GetId(), line, text); }

// Struck actions try to interrupt at once and join the queue only if that fails; other kinds are
// appended. The result says whether the record was accepted for later, not whether it was shown: a
// struck action shown at once returns false, and an idle action dropped because of the state bits
// returns true.
bool CSimpleCharacter::PushSNextAction(const SNextAction* record, bool forced) {
  GUARD("CSimpleCharacter::PushSNextAction");
  if (!record) return false;
  if (record->nKind == ACTION_STRUCK) {
    if (GetStateBits() & STATE_DEAD) return false;
    ++m_nStruckCount;
    // A player shows one struck action in sixteen unless it is forced.
    if (!m_Queue.Empty() || (GetKind() == KIND_PLAYER && m_nStruckCount % 16 != 0 && !forced)) return false;
    // The running struck action is replaced without saving it, so the action it interrupted stays
    // the saved one.
    if (m_CurAction.nKind == ACTION_STRUCK) {
      SetupAction(&m_CurAction, GetPattern(), GetLooks2(), record, GetKind(), 1, 0);
      return false;
    }
    if (m_CurAction.nKind == ACTION_WORK && m_CurAction.nSubKind == 1) return false;
    // SaveAction comes last because it changes the saved action; it must not run when a magic case
    // or the flag forbids the interruption.
    if (!m_pMagicCase && !(m_CurAction.nFlags & 2) && SaveAction()) {
      SetupAction(&m_CurAction, GetPattern(), GetLooks2(), record, GetKind(), 1, 0);
      return false;
    }
  }
  if (record->nKind == ACTION_IDLE && (GetStateBits() & kNoIdleAction)) return true;
  return m_Queue.Append(*record);
}

bool CSimpleCharacter::PopSNextAction(SNextAction* out) {
  GUARD("CSimpleCharacter::PopSNextAction");
  if (!out) return false;
  if (m_Queue.PopFront(out)) {
    m_nQueueLength = m_Queue.Count();
    return true;
  }
  const DWORD state = GetStateBits();
  if (GetKind() == KIND_PET) {
    for (const SIdleRule& rule : kPetIdle) {
      if (state & rule.dwState) {
        out->nKind = rule.nKind;
        return true;
      }
    }
    return false;
  }
  if (GetKind() != KIND_PLAYER) return false;
  for (const SIdleRule& rule : kPlayerIdle) {
    if (state & rule.dwState) {
      out->nKind = rule.nKind;
      if (rule.nKind == ACTION_DEATH) out->nVariant = 1;  // lies dead at once
      return true;
    }
  }
  if (!(state & kWorking)) return false;
  int dx = 0, dy = 0;
  // The target is the tile ahead: from (10, 20) with a step of (1, 0) it is (11, 20).
  GetDirStep(GetDir(), dx, dy);
  out->nKind = ACTION_WORK;
  out->nSubKind = 1;
  out->nX = m_nX + dx;
  out->nY = m_nY + dy;
  out->nFlags = 8;
  out->nVariant = 14;
  return true;
}

// Tells where the next action would come from without taking it: 4 for the queue, 3 for a state
// bit, 0 for neither. A player with only the work bit gets 0, although PopSNextAction would still
// supply the work action.
int CSimpleCharacter::GetNextStepSource() const {
  constexpr DWORD kStallStates = 0x80000 | 0x20000 | 0x10000;
  constexpr DWORD kPlayerStates = 0x1000000 | 0x80000 | 0x40000 | 0x2000;
  if (!m_Queue.Empty()) return 4;
  const DWORD state = GetStateBits();
  if (GetKind() == KIND_PET && (state & kStallStates)) return 3;
  if (GetKind() == KIND_PLAYER && (state & kPlayerStates)) return 3;
  return 0;
}

void CSimpleCharacter::ClearActionQueue() {
  m_Queue.Clear();
  m_nQueueLength = 0;
}

void CSimpleCharacter::MoveInIndex(int x, int y) {
  if (g_pGlobalData) g_pGlobalData->m_MapArray.AddCharacter(x, y, GetId(), true);
  MoveTo(x, y);
  m_nPixelX = m_nPixelY = 0;
}

void CSimpleCharacter::FlushActions() {
  // A struck action may cover a saved one. Its hits are applied first, then the saved action
  // returns so that the steps below finish it too.
  if (m_CurAction.nKind == ACTION_STRUCK) {
    ApplyTargetHits(&m_CurAction.pTargets);
    RestoreAction();
  }
  if (IsMove(m_CurAction.nKind)) {
    // A tile is 64 by 32 pixels: a start of (10, 10) with offsets 128 and -32 ends on (12, 9).
    MoveInIndex(m_CurAction.nStartX + m_CurAction.nPixelX / 64, m_CurAction.nStartY + m_CurAction.nPixelY / 32);
  }
  ApplyTargetHits(&m_CurAction.pTargets);
  SetupAction(&m_CurAction, GetPattern(), GetLooks2(), nullptr, GetKind(), 1, 0);
  // Hits applied here may queue actions on this character: they are finished too.
  for (SNextAction* node = m_Queue.pHead; node; node = node->pNext) {
    if (IsMove(node->nKind)) MoveInIndex(node->nX, node->nY);
    ApplyTargetHits(&node->pTargets);
  }
  ClearActionQueue();
}

bool CSimpleCharacter::SaveAction() { return SaveCurAction(m_CurAction, m_SavedAction, m_bActionSaved); }

bool CSimpleCharacter::RestoreAction() { return RestoreCurAction(m_CurAction, m_SavedAction, m_bActionSaved); }

void CSimpleCharacter::SetMagicCase(IMagicCase* magicCase) {
  if (magicCase == m_pMagicCase) return;  // bound already
  ClrMagicCase();
  m_pMagicCase = magicCase;
}

void CSimpleCharacter::ClrMagicCase() {
  GUARD("CSimpleCharacter::ClrMagicCase");
  EndMagicCase(m_pMagicCase, this);
}

void CSimpleCharacter::SetVoiceSpeaking(int speaking) {
  m_bVoiceSpeaking = speaking;
  if (speaking) m_dwVoiceTime = GetTickCount();
}

// The first attacker stays the owner until ATTACK_MEMORY has passed since its last recorded hit; a
// further hit by the same attacker renews the time. Another attacker is ignored until then.
void CSimpleCharacter::SetAttackOwner(DWORD attacker, DWORD tick) {
  const bool keep = m_dwAttackOwner && m_dwAttackOwner != attacker && AbsDiff(tick, m_dwAttackTick) < ATTACK_MEMORY;
  if (keep) return;
  m_dwAttackOwner = attacker;
  m_dwAttackTick = tick;
}

DWORD CSimpleCharacter::GetAttackOwner() {
  if (m_dwAttackOwner && GetTickCount() - m_dwAttackTick >= ATTACK_MEMORY) m_dwAttackOwner = 0;
  return m_dwAttackOwner;
}

void CSimpleCharacter::SetShowFade(WORD from, WORD to, int start, DWORD duration) {
  // Scales are in tenths, so a missing or too large start value becomes 10, full size.
  if (to != 0 && (from == 0 || from > 30)) from = 10;
  m_wFadeFrom = from;
  m_wFadeTo = to;
  m_nFadeStart = start;
  m_dwFadeDuration = duration;
}

void CSimpleCharacter::UpdateShowFade(DWORD now) {
  if (!m_nFadeStart || !m_dwFadeDuration) return;
  const int elapsed = AbsDiff(now, static_cast<DWORD>(m_nFadeStart));
  if (static_cast<DWORD>(elapsed) > m_dwFadeDuration) {
    m_byInfo[CHAR_SCALE] = static_cast<BYTE>(m_wFadeTo);
    SetShowFade(0, 0, 0, 0);
    return;
  }
  // Linear between the two scales: from 20 to 10, 250 ms into 1000, gives -2 + 20 = 18. The 64-bit
  // arithmetic matters when shrinking, as dividing a negative int by the unsigned duration would
  // give a huge number.
  const int64_t value = (static_cast<int64_t>(m_wFadeTo) - m_wFadeFrom) * elapsed / m_dwFadeDuration + m_wFadeFrom;
  if (value > 0) m_byInfo[CHAR_SCALE] = static_cast<BYTE>(value);
}

// While a fade runs, time is cut to steps of 100 ms: from 10 to 20 over 1000 ms, 250 counts as 200
// and gives 12, a factor of 1.2. Without a fade the stored byte is used, and values outside 1 to
// 29 mean full size.
float CSimpleCharacter::GetShowScale() {
  if (m_nFadeStart && m_dwFadeDuration) {
    const int elapsed = AbsDiff(GetTickCount(), static_cast<DWORD>(m_nFadeStart));
    if (static_cast<DWORD>(elapsed) > m_dwFadeDuration) {
      SetShowFade(0, 0, 0, 0);
    } else {
      const float value = static_cast<float>(static_cast<int>(m_wFadeTo) - m_wFadeFrom) * (elapsed / 100 * 100) /
                              static_cast<float>(m_dwFadeDuration) +
                          m_wFadeFrom;
      if (value > 0 && value < 30) {
        m_byInfo[CHAR_SCALE] = static_cast<BYTE>(value);
        return value / 10;
      }
    }
  }
  const BYTE scale = m_byInfo[CHAR_SCALE];
  return scale >= 1 && scale <= 29 ? scale / 10.0f : 1.0f;
}

bool CSimpleCharacter::IsLargeFigure() const {
  if (m_byInfo[CHAR_WEAPON + 1] == kLargeFigureWeapon) return true;
  for (WORD figure : kLargeFigures) {
    if (GetFigure() == figure) return true;
  }
  return false;
}

// Hits are applied while the targets still exist, so this has to precede clearing the queue and
// the target lists.
void CSimpleCharacter::Release() {
  ApplyTargetHits(&m_CurAction.pTargets);
  ApplyTargetHits(&m_SavedAction.pTargets);
  for (SNextAction* node = m_Queue.pHead; node; node = node->pNext) ApplyTargetHits(&node->pTargets);
  ClearActionQueue();
  ClrMagicCase();
  ClrTexFront();
  ClrTexBack();
  ClearActionTargets(&m_CurAction);
  ClearActionTargets(&m_Action2);
  ClearActionTargets(&m_SavedAction);
}

CSimpleCharacter* NewSimpleCharacter() {
  void* block = SimpleCharacterPool().Alloc();
  if (!block) return nullptr;
  CSimpleCharacter* character = new (block) CSimpleCharacter;
  character->Init();
  return character;
}

void FreeSimpleCharacter(CSimpleCharacter* character) {
  if (!character) return;
  character->Release();
  // The object was built by placement new in a pool block, so its destructor is called by hand and
  // the block goes back to the pool, not to delete.
  character->~CSimpleCharacter();
  SimpleCharacterPool().Free(character);
}

CFixedBlockPool& SimpleCharacterPool() { return GetNamedPool(POOL_SIMPLECHARACTERNODE, sizeof(CSimpleCharacter)); }
