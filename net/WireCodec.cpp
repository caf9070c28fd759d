#include "net/WireCodec.h"

#include "net/WireSettings.h"

namespace {

const int kCharBase = 59;

char Char6(int value) { return static_cast<char>(kCharBase + (value & 0x3F)); }

int Value6(char c) { return (static_cast<BYTE>(c) - kCharBase) & 0x3F; }

// High nibble and low two bits of a byte; bits 3-2 travel in the last character.
int Outer6(int b) { return ((b >> 4) & 0xF) << 2 | (b & 3); }

int Middle2(int b) { return (b >> 2) & 3; }

BYTE Join(int q, int middle) {
  return static_cast<BYTE>(((q >> 2) & 0xF) << 4 | (middle & 3) << 2 | (q & 3));
}

}  // namespace

std::string EncodeMsg(const void* bytes, int count) {
  std::string out;
  if (count <= 0) {
    return out;
  }
  const BYTE* p = static_cast<const BYTE*>(bytes);
  const BYTE mask = g_WireSettings.byMask;
  out.reserve(EncodedLength(count));
  int i = 0;
  for (; i + 3 <= count; i += 3) {
    int b1 = p[i] ^ mask;
    int b2 = p[i + 1] ^ mask;
    int b3 = p[i + 2] ^ mask;
    out += Char6(Outer6(b1));
    out += Char6(Outer6(b2));
    out += Char6(b3);
    out += Char6((b3 >> 6) << 4 | Middle2(b1) << 2 | Middle2(b2));
  }
  if (count - i == 1) {
    int b1 = p[i] ^ mask;
    out += Char6(Outer6(b1));
    out += Char6(Middle2(b1));
  } else if (count - i == 2) {
    int b1 = p[i] ^ mask;
    int b2 = p[i + 1] ^ mask;
    out += Char6(Outer6(b1));
    out += Char6(Outer6(b2));
    out += Char6(Middle2(b1) << 2 | Middle2(b2));
  }
  return out;
}

std::string DecodeMsg(const char* text, int count) {
  std::string out;
  if (count <= 0) {
    return out;
  }
  const BYTE mask = g_WireSettings.byMask;
  out.reserve(count / 4 * 3 + 2);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    int q1 = Value6(text[i]);
    int q2 = Value6(text[i + 1]);
    int q3 = Value6(text[i + 2]);
    int q4 = Value6(text[i + 3]);
    out += static_cast<char>(Join(q1, q4 >> 2) ^ mask);
    out += static_cast<char>(Join(q2, q4) ^ mask);
    out += static_cast<char>((((q4 >> 4) & 3) << 6 | q3) ^ mask);
  }
  int rest = count - i;
  if (rest == 2) {
    out += static_cast<char>(Join(Value6(text[i]), Value6(text[i + 1])) ^ mask);
  } else if (rest == 3) {
    int last = Value6(text[i + 2]);
    out += static_cast<char>(Join(Value6(text[i]), last >> 2) ^ mask);
    out += static_cast<char>(Join(Value6(text[i + 1]), last) ^ mask);
  }
  return out;
}
