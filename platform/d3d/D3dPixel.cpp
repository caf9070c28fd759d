/*
 * Answers size questions about pixel formats from one constant table and converts pixels between
 * stored layouts and 32-bit ARGB. Lookups go through Find, so a new format needs a table row and,
 * unless it is a block format, a case in both row converters. ImageToArgb sends block formats to
 * DecodeDxt and converts other images row by row with RowToArgb. DitherRow works on ARGB and must
 * run before RowFromArgb, whose truncation turns the added threshold into a pattern. Nothing here
 * keeps state between calls.
 */
#include "platform/d3d/D3dPixel.h"

#include "platform/d3d/Dxt.h"

#include <algorithm>
#include <cstring>

namespace platform::d3d {

struct FormatInfo {
  D3DFORMAT format;
  int bytes;       // per pixel, 0 for blocks
  int blockBytes;  // per 4x4 block
  bool alpha;
};

// Exactly one of the two size columns is nonzero in each row; IsDxtFormat and FormatPitch tell
// block formats from the others by that.
static const FormatInfo kFormats[] = {
    {D3DFMT_R8G8B8, 3, 0, false},   {D3DFMT_A8R8G8B8, 4, 0, true}, {D3DFMT_X8R8G8B8, 4, 0, false},
    {D3DFMT_R5G6B5, 2, 0, false},   {D3DFMT_X1R5G5B5, 2, 0, false}, {D3DFMT_A1R5G5B5, 2, 0, true},
    {D3DFMT_A4R4G4B4, 2, 0, true},  {D3DFMT_DXT1, 0, 8, true},      {D3DFMT_DXT2, 0, 16, true},
    {D3DFMT_DXT3, 0, 16, true},     {D3DFMT_DXT4, 0, 16, true},     {D3DFMT_DXT5, 0, 16, true},
};

static const FormatInfo* Find(D3DFORMAT format) {
  for (const FormatInfo& info : kFormats) {
    if (info.format == format) return &info;
  }
  return nullptr;
}

bool IsKnownFormat(D3DFORMAT format) { return Find(format) != nullptr; }

bool IsDxtFormat(D3DFORMAT format) { return DxtBlockBytes(format) != 0; }

int BytesPerPixel(D3DFORMAT format) {
  const FormatInfo* info = Find(format);
  return info ? info->bytes : 0;
}

int DxtBlockBytes(D3DFORMAT format) {
  const FormatInfo* info = Find(format);
  return info ? info->blockBytes : 0;
}

bool FormatHasAlpha(D3DFORMAT format) {
  const FormatInfo* info = Find(format);
  return info && info->alpha;
}

// Partial blocks count as whole ones: a DXT1 row 5 pixels wide takes (5 + 3) / 4 = 2 blocks, 16
// bytes. Other rows get no alignment padding, so 5 pixels of R8G8B8 take 15 bytes. An unknown
// format gives 0.
UINT FormatPitch(D3DFORMAT format, UINT width) {
  const FormatInfo* info = Find(format);
  if (!info) return 0;
  if (info->blockBytes) return ((width + 3) / 4) * info->blockBytes;
  return width * info->bytes;
}

UINT FormatRows(D3DFORMAT format, UINT height) { return IsDxtFormat(format) ? (height + 3) / 4 : height; }

// The argument must already be masked to 5 bits, since higher bits would spill into the
// neighbouring channel. 31 becomes 248 | 7 = 255 and 16 becomes 128 | 4 = 132.
static inline uint32_t Bits5(uint32_t v) { return (v << 3) | (v >> 2); }
static inline uint32_t Bits6(uint32_t v) { return (v << 2) | (v >> 4); }

void RowToArgb(D3DFORMAT format, const uint8_t* src, uint32_t* dst, int count) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
      memcpy(dst, src, static_cast<size_t>(count) * 4);
      break;
    case D3DFMT_X8R8G8B8:
      for (int i = 0; i < count; ++i) {
        uint32_t p;
        // Copying through memcpy avoids assuming that src is aligned for 32-bit reads.
        memcpy(&p, src + 4 * i, 4);
        dst[i] = p | 0xFF000000u;
      }
      break;
    case D3DFMT_R8G8B8:
      for (int i = 0; i < count; ++i) {
        const uint8_t* p = src + 3 * i;
        dst[i] = 0xFF000000u | (p[2] << 16) | (p[1] << 8) | p[0];
      }
      break;
    case D3DFMT_R5G6B5:
      for (int i = 0; i < count; ++i) {
        uint32_t p = src[2 * i] | (src[2 * i + 1] << 8);
        dst[i] = 0xFF000000u | (Bits5(p >> 11) << 16) | (Bits6((p >> 5) & 63) << 8) | Bits5(p & 31);
      }
      break;
    case D3DFMT_A4R4G4B4:
      for (int i = 0; i < count; ++i) {
        uint32_t p = src[2 * i] | (src[2 * i + 1] << 8);
        dst[i] = ((p >> 12) * 17 << 24) | (((p >> 8) & 15) * 17 << 16) | (((p >> 4) & 15) * 17 << 8) | (p & 15) * 17;
      }
      break;
    // Any format not named above lands here, so block formats must be diverted before the call, as
    // ImageToArgb does.
    default: {  // A1R5G5B5, X1R5G5B5
      // This is the alpha used when the top bit is clear; for X1R5G5B5 it is opaque as well, so
      // that bit has no effect.
      uint32_t opaque = format == D3DFMT_A1R5G5B5 ? 0 : 0xFF000000u;
      for (int i = 0; i < count; ++i) {
        uint32_t p = src[2 * i] | (src[2 * i + 1] << 8);
        uint32_t a = (p & 0x8000) ? 0xFF000000u : opaque;
        dst[i] = a | (Bits5((p >> 10) & 31) << 16) | (Bits5((p >> 5) & 31) << 8) | Bits5(p & 31);
      }
      break;
    }
  }
}

void RowFromArgb(D3DFORMAT format, const uint32_t* src, uint8_t* dst, int count) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
      memcpy(dst, src, static_cast<size_t>(count) * 4);
      break;
    case D3DFMT_X8R8G8B8:
      for (int i = 0; i < count; ++i) {
        uint32_t p = src[i] | 0xFF000000u;
        memcpy(dst + 4 * i, &p, 4);
      }
      break;
    case D3DFMT_R8G8B8:
      for (int i = 0; i < count; ++i) {
        dst[3 * i] = static_cast<uint8_t>(src[i]);
        dst[3 * i + 1] = static_cast<uint8_t>(src[i] >> 8);
        dst[3 * i + 2] = static_cast<uint8_t>(src[i] >> 16);
      }
      break;
    case D3DFMT_R5G6B5:
      for (int i = 0; i < count; ++i) {
        uint32_t c = src[i];
        // Each shift moves a channel's top bits straight into place: 0x00FF8040 gives 0xF800 |
        // 0x0400 | 0x0008 = 0xFC08.
        uint32_t p = ((c >> 8) & 0xF800) | ((c >> 5) & 0x07E0) | ((c >> 3) & 0x1F);
        dst[2 * i] = static_cast<uint8_t>(p);
        dst[2 * i + 1] = static_cast<uint8_t>(p >> 8);
      }
      break;
    case D3DFMT_A4R4G4B4:
      for (int i = 0; i < count; ++i) {
        uint32_t c = src[i];
        uint32_t p = ((c >> 16) & 0xF000) | ((c >> 12) & 0x0F00) | ((c >> 8) & 0x00F0) | ((c >> 4) & 0x000F);
        dst[2 * i] = static_cast<uint8_t>(p);
        dst[2 * i + 1] = static_cast<uint8_t>(p >> 8);
      }
      break;
    default: {  // A1R5G5B5 keeps alpha from 128 up; X1R5G5B5 sets the bit
      bool alpha = format == D3DFMT_A1R5G5B5;
      for (int i = 0; i < count; ++i) {
        uint32_t c = src[i];
        uint32_t p = ((c >> 9) & 0x7C00) | ((c >> 6) & 0x03E0) | ((c >> 3) & 0x1F);
        if (!alpha || (c >> 24) >= 128) p |= 0x8000;
        dst[2 * i] = static_cast<uint8_t>(p);
        dst[2 * i + 1] = static_cast<uint8_t>(p >> 8);
      }
      break;
    }
  }
}

static const uint8_t kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Indexed by row, then column; the masks repeat the pattern every 4 pixels and also keep negative
// coordinates in range.
int DitherThreshold(int x, int y) { return kBayer[y & 3][x & 3]; }

void DitherLostBits(D3DFORMAT format, int lost[3]) {
  lost[0] = lost[2] = format == D3DFMT_A4R4G4B4 ? 4 : 3;
  lost[1] = format == D3DFMT_A4R4G4B4 ? 4 : format == D3DFMT_R5G6B5 ? 2 : 3;
}

void DitherRow(D3DFORMAT format, int x0, int y, const uint32_t* in, uint32_t* out, int n) {
  int lost[3];
  DitherLostBits(format, lost);
  uint32_t add[4][3];  // by column mod 4: red, green, blue
  for (int j = 0; j < 4; ++j) {
    // Adds threshold/16 of one output step, rounded down, so always less than a whole step. With 3
    // lost bits the addend runs from 0 to 7: a channel value of 100 is 4 above a step, so
    // thresholds of 8 and up carry it from 12 to 13, on half of the pixels.
    for (int k = 0; k < 3; ++k) add[j][k] = (static_cast<uint32_t>(DitherThreshold(j, y)) << lost[k]) >> 4;
  }
  for (int i = 0; i < n; ++i) {
    uint32_t c = in[i];
    // Using the absolute column keeps the pattern continuous when a row is dithered in several
    // pieces.
    const uint32_t* a = add[(x0 + i) & 3];
    // Without the clamp, 250 + 7 = 257 would carry into the next channel.
    uint32_t r = std::min<uint32_t>(255, ((c >> 16) & 255) + a[0]);
    uint32_t g = std::min<uint32_t>(255, ((c >> 8) & 255) + a[1]);
    uint32_t b = std::min<uint32_t>(255, (c & 255) + a[2]);
    out[i] = (c & 0xFF000000u) | (r << 16) | (g << 8) | b;
  }
}

void ImageToArgb(D3DFORMAT format, const uint8_t* bits, int pitch, int width, int height, uint32_t* out,
                 int outPitchPixels) {
  if (IsDxtFormat(format)) {
    size_t size = static_cast<size_t>(pitch) * FormatRows(format, height);
    // Block rows are contiguous when the pitch is the tight one, which every
    // surface of the device has.
    DecodeDxt(format, bits, size, width, height, out, outPitchPixels);
    return;
  }
  for (int y = 0; y < height; ++y) {
    // The source pitch counts bytes while outPitchPixels counts pixels; widening y first keeps the
    // products from overflowing int on large images.
    RowToArgb(format, bits + static_cast<size_t>(y) * pitch, out + static_cast<size_t>(y) * outPitchPixels, width);
  }
}

}  // namespace platform::d3d
