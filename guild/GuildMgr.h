// CGuildMgr: the local player's guild records, held by the player object.
// The guild subsystem fills them; leaving the game empties them.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/Types.h"

class CGuildMgr {
 public:
  void Clear() { m_Guilds.clear(); }
  // The guild message family (883): dispatched on the sub-type in param1
  // (200-213, 301-324). Until the guild records are kept it notes the last
  // sub-type and length it was given.
  void ParseData(const BYTE* payload, int length);

  int m_nLastSubType = -1;
  int m_nLastLength = 0;
  // The player's guild list: empty until the server's guild data arrive.
  std::vector<std::string> m_Guilds;
};
