#include "tools/server/DemoSocial.h"

#include <algorithm>

#include "tools/server/DemoGame.h"
#include "tools/server/GameScript.h"

namespace demogame {

namespace {

using gamescript::Le16;
using gamescript::Le32;
using gamescript::Message;
using gamescript::PropRecord;

constexpr uint16_t kPlayerRecord = 52, kFriendList = 449, kFriendNotice = 453, kPartyInfo = 667, kTeamRoom = 1044;
// The player's record: the profession byte at 15, texts 5 (guild) and 6
// (title) of 18 bytes, the palette index of the shown name at 219, the name
// of 16 at 226, the point coupons (16 bits) at 252 and the show flags at 254.
constexpr size_t kRecordProfessionAt = 15, kRecordGuildAt = 86, kRecordTitleAt = 104, kRecordTextSize = 18,
                 kRecordNameColourAt = 219, kRecordNameAt = 226, kRecordNameSize = 16, kRecordCouponsAt = 252,
                 kRecordShowFlagsAt = 254;
// The palette's colour of names and titles (the windows' own text kind 6):
// index 0 is black, unreadable on the windows' dark wells.
constexpr uint8_t kDemoNameColour = 251;
constexpr uint16_t kRoomMembers = 0, kRoomList = 3, kRoomJoin = 1, kRoomLeave = 2;
constexpr uint16_t kRoomCountdown = 300;
// The character's attributes as the equipment window lists them: a
// newcomer's, at the level the character list gives.
constexpr size_t kRecordLevelAt = 6, kRecordExpAt = 170, kRecordHpAt = 178, kRecordPopularityAt = 186,
                 kRecordLoadAt = 192, kRecordMagicDodgeAt = 196, kRecordHitAt = 197, kRecordAttackAt = 200,
                 kRecordDodgeAt = 218;

void PutRecordField(std::string& record, size_t at, size_t size, const std::string& text) {
  record.replace(at, std::min(text.size(), size - 1), text.substr(0, size - 1));
}

}  // namespace

std::string PartyMemberRecord(const std::string& name, uint16_t leader, uint16_t hp) {
  std::string record = Le16(0) + Le16(leader) + Le16(hp) + Le16(0) + name.substr(0, 27);
  record.resize(36, '\0');
  return record;
}

std::string DemoPlayerRecord(const std::string& character, uint32_t showFlags) {
  std::string record(kRecordShowFlagsAt, '\0');
  record.replace(0, 4, Le32(kPlayerId));  // the record starts with the player's id
  // The demo character's profession, as the character server lists it: its
  // skill window draws that profession's tree.
  record[kRecordProfessionAt] = static_cast<char>(kDemoProfession);
  record[kRecordLevelAt] = static_cast<char>(kDemoLevel);
  // Experience and the next level's, body strength and mana (each with its
  // maximum), popularity, load, then attack, defence, magic attack and magic
  // defence (minimum and maximum each).
  record.replace(kRecordExpAt, 8, Le32(340) + Le32(1000));
  record.replace(kRecordHpAt, 8, Le16(120) + Le16(150) + Le16(60) + Le16(80));
  record.replace(kRecordPopularityAt, 4, Le32(5));
  record.replace(kRecordLoadAt, 4, Le16(35) + Le16(200));
  record[kRecordMagicDodgeAt] = 3;
  record[kRecordHitAt] = 12;
  record.replace(kRecordAttackAt, 16, Le16(8) + Le16(14) + Le16(5) + Le16(9) + Le16(6) + Le16(10) + Le16(4) + Le16(7));
  record[kRecordDodgeAt] = 6;
  record[kRecordNameColourAt] = static_cast<char>(kDemoNameColour);
  PutRecordField(record, kRecordGuildAt, kRecordTextSize, kDemoGuildName);
  PutRecordField(record, kRecordTitleAt, kRecordTextSize, kDemoGuildTitle);
  PutRecordField(record, kRecordNameAt, kRecordNameSize, character);
  record.replace(kRecordCouponsAt, 2, Le16(kDemoPointCoupons));
  return Message(kPlayerRecord, kPlayerId, 0, 0, 0, record + Le32(showFlags));
}

std::vector<std::string> SocialEntry(const std::string& character) {
  // Friend lists by sub-operation: 0 the game friends ("count" names), any
  // other the relation groups {group, count, names}; notices likewise.
  constexpr uint16_t kGameFriends = 0, kRelations = 1, kOnline = 1, kPartyAdd = 2, kPartyId = 7;
  return {
      DemoPlayerRecord(character, 0),
      Message(kFriendList, 0, kGameFriends, 2, 0, "Ann/Bob"),
      Message(kFriendNotice, kOnline, kGameFriends, 0, 0, "Ann"),
      Message(kFriendList, 0, kRelations, 0, 0, std::string(kDemoMasterGroup) + "/1/" + kDemoMaster),
      Message(kFriendNotice, kOnline, kRelations, 0, 0, kDemoMaster),
      Message(kPartyInfo, kPartyAdd, kPartyId, 0, 0, PartyMemberRecord("Ann", 1, 90) + PartyMemberRecord(character, 0, 100)),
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
