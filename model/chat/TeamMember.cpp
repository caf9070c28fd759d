/*
 * Walks the team list in order and gives the first matching record's position, or -1.
 */
#include "model/chat/TeamMember.h"

#include "engine/game/GameData.h"

DWORD g_dwTeamHoverMember = 0;

int FindTeamMember(const char* name) {
  if (!name || !g_pGameData) return -1;
  int index = 0;
  for (const STeamMember& member : g_pGameData->m_TeamMembers) {
    if (member.HasName(name)) return index;
    index++;
  }
  return -1;
}
