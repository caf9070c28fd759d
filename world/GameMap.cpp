#include "world/GameMap.h"

#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "platform/audio/AudioEngine.h"

CGameMap* g_pGameMap = nullptr;

int MapNumberOfName(const char* name) {
  int number = 0;
  for (const char* p = name; p && *p >= '0' && *p <= '9' && number < 100000000; p++) {
    number = number * 10 + (*p - '0');
  }
  return number;
}

bool CGameMap::LoadMap(const char* name) {
  GUARD("CGameMap::LoadMap");
  if (!platform::IsPlainFileName(name)) {
    DebugPrint("map name refused: not a plain file name\n");
    return false;
  }
  m_strName = name;
  m_nMapNo = MapNumberOfName(name);
  if (g_pGameData) g_pGameData->SetCurMapNo(m_nMapNo);
  return true;
}
