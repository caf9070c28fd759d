// The demo's social side: after the entry the game server names the player's
// guild and title in the player's record, lists the player's friends (Ann on
// line, Bob off line) and the master group (Cy, on line), and puts the player
// in Ann's party; the village head's
// "组队房间" link answers a list of team rooms, and joining one answers
// the room with its members and departure countdown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demogame {

constexpr char kDemoTeamRoomCommand[] = "@teamroom";
constexpr char kDemoRoomLeader[] = "Ann";
// The player heads this guild; the master group holds one name.
constexpr char kDemoGuildName[] = "晨星旅团", kDemoGuildTitle[] = "<团长>";
constexpr char kDemoMasterGroup[] = "师父", kDemoMaster[] = "Cy";

// The point coupons the demo character holds, for the notary's coupon sale.
constexpr uint16_t kDemoPointCoupons = 100;
// The player's record (52): the name, the guild and its title, the point
// coupons, and the show flags (0x400: the magic cabin open).
std::string DemoPlayerRecord(const std::string& character, uint32_t showFlags);
// The player's record, the friend listing and Ann's on-line notice, the
// relation list with its master on line, and a party that Ann leads with the
// character, sent once after the entry.
std::vector<std::string> SocialEntry(const std::string& character);
// A party member record of the party message (667): colour state, leader
// flag, HP percentage, two bytes, the 28-byte name.
std::string PartyMemberRecord(const std::string& name, uint16_t leader, uint16_t hp);
// The room list (1044 part 3) of the village head's link.
std::string DemoRoomList();
// The room led by Ann that the player joined (1044 part 0): Ann and the player.
std::string DemoRoom(const std::string& character);
// Answers the team-room requests (1044); false for any other request.
bool ServeDemoSocial(const std::string& character, const std::string& request, std::vector<std::string>& replies);

}  // namespace demogame
