/*
 * Formats the two sections as CRLF-ended text rows, then complements the whole text into the
 * file's bytes.
 */
#include "tools/packwriter/MapJumpWriter.h"

#include <cstdio>

namespace packwriter {

std::string MapJumpText(const std::vector<JumpMap>& maps, const std::vector<JumpLine>& jumps) {
  std::string text = ";map jump data\r\n[MAPLOAD]\r\n";
  char line[512];
  for (const JumpMap& m : maps) {
    // The buffer bounds a row to 511 bytes, its CRLF included; snprintf cuts whatever goes beyond.
    snprintf(line, sizeof(line), "%d    ,%s          %d       ,%d\r\n", m.id, m.name.c_str(), m.mapNo, m.fourth);
    text += line;
  }
  text += "[JUMPPOINT]\r\n";
  for (const JumpLine& j : jumps) {
    snprintf(line, sizeof(line), "%d  %d,%d -> %d  %d,%d\r\n", j.fromId, j.x1, j.y1, j.toId, j.x2, j.y2);
    text += line;
  }
  return text;
}

std::vector<uint8_t> ComplementBytes(const std::string& text) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  // Complementing twice restores the text: '[' is 0x5B, stored as 0xA4.
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(~b);
  return bytes;
}

std::vector<uint8_t> MapJumpFile(const std::vector<JumpMap>& maps, const std::vector<JumpLine>& jumps) {
  return ComplementBytes(MapJumpText(maps, jumps));
}

}  // namespace packwriter
