#include "net/WireCodec.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "net/WireSettings.h"

namespace {

constexpr int kCharBase = 59;

constexpr char Char6(int value) { return static_cast<char>(kCharBase + (value & 0x3F)); }

constexpr int Value6(char c) { return (static_cast<BYTE>(c) - kCharBase) & 0x3F; }

// High nibble and low two bits of a byte; bits 3-2 travel in the last character.
constexpr int Outer6(int b) { return ((b >> 4) & 0xF) << 2 | (b & 3); }

constexpr int Middle2(int b) { return (b >> 2) & 3; }

constexpr BYTE Join(int q, int middle) {
  return static_cast<BYTE>(((q >> 2) & 0xF) << 4 | (middle & 3) << 2 | (q & 3));
}

// A group of three bytes is four characters. Each byte's share of the group's
// four characters (little-endian in a word, the character base included
// once per character) is looked up: the shares occupy distinct bits and no
// character exceeds 122, so adding the three shares makes the group.
struct EncodeTables {
  uint32_t first[256];
  uint32_t second[256];
  uint32_t third[256];
};

constexpr EncodeTables MakeEncodeTables() {
  EncodeTables t{};
  for (int b = 0; b < 256; b++) {
    t.first[b] = static_cast<uint32_t>(kCharBase + Outer6(b)) |
                 static_cast<uint32_t>(kCharBase + (Middle2(b) << 2)) << 24;
    t.second[b] = static_cast<uint32_t>(kCharBase + Outer6(b)) << 8 | static_cast<uint32_t>(Middle2(b)) << 24;
    t.third[b] = static_cast<uint32_t>(kCharBase + (b & 0x3F)) << 16 | static_cast<uint32_t>(b >> 6) << 28;
  }
  return t;
}

constexpr EncodeTables kEncode = MakeEncodeTables();

// An encoded group is stored as a word in memory order.
static_assert(std::endian::native == std::endian::little);

// The reverse: each character's share of the group's three bytes (before the
// mask), also in distinct bits.
struct DecodeTables {
  uint32_t first[256];
  uint32_t second[256];
  uint32_t third[256];
  uint32_t fourth[256];
};

constexpr DecodeTables MakeDecodeTables() {
  DecodeTables t{};
  for (int c = 0; c < 256; c++) {
    int q = Value6(static_cast<char>(c));
    t.first[c] = Join(q, 0);
    t.second[c] = static_cast<uint32_t>(Join(q, 0)) << 8;
    t.third[c] = static_cast<uint32_t>(q) << 16;
    t.fourth[c] = static_cast<uint32_t>(Join(0, q >> 2)) | static_cast<uint32_t>(Join(0, q)) << 8 |
                  static_cast<uint32_t>((q >> 4) & 3) << 22;
  }
  return t;
}

constexpr DecodeTables kDecode = MakeDecodeTables();

}  // namespace

std::string EncodeMsg(const void* bytes, int count) {
  std::string out;
  if (count <= 0) {
    return out;
  }
  // Written through a pointer into the sized string: appending a character at
  // a time checks the capacity at every one.
  out.resize(EncodedLength(count));
  EncodeMsgTo(bytes, count, out.data());
  return out;
}

void EncodeMsgTo(const void* bytes, int count, char* o) {
  if (count <= 0) {
    return;
  }
  const BYTE* p = static_cast<const BYTE*>(bytes);
  const BYTE mask = g_WireSettings.byMask;
  int i = 0;
  for (; i + 3 <= count; i += 3, o += 4) {
    uint32_t group = kEncode.first[p[i] ^ mask] + kEncode.second[p[i + 1] ^ mask] + kEncode.third[p[i + 2] ^ mask];
    memcpy(o, &group, 4);
  }
  if (count - i == 1) {
    int b1 = p[i] ^ mask;
    o[0] = Char6(Outer6(b1));
    o[1] = Char6(Middle2(b1));
  } else if (count - i == 2) {
    int b1 = p[i] ^ mask;
    int b2 = p[i + 1] ^ mask;
    o[0] = Char6(Outer6(b1));
    o[1] = Char6(Outer6(b2));
    o[2] = Char6(Middle2(b1) << 2 | Middle2(b2));
  }
}

std::string DecodeMsg(const char* text, int count) {
  std::string out;
  DecodeMsgInto(text, count, out);
  return out;
}

void DecodeMsgInto(const char* text, int count, std::string& out) {
  out.clear();
  if (count <= 0) {
    return;
  }
  const BYTE mask = g_WireSettings.byMask;
  int rest = count % 4;
  out.resize(count / 4 * 3 + (rest >= 2 ? rest - 1 : 0));  // a single trailing character carries no byte
  char* o = out.data();
  int i = 0;
  const uint32_t masks = mask * 0x010101u;
  const BYTE* t = reinterpret_cast<const BYTE*>(text);
  for (; i + 4 <= count; i += 4, o += 3) {
    uint32_t group = (kDecode.first[t[i]] + kDecode.second[t[i + 1]] + kDecode.third[t[i + 2]] +
                      kDecode.fourth[t[i + 3]]) ^ masks;
    o[0] = static_cast<char>(group);
    o[1] = static_cast<char>(group >> 8);
    o[2] = static_cast<char>(group >> 16);
  }
  if (rest == 2) {
    o[0] = static_cast<char>(Join(Value6(text[i]), Value6(text[i + 1])) ^ mask);
  } else if (rest == 3) {
    int last = Value6(text[i + 2]);
    o[0] = static_cast<char>(Join(Value6(text[i]), last >> 2) ^ mask);
    o[1] = static_cast<char>(Join(Value6(text[i + 1]), last) ^ mask);
  }
}
