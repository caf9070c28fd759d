/*
 * Resets the guild record and finds teams by exact name. FindTeam's pointer refers into the list,
 * so Clear makes it invalid. valueM1 restarts at -1, not 0.
 */
#include "model/guild/GuildData.h"

void CGuildData::Clear() {
  guildName.clear();
  bulletin.clear();
  teams.clear();
  queueA.clear();
  queueB.clear();
  listC.clear();
  listD.clear();
  lines.clear();
  flagA = 0;
  headName.clear();
  stateValue = 0;
  teamNames.clear();
  textA.clear();
  textB.clear();
  listE.clear();
  valueM1 = -1;
  value0 = 0;
}

GuildTeam* CGuildData::FindTeam(const std::string& name) {
  for (GuildTeam& team : teams) {
    if (team.name == name) return &team;
  }
  return nullptr;
}
