// The demo player's garden: six lands and their crops, kept as the player's
// tools leave them, so that every later look at the garden (the garden
// window asks again now and then, and on each opening) shows the ploughing,
// sowing, watering and harvests made.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace demogame {

struct SDemoGarden {
  struct SLand {
    uint8_t moisture = 2;  // 3 watered
    uint16_t flags = 1;    // 1 ploughed, 2 waiting for the plough
  };
  struct SCrop {
    uint16_t plant = 0;
    uint32_t seconds = 0;  // its age
  };
  // The first land ripe, the second growing, the last waiting for the plough.
  std::map<uint8_t, SLand> lands = {{1, {}}, {2, {}}, {3, {}}, {4, {}}, {5, {}}, {6, {2, 2}}};
  std::map<uint8_t, SCrop> crops = {{1, {101, 28800}}, {2, {102, 7200}}};
};

// The garden's requests (884) of the player `character`; the tools change
// `garden`.
void ServeDemoGarden(SDemoGarden& garden, const std::string& character, const std::string& request,
                     std::vector<std::string>& replies);

}  // namespace demogame
