// A valid sample of every message type of the chat family: each is taken by
// its handler without a log line. The hostile-message test of the whole table
// and the fuzz seeds start from these.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/server/GameScript.h"

namespace chat_samples {

inline std::string U16(uint16_t v) { return std::string{char(v), char(v >> 8)}; }
inline std::string U32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

// One property record: type, length, bytes.
inline std::string Prop(uint16_t type, const std::string& bytes) {
  return U16(type) + U16(static_cast<uint16_t>(bytes.size())) + bytes;
}

// A tip string of one line.
inline std::string TipString(const std::string& text) {
  return U32(100) + U16(1) + std::string(1, '\1') + U32(0xFFFF0000) + U16(2) + std::string(1, '\0') + text +
         std::string(1, '\0');
}

inline std::vector<std::pair<uint16_t, std::string>> Samples() {
  using gamescript::Message;
  return {
      {38, Message(38, 0, 0, 0, 0, "Ann/20240131/x/hello")},
      {39, Message(39, 0, 0, 0, 0, "Ann/are you there")},
      {40, Message(40, 77, 5, 0x0500, 3, U16(9) + "Bob: hi")},
      {100, Message(100, 0x04, 31, 0, 1, "notice")},
      {103, Message(103, 0, 95, 0x0100, 0, "Ann: psst")},
      {104, Message(104, 0, 128, 0x0400, 0, "Ann: guild news")},
      {187, Message(187, 900, 40, 50, 1)},
      {400, Message(400, 0, 7, 8, 12, "quest")},
      {870, Message(870, 0, 0, 0, 0, Prop(0, "task") + Prop(1, "detail") + Prop(2, "event") + Prop(3, "a") +
                                         Prop(4, "b"))},
      {885, Message(885, 0, 0, 0, 0, TipString("tip"))},
      {1537, Message(1537, 0, 3, 4, 2)},
      {12690, Message(12690, 0, 0, 0, 0, "x\x0by\x0b" "12")},
      {24660, Message(24660, 0, 0, 0, 0, "a help tip")},
  };
}

}  // namespace chat_samples
