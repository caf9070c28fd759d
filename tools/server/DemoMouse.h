// The demo's neighbour mouse: the bag holds the pointing transport device
// (class 161); using a furniture piece of the bag (1000 to the use pack 253)
// brings the mouse's menu (643, NPC class 8011) with its three links: the
// energy upgrade and the element change (the NPC boxes 107 and 108) and the
// game (house operation 54). The energy asked about (50) gives half as many
// hundredths of growth, an element change costs 500 (53). Each game figure
// (55) meets the mouse's next figure in turn; the loser of a bout loses 10
// of its 40, and once a side is below 10 the result (56, or 57 when the
// player won) follows.
#pragma once

#include <string>
#include <vector>

namespace demogame {

enum : int32_t { kDemoMouseNpc = 8011 };
constexpr uint32_t kDemoDeviceSerial = 9701;

struct SDemoMouseGame {
  uint32_t player = 0, mouse = 0;
  uint32_t bouts = 0;
};

// The bag block holding the pointing transport device.
std::string DemoDeviceBag();
// Answers the mouse's requests; false for any other.
bool ServeDemoMouse(SDemoMouseGame& game, const std::string& request, std::vector<std::string>& replies);

}  // namespace demogame
