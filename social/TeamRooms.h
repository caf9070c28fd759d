// The team rooms the server offers and the room the player is in, as their
// two windows show them; both change only when the server sends them.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/Types.h"

// The open rooms: number, leader, level condition ("级以上" appended) and
// member count, as texts.
class CTeamRoomMgr {
 public:
  struct SRoom {
    std::string strNumber, strLeader, strCondition, strCount;
  };
  static CTeamRoomMgr& Instance();
  void Clear() { m_Rooms.clear(); }
  // Zero-separated strings taken four at a time; a trailing group of fewer
  // than four is dropped.
  void ParseData(const BYTE* body, int length);
  std::vector<SRoom> m_Rooms;
};

// The room the player is in (only its first record is used): the leader, two
// values kept, the members (name, level with "级", class name) and the
// seconds until departure.
class CTeamMemberMgr {
 public:
  struct SMember {
    std::string strName, strLevel, strClass;
  };
  struct SRoom {
    std::string strLeader;
    WORD wValue1 = 0, wValue2 = 0;
    std::vector<SMember> members;
    WORD wCountdown = 0;
  };
  static CTeamMemberMgr& Instance();
  void Clear() { m_Rooms.clear(); }
  // A property list: 0 starts a room with its leader, 1 and 2 its values, 3
  // members as zero-separated triples, 4 the countdown; types 1-4 are ignored
  // before a room.
  void ParseData(const BYTE* body, int length);
  const SRoom* GetMember(int i) const { return i >= 0 && i < static_cast<int>(m_Rooms.size()) ? &m_Rooms[i] : nullptr; }
  std::vector<SRoom> m_Rooms;
};
