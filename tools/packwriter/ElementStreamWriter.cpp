/*
 * Builds elements as byte strings: integers and the fields of a player record become payloads that
 * pass through Element, which cuts the payload before writing its length, so the length byte
 * matches the bytes that follow.
 */
#include "tools/packwriter/ElementStreamWriter.h"

namespace packwriter {

std::string Element(int tag, const std::string& payload) {
  const std::string body = payload.substr(0, 255);
  std::string out;
  out += static_cast<char>(body.size());
  out += static_cast<char>(tag);
  out += '\0';
  return out + body;
}

std::string ElementInt(int tag, uint32_t value, int width) {
  std::string payload;
  // Low byte first: 0x0102 at width 2 gives 02 01. The width must not exceed 4, as a shift by 32
  // or more is undefined for a 32-bit value.
  for (int i = 0; i < width; i++) payload += static_cast<char>(value >> (8 * i));
  return Element(tag, payload);
}

std::string ArenaPlayer(const std::string& name, int level, int job, int difficulty, uint32_t money) {
  return Element(2, name) + ElementU8(1, level) + ElementU8(7, job) + ElementU8(8, difficulty) + ElementU32(24, money);
}

}  // namespace packwriter
