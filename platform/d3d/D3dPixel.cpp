#include "platform/d3d/D3dPixel.h"

#include "platform/d3d/Dxt.h"

#include <cstring>

namespace platform::d3d {

struct FormatInfo {
  D3DFORMAT format;
  int bytes;       // per pixel, 0 for blocks
  int blockBytes;  // per 4x4 block
  bool alpha;
};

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

UINT FormatPitch(D3DFORMAT format, UINT width) {
  const FormatInfo* info = Find(format);
  if (!info) return 0;
  if (info->blockBytes) return ((width + 3) / 4) * info->blockBytes;
  return width * info->bytes;
}

UINT FormatRows(D3DFORMAT format, UINT height) { return IsDxtFormat(format) ? (height + 3) / 4 : height; }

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
    default:
      for (int i = 0; i < count; ++i) {
        uint32_t p = src[2 * i] | (src[2 * i + 1] << 8);
        uint32_t a = 255, r, g, b;
        if (format == D3DFMT_R5G6B5) {
          r = Bits5(p >> 11);
          g = Bits6((p >> 5) & 63);
          b = Bits5(p & 31);
        } else if (format == D3DFMT_A4R4G4B4) {
          a = (p >> 12) * 17;
          r = ((p >> 8) & 15) * 17;
          g = ((p >> 4) & 15) * 17;
          b = (p & 15) * 17;
        } else {  // A1R5G5B5, X1R5G5B5
          if (format == D3DFMT_A1R5G5B5) a = (p & 0x8000) ? 255 : 0;
          r = Bits5((p >> 10) & 31);
          g = Bits5((p >> 5) & 31);
          b = Bits5(p & 31);
        }
        dst[i] = (a << 24) | (r << 16) | (g << 8) | b;
      }
      break;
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
    default:
      for (int i = 0; i < count; ++i) {
        uint32_t c = src[i], a = c >> 24, r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
        uint32_t p;
        if (format == D3DFMT_R5G6B5) {
          p = ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
        } else if (format == D3DFMT_A4R4G4B4) {
          p = ((a >> 4) << 12) | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4);
        } else {
          p = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
          if (format == D3DFMT_A1R5G5B5 ? a >= 128 : true) p |= 0x8000;
        }
        dst[2 * i] = static_cast<uint8_t>(p);
        dst[2 * i + 1] = static_cast<uint8_t>(p >> 8);
      }
      break;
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
    RowToArgb(format, bits + static_cast<size_t>(y) * pitch, out + static_cast<size_t>(y) * outPitchPixels, width);
  }
}

}  // namespace platform::d3d
