// Writer of "charinfo.sbl", the character information file: 4,212 bytes,
// little-endian: 8 unused bytes, six animation records of 22 entries of five
// int32 values, 4 unused bytes, 1,400 flag bytes, eight entries of ten u16.
#pragma once

#include <cstdint>

#include "tools/packwriter/PackWriter.h"

namespace packwriter {

struct CharInfo {
  int32_t anim[6][22][5] = {};  // two layer values, frame count, divisor, duration (40 ms units)
  uint8_t flags[1400] = {};
  uint16_t objects[8][10] = {};
};

Bytes CharInfoFile(const CharInfo& info);

// The player's body rows of the demo data: standing, walking and running, each
// of eight frames in five directions, one row after the other.
enum : int { DEMO_PLAYER_ACTIONS = 3, DEMO_PLAYER_FRAMES = 8, DEMO_PLAYER_ROW = 5 * DEMO_PLAYER_FRAMES };

// The monsters' fall (their death row, action 6): its pictures start at this
// picture of a monster's figure, one a direction and frame as the other monster
// rows step, after every picture the standing row reaches (direction 4, frame
// 7) and the name anchor's picture 13.
enum : int { DEMO_MONSTER_DEATH_ROW = 6, DEMO_MONSTER_FALL_FIRST = 16, DEMO_MONSTER_FALL_PICTURES = 12 };

// Plausible values for running the client: every animation of 8 frames, walking
// 600 ms and running 320 ms a step.
CharInfo DemoCharInfo();

}  // namespace packwriter
