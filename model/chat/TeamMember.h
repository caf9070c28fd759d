// The player's team: the member records the team messages keep, leader first,
// in CGameData's team list; the chat and the hit digits look members up by name.
#pragma once

#include <cstring>

#include "platform/win32/Types.h"

// A member record as the server sends it and the list keeps it (36 bytes).
struct STeamMember {
  static constexpr int kSize = 36;
  static constexpr int kNameSize = 28;
  WORD wValue = 0;   // carried unchanged
  WORD wLeader = 0;  // non-zero for the team's leader
  BYTE byKept[4] = {};
  char szName[kNameSize] = {};  // zero-terminated; a full field is cut to 27 bytes

  bool IsLeader() const { return wLeader != 0; }
  // The names compared byte for byte.
  bool HasName(const char* name) const { return name && std::strncmp(szName, name, kNameSize) == 0; }
};

// The member's place in the team list (the leader is 0); -1 when the name is
// in no record or there is no list.
int FindTeamMember(const char* name);

// The heal skill, which the world view casts on the member row under the mouse
// in the team window when there is one.
constexpr int kTeamHealSkill = 70;
// The character id of the team window's member row under the mouse (0: none);
// the team window sets it as it draws.
extern DWORD g_dwTeamHoverMember;
