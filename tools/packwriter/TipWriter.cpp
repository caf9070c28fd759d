/*
 * Serialises a tip by appending its header and then its lines in order.
 */
#include "tools/packwriter/TipWriter.h"

#include "tools/packwriter/Append.h"

namespace packwriter {

Bytes TipBytes(const Tip& tip) {
  Bytes out;
  AppendU32(out, tip.life);
  // The count is kept to 16 bits, so a tip must stay below 65,536 lines.
  AppendU16(out, static_cast<uint16_t>(tip.lines.size()));
  out.push_back(tip.flags);
  for (const TipLine& line : tip.lines) {
    AppendU32(out, line.color);
    AppendU16(out, line.size);
    out.push_back(line.align);
    out.insert(out.end(), line.text.begin(), line.text.end());
    out.push_back(0);
  }
  return out;
}

}  // namespace packwriter
