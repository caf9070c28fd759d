/*
 * Packs a yes-or-no test per pixel into a bit mask; the rectangle and disc are such tests handed
 * to MaskEntry.
 */
#include "tools/packwriter/MaskWriter.h"

namespace packwriter {

Bytes MaskEntry(int width, int height, const std::function<bool(int x, int y)>& inside) {
  if (width < 1 || height < 1) return {};
  // Rounded up to whole bytes: 10 x 3 is 30 bits, thus 4 bytes.
  Bytes bits((static_cast<size_t>(width) * height + 7) / 8, 0);
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      if (!inside(x, y)) continue;
      // Rows share bytes: at width 10, (2, 1) is bit 12, mask 0x08 of byte 1.
      const size_t bit = static_cast<size_t>(y) * width + x;
      bits[bit >> 3] |= static_cast<uint8_t>(0x80 >> (bit & 7));
    }
  }
  return bits;
}

Bytes MaskRect(int width, int height, int left, int top, int right, int bottom) {
  return MaskEntry(width, height, [=](int x, int y) { return x >= left && x < right && y >= top && y < bottom; });
}

Bytes MaskDisc(int width, int height, int cx, int cy, int radius) {
  return MaskEntry(width, height, [=](int x, int y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; });
}

}  // namespace packwriter
