// The payload encoding of every frame: each byte XORed with the wire mask, then
// packed six bits to a printable character (59 + value, ";" to "z").
// 3 bytes -> 4 characters; a final 1 or 2 bytes -> 2 or 3 characters.
#pragma once

#include <string>

std::string EncodeMsg(const void* bytes, int count);
// EncodeMsg into out, which has room for EncodedLength(count) characters (the
// request framing encodes into the frame it reuses).
void EncodeMsgTo(const void* bytes, int count, char* out);
// A final single character (4k + 1 characters) carries no byte and is ignored.
std::string DecodeMsg(const char* text, int count);
// DecodeMsg into out, reusing its storage (the receiving path decodes every
// frame into one string).
void DecodeMsgInto(const char* text, int count, std::string& out);
// Characters EncodeMsg makes of count bytes.
constexpr int EncodedLength(int count) {
  return count <= 0 ? 0 : count / 3 * 4 + (count % 3 ? count % 3 + 1 : 0);
}
