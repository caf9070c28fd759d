#include "world/Character.h"

#include <cstring>

#include "platform/bytes/ByteReader.h"
#include "engine/core/GbkText.h"

CCharacter* g_pCharacter = nullptr;

void CCharacter::Clear() {
  m_nId = 0;
  m_szName[0] = '\0';
  m_nLevel = 0;
  m_byPassivePoints = 0;
  m_dwExp = 0;
  m_nX = m_nY = 0;
  memset(m_byInfo, 0, sizeof(m_byInfo));
  m_nInfoLen = 0;
  m_bWaitingGreeting = 0;
  m_bInGreeting = 0;
  m_dwStatus = m_dwStatus2 = m_dwFlags1 = 0;
  m_dwExtStatus[0] = m_dwExtStatus[1] = 0;
  m_wNewbie = 0;
  m_nHoldMode = 0;
  memset(m_bySkillKey, 0, sizeof(m_bySkillKey));
  memset(m_dwSkillSwitch, 0, sizeof(m_dwSkillSwitch));
  m_ValueTable.clear();
  m_bySlotValue = 0;
  m_bWaitingServer = 0;
  m_bActionHold = 0;
  m_nMoveCount[0] = m_nMoveCount[1] = 0;
  m_CurAction = SAction();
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
