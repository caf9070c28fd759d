// Characters placed in the game-wide map index for tests: a record of the
// kind, name, dead flag and sex, moved to its tile.
#pragma once

#include <cstdio>

#include "engine/game/GlobalData.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

namespace test {

inline CSimpleCharacter* PlaceCharacter(DWORD id, int kind, int x, int y, const char* name = "", BYTE dead = 0,
                                        BYTE sex = 0) {
  BYTE record[CHAR_RECORD_SIZE] = {};
  record[CHAR_DEAD] = dead;
  record[CHAR_SEX] = sex;
  record[CHAR_KIND] = static_cast<BYTE>(kind);
  std::snprintf(reinterpret_cast<char*>(record + CHAR_TEXTS), 16, "%s", name);
  CSimpleCharacter* c = g_pGlobalData->m_MapArray.AddCharacter(x, y, id, false);
  c->SetInfo(record, sizeof(record));
  c->SetId(id);
  c->MoveTo(x, y);
  return c;
}

}  // namespace test
