// The demo's item mall: the mall asked for ("@dianquan", message 1011 of no
// NPC) answers with its catalogue of two goods types and five featured goods
// and the rankings; a sub-type asked for (1015) answers with its shelf of
// ten goods; a purchase is answered by the demo shop's purse message. A hot
// item bought (848, its template) comes into the bag as a new piece (200,
// announced in the chat).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demogame {

// The serial of the first piece bought in the mall; each purchase takes the
// next one.
constexpr uint32_t kDemoFirstBought = 9600;

// The catalogue body of message 653 (two types, five featured goods).
std::string DemoMallCatalogue();
// The shelf answer of a sub-type key (a buy menu of kind 2, shelf kind 3).
std::string DemoMallShelf(int type, int key);
// Answers the mall's requests (1011 "@dianquan", 1015 and the hot-item
// purchase 848, whose piece takes the serial `nextSerial` and moves it on);
// false for others.
bool ServeDemoMall(uint32_t& nextSerial, const std::string& request, std::vector<std::string>& replies);

}  // namespace demogame
