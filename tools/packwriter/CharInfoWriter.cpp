#include "tools/packwriter/CharInfoWriter.h"

namespace packwriter {

namespace {

void Put32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; i++) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Put16(Bytes& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

Bytes CharInfoFile(const CharInfo& info) {
  Bytes out;
  Put32(out, 0);
  Put32(out, 0);
  for (const auto& record : info.anim)
    for (const auto& entry : record)
      for (int32_t v : entry) Put32(out, static_cast<uint32_t>(v));
  Put32(out, 0);
  out.insert(out.end(), info.flags, info.flags + sizeof(info.flags));
  for (const auto& entry : info.objects)
    for (uint16_t v : entry) Put16(out, v);
  return out;
}

CharInfo DemoCharInfo() {
  CharInfo info;
  for (auto& record : info.anim) {
    for (auto& entry : record) {
      entry[2] = 8;   // frames
      entry[3] = 8;   // divisor
      entry[4] = 16;  // duration
    }
  }
  info.anim[0][1][4] = 15;  // walking
  info.anim[0][2][4] = 8;   // running
  // The player's body: standing, walking and running by direction.
  for (int action = 0; action < DEMO_PLAYER_ACTIONS; action++) {
    info.anim[0][action][0] = action * DEMO_PLAYER_ROW;
    info.anim[0][action][1] = DEMO_PLAYER_FRAMES;
  }
  // Monsters and NPCs: one picture a direction, from the first.
  for (int table : {3, 5}) {
    for (auto& entry : info.anim[table]) entry[1] = 1;
  }
  // A fallen monster lies: without pictures of its own the death row would
  // keep the last standing picture drawn.
  info.anim[3][DEMO_MONSTER_DEATH_ROW][0] = DEMO_MONSTER_FALL_FIRST;
  return info;
}

}  // namespace packwriter
