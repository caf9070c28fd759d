#include "world/Character.h"

#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/game/GlobalData.h"
#include "platform/bytes/ByteReader.h"
#include "world/MagicCase.h"
#include "world/SimpleCharacter.h"

CCharacter* g_pCharacter = nullptr;

namespace {

bool IsMove(int kind) { return kind == ACTION_WALK || kind == ACTION_RUN; }

}  // namespace

CCharacter::CCharacter() { m_MagicShow.LoadMagicFile(); }

CCharacter::~CCharacter() {
  ClrMagicCase();
  ClearActionQueue(true);
  ClearActionTargets(&m_CurAction);
  ClearActionTargets(&m_Action2);
  ClearActionTargets(&m_SavedAction);
}

void CCharacter::Clear() {
  m_nId = 0;
  m_szName[0] = '\0';
  m_nLevel = 0;
  m_dwExp = 0;
  m_nX = m_nY = 0;
  memset(m_byInfo, 0, sizeof(m_byInfo));
  m_nInfoLen = 0;
  m_bWaitingGreeting = 0;
  m_bInGreeting = 0;
  m_dwStatus = m_dwStatus2 = m_dwFlags1 = 0;
  m_dwExtStatus[0] = m_dwExtStatus[1] = 0;
  m_wNewbie = 0;
  m_dwAutoComposite = 0;
  m_nHoldMode = 0;
  memset(m_bySkillKey, 0, sizeof(m_bySkillKey));
  memset(m_dwSkillSwitch, 0, sizeof(m_dwSkillSwitch));
  m_ValueTable.clear();
  m_bySlotValue = 0;
  m_bWaitingServer = 0;
  m_bActionHold = 0;
  m_nMoveCount[0] = m_nMoveCount[1] = 0;
  ClrMagicCase();
  ClearActionQueue(true);
  ClearActionTargets(&m_CurAction);
  ClearActionTargets(&m_SavedAction);
  ResetActionAnim(&m_CurAction);
  ResetActionAnim(&m_SavedAction);
  m_bActionSaved = 0;
  m_nStruckCount = 0;
  m_nPixelX = m_nPixelY = 0;
  m_nSentAction = 0;
  m_bDead = 0;
  m_nPendingState = -1;
  m_byEffectKind = 0;
  m_nEffectAttr[0] = m_nEffectAttr[1] = 0;
}

namespace {

// The slot of a currency code, -1 for none.
int CurrencySlot(int code) {
  switch (code) {
    case 0:
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    case 16: return 4;
    default: return -1;
  }
}

}  // namespace

void CCharacter::SetCurrencyAmount(int amount, int code) {
  const int slot = CurrencySlot(code);
  if (slot >= 0) m_nCurrency[slot] = amount;
}

int CCharacter::GetCurrencyAmount(int code) const {
  const int slot = CurrencySlot(code);
  return slot >= 0 ? m_nCurrency[slot] : 0;
}

DWORD CCharacter::HasStatus(int n) const {
  if (n <= 0) return 0;
  if (n < 32) return m_dwExtStatus[0] & (1u << (n - 1));
  return m_dwExtStatus[1] & (1u << ((n - 32) % 32));
}

void CCharacter::SetName(const char* name) {
  BoundedGbkCopy(m_szName, sizeof(m_szName), name);
}

void CCharacter::ClearPacks() {
  ClearGoods(m_Items, CHAR_ITEM_SLOTS);
  m_HandItem.Clear();
  m_UseItem.Clear();
}

void CCharacter::SetInfo(const BYTE* info, int length) {
  if (!info || length < 0) length = 0;
  if (length > CHAR_INFO_SIZE) length = CHAR_INFO_SIZE;
  memset(m_byInfo, 0, sizeof(m_byInfo));
  if (length > 0) memcpy(m_byInfo, info, length);
  m_nInfoLen = length;
  // Another character's own automatic pick-up settings over the defaults.
  if (g_pGlobalData && g_pGlobalData->m_AutoPick.m_strConfigName != m_szName) {
    CXmlAutoPickMgr& autoPick = g_pGlobalData->m_AutoPick;
    autoPick.ClearConfig();
    autoPick.ReadConfig();
    autoPick.m_strConfigName = m_szName;
    if (autoPick.IsAutoFlagOn(AUTOPICK_AUTO_FIGHT)) autoPick.SetAutoFlagOn(AUTOPICK_AUTO_FIGHT, true);
  }
}

bool CCharacter::MoveTo(int x, int y) {
  if (x < 0 || y < 0 || x >= MAX_TILE_POS || y >= MAX_TILE_POS) return false;
  m_nX = x;
  m_nY = y;
  return true;
}

void CCharacter::SetSkillSwitch(int skillId) {
  if (skillId < 0 || skillId >= 128) return;
  m_dwSkillSwitch[skillId / 32] |= 1u << (skillId % 32);
}

bool CCharacter::HasSkillSwitch(int skillId) const {
  if (skillId < 0 || skillId >= 128) return false;
  return (m_dwSkillSwitch[skillId / 32] >> (skillId % 32)) & 1;
}

void CCharacter::StoreSkillKey(const BYTE key[SKILL_KEY_SIZE]) { memcpy(m_bySkillKey, key, SKILL_KEY_SIZE); }

void CCharacter::SetValueTable(const BYTE* records, int length) {
  m_ValueTable.clear();
  ByteReader r(records, length > 0 ? length : 0);
  for (int n = r.Remaining() / 4; n > 0; n--) {
    BYTE key1 = r.U8();
    BYTE key2 = r.U8();
    WORD value = r.U16();
    m_ValueTable[static_cast<WORD>(key1 | key2 << 8)] = value;
  }
}

int CCharacter::GetTableValue(BYTE key1, BYTE key2) const {
  auto it = m_ValueTable.find(static_cast<WORD>(key1 | key2 << 8));
  return it == m_ValueTable.end() ? -1 : it->second;
}

DWORD CCharacter::GetStateBits() const { return m_dwState; }

void CCharacter::SetStateBits(DWORD bits) { m_dwState = bits; }

bool CCharacter::HasState(DWORD bits) const {
  if (GetStateBits() & bits) return true;
  return m_nPendingState != -1 && (static_cast<DWORD>(m_nPendingState) & bits) != 0;
}

void CCharacter::SetPendingState(int bits) {
  if (static_cast<DWORD>(bits) != GetStateBits()) m_nPendingState = bits;
}

int CCharacter::TakePendingState() {
  const int pending = m_nPendingState;
  m_nPendingState = -1;
  return pending;
}

void CCharacter::ApplyPendingState() {
  const int pending = TakePendingState();
  if (pending != -1) SetStateBits(static_cast<DWORD>(pending));
}

void CCharacter::SetDead(int flag) {
  m_bDead = flag;
  if (!flag) return;
  m_MagicShow.EndStateEffects(static_cast<DWORD>(m_nId), GetStateBits());
  const DWORD dead = GetStateBits() & STATE_DEAD;
  SetStateBits(dead);
  if (m_nPendingState != -1) m_nPendingState |= static_cast<int>(dead);
}

void CCharacter::SetCurValues(WORD value, WORD second) {
  m_wCurValue[0] = value;
  m_wCurValue[1] = second;
}

bool CCharacter::PushSNextAction(const SNextAction* record, bool forced) {
  GUARD("CCharacter::PushSNextAction");
  if (!record) return false;
  if (record->nKind == ACTION_STRUCK) {
    if (m_bDead || (GetStateBits() & STATE_DEAD)) return false;
    ++m_nStruckCount;
    const bool busy = m_CurAction.nKind == ACTION_STRUCK || !m_Queue.Empty() ||
                      (m_CurAction.nKind == ACTION_WORK && m_CurAction.nSubKind == 1);
    if ((m_nStruckCount % 16 != 0 && !forced) || busy) return false;
    if (!m_pMagicCase && !(m_CurAction.nFlags & 2) && SaveAction()) {
      // The looks only pick the timing of kind 14: a struck action needs none.
      SetupAction(&m_CurAction, 0, 0, record, KIND_PLAYER, 1, 0);
      return false;
    }
  }
  return m_Queue.Append(*record);
}

bool CCharacter::FlushActions(bool finishAll) {
  bool dead = false;
  if (m_CurAction.nKind == ACTION_STRUCK) {
    ApplyTargetHits(&m_CurAction.pTargets);
    RestoreAction();
  }
  if ((finishAll || (m_CurAction.nFlags & 2)) && IsMove(m_CurAction.nKind)) {
    // The server took the walk only when no answer is awaited.
    if (!m_bWaitingServer && m_nSentAction == ACTION_WALK) {
      MoveTo(m_CurAction.nStartX + m_CurAction.nPixelX / 64, m_CurAction.nStartY + m_CurAction.nPixelY / 32);
    } else {
      MoveTo(m_CurAction.nStartX, m_CurAction.nStartY);
    }
    m_nPixelX = m_nPixelY = 0;
  }
  ApplyTargetHits(&m_CurAction.pTargets);
  if (m_CurAction.nKind == ACTION_DEATH) {
    dead = true;
  } else {
    SetupAction(&m_CurAction, 0, 0, nullptr, KIND_PLAYER, 1, 0);
  }
  for (SNextAction* node = m_Queue.pHead; node; node = node->pNext) {
    if (IsMove(node->nKind)) {
      MoveTo(node->nX, node->nY);
      m_nPixelX = m_nPixelY = 0;
    }
    if (node->nKind == ACTION_DEATH) dead = true;
    ApplyTargetHits(&node->pTargets);
  }
  ClearActionQueue(false);
  return dead;
}

void CCharacter::ClearActionQueue(bool all) {
  SNextAction* death = nullptr;
  for (SNextAction* node = m_Queue.pHead; node;) {
    SNextAction* next = node->pNext;
    if (!all && !death && node->nKind == ACTION_DEATH) {
      death = node;
      death->pNext = nullptr;
    } else {
      FreeTargetDataList(&node->pTargets);
      FreeNextAction(node);
    }
    node = next;
  }
  m_Queue.pHead = m_Queue.pTail = death;
}

bool CCharacter::SaveAction() { return SaveCurAction(m_CurAction, m_SavedAction, m_bActionSaved); }

bool CCharacter::RestoreAction() { return RestoreCurAction(m_CurAction, m_SavedAction, m_bActionSaved); }

void CCharacter::ClrMagicCase() {
  GUARD("CCharacter::ClrMagicCase");
  EndMagicCase(m_pMagicCase, nullptr);
}
