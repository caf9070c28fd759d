/*
 * Turns one stored picture tile into 16-bit pixels with alpha in the top nibble, then red, green
 * and blue. DecodeTile checks the size, picks the decoder by the record flags (4x4 palette blocks,
 * pixel runs or plain pixels) and lays a separate alpha plane over the result last. The decoders
 * return false when their input runs short, and out may then hold a partly written tile.
 */
#include "engine/gfx/TileDecode.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "engine/gfx/Texture.h"

namespace {

constexpr int kMaxTileSide = 256;

uint16_t ReadPixel(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The nibble of a palette channel mixed from two nibbles: computed on the
// nibble times 16, rounded to the nearest nibble.
int MixNibble(int a, int b, int weightA, int weightB) {
  // Worked: 15 and 0 at weights 2 and 1 give 480 / 3 + 8 = 168, nibble 10; at weights 1 and 2 they
  // give 88, nibble 5.
  int value = (a * 16 * weightA + b * 16 * weightB) / 3 + 8;
  if (value > 255) value = 255;
  return value >> 4;
}

// Bytes 0 to 2 hold two opaque colours, the first in the high nibbles, the second in the low ones.
// Bytes 0F 00 F0 give 0xFF00 and 0xF00F, and the mixes 0xFA05 and 0xF50A.
void BlockPalette(const uint8_t* block, uint16_t palette[4]) {
  int a[3], b[3];  // blue, green, red
  for (int i = 0; i < 3; ++i) {
    a[i] = block[i] >> 4;
    b[i] = block[i] & 0x0F;
  }
  auto pack = [](int blue, int green, int red) {
    return static_cast<uint16_t>(0xF000 | (red << 8) | (green << 4) | blue);
  };
  palette[0] = pack(a[0], a[1], a[2]);
  palette[1] = pack(b[0], b[1], b[2]);
  palette[2] = pack(MixNibble(a[0], b[0], 2, 1), MixNibble(a[1], b[1], 2, 1), MixNibble(a[2], b[2], 2, 1));
  palette[3] = pack(MixNibble(a[0], b[0], 1, 2), MixNibble(a[1], b[1], 1, 2), MixNibble(a[2], b[2], 1, 2));
}

}  // namespace

bool DecodeRunLengthPixels(const uint8_t* data, int length, uint16_t* out, int count) {
  int in = 0, done = 0;
  while (done < count) {
    if (in >= length) return false;
    int c = data[in++];
    // A control byte of 128 or more counts literal pixels, so 130 is followed by 2 pixels in 4
    // bytes; a smaller one repeats the next pixel. 128 itself is an empty literal here, whereas
    // ExpandByteRuns reads it as 128 repeats.
    if (c >= 128) {
      int n = c - 128;
      if (in + n * 2 > length) return false;
      const int take = std::min(n, count - done);
      if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out + done, data + in, static_cast<size_t>(take) * 2);  // the pixels are stored low byte first
        done += take;
      } else {
        for (int i = 0; i < take; ++i) out[done++] = ReadPixel(data + in + i * 2);
      }
      in += n * 2;
    } else {
      if (in + 2 > length) return false;
      uint16_t pixel = ReadPixel(data + in);
      in += 2;
      const int take = std::min(c, count - done);
      std::fill_n(out + done, take, pixel);
      done += take;
    }
  }
  return true;
}

bool ExpandByteRuns(const uint8_t* data, int length, uint8_t* out, int count) {
  int in = 0, done = 0;
  while (done < count) {
    if (in >= length) return false;
    int c = data[in++];
    if (c > 128) {
      int n = c - 128;
      if (in + n > length) return false;
      for (int i = 0; i < n && done < count; ++i) out[done++] = data[in + i];
      in += n;
    } else {
      if (in >= length) return false;
      uint8_t value = data[in++];
      for (int i = 0; i < c && done < count; ++i) out[done++] = value;
    }
  }
  return true;
}

bool DecodeBlocks(const uint8_t* data, int length, int width, int height, uint16_t* out) {
  int across = width / 4, down = height / 4;
  if (across * down * 7 > length) return false;
  // Columns and rows past the last whole block keep this 0: a width of 10 decodes 8 columns.
  std::memset(out, 0, static_cast<size_t>(width) * height * sizeof(uint16_t));
  for (int by = 0; by < down; ++by) {
    for (int bx = 0; bx < across; ++bx) {
      const uint8_t* block = data + (by * across + bx) * 7;
      uint16_t palette[4];
      BlockPalette(block, palette);
      for (int row = 0; row < 4; ++row) {
        uint8_t bits = block[3 + row];
        uint16_t* line = out + (by * 4 + row) * width + bx * 4;
        // Two bits a pixel, the lowest pair leftmost: 0xE4 picks entries 0, 1, 2, 3.
        for (int col = 0; col < 4; ++col) line[col] = palette[(bits >> (col * 2)) & 3];
      }
    }
  }
  return true;
}

bool ApplyAlphaRuns(const uint8_t* data, int length, uint16_t* pixels, int count) {
  // Two pixels share a byte, high nibble first, running on across rows with no padding; an odd
  // count rounds up. Expanding into a buffer first leaves the pixels untouched when the data is
  // short.
  std::vector<uint8_t> alpha((count + 1) / 2);
  if (!ExpandByteRuns(data, length, alpha.data(), static_cast<int>(alpha.size()))) return false;
  for (int i = 0; i < count; ++i) {
    int nibble = (i & 1) ? (alpha[i / 2] & 0x0F) : (alpha[i / 2] >> 4);
    pixels[i] = static_cast<uint16_t>((pixels[i] & 0x0FFF) | (nibble << 12));
  }
  return true;
}

bool DecodeTile(const TexTile& tile, int flags, int width, int height, const uint16_t* recolor, uint16_t* out) {
  if (width < 1 || height < 1 || width > kMaxTileSide || height > kMaxTileSide) return false;
  if (!tile.pColor || tile.nColorLen < 0) return false;
  int count = width * height;
  bool ok;
  if (flags & TEXFLAG_BLOCK) {
    if (flags & TEXFLAG_RLE) {
      std::vector<uint8_t> expanded(static_cast<size_t>(width / 4) * (height / 4) * 7);
      ok = ExpandByteRuns(tile.pColor, tile.nColorLen, expanded.data(), static_cast<int>(expanded.size())) &&
           DecodeBlocks(expanded.data(), static_cast<int>(expanded.size()), width, height, out);
    } else {
      ok = DecodeBlocks(tile.pColor, tile.nColorLen, width, height, out);
    }
  } else if (flags & TEXFLAG_RLE) {
    ok = DecodeRunLengthPixels(tile.pColor, tile.nColorLen, out, count);
    // Recolouring comes before the alpha plane and keeps each pixel's top nibble; the table needs
    // 4096 entries, one for each 12-bit colour.
    if (ok && recolor)
      for (int i = 0; i < count; ++i) out[i] = static_cast<uint16_t>((out[i] & 0xF000) | recolor[out[i] & 0x0FFF]);
  } else {
    ok = tile.nColorLen >= count * 2;
    for (int i = 0; ok && i < count; ++i) out[i] = ReadPixel(tile.pColor + i * 2);
  }
  if (ok && (flags & TEXFLAG_ALPHA) && tile.pAlpha) ok = ApplyAlphaRuns(tile.pAlpha, tile.nAlphaLen, out, count);
  return ok;
}
