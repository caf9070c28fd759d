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
  // Written through a pointer into the sized string: appending a character at
  // a time checks the capacity at every one.
  out.resize(EncodedLength(count));
  char* o = out.data();
  int i = 0;
  for (; i + 3 <= count; i += 3, o += 4) {
    int b1 = p[i] ^ mask;
    int b2 = p[i + 1] ^ mask;
    int b3 = p[i + 2] ^ mask;
    o[0] = Char6(Outer6(b1));
    o[1] = Char6(Outer6(b2));
    o[2] = Char6(b3);
    o[3] = Char6((b3 >> 6) << 4 | Middle2(b1) << 2 | Middle2(b2));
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
  return out;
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
  for (; i + 4 <= count; i += 4, o += 3) {
    int q1 = Value6(text[i]);
    int q2 = Value6(text[i + 1]);
    int q3 = Value6(text[i + 2]);
    int q4 = Value6(text[i + 3]);
    o[0] = static_cast<char>(Join(q1, q4 >> 2) ^ mask);
    o[1] = static_cast<char>(Join(q2, q4) ^ mask);
    o[2] = static_cast<char>((((q4 >> 4) & 3) << 6 | q3) ^ mask);
  }
  if (rest == 2) {
    o[0] = static_cast<char>(Join(Value6(text[i]), Value6(text[i + 1])) ^ mask);
  } else if (rest == 3) {
    int last = Value6(text[i + 2]);
    o[0] = static_cast<char>(Join(Value6(text[i]), last >> 2) ^ mask);
    o[1] = static_cast<char>(Join(Value6(text[i + 1]), last) ^ mask);
  }
}
