// The demo's social side: after the entry the game server lists the
// player's friends (Ann on line, Bob off line) and puts the player in Ann's
// party; the village head's
// "组队房间" link answers a list of team rooms, and joining one answers
// the room with its members and departure countdown.
#pragma once

#include <string>
#include <vector>

namespace demogame {

constexpr char kDemoTeamRoomCommand[] = "@teamroom";
constexpr char kDemoRoomLeader[] = "Ann";

// The friend listing and Ann's on-line notice, and a party that Ann leads
// with the character, sent once after the entry.
std::vector<std::string> SocialEntry(const std::string& character);
// The room list (1044 part 3) of the village head's link.
std::string DemoRoomList();
// The room led by Ann that the player joined (1044 part 0): Ann and the player.
std::string DemoRoom(const std::string& character);
// Answers the team-room requests (1044); false for any other request.
bool ServeDemoSocial(const std::string& character, const std::string& request, std::vector<std::string>& replies);

}  // namespace demogame
