// The team-room records the member window shows: each record a list of
// entries, each beginning with a member's name.
#pragma once

#include <string>
#include <vector>

struct STeamRoomRecord {
  std::vector<std::string> names;
};

class CTeamMemberMgr {
 public:
  // The i-th record, or null.
  static const STeamRoomRecord* GetMember(int i) {
    return i >= 0 && static_cast<size_t>(i) < Records().size() ? &Records()[static_cast<size_t>(i)] : nullptr;
  }
  static void Clear() { Records().clear(); }
  static std::vector<STeamRoomRecord>& Records() {
    static std::vector<STeamRoomRecord> records;
    return records;
  }
};
