// Element streams as the server sends its arena lists: each element a length
// byte, a tag byte, an extra byte (0) and the payload; a terminator (tag 0,
// no payload) ends a list.
#pragma once

#include <cstdint>
#include <string>

namespace packwriter {

// One element; a payload longer than 255 bytes is cut to 255.
std::string Element(int tag, const std::string& payload);
// An integer element of `width` bytes, little-endian.
std::string ElementInt(int tag, uint32_t value, int width);
inline std::string ElementU8(int tag, uint32_t value) { return ElementInt(tag, value, 1); }
inline std::string ElementU16(int tag, uint32_t value) { return ElementInt(tag, value, 2); }
inline std::string ElementU32(int tag, uint32_t value) { return ElementInt(tag, value, 4); }
inline std::string ElementEnd() { return std::string(3, '\0'); }

// A player record of the arena lists: name, level, profession, difficulty
// and money.
std::string ArenaPlayer(const std::string& name, int level, int job, int difficulty, uint32_t money);

}  // namespace packwriter
