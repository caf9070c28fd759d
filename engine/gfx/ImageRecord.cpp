/*
 * Checks that a block of bytes is a well-formed tiled picture, and supplies the size, run and
 * dither arithmetic that goes with the format. The check goes from header to frames to tiles with
 * one reader passed along, so the fields must be read in stored order, and the first mismatch ends
 * it with false. Compressed data is only measured, never expanded. The remaining functions keep no
 * state and can be called in any order.
 */
#include "engine/gfx/ImageRecord.h"

#include <algorithm>

#include "platform/bytes/ByteReader.h"

// Rounds up to 8, or to 16 when the part past the last multiple of 256 is 128 or more: 100 gives
// 104, 130 gives 144 and 300 gives 304.
int PadImageSize(int size) {
  int step = size % 256 >= 128 ? 16 : 8;
  return (size + step - 1) / step * step;
}

int PadBuiltWidth(int width) {
  // Unlike PadImageSize, a remainder of exactly 128 takes the step of 8 here; the result is the
  // same, because such a width is already a multiple of 16.
  int step = width % 256 > 128 ? 16 : 8;
  return (width + step - 1) / step * step;
}

// Built pictures take the height's rounding from the width, as the renderer's
// placement of them has always done.
int PadBuiltHeight(int width, int height) {
  // A width of 64 turns height 50 into 64, while a width of 16, or of exactly 256, leaves it at
  // 50.
  return width % 256 > 16 ? (height + 15) / 16 * 16 : height;
}

namespace {

struct SSizeClass {
  int nClass;
  int nMaxWidth;
  int nMaxHeight;
};

// First match wins.
const SSizeClass kSizeClasses[] = {
    {4, 32, 32}, {3, 64, 64}, {2, 64, 256}, {6, 128, 16}, {1, 128, 128}, {5, 256, 16}, {0, 256, 256},
};

// Walks colour runs; true when they cover exactly pixels within the bytes.
bool PixelRunsCover(const BYTE* in, int length, int pixels) {
  int pos = 0, covered = 0;
  while (pos < length && covered < pixels) {
    int c = in[pos++];
    // Below 128 the control byte repeats one 2-byte pixel that many times; otherwise c - 128
    // separate pixels follow. 5 with one pixel, then 130 with two, covers 7 pixels.
    int bytes = c < 128 ? 2 : (c - 128) * 2;
    if (pos + bytes > length) return false;
    pos += bytes;
    covered += c < 128 ? c : c - 128;
  }
  // Running over the pixel count and having bytes left over both count as failure.
  return covered == pixels && pos == length;
}

// Walks byte runs; true when they expand to exactly count bytes within the input.
bool ByteRunsCover(const BYTE* in, int length, int count) {
  int pos = 0, covered = 0;
  while (pos < length && covered < count) {
    int c = in[pos++];
    // The limit differs from that of the colour runs: here 128 still means a repeat, of 128 equal
    // bytes.
    int bytes = c <= 128 ? 1 : c - 128;
    if (pos + bytes > length) return false;
    pos += bytes;
    covered += c <= 128 ? c : c - 128;
  }
  return covered == count && pos == length;
}

// A tile must be the size of its place in the frame: the renderer decodes it
// at that size, so a tile of any other size would never draw.
bool CheckTile(ByteReader& r, BYTE flags, int placeWidth, int placeHeight) {
  // Sizes are stored less one, so a byte can express 1 to 256.
  int width = r.U8() + 1;
  int height = r.U8() + 1;
  if (width != placeWidth || height != placeHeight) return false;
  int pixels = width * height;
  if (flags & (TEXFLAG_RLE | TEXFLAG_BLOCK)) {
    DWORD length = r.U32();
    // The length is limited while still unsigned, before it is cast to int.
    if (r.Failed() || length > IMAGE_MAX_COLOUR) return false;
    const BYTE* data = r.Span(static_cast<int>(length));
    if (!data) return false;
    // A block covers 16 pixels and takes IMAGE_BLOCK_BYTES bytes.
    int blockBytes = pixels * IMAGE_BLOCK_BYTES / 16;
    if ((flags & TEXFLAG_BLOCK) && (flags & TEXFLAG_RLE)) {
      if (!ByteRunsCover(data, static_cast<int>(length), blockBytes)) return false;
    } else if (flags & TEXFLAG_BLOCK) {
      if (static_cast<int>(length) != blockBytes) return false;
    } else if (!PixelRunsCover(data, static_cast<int>(length), pixels)) {
      return false;
    }
  } else if (!r.Span(pixels * 2)) {
    return false;
  }
  if (flags & TEXFLAG_ALPHA) {
    DWORD length = r.U32();
    if (r.Failed() || length > IMAGE_MAX_ALPHA) return false;
    const BYTE* data = r.Span(static_cast<int>(length));
    // Alpha takes 4 bits per pixel, with an odd count rounded up: 15 pixels need 8 bytes. It is
    // run-coded whatever the colour format.
    if (!data || !ByteRunsCover(data, static_cast<int>(length), (pixels + 1) / 2)) return false;
  }
  return !r.Failed();
}

bool CheckFrame(ByteReader& r, BYTE flags) {
  int width = r.U16();
  int height = r.U16();
  int x = r.I16();
  int y = r.I16();
  int across = r.U8();
  int down = r.U8();
  if (r.Failed()) return false;
  if (width < 1 || width > CHECK_MAX_SIZE || height < 1 || height > CHECK_MAX_SIZE) return false;
  if (x < -CHECK_MAX_OFFSET || x > CHECK_MAX_OFFSET || y < -CHECK_MAX_OFFSET || y > CHECK_MAX_OFFSET) return false;
  if (across < 1 || across > CHECK_MAX_TILES || down < 1 || down > CHECK_MAX_TILES) return false;
  // Tiles are cut at multiples of 256 pixels, row by row.
  if (across != (width + IMAGE_TILE_SIZE - 1) / IMAGE_TILE_SIZE) return false;
  if (down != (height + IMAGE_TILE_SIZE - 1) / IMAGE_TILE_SIZE) return false;
  for (int row = 0; row < down; ++row) {
    for (int col = 0; col < across; ++col) {
      // A width of 300 needs 2 tiles across, with places 256 and 44 pixels wide.
      int placeWidth = std::min(width - col * IMAGE_TILE_SIZE, static_cast<int>(IMAGE_TILE_SIZE));
      int placeHeight = std::min(height - row * IMAGE_TILE_SIZE, static_cast<int>(IMAGE_TILE_SIZE));
      if (!CheckTile(r, flags, placeWidth, placeHeight)) return false;
    }
  }
  return true;
}

}  // namespace

// The order of the table decides, not the smallest fit: 50 x 10 matches class 3 before class 6 is
// reached. Anything over 256 on a side gives -1.
int TileSizeClass(int width, int height) {
  for (const SSizeClass& c : kSizeClasses) {
    if (width <= c.nMaxWidth && height <= c.nMaxHeight) return c.nClass;
  }
  return -1;
}

bool CheckTexFile(const BYTE* bytes, int length) {
  if (!bytes || length < IMAGE_HEADER_SIZE) return false;
  ByteReader r(bytes, length);
  BYTE version = r.U8();
  BYTE flags = r.U8();
  int frames = r.U16();
  int interval = r.U16();
  // At least one of the two 16-bit pixel formats must be flagged.
  if (version != IMAGE_VERSION || !(flags & (TEXFLAG_A1R5G5B5 | TEXFLAG_A4R4G4B4))) return false;
  if (frames < 1 || frames > CHECK_MAX_FRAMES || interval > CHECK_MAX_INTERVAL) return false;
  for (int i = 0; i < frames; ++i) {
    if (!CheckFrame(r, flags)) return false;
  }
  return true;
}

// Finds one pixel by stepping over whole runs, without expanding them. start is the index of the
// current run's first pixel. An index past the last run gives false and leaves out unwritten.
bool FindRunPixel(const BYTE* in, int inLength, int index, WORD* out) {
  if (index < 0) return false;
  int pos = 0, start = 0;
  while (pos < inLength) {
    int c = in[pos++];
    int count = c < 128 ? c : c - 128;
    if (index < start + count) {
      // A repeat run has a single stored pixel, so every index in it reads the same place; in a
      // literal run the index picks its own 2 bytes.
      int at = c < 128 ? pos : pos + (index - start) * 2;
      if (at + 2 > inLength) return false;
      *out = static_cast<WORD>(in[at] | in[at + 1] << 8);
      return true;
    }
    pos += c < 128 ? 2 : count * 2;
    start += count;
  }
  return false;
}

namespace {

const BYTE kDitherRow[16] = {0, 235, 59, 219, 15, 231, 55, 215, 2, 232, 56, 217, 12, 229, 52, 213};

}  // namespace

// Reduces a channel to 4 bits, kept in the upper half of the byte, rounding up or down by column
// so that neighbouring pixels average out.
BYTE DitherChannel(BYTE value, int column) {
  if (value == 255) return 240;
  int q = value / 17;
  // For value 100, q is 5 and the remainder 15 scales to 225. Column 0 has threshold 0 and goes up
  // to 6, giving 96; column 1 has 235 and stays at 5, giving 80.
  int level = value % 17 * 256 / 17 > kDitherRow[column & 15] ? q + 1 : q;
  int out = level * 17;
  if (out > 255) out = 255;
  return static_cast<BYTE>(out & 0xF0);
}
