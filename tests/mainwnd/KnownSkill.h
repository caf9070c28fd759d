// A known-skill entry as the server's skill list gives it: the skill, its
// owner kind (byte 30: 1 the player's, 2 one to learn), level, bound key and
// the level it needs.
#pragma once

#include <cstring>

#include "world/MagicDataMgr.h"

namespace mainwnd_test {

inline tagKnownSkill KnownSkill(int id, BYTE ownerKind, BYTE level, BYTE key = 0, BYTE needLevel = 0) {
  tagKnownSkill entry;
  std::memset(entry.m_byBody, 0, sizeof entry.m_byBody);
  entry.m_byBody[0] = static_cast<BYTE>(id);
  entry.m_byBody[2] = level;
  entry.m_byBody[3] = key;
  entry.m_byBody[29] = needLevel;
  entry.m_byBody[30] = ownerKind;
  return entry;
}

}  // namespace mainwnd_test
