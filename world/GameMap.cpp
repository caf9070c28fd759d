#include "world/GameMap.h"

CGameMap* g_pGameMap = nullptr;
