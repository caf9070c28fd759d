// The demo's item mall: the mall asked for ("@dianquan", message 1011 of no
// NPC) answers with its catalogue of two goods types and five featured goods
// and the rankings; a sub-type asked for (1015) answers with its shelf of
// ten goods; a purchase is answered by the demo shop's purse message.
#pragma once

#include <string>
#include <vector>

namespace demogame {

// The catalogue body of message 653 (two types, five featured goods).
std::string DemoMallCatalogue();
// The shelf answer of a sub-type key (a buy menu of kind 2, shelf kind 3).
std::string DemoMallShelf(int type, int key);
// Answers the mall's requests (1011 "@dianquan" and 1015); false for others.
bool ServeDemoMall(const std::string& request, std::vector<std::string>& replies);

}  // namespace demogame
