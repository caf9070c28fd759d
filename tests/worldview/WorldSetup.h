// What the world view's tests put in the world: the player's own skills as
// the server's skill list gives them, and characters on the map.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/game/GlobalData.h"
#include "world/MapArray.h"

#include "world/Character.h"
#include "world/MagicDataMgr.h"

namespace test {

// Skill-list entries of the player's own skills, no mana, no cool-down.
inline void LearnOwnSkills(const std::vector<int>& ids) {
  std::string list;
  for (int id : ids) {
    std::string body(tagKnownSkill::kBodySize, '\0');
    body[0] = static_cast<char>(id);
    body[2] = 1;
    body[30] = 1;
    list += body;
  }
  g_pCharacter->m_MagicData.SetMagicAbility(reinterpret_cast<const BYTE*>(list.data()), static_cast<int>(list.size()));
}

// A character of the kind, figure and name standing at (x, y), where the
// server last reported it too.
inline CSimpleCharacter* PlaceCharacter(DWORD id, int kind, WORD figure, const char* name, int x, int y) {
  BYTE record[CHAR_RECORD_SIZE] = {};
  record[CHAR_KIND] = static_cast<BYTE>(kind);
  record[CHAR_FIGURE] = static_cast<BYTE>(figure);
  record[CHAR_FIGURE + 1] = static_cast<BYTE>(figure >> 8);
  const SFixedTextField field = kCharTextFields[0];
  std::snprintf(reinterpret_cast<char*>(record + field.nOffset), field.nSize, "%s", name);
  CSimpleCharacter* c = g_pGlobalData->m_MapArray.AddCharacter(x, y, id, false);
  c->SetInfo(record, sizeof(record));
  c->SetId(id);
  c->MoveTo(x, y);
  c->SetServerPos(static_cast<WORD>(x), static_cast<WORD>(y));
  return c;
}

}  // namespace test
