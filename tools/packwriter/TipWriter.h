// Writer of the automatic tip's string, the body of the server's auto-tip
// message: u32 life in frames, u16 line count, a flag byte (bit 0: an OK
// button), then per line u32 ARGB colour, u16 size (1 normal, 2 large), an
// alignment byte (0 left, 1 centred, 2 right) and the zero-terminated text.
// Little-endian, no padding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/packwriter/PackWriter.h"

namespace packwriter {

struct TipLine {
  std::string text;
  uint32_t color = 0xFF00FF00;
  uint16_t size = 1;
  uint8_t align = 1;
};

struct Tip {
  uint32_t life = 150;
  uint8_t flags = 0;
  std::vector<TipLine> lines;
};

Bytes TipBytes(const Tip& tip);

}  // namespace packwriter
