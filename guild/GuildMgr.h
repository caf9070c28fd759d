// CGuildMgr: the local player's guild records, held by the player object.
// The guild subsystem fills them; leaving the game empties them.
#pragma once

#include <string>
#include <vector>

class CGuildMgr {
 public:
  void Clear() {
    m_Guilds.clear();
    m_strGuildName.clear();
  }

  // The player's guild list (empty until the server's guild data arrive) and
  // the name of the player's own guild (empty without one).
  std::vector<std::string> m_Guilds;
  std::string m_strGuildName;
};
