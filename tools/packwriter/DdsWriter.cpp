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

// The DDS header of a DXT1 picture of that size.
std::string Dxt1Header(int width, int height) {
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
  return out;
}

}  // namespace

std::string DdsDxt1(int width, int height, uint16_t first, uint16_t second) {
  const int across = (width + 3) / 4, down = (height + 3) / 4;
  std::string out = Dxt1Header(width, height);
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

std::string DdsDxt1Squares(int size, int cells, uint16_t ground, uint16_t figure, const std::vector<int>& figures) {
  const int blocks = (size + 3) / 4, side = (size + cells - 1) / cells;
  std::string out = Dxt1Header(size, size);
  const uint16_t high = ground > figure ? ground : figure, low = ground > figure ? figure : ground;
  const auto colourAt = [&](int x, int y) {
    const int cell = (y / side) * cells + x / side;
    for (int f : figures) {
      if (f == cell) return figure;
    }
    return ground;
  };
  for (int by = 0; by < blocks; ++by) {
    for (int bx = 0; bx < blocks; ++bx) {
      // Every pixel is one of the two end colours: index 0 the higher, 1 the lower.
      PutU16(out, high);
      PutU16(out, low);
      for (int row = 0; row < 4; ++row) {
        uint8_t bits = 0;
        for (int column = 0; column < 4; ++column) {
          if (colourAt(bx * 4 + column, by * 4 + row) != high) bits |= static_cast<uint8_t>(1 << (2 * column));
        }
        out.push_back(static_cast<char>(bits));
      }
    }
  }
  return out;
}

}  // namespace packwriter
