// The per-pixel rules of the rasteriser's colour arithmetic (D3dRaster.h) and
// the row kernels of its fast path: a row of 32-bit ARGB source pixels (or one
// pixel standing for the whole row), modulated by a colour, alpha tested and
// blended into a row of a 32-bit target. A kernel is chosen once per primitive
// from the blend factors, so no factor is looked at per pixel; every kernel
// gives exactly the bytes of the per-pixel rules.
//
// Builds of every kernel: portable C++, SSE2 (the x86-64 baseline, four
// pixels a step at 16 bits a channel) and AVX2 (eight pixels a step, used
// where the processor has it). Building with ORVEK_PORTABLE_RASTER leaves the
// SIMD builds out.
#pragma once

#include "platform/d3d/D3d8Types.h"

#include <algorithm>
#include <cstddef>

namespace platform::d3d {

// round(a * b / 255) for 0..255 operands.
inline uint32_t Mul8(uint32_t a, uint32_t b) {
  uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

inline uint32_t Mul4(uint32_t a, uint32_t b) {
  return (Mul8(a >> 24, b >> 24) << 24) | (Mul8((a >> 16) & 255, (b >> 16) & 255) << 16) |
         (Mul8((a >> 8) & 255, (b >> 8) & 255) << 8) | Mul8(a & 255, b & 255);
}

// Every channel of c times a (0..255), each rounded as Mul8, two channels per
// 16-bit lane (no lane overflows: 255 * 255 + 128 + 254 < 65536).
inline uint32_t ScaleChannels(uint32_t c, uint32_t a) {
  uint32_t rb = (c & 0x00FF00FFu) * a + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  uint32_t ag = ((c >> 8) & 0x00FF00FFu) * a + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return rb | ag;
}

inline bool AlphaPasses(DWORD func, uint32_t alpha, uint32_t ref) {
  switch (func) {
    case D3DCMP_NEVER: return false;
    case D3DCMP_LESS: return alpha < ref;
    case D3DCMP_EQUAL: return alpha == ref;
    case D3DCMP_LESSEQUAL: return alpha <= ref;
    case D3DCMP_GREATER: return alpha > ref;
    case D3DCMP_NOTEQUAL: return alpha != ref;
    case D3DCMP_GREATEREQUAL: return alpha >= ref;
    default: return true;
  }
}

inline uint32_t Replicate(uint32_t v) { return v * 0x01010101u; }

inline uint32_t BlendFactor(DWORD f, uint32_t src, uint32_t dst) {
  switch (f) {
    case D3DBLEND_ZERO: return 0;
    case D3DBLEND_ONE: return 0xFFFFFFFFu;
    case D3DBLEND_SRCCOLOR: return src;
    case D3DBLEND_INVSRCCOLOR: return ~src;
    case D3DBLEND_SRCALPHA: return Replicate(src >> 24);
    case D3DBLEND_INVSRCALPHA: return Replicate(255 - (src >> 24));
    case D3DBLEND_DESTALPHA: return Replicate(dst >> 24);
    case D3DBLEND_INVDESTALPHA: return Replicate(255 - (dst >> 24));
    case D3DBLEND_DESTCOLOR: return dst;
    case D3DBLEND_INVDESTCOLOR: return ~dst;
    case D3DBLEND_SRCALPHASAT: return 0xFF000000u | (Replicate(std::min(src >> 24, 255 - (dst >> 24))) & 0xFFFFFFu);
    default: return 0;
  }
}

// s*fs + d*fd per channel, each product rounded, the sum saturated.
inline uint32_t BlendPixel(uint32_t s, uint32_t d, uint32_t fs, uint32_t fd) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t c = Mul8((s >> shift) & 255, (fs >> shift) & 255) + Mul8((d >> shift) & 255, (fd >> shift) & 255);
    out |= std::min<uint32_t>(c, 255) << shift;
  }
  return out;
}

// Which code shades pixels: the general per-pixel path (the reference the
// others are tested against), or the row kernels, portable, SSE2 or AVX2.
enum class RasterKernels { kGeneral, kPortable, kSse2, kAvx2 };
// The default is the fastest the build and the processor have. Tests and
// benchmarks switch.
void SetRasterKernels(RasterKernels kernels);
RasterKernels ActiveRasterKernels();
bool HaveSse2Kernels();
bool HaveAvx2Kernels();  // built, and the processor has AVX2

// What a row kernel does to each pixel: the source, times color when modulate
// is set, is dropped when it fails the alpha test, else blended into the
// destination with the factor pair (ONE/ZERO when blending is off). fill is
// 0xFF000000 for targets without alpha: they read and store alpha 255.
struct RowSetup {
  uint32_t color = 0xFFFFFFFFu;
  bool modulate = false;
  DWORD srcBlend = D3DBLEND_ONE, destBlend = D3DBLEND_ZERO;
  bool alphaTest = false;
  DWORD alphaFunc = D3DCMP_ALWAYS;
  uint32_t alphaRef = 0;
  uint32_t fill = 0;
};

// The columns [first, end) of a row of texels outside which every texel has
// alpha 0 (first >= end: the whole row has). Under the alpha blend such
// texels leave the target as it is, so only the span need be drawn. Within
// it, [opaqueFirst, opaqueEnd) is the row's longest run of texels of alpha
// 255, which need not be looked at one group at a time.
struct AlphaSpan {
  uint16_t first = 0, end = 0;
  uint16_t opaqueFirst = 0, opaqueEnd = 0;
};

// rows rows of n pixels; pitches in pixels.
using RowFn = void (*)(const RowSetup& setup, const uint32_t* src, ptrdiff_t srcPitch, uint32_t* dst,
                       ptrdiff_t dstPitch, int n, int rows);
using ConstantRowFn = void (*)(const RowSetup& setup, uint32_t src, uint32_t* dst, ptrdiff_t dstPitch, int n,
                               int rows);
// The same as RowFn for rows of a texture whose row r has the span spans[r];
// src[0] is the texture's column `column`.
using SpanRowFn = void (*)(const RowSetup& setup, const uint32_t* src, ptrdiff_t srcPitch, uint32_t* dst,
                           ptrdiff_t dstPitch, int n, int rows, const AlphaSpan* spans, int column);

struct RowKernel {
  RowSetup setup;
  RowFn row = nullptr;               // a source pixel per destination pixel
  ConstantRowFn constant = nullptr;  // one source pixel for every destination pixel
  SpanRowFn spanned = nullptr;       // the alpha blend only: rows drawn within their spans
  void Row(const uint32_t* src, uint32_t* dst, int n) const { row(setup, src, 0, dst, 0, n, 1); }
  void Rows(const uint32_t* src, ptrdiff_t srcPitch, uint32_t* dst, ptrdiff_t dstPitch, int n, int rows) const {
    row(setup, src, srcPitch, dst, dstPitch, n, rows);
  }
  // Rows, drawn within the texture rows' spans where the kernel can.
  void RowsWithin(const uint32_t* src, ptrdiff_t srcPitch, uint32_t* dst, ptrdiff_t dstPitch, int n, int rows,
                  const AlphaSpan* spans, int column) const {
    if (spanned && spans) {
      spanned(setup, src, srcPitch, dst, dstPitch, n, rows, spans, column);
    } else {
      row(setup, src, srcPitch, dst, dstPitch, n, rows);
    }
  }
  void Constant(uint32_t src, uint32_t* dst, int n) const { constant(setup, src, dst, 0, n, 1); }
  void ConstantRows(uint32_t src, uint32_t* dst, ptrdiff_t dstPitch, int n, int rows) const {
    constant(setup, src, dst, dstPitch, n, rows);
  }
};

// The span of each of the rows of width texels (rows of pitch texels) into spans.
void FindAlphaSpans(const uint32_t* texels, int width, int rows, ptrdiff_t pitch, AlphaSpan* spans);

// kernels is kPortable, kSse2 or kAvx2 (kAvx2 falls back to SSE2 without
// AVX2, SSE2 to portable in a portable build). The 16-bit conversions and
// ModulateRow have SSE2 builds only, which kAvx2 uses.
RowKernel ChooseRowKernel(const RowSetup& setup, RasterKernels kernels);

// out[i] = Mul4(in[i], color); in and out may be the same.
void ModulateRow(const uint32_t* in, uint32_t color, uint32_t* out, int n, RasterKernels kernels);

// Rows of a target that is not 32-bit to ARGB and back (dithered from column
// x0 of row y when asked), as RowToArgb, DitherRow and RowFromArgb do them;
// R5G6B5 has SSE2 kernels both ways, A4R4G4B4 to ARGB.
void NarrowRowToArgb(D3DFORMAT format, const uint8_t* src, uint32_t* dst, int n, RasterKernels kernels);
void ArgbToNarrowRow(D3DFORMAT format, bool dither, int x0, int y, const uint32_t* src, uint8_t* dst, int n,
                     RasterKernels kernels);

}  // namespace platform::d3d
