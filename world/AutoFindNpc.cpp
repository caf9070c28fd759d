#include "world/AutoFindNpc.h"

#include <cstring>
#include <vector>

#include "data/NpcListMgr.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/game/MsgBoxMgr.h"
#include "world/AutoFight.h"
#include "world/AutoMapRouting.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/SelfHelper.h"
#include "engine/game/RootWindow.h"
#include "world/WorldViewState.h"

namespace {

// Point targets walk up to two tiles of the NPC.
const int NEAR_DISTANCE = 2;
const int POINT_TARGET = 2;

// The router keeps a pointer to its table, so the one entry lives as long as
// the program.
tagRouteTableEntry g_NpcRouteEntry;

const char kNotOnThisMap[] =
    "对不起，因为你查找的目标不在当前地图，或者路径太远，所以无法自动走过去！只要目标和你在同一个地图就可以自动寻路了。祝你好运！";

const CNpcNode* FindByName(const std::vector<CNpcNode>& npcs, const char* name) {
  for (const CNpcNode& npc : npcs) {
    if (npc.m_strName == name) return &npc;
  }
  return nullptr;
}

}  // namespace

bool AutoFindNpcMOnster(const char* name) {
  GUARD("AutoFindNpcMOnster");
  if (!name || !*name) return false;
  // Outside a map there is no player to walk and no world view to follow the route.
  CAutoMapRouting* router = CAutoFight::GetRouting();
  if (!g_pGameMap || !g_pCharacter || !router || !RootWindow() || !RootWindow()->WorldView()) return false;

  const int mapNo = MapNumberOfName(g_pGameMap->GetMapName());
  std::vector<CNpcNode> npcs;
  if (!g_NpcListMgr.GetNpc(static_cast<uint16_t>(mapNo), npcs)) return false;
  const CNpcNode* npc = FindByName(npcs, name);
  if (!npc) {
    CMsgBoxMgr::ClearAllExistMsgBox();
    CMsgBoxMgr::PopSimpleAlert(kNotOnThisMap, 0, 0, 0, 0);
    return false;
  }

  tagRouteTableEntry& entry = g_NpcRouteEntry;
  entry = {};
  BoundedGbkCopy(entry.szName, sizeof(entry.szName), g_pCharacter->GetShowName());
  entry.nFlags = POINT_TARGET;
  entry.nMapNo = mapNo;
  entry.nX = npc->m_nX;
  entry.nY = npc->m_nY;
  entry.nLink = 0;
  BoundedGbkCopy(entry.szPlace, sizeof(entry.szPlace), g_pGameMap->GetMapName());
  BoundedGbkCopy(entry.szNpcName, sizeof(entry.szNpcName), npc->m_strName.c_str());

  router->SetTargetTable(&entry, 1);
  router->m_nNearDist = NEAR_DISTANCE;
  router->SetActive(1);
  router->RouteTo(g_pCharacter->GetShowName());
  RootWindow()->WorldView()->m_pNpcRoute = router;
  return true;
}
