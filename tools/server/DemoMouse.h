// The demo's neighbour mouse: the bag holds the pointing transport device
// (class 161); using a furniture piece of the bag (1000 to the use pack 253)
// brings the mouse's menu (643, NPC class 8011) with its three links: the
// energy upgrade and the element change (the NPC boxes 107 and 108) and the
// game (house operation 54). The energy asked about (50) gives half as many
// hundredths of growth, an element change costs 500 (53). Each game figure
// (55) meets the mouse's next figure in turn; the loser of a bout loses 10
// of its 40, and once a side is below 10 the result (56, or 57 when the
// player won) follows. What the mouse changes reaches the piece in the bag
// as an item patch (945): paid energy (51) and a won game raise its growth,
// an element change (52) moves a level from one element to the other.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace demogame {

enum : int32_t { kDemoMouseNpc = 8011 };
constexpr uint32_t kDemoDeviceSerial = 9701;

// A furniture piece's elements (five 3-bit levels, 金 木 水 火 土 from the
// low bits) and growth (hundredths of a percent).
struct SDemoFurniture {
  uint16_t levels = 1 | 2 << 9;  // 金 and 火火
  uint16_t growth = 1234;
};

struct SDemoMouseGame {
  uint32_t player = 0, mouse = 0;
  uint32_t bouts = 0;
  uint32_t piece = 0;  // the serial of the piece in play
  std::map<uint32_t, SDemoFurniture> pieces;
};

// The bag block holding the pointing transport device.
std::string DemoDeviceBag();
// Answers the mouse's requests; false for any other.
bool ServeDemoMouse(SDemoMouseGame& game, const std::string& request, std::vector<std::string>& replies);

}  // namespace demogame
