// The demo's trade partner and starting packs: Ann answers a trade asked from
// the player menu (she offers a ring and money, locks when the player locks
// and confirms after the player), and the character starts with items in the
// bag, the material pack and on the body.
#pragma once

#include <string>
#include <vector>

namespace demogame {

// The starting pack blocks, to go into the pack-contents message.
std::string DemoStartingPacks();
// Answers the trade requests (1025-1030); false for any other request.
bool ServeDemoTrade(const std::string& request, std::vector<std::string>& replies);

}  // namespace demogame
