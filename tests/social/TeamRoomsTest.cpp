// The room the player is in: a member's class text turns into a class name
// by its leading digits only.
#include <gtest/gtest.h>

#include <string>

#include "social/TeamRooms.h"

namespace {

// One property record: u16 type, u16 length, the bytes.
std::string RoomRecord(int type, const std::string& bytes) {
  const int n = static_cast<int>(bytes.size());
  return std::string{static_cast<char>(type), static_cast<char>(type >> 8), static_cast<char>(n), static_cast<char>(n >> 8)} +
         bytes;
}

TEST(TeamRoomsTest, ClassTextsBecomeNamesByTheirLeadingDigits) {
  const struct {
    const char* text;
    const char* shown;
  } kCases[] = {
      {"0", "战士"},  {"1", "战士"},  {"2", "法师"},   {"3", "猎人"},  {"4", "牧师"},
      {"04", "牧师"}, {"3x", "猎人"}, {"5", "5"},      {"7", "7"},     {"40", "40"},
      {"", "战士"},   {"abc", "战士"}, {"-1", "战士"}, {"+3", "战士"}, {" 3", "战士"},
      {"99999999999999999999", "99999999999999999999"},
  };
  for (const auto& c : kCases) {
    CTeamMemberMgr& rooms = CTeamMemberMgr::Instance();
    rooms.Clear();
    const std::string member = std::string("ann\0" "12\0", 7) + c.text;
    const std::string body = RoomRecord(0, "lead") + RoomRecord(3, member);
    rooms.ParseData(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
    const CTeamMemberMgr::SRoom* room = rooms.GetMember(0);
    ASSERT_NE(room, nullptr) << c.text;
    ASSERT_EQ(room->members.size(), 1u) << c.text;
    EXPECT_EQ(room->members[0].strClass, c.shown) << "'" << c.text << "'";
    rooms.Clear();
  }
}

}  // namespace
