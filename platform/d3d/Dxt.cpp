/*
 * Turns DXT-compressed blocks of 4x4 pixels into 32-bit ARGB. DecodeDxt checks the input size,
 * walks the blocks and crops them to the image; DecodeDxtBlock picks the colour and alpha steps by
 * format. Colour is decoded first with its own alpha, which the alpha step then replaces.
 */
#include "platform/d3d/Dxt.h"

#include "platform/d3d/D3dPixel.h"

namespace platform::d3d {

static uint32_t Expand565(uint32_t c, uint32_t out[3]) {
  uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  // The top bits are repeated at the bottom so that the full range is reached: 31 becomes 248 + 7
  // = 255, and 16 becomes 128 + 4 = 132.
  out[0] = (r << 3) | (r >> 2);
  out[1] = (g << 2) | (g >> 4);
  out[2] = (b << 3) | (b >> 2);
  return c;
}

static uint32_t Rgb(const uint32_t c[3], uint32_t alpha) { return (alpha << 24) | (c[0] << 16) | (c[1] << 8) | c[2]; }

static void DecodeColorBlock(const uint8_t* b, bool allowTransparent, uint32_t out[16]) {
  uint32_t c0 = b[0] | (b[1] << 8), c1 = b[2] | (b[3] << 8);
  uint32_t e0[3], e1[3];
  Expand565(c0, e0);
  Expand565(c1, e1);
  uint32_t palette[4];
  palette[0] = Rgb(e0, 255);
  palette[1] = Rgb(e1, 255);
  uint32_t m0[3], m1[3];
  // Equal end points fall to the other branch in DXT1, since the test is strictly greater.
  if (c0 > c1 || !allowTransparent) {
    for (int k = 0; k < 3; ++k) {
      // Adding 1 before the division rounds to the nearest value: end points 255 and 0 give 170
      // and 85.
      m0[k] = (2 * e0[k] + e1[k] + 1) / 3;
      m1[k] = (e0[k] + 2 * e1[k] + 1) / 3;
    }
    palette[2] = Rgb(m0, 255);
    palette[3] = Rgb(m1, 255);
  } else {
    for (int k = 0; k < 3; ++k) m0[k] = (e0[k] + e1[k] + 1) / 2;
    palette[2] = Rgb(m0, 255);
    palette[3] = 0;
  }
  for (int row = 0; row < 4; ++row) {
    uint8_t bits = b[4 + row];
    // The lowest two bits belong to the leftmost pixel, so the byte 0xE4 selects colours 0, 1, 2,
    // 3 from left to right.
    for (int col = 0; col < 4; ++col) out[row * 4 + col] = palette[(bits >> (2 * col)) & 3];
  }
}

static void ApplyExplicitAlpha(const uint8_t* a, uint32_t out[16]) {
  for (int i = 0; i < 16; ++i) {
    uint32_t nibble = (a[i / 2] >> ((i & 1) * 4)) & 15;
    out[i] = (out[i] & 0x00FFFFFF) | ((nibble * 17) << 24);
  }
}

static void ApplyInterpolatedAlpha(const uint8_t* a, uint32_t out[16]) {
  uint32_t a0 = a[0], a1 = a[1];
  uint32_t table[8] = {a0, a1, 0, 0, 0, 0, 0, 0};
  if (a0 > a1) {
    // With a0 = 255 and a1 = 0, the first value between them is (6 * 255 + 3) / 7 = 219.
    for (uint32_t i = 1; i < 7; ++i) table[i + 1] = ((7 - i) * a0 + i * a1 + 3) / 7;
  } else {
    for (uint32_t i = 1; i < 5; ++i) table[i + 1] = ((5 - i) * a0 + i * a1 + 2) / 5;
    table[6] = 0;
    table[7] = 255;
  }
  uint64_t bits = 0;
  // The 3-bit indices cross byte borders (pixel 2 uses bits 6 to 8), so the six bytes are first
  // joined into one 48-bit number, lowest byte first.
  for (int i = 0; i < 6; ++i) bits |= static_cast<uint64_t>(a[2 + i]) << (8 * i);
  for (int i = 0; i < 16; ++i) {
    uint32_t index = (bits >> (3 * i)) & 7;
    out[i] = (out[i] & 0x00FFFFFF) | (table[index] << 24);
  }
}

void DecodeDxtBlock(D3DFORMAT format, const uint8_t* block, uint32_t out[16]) {
  switch (format) {
    case D3DFMT_DXT1:
      DecodeColorBlock(block, true, out);
      break;
    case D3DFMT_DXT2:
    case D3DFMT_DXT3:
      DecodeColorBlock(block + 8, false, out);
      ApplyExplicitAlpha(block, out);
      break;
    case D3DFMT_DXT4:
    case D3DFMT_DXT5:
      DecodeColorBlock(block + 8, false, out);
      ApplyInterpolatedAlpha(block, out);
      break;
    default:
      for (int i = 0; i < 16; ++i) out[i] = 0;
      break;
  }
}

bool DecodeDxt(D3DFORMAT format, const uint8_t* data, size_t size, int width, int height, uint32_t* out,
               int outPitch) {
  int blockBytes = DxtBlockBytes(format);
  if (blockBytes == 0 || width < 0 || height < 0 || data == nullptr) return false;
  size_t across = (static_cast<size_t>(width) + 3) / 4, down = (static_cast<size_t>(height) + 3) / 4;
  // Dividing the size, instead of multiplying the block count by the block size, keeps the
  // comparison clear of overflow. A 5x5 image needs 2 * 2 = 4 blocks.
  if (size / blockBytes < across * down) return false;
  uint32_t pixels[16];
  for (size_t by = 0; by < down; ++by) {
    for (size_t bx = 0; bx < across; ++bx) {
      DecodeDxtBlock(format, data + (by * across + bx) * blockBytes, pixels);
      for (int row = 0; row < 4; ++row) {
        int y = static_cast<int>(by * 4) + row;
        // Blocks at the right and bottom edges are decoded whole, but their pixels beyond the
        // image are dropped, so out needs no padding.
        if (y >= height) break;
        for (int col = 0; col < 4; ++col) {
          int x = static_cast<int>(bx * 4) + col;
          if (x < width) out[static_cast<size_t>(y) * outPitch + x] = pixels[row * 4 + col];
        }
      }
    }
  }
  return true;
}

}  // namespace platform::d3d
