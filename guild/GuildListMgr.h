// CGuildListMgr: the list of guilds the server sent, held by the game-wide object.
#pragma once

#include <string>
#include <vector>

class CGuildListMgr {
 public:
  void Clear() { m_Guilds.clear(); }
  std::vector<std::string> m_Guilds;
};
