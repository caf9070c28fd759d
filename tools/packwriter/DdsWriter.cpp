#include "tools/packwriter/DdsWriter.h"

namespace packwriter {

namespace {

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

void PutU16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v));
  out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::string DdsDxt1(int width, int height, uint16_t first, uint16_t second) {
  const int across = (width + 3) / 4, down = (height + 3) / 4;
  std::string out = "DDS ";
  PutU32(out, 124);
  PutU32(out, 0x1 | 0x2 | 0x4 | 0x1000 | 0x80000);  // caps, height, width, pixel format, linear size
  PutU32(out, static_cast<uint32_t>(height));
  PutU32(out, static_cast<uint32_t>(width));
  PutU32(out, static_cast<uint32_t>(across * down * 8));
  for (int i = 0; i < 13; ++i) PutU32(out, 0);
  PutU32(out, 32);    // the pixel format's size
  PutU32(out, 0x4);   // a four-character code
  out += "DXT1";
  for (int i = 0; i < 5; ++i) PutU32(out, 0);
  PutU32(out, 0x1000);  // a texture
  for (int i = 0; i < 4; ++i) PutU32(out, 0);
  for (int by = 0; by < down; ++by) {
    for (int bx = 0; bx < across; ++bx) {
      const bool odd = (bx + by) % 2 != 0;
      // c0 > c1 keeps the four-colour mode; rows run 0, 2, 3, 1 (c0 to c1).
      const uint16_t a = odd ? second : first, b = odd ? first : second;
      PutU16(out, a > b ? a : b);
      PutU16(out, a > b ? b : a);
      for (uint8_t row : {0x00, 0xAA, 0xFF, 0x55}) out.push_back(static_cast<char>(row));
    }
  }
  return out;
}

}  // namespace packwriter
