// CMagicDataMgr: the player's skill table and the cool-downs of its skills.
#pragma once

#include <vector>

#include "platform/win32/Types.h"

class CMagicDataMgr {
 public:
  void SetMagicAbility(const BYTE* table, int length);
  // Recomputes the skills that depend on the skill keys.
  void UpdateRelatives() { m_nRelativeUpdates++; }
  // Releases the skill data and the cast selection.
  void ShutDown();

  // The selection's hooks into the cool-downs: a cast, a refused cast given
  // back (its id, time and whether it ran), and the end of every cool-down.
  // They count their calls until the skill data keeps cool-downs.
  void UpdateOnMagicCast(DWORD id) { m_dwLastCast = id; }
  void UpdateCoolDowns(DWORD id, DWORD time, bool ran) {
    m_dwLastRestored = id;
    m_dwRestoredTime = time;
    m_bRestoredRan = ran;
  }
  void ClearCoolDowns() { m_nCoolDownClears++; }

  std::vector<BYTE> m_Ability;
  int m_nRelativeUpdates = 0;
  DWORD m_dwLastCast = 0;
  DWORD m_dwLastRestored = 0;
  DWORD m_dwRestoredTime = 0;
  bool m_bRestoredRan = false;
  int m_nCoolDownClears = 0;
};
