// Writer of image records, shared by the tools and the tests: frames of 16-bit
// pixels cut into tiles of at most 256 x 256, with plain, run-length or block
// coded colour data and optional 4-bit alpha blocks.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace packwriter {

using Bytes = std::vector<uint8_t>;

struct ImageFrame {
  int width = 0;
  int height = 0;
  int offsetX = 0;
  int offsetY = 0;
  std::vector<uint16_t> pixels;  // width * height, row by row
};

enum ImageEncoding {
  ENCODE_PLAIN,      // width * height 16-bit pixels
  ENCODE_RLE,        // colour runs (flag 0x10)
  ENCODE_BLOCK,      // 7-byte 4 x 4 blocks (flag 0x20); tile sides must be multiples of 4
  ENCODE_BLOCK_RLE,  // blocks stored with byte runs (flags 0x10 and 0x20)
};

struct ImageOptions {
  uint8_t format = 0x02;  // 0x01 A1R5G5B5 or 0x02 A4R4G4B4
  ImageEncoding encoding = ENCODE_PLAIN;
  bool alpha = false;     // an alpha block after each tile's colour data (flag 0x40)
  uint16_t interval = 0;  // frame interval of the automatic animation
};

// A whole record; empty when a frame's pixels don't match its size, a block
// coded tile has a side that is not a multiple of 4, or a frame needs more
// than 16 tiles across or down.
Bytes ImageRecord(const std::vector<ImageFrame>& frames, const ImageOptions& options);

// One frame, one plain A4R4G4B4 tile of a single pixel value: the smallest
// well-formed image record, for placeholders and fixtures (width and height 1-256).
Bytes SolidImageRecord(int width, int height, uint16_t pixel);

// A frame of width x height whose pixels `pixel` gives, row by row.
using Painter = std::function<uint16_t(int x, int y)>;
ImageFrame Paint(int width, int height, const Painter& pixel);

// A picture of one colour with a one-pixel border of another, its top-left
// corner at (offsetX, offsetY) of its canvas: one frame, plain A4R4G4B4.
Bytes FramedImageRecord(int width, int height, uint16_t border, uint16_t inside, int offsetX = 0, int offsetY = 0);

// The coders, also used by tests to build damaged tiles by hand.
Bytes EncodePixelRuns(const uint16_t* pixels, int count);
Bytes EncodeByteRuns(const uint8_t* bytes, int count);
// Rows of width / 4 blocks, top to bottom; the colours are the 12-bit colour of
// each pixel (its alpha is not stored).
Bytes EncodeBlocks(const uint16_t* pixels, int width, int height);
// The alpha nibbles of the pixels, two to a byte (high nibble first), as byte runs.
Bytes EncodeAlpha(const uint16_t* pixels, int count);

}  // namespace packwriter
