// Writer of the map jump file "mail.mjp": a text of a map section (map id,
// name, map number, a fourth number) and a jump section (from map id and
// tile -> to map id and tile), every byte stored complemented.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace packwriter {

struct JumpMap {
  int id = 0;
  std::string name;  // GBK bytes, no spaces
  int mapNo = 0;
  int fourth = 0;
};

struct JumpLine {
  int fromId = 0, x1 = 0, y1 = 0;
  int toId = 0, x2 = 0, y2 = 0;
};

// The plain text, with a comment line and the map section first.
std::string MapJumpText(const std::vector<JumpMap>& maps, const std::vector<JumpLine>& jumps);
// The file's bytes: each byte of the text complemented.
std::vector<uint8_t> ComplementBytes(const std::string& text);
std::vector<uint8_t> MapJumpFile(const std::vector<JumpMap>& maps, const std::vector<JumpLine>& jumps);

}  // namespace packwriter
