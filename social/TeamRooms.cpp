#include "social/TeamRooms.h"

#include "net/GameControl.h"

namespace {

// The bytes split at every zero byte; the last piece runs to the end.
std::vector<std::string> SplitAtZeros(const BYTE* bytes, int length) {
  std::vector<std::string> parts(1);
  for (int i = 0; i < length; i++) {
    if (bytes[i] == 0) parts.emplace_back();
    else parts.back() += static_cast<char>(bytes[i]);
  }
  return parts;
}

WORD RecordWord(const SPropRecord& r) { return r.wLength >= 2 ? static_cast<WORD>(r.pData[0] | r.pData[1] << 8) : 0; }

// A class number of 0 to 4 becomes its name; any other text stays. The
// number is the text's leading digits (0 without any: no sign, no blanks).
std::string ClassName(const std::string& text) {
  static const char* const kClassNames[] = {"战士", "战士", "法师", "猎人", "牧师"};
  size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') digits++;
  // Past one digit beyond a leading zero the number is already above 4.
  const size_t firstNonZero = text.find_first_not_of('0');
  const size_t significant = firstNonZero >= digits ? 0 : digits - firstNonZero;
  if (significant > 1) return text;
  const int number = significant ? text[firstNonZero] - '0' : 0;
  return number <= 4 ? kClassNames[number] : text;
}

enum ERoomProp { ROOM_LEADER = 0, ROOM_VALUE1 = 1, ROOM_VALUE2 = 2, ROOM_MEMBERS = 3, ROOM_COUNTDOWN = 4 };

}  // namespace

CTeamRoomMgr& CTeamRoomMgr::Instance() {
  static CTeamRoomMgr rooms;
  return rooms;
}

void CTeamRoomMgr::ParseData(const BYTE* body, int length) {
  const std::vector<std::string> parts = SplitAtZeros(body, length);
  for (size_t i = 0; i + 4 <= parts.size(); i += 4) {
    m_Rooms.push_back({parts[i], parts[i + 1], parts[i + 2] + "级以上", parts[i + 3]});
  }
}

CTeamMemberMgr& CTeamMemberMgr::Instance() {
  static CTeamMemberMgr members;
  return members;
}

void CTeamMemberMgr::ParseData(const BYTE* body, int length) {
  std::vector<SPropRecord> records;
  ReadPropList(body, length, records);
  for (const SPropRecord& r : records) {
    if (r.wType == ROOM_LEADER) {
      m_Rooms.emplace_back();
      m_Rooms.back().strLeader.assign(reinterpret_cast<const char*>(r.pData), r.wLength);
      continue;
    }
    if (m_Rooms.empty()) continue;
    SRoom& room = m_Rooms.back();
    switch (r.wType) {
      case ROOM_VALUE1: room.wValue1 = RecordWord(r); break;
      case ROOM_VALUE2: room.wValue2 = RecordWord(r); break;
      case ROOM_COUNTDOWN: room.wCountdown = RecordWord(r); break;
      case ROOM_MEMBERS: {
        const std::vector<std::string> parts = SplitAtZeros(r.pData, r.wLength);
        for (size_t i = 0; i + 3 <= parts.size(); i += 3) {
          room.members.push_back({parts[i], parts[i + 1] + "级", ClassName(parts[i + 2])});
        }
        break;
      }
      default: break;
    }
  }
}
