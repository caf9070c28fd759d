#include "tools/server/DemoSocial.h"

#include "tools/server/GameScript.h"

namespace demogame {

namespace {

using gamescript::Le16;
using gamescript::Message;
using gamescript::PropRecord;

constexpr uint16_t kFriendList = 449, kFriendNotice = 453, kPartyInfo = 667, kTeamRoom = 1044;
constexpr uint16_t kRoomMembers = 0, kRoomList = 3, kRoomJoin = 1, kRoomLeave = 2;
constexpr uint16_t kRoomCountdown = 300;

// A party member record: colour state, leader flag, HP percentage, two
// bytes, the 28-byte name.
std::string PartyMember(const std::string& name, uint16_t leader, uint16_t hp) {
  std::string record = Le16(0) + Le16(leader) + Le16(hp) + Le16(0) + name.substr(0, 27);
  record.resize(36, '\0');
  return record;
}

}  // namespace

std::vector<std::string> SocialEntry(const std::string& character) {
  constexpr uint16_t kGameFriends = 0, kOnline = 1, kPartyAdd = 2, kPartyId = 7;
  return {
      Message(kFriendList, 0, kGameFriends, 2, 0, "Ann/Bob"),
      Message(kFriendNotice, kOnline, kGameFriends, 0, 0, "Ann"),
      Message(kPartyInfo, kPartyAdd, kPartyId, 0, 0, PartyMember("Ann", 1, 90) + PartyMember(character, 0, 100)),
  };
}

std::string DemoRoomList() {
  const std::string rooms = std::string("1\0Ann\0" "10\0" "2\0", 11) + std::string("2\0Bob\0" "30\0" "1\0", 11);
  return Message(kTeamRoom, 0, kRoomList, 0, 0, rooms);
}

std::string DemoRoom(const std::string& character) {
  const std::string members = std::string("Ann\0" "12\0" "2\0", 10) + character + std::string("\0" "1\0" "1", 5);
  return Message(kTeamRoom, 0, kRoomMembers, 0, 0,
                 PropRecord(0, kDemoRoomLeader) + PropRecord(3, members) + PropRecord(4, Le16(kRoomCountdown)));
}

bool ServeDemoSocial(const std::string& character, const std::string& request, std::vector<std::string>& replies) {
  if (gamescript::TypeOf(request) != kTeamRoom || request.size() < 12) return false;
  const uint16_t operation =
      static_cast<uint16_t>(static_cast<uint8_t>(request[10]) | static_cast<uint8_t>(request[11]) << 8);
  if (operation == kRoomJoin && gamescript::BodyOf(request) == kDemoRoomLeader) {
    replies.push_back(DemoRoom(character));
  } else if (operation == kRoomLeave) {
    replies.push_back(Message(kTeamRoom, 0, kRoomMembers));
  }
  return true;
}

}  // namespace demogame
