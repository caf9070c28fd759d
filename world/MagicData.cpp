/*
 * Stores a copy of the skill bytes, emptied on bad input or shutdown.
 */
#include "world/MagicData.h"

void CMagicDataMgr::SetMagicAbility(const BYTE* table, int length) {
  if (!table || length <= 0) {
    m_Ability.clear();
    return;
  }
  m_Ability.assign(table, table + length);
}

void CMagicDataMgr::ShutDown() {
  m_Ability.clear();
  m_nRelativeUpdates = 0;
}
