#include "platform/d3d/D3dRowKernels.h"

#include "platform/d3d/D3dPixel.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <type_traits>

#if defined(__SSE2__) && !defined(ORVEK_PORTABLE_RASTER)
#define ORVEK_SSE2_KERNELS 1
#include <immintrin.h>
#else
#define ORVEK_SSE2_KERNELS 0
#endif

namespace platform::d3d {

namespace {


// A factor read from the set-up at run time: the pairs without kernels of their own.
constexpr DWORD kAnyFactor = 0xFFFFu;

constexpr bool IsReplace(DWORD fs, DWORD fd) { return fs == D3DBLEND_ONE && fd == D3DBLEND_ZERO; }
// The usual alpha blend. A transparent source leaves the destination as it is
// (not even the alpha byte of a target without alpha is rewritten).
constexpr bool IsOver(DWORD fs, DWORD fd) { return fs == D3DBLEND_SRCALPHA && fd == D3DBLEND_INVSRCALPHA; }

// One final source pixel into the destination.
template <DWORD Fs, DWORD Fd>
inline void BlendOne(const RowSetup& rs, uint32_t s, uint32_t& dst) {
  if constexpr (IsReplace(Fs, Fd)) {
    dst = s | rs.fill;
  } else if constexpr (IsOver(Fs, Fd)) {
    uint32_t a = s >> 24;
    if (a == 255) {
      dst = s;
    } else if (a != 0) {
      // s*a + d*(255-a) never passes 255 in a channel: no saturation needed.
      dst = (ScaleChannels(s, a) + ScaleChannels(dst | rs.fill, 255 - a)) | rs.fill;
    }
  } else {
    uint32_t d = dst | rs.fill;
    DWORD fs = Fs == kAnyFactor ? rs.srcBlend : Fs, fd = Fd == kAnyFactor ? rs.destBlend : Fd;
    dst = BlendPixel(s, d, BlendFactor(fs, s, d), BlendFactor(fd, s, d)) | rs.fill;
  }
}

// The constant source after modulation; false when it fails the alpha test.
bool FinalConstant(const RowSetup& rs, uint32_t src, uint32_t& out) {
  out = rs.modulate ? Mul4(src, rs.color) : src;
  return !rs.alphaTest || AlphaPasses(rs.alphaFunc, out >> 24, rs.alphaRef);
}

// ---------------------------------------------------------------------------
// Portable kernels

// Fills rows of n pixels with one value.
void FillRows(uint32_t value, uint32_t* dst, ptrdiff_t dstPitch, int n, int rows) {
  for (int r = 0; r < rows; ++r, dst += dstPitch) std::fill(dst, dst + n, value);
}

template <DWORD Fs, DWORD Fd, bool kModulate, bool kTest>
void PortableRow(const RowSetup& rs, const uint32_t* src, ptrdiff_t srcPitch, uint32_t* dst, ptrdiff_t dstPitch,
                 int n, int rows) {
  for (int r = 0; r < rows; ++r, src += srcPitch, dst += dstPitch) {
    for (int i = 0; i < n; ++i) {
      uint32_t s = kModulate ? Mul4(src[i], rs.color) : src[i];
      if (kTest && !AlphaPasses(rs.alphaFunc, s >> 24, rs.alphaRef)) continue;
      BlendOne<Fs, Fd>(rs, s, dst[i]);
    }
  }
}

// The columns of a row of n pixels, whose first is the texture's column
// `column`, that the span leaves to draw: [lo, hi).
inline void SpanColumns(const AlphaSpan& span, int column, int n, int& lo, int& hi) {
  lo = std::clamp(static_cast<int>(span.first) - column, 0, n);
  hi = std::clamp(static_cast<int>(span.end) - column, lo, n);
}

template <DWORD Fs, DWORD Fd, bool kModulate, bool kTest>
void PortableSpanned(const RowSetup& rs, const uint32_t* src, ptrdiff_t srcPitch, uint32_t* dst, ptrdiff_t dstPitch,
                     int n, int rows, const AlphaSpan* spans, int column) {
  for (int r = 0; r < rows; ++r, src += srcPitch, dst += dstPitch) {
    int lo, hi;
    SpanColumns(spans[r], column, n, lo, hi);
    PortableRow<Fs, Fd, kModulate, kTest>(rs, src + lo, 0, dst + lo, 0, hi - lo, 1);
  }
}

// The part of a constant-source kernel that needs no blending: false when
// nothing is left to do (a failed alpha test, a replacing pair, a transparent
// or opaque source of the alpha blend), else true with the final source in s.
template <DWORD Fs, DWORD Fd>
bool ConstantToBlend(const RowSetup& rs, uint32_t src, uint32_t* dst, ptrdiff_t dstPitch, int n, int rows,
                     uint32_t& s) {
  if (!FinalConstant(rs, src, s)) return false;
  if constexpr (IsReplace(Fs, Fd)) {
    FillRows(s | rs.fill, dst, dstPitch, n, rows);
    return false;
  } else if constexpr (IsOver(Fs, Fd)) {
    uint32_t a = s >> 24;
    if (a == 255) FillRows(s, dst, dstPitch, n, rows);
    return a != 0 && a != 255;
  }
  return true;
}

template <DWORD Fs, DWORD Fd>
void PortableConstant(const RowSetup& rs, uint32_t src, uint32_t* dst, ptrdiff_t dstPitch, int n, int rows) {
  uint32_t s;
  if (!ConstantToBlend<Fs, Fd>(rs, src, dst, dstPitch, n, rows, s)) return;
  if constexpr (IsOver(Fs, Fd)) {
    uint32_t a = s >> 24, scaled = ScaleChannels(s, a);
    for (int r = 0; r < rows; ++r, dst += dstPitch) {
      for (int i = 0; i < n; ++i) dst[i] = (scaled + ScaleChannels(dst[i] | rs.fill, 255 - a)) | rs.fill;
    }
  } else {
    for (int r = 0; r < rows; ++r, dst += dstPitch) {
      for (int i = 0; i < n; ++i) BlendOne<Fs, Fd>(rs, s, dst[i]);
    }
  }
}

void PortableModulate(const uint32_t* in, uint32_t color, uint32_t* out, int n) {
  for (int i = 0; i < n; ++i) out[i] = Mul4(in[i], color);
}

// ---------------------------------------------------------------------------
// SIMD kernels: the blend kernels of D3dRowKernelsSimd.inc built for SSE2 (four
// pixels a step, the x86-64 baseline) and for AVX2 (eight, chosen at run time
// where the processor has it), and the SSE2 conversions.

#if ORVEK_SSE2_KERNELS

namespace sse2 {

using Vec = __m128i;
constexpr int kLanes = 4;
inline Vec Splat32(uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
inline Vec Splat16(uint16_t v) { return _mm_set1_epi16(static_cast<short>(v)); }
inline Vec Zero() { return _mm_setzero_si128(); }
inline Vec And(Vec a, Vec b) { return _mm_and_si128(a, b); }
inline Vec Or(Vec a, Vec b) { return _mm_or_si128(a, b); }
inline Vec Xor(Vec a, Vec b) { return _mm_xor_si128(a, b); }
inline Vec AndNot(Vec a, Vec b) { return _mm_andnot_si128(a, b); }  // ~a & b
inline Vec Add16(Vec a, Vec b) { return _mm_add_epi16(a, b); }
inline Vec MulLo16(Vec a, Vec b) { return _mm_mullo_epi16(a, b); }
inline Vec MulHiU16(Vec a, Vec b) { return _mm_mulhi_epu16(a, b); }
inline Vec Min16(Vec a, Vec b) { return _mm_min_epi16(a, b); }
inline Vec Srli16(Vec a, int n) { return _mm_srli_epi16(a, n); }
inline Vec Slli16(Vec a, int n) { return _mm_slli_epi16(a, n); }
inline Vec Srli32(Vec a, int n) { return _mm_srli_epi32(a, n); }
inline Vec Slli32(Vec a, int n) { return _mm_slli_epi32(a, n); }
inline Vec CmpEq32(Vec a, Vec b) { return _mm_cmpeq_epi32(a, b); }
inline Vec CmpLt32(Vec a, Vec b) { return _mm_cmplt_epi32(a, b); }
inline Vec CmpGt32(Vec a, Vec b) { return _mm_cmpgt_epi32(a, b); }
// The odd 16-bit lane of each 32-bit lane in both its lanes.
inline Vec SpreadOdd16(Vec a) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, 0xF5), 0xF5); }
inline int AlphaGroups(Vec alphas) {
  Vec flags = _mm_packs_epi32(_mm_cmpeq_epi32(alphas, Zero()), _mm_cmpeq_epi32(alphas, Splat32(0xFF000000u)));
  return _mm_movemask_epi8(_mm_packs_epi16(flags, flags)) & 0xFF;
}
inline Vec LoadPixels(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void StorePixels(uint32_t* p, Vec v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Fewer than four pixels a row: one at a time.
template <DWORD Fs, DWORD Fd, bool kModulate, bool kTest>
void Tail(const RowSetup& rs, const uint32_t* src, ptrdiff_t srcPitch, uint32_t* dst, ptrdiff_t dstPitch, int n,
          int rows) {
  PortableRow<Fs, Fd, kModulate, kTest>(rs, src, srcPitch, dst, dstPitch, n, rows);
}

#include "platform/d3d/D3dRowKernelsSimd.inc"


// R5G6B5, eight pixels a step: each channel widened by repeating its top bits.
int Expand565(const uint8_t* src, uint32_t* dst, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 2 * i));
    __m128i r = _mm_srli_epi16(p, 11);
    __m128i g = _mm_and_si128(_mm_srli_epi16(p, 5), _mm_set1_epi16(63));
    __m128i b = _mm_and_si128(p, _mm_set1_epi16(31));
    r = _mm_or_si128(_mm_slli_epi16(r, 3), _mm_srli_epi16(r, 2));
    g = _mm_or_si128(_mm_slli_epi16(g, 2), _mm_srli_epi16(g, 4));
    b = _mm_or_si128(_mm_slli_epi16(b, 3), _mm_srli_epi16(b, 2));
    __m128i low = _mm_or_si128(_mm_slli_epi16(g, 8), b);                        // green, blue
    __m128i high = _mm_or_si128(r, _mm_set1_epi16(static_cast<short>(0xFF00)));  // alpha, red
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_unpacklo_epi16(low, high));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), _mm_unpackhi_epi16(low, high));
  }
  return i;
}

// A4R4G4B4, eight pixels a step: each nibble n widened to n * 17. The red
// and blue nibbles are widened together, then alpha and green.
int Expand4444(const uint8_t* src, uint32_t* dst, int n) {
  int i = 0;
  const __m128i nibbles = _mm_set1_epi16(0x0F0F);
  const __m128i lowByte = _mm_set1_epi16(0x00FF), highByte = _mm_set1_epi16(static_cast<short>(0xFF00));
  for (; i + 8 <= n; i += 8) {
    __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 2 * i));
    __m128i rb = _mm_and_si128(p, nibbles);                     // red << 8 | blue
    __m128i ag = _mm_and_si128(_mm_srli_epi16(p, 4), nibbles);  // alpha << 8 | green
    rb = _mm_or_si128(rb, _mm_slli_epi16(rb, 4));
    ag = _mm_or_si128(ag, _mm_slli_epi16(ag, 4));
    __m128i low = _mm_or_si128(_mm_and_si128(_mm_slli_epi16(ag, 8), highByte), _mm_and_si128(rb, lowByte));  // green, blue
    __m128i high = _mm_or_si128(_mm_and_si128(ag, highByte), _mm_srli_epi16(rb, 8));                         // alpha, red
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_unpacklo_epi16(low, high));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), _mm_unpackhi_epi16(low, high));
  }
  return i;
}

// ARGB to R5G6B5, eight pixels a step, the dither of row y added first.
int Pack565(bool dither, int x0, int y, const uint32_t* src, uint8_t* dst, int n) {
  int lost[3];
  DitherLostBits(D3DFMT_R5G6B5, lost);
  short add[3][8] = {};  // red, green, blue for the eight columns of a step (i is a multiple of 8)
  for (int j = 0; dither && j < 8; ++j) {
    for (int k = 0; k < 3; ++k) add[k][j] = static_cast<short>((DitherThreshold(x0 + j, y) << lost[k]) >> 4);
  }
  const __m128i addR = _mm_loadu_si128(reinterpret_cast<const __m128i*>(add[0]));
  const __m128i addG = _mm_loadu_si128(reinterpret_cast<const __m128i*>(add[1]));
  const __m128i addB = _mm_loadu_si128(reinterpret_cast<const __m128i*>(add[2]));
  const __m128i byte = _mm_set1_epi32(0xFF), top = _mm_set1_epi16(255);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 4));
    auto channel = [&](int shift) {
      return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(a, shift), byte), _mm_and_si128(_mm_srli_epi32(b, shift), byte));
    };
    __m128i red = _mm_min_epi16(_mm_add_epi16(channel(16), addR), top);
    __m128i green = _mm_min_epi16(_mm_add_epi16(channel(8), addG), top);
    __m128i blue = _mm_min_epi16(_mm_add_epi16(channel(0), addB), top);
    __m128i p = _mm_or_si128(_mm_slli_epi16(_mm_srli_epi16(red, 3), 11),
                             _mm_or_si128(_mm_slli_epi16(_mm_srli_epi16(green, 2), 5), _mm_srli_epi16(blue, 3)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * i), p);
  }
  return i;
}

void Modulate(const uint32_t* in, uint32_t color, uint32_t* out, int n) {
  const Quad c = Split(Splat32(color));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Join(Mul(Split(t), c)));
  }
  for (; i < n; ++i) out[i] = Mul4(in[i], color);
}

}  // namespace sse2

// The same blend kernels eight pixels a step. Only these functions are built
// for AVX2 (the file's other code stays at the baseline); they are chosen only
// where the processor has AVX2.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace avx2 {

using Vec = __m256i;
constexpr int kLanes = 8;
inline Vec Splat32(uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
inline Vec Splat16(uint16_t v) { return _mm256_set1_epi16(static_cast<short>(v)); }
inline Vec Zero() { return _mm256_setzero_si256(); }
inline Vec And(Vec a, Vec b) { return _mm256_and_si256(a, b); }
inline Vec Or(Vec a, Vec b) { return _mm256_or_si256(a, b); }
inline Vec Xor(Vec a, Vec b) { return _mm256_xor_si256(a, b); }
inline Vec AndNot(Vec a, Vec b) { return _mm256_andnot_si256(a, b); }  // ~a & b
inline Vec Add16(Vec a, Vec b) { return _mm256_add_epi16(a, b); }
inline Vec MulLo16(Vec a, Vec b) { return _mm256_mullo_epi16(a, b); }
inline Vec MulHiU16(Vec a, Vec b) { return _mm256_mulhi_epu16(a, b); }
inline Vec Min16(Vec a, Vec b) { return _mm256_min_epi16(a, b); }
inline Vec Srli16(Vec a, int n) { return _mm256_srli_epi16(a, n); }
inline Vec Slli16(Vec a, int n) { return _mm256_slli_epi16(a, n); }
inline Vec Srli32(Vec a, int n) { return _mm256_srli_epi32(a, n); }
inline Vec Slli32(Vec a, int n) { return _mm256_slli_epi32(a, n); }
inline Vec CmpEq32(Vec a, Vec b) { return _mm256_cmpeq_epi32(a, b); }
inline Vec CmpLt32(Vec a, Vec b) { return _mm256_cmpgt_epi32(b, a); }
inline Vec CmpGt32(Vec a, Vec b) { return _mm256_cmpgt_epi32(a, b); }
inline Vec SpreadOdd16(Vec a) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(a, 0xF5), 0xF5); }
inline int AlphaGroups(Vec alphas) {
  int transparent = _mm256_movemask_ps(_mm256_castsi256_ps(CmpEq32(alphas, Zero())));
  int opaque = _mm256_movemask_ps(_mm256_castsi256_ps(CmpEq32(alphas, Splat32(0xFF000000u))));
  return transparent | opaque << 8;
}
inline Vec LoadPixels(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
inline void StorePixels(uint32_t* p, Vec v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// Fewer than eight pixels a row (a glyph's twelve leave four): the SSE2 kernel.
template <DWORD Fs, DWORD Fd, bool kModulate, bool kTest>
void Tail(const RowSetup& rs, const uint32_t* src, ptrdiff_t srcPitch, uint32_t* dst, ptrdiff_t dstPitch, int n,
          int rows) {
  sse2::Row<Fs, Fd, kModulate, kTest>(rs, src, srcPitch, dst, dstPitch, n, rows);
}

#include "platform/d3d/D3dRowKernelsSimd.inc"

}  // namespace avx2

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

bool CpuHasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

#endif  // ORVEK_SSE2_KERNELS

// ---------------------------------------------------------------------------
// The kernel table: the factor pairs of the renderer's blend modes (and
// blending off) have kernels of their own; the last entry serves every other pair.

struct PairKernels {
  DWORD src, dst;
  RowFn rows[4];  // [modulate * 2 + alpha test]
  ConstantRowFn constant;
  SpanRowFn spanned[4];  // the alpha blend only
};

struct PortableKernels {
  template <DWORD Fs, DWORD Fd, bool kModulate, bool kTest>
  static constexpr RowFn kRow = PortableRow<Fs, Fd, kModulate, kTest>;
  template <DWORD Fs, DWORD Fd, bool kModulate, bool kTest>
  static constexpr SpanRowFn kSpanned = PortableSpanned<Fs, Fd, kModulate, kTest>;
  template <DWORD Fs, DWORD Fd>
  static constexpr ConstantRowFn kConstant = PortableConstant<Fs, Fd>;
};

template <class Kernels, DWORD Fs, DWORD Fd>
constexpr PairKernels Pair() {
  PairKernels pair{Fs,
                   Fd,
                   {Kernels::template kRow<Fs, Fd, false, false>, Kernels::template kRow<Fs, Fd, false, true>,
                    Kernels::template kRow<Fs, Fd, true, false>, Kernels::template kRow<Fs, Fd, true, true>},
                   Kernels::template kConstant<Fs, Fd>,
                   {}};
  if constexpr (IsOver(Fs, Fd)) {
    pair.spanned[0] = Kernels::template kSpanned<Fs, Fd, false, false>;
    pair.spanned[1] = Kernels::template kSpanned<Fs, Fd, false, true>;
    pair.spanned[2] = Kernels::template kSpanned<Fs, Fd, true, false>;
    pair.spanned[3] = Kernels::template kSpanned<Fs, Fd, true, true>;
  }
  return pair;
}

constexpr int kPairs = 8;

template <class Kernels>
constexpr std::array<PairKernels, kPairs> PairTable() {
  return {Pair<Kernels, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA>(), Pair<Kernels, D3DBLEND_ONE, D3DBLEND_ZERO>(),
          Pair<Kernels, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR>(),        Pair<Kernels, D3DBLEND_ONE, D3DBLEND_INVSRCCOLOR>(),
          Pair<Kernels, D3DBLEND_SRCALPHA, D3DBLEND_ONE>(),         Pair<Kernels, D3DBLEND_ONE, D3DBLEND_ONE>(),
          Pair<Kernels, D3DBLEND_ONE, D3DBLEND_INVSRCALPHA>(),      Pair<Kernels, kAnyFactor, kAnyFactor>()};
}

const std::array<PairKernels, kPairs> kPortablePairs = PairTable<PortableKernels>();
#if ORVEK_SSE2_KERNELS
const std::array<PairKernels, kPairs> kSse2Pairs = PairTable<sse2::Kernels>();
const std::array<PairKernels, kPairs> kAvx2Pairs = PairTable<avx2::Kernels>();

// The AVX2 choice keeps the SSE2 conversions.
bool UseSse2(RasterKernels kernels) { return kernels == RasterKernels::kSse2 || kernels == RasterKernels::kAvx2; }
#endif

// The fastest kernels the build and the processor have.
RasterKernels FastestKernels() {
#if ORVEK_SSE2_KERNELS
  return CpuHasAvx2() ? RasterKernels::kAvx2 : RasterKernels::kSse2;
#else
  return RasterKernels::kPortable;
#endif
}

// ORVEK_RASTER_KERNELS (general, portable, sse2, avx2) names the kernels a
// whole run draws with, so that every picture a test suite compares can be
// drawn by each path; a name the build or the processor lacks keeps the
// fastest.
RasterKernels StartKernels() {
  const char* name = std::getenv("ORVEK_RASTER_KERNELS");
  if (!name) return FastestKernels();
  const std::string_view set(name);
  if (set == "general") return RasterKernels::kGeneral;
  if (set == "portable") return RasterKernels::kPortable;
  if (set == "sse2" && HaveSse2Kernels()) return RasterKernels::kSse2;
  if (set == "avx2" && HaveAvx2Kernels()) return RasterKernels::kAvx2;
  return FastestKernels();
}

// The kernels draws use: as the run starts them, until a test or a benchmark
// switches.
RasterKernels& Chosen() {
  static RasterKernels kernels = StartKernels();
  return kernels;
}

}  // namespace

void SetRasterKernels(RasterKernels kernels) { Chosen() = kernels; }

RasterKernels ActiveRasterKernels() { return Chosen(); }

bool HaveSse2Kernels() { return ORVEK_SSE2_KERNELS; }

bool HaveAvx2Kernels() {
#if ORVEK_SSE2_KERNELS
  return CpuHasAvx2();
#else
  return false;
#endif
}

RowKernel ChooseRowKernel(const RowSetup& setup, RasterKernels kernels) {
  const PairKernels* table = kPortablePairs.data();
#if ORVEK_SSE2_KERNELS
  if (UseSse2(kernels)) table = kernels == RasterKernels::kAvx2 && CpuHasAvx2() ? kAvx2Pairs.data() : kSse2Pairs.data();
#else
  (void)kernels;
#endif
  const PairKernels* pair = &table[kPairs - 1];
  for (int i = 0; i + 1 < kPairs; ++i) {
    if (table[i].src == setup.srcBlend && table[i].dst == setup.destBlend) {
      pair = &table[i];
      break;
    }
  }
  RowKernel k;
  k.setup = setup;
  const int variant = (setup.modulate ? 2 : 0) + (setup.alphaTest ? 1 : 0);
  k.row = pair->rows[variant];
  k.spanned = pair->spanned[variant];
  k.constant = pair->constant;
  return k;
}

namespace {

// The texels of a block of n (at most 16) that show (alpha above 0) and that
// are opaque (alpha 255), one bit each, lowest bit first.
void BlockAlphaMasks(const uint32_t* texels, int n, uint32_t& shown, uint32_t& opaque) {
#if ORVEK_SSE2_KERNELS
  if (n == 16) {
    const __m128i a0 = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(texels)), 24);
    const __m128i a1 = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + 4)), 24);
    const __m128i a2 = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + 8)), 24);
    const __m128i a3 = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + 12)), 24);
    const __m128i alphas = _mm_packus_epi16(_mm_packs_epi32(a0, a1), _mm_packs_epi32(a2, a3));
    shown = ~static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(alphas, _mm_setzero_si128()))) & 0xFFFFu;
    opaque = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(alphas, _mm_set1_epi8(-1))));
    return;
  }
#endif
  shown = opaque = 0;
  for (int i = 0; i < n; ++i) {
    const uint32_t alpha = texels[i] >> 24;
    shown |= static_cast<uint32_t>(alpha != 0) << i;
    opaque |= static_cast<uint32_t>(alpha == 255) << i;
  }
}

}  // namespace

// A row is read 16 texels at a time as two bit masks; the first and last shown
// texels and the runs of opaque ones are found from the masks' bits, the
// earliest of the longest runs kept.
void FindAlphaSpans(const uint32_t* texels, int width, int rows, ptrdiff_t pitch, AlphaSpan* spans) {
  for (int y = 0; y < rows; ++y, texels += pitch) {
    int first = -1, last = -1;
    int runStart = -1, bestFirst = 0, bestEnd = 0;
    for (int base = 0; base < width; base += 16) {
      const int n = std::min(16, width - base);
      uint32_t shown, opaque;
      BlockAlphaMasks(texels + base, n, shown, opaque);
      if (shown) {
        if (first < 0) first = base + __builtin_ctz(shown);
        last = base + 31 - __builtin_clz(shown);
      }
      const uint32_t all = (1u << n) - 1;
      if (opaque == all && runStart >= 0) continue;  // the run goes on through the block
      for (int i = 0; i < n;) {
        const uint32_t ahead = opaque >> i;
        if (runStart >= 0) {
          const int length = ahead == (all >> i) ? n - i : __builtin_ctz(~ahead);
          i += length;
          if (i == n) break;  // still open at the block's end
          if (base + i - runStart > bestEnd - bestFirst) {
            bestFirst = runStart;
            bestEnd = base + i;
          }
          runStart = -1;
        } else {
          if (!ahead) break;
          i += __builtin_ctz(ahead);
          runStart = base + i;
        }
      }
    }
    if (runStart >= 0 && width - runStart > bestEnd - bestFirst) {
      bestFirst = runStart;
      bestEnd = width;
    }
    if (first < 0) {  // nothing shows: every bound at the row's end
      first = width;
      last = width - 1;
    }
    if (bestEnd == bestFirst) bestFirst = bestEnd = first;
    spans[y] = {static_cast<uint16_t>(first), static_cast<uint16_t>(last + 1), static_cast<uint16_t>(bestFirst),
                static_cast<uint16_t>(bestEnd)};
  }
}

void NarrowRowToArgb(D3DFORMAT format, const uint8_t* src, uint32_t* dst, int n, RasterKernels kernels) {
  int done = 0;
#if ORVEK_SSE2_KERNELS
  if (UseSse2(kernels) && format == D3DFMT_R5G6B5) done = sse2::Expand565(src, dst, n);
  if (UseSse2(kernels) && format == D3DFMT_A4R4G4B4) done = sse2::Expand4444(src, dst, n);
#endif
  (void)kernels;
  RowToArgb(format, src + 2 * done, dst + done, n - done);
}

void ArgbToNarrowRow(D3DFORMAT format, bool dither, int x0, int y, const uint32_t* src, uint8_t* dst, int n,
                     RasterKernels kernels) {
  int done = 0;
#if ORVEK_SSE2_KERNELS
  if (UseSse2(kernels) && format == D3DFMT_R5G6B5) done = sse2::Pack565(dither, x0, y, src, dst, n);
#endif
  (void)kernels;
  int bpp = BytesPerPixel(format);
  while (done < n) {
    uint32_t dithered[256];
    int m = std::min(n - done, 256);
    const uint32_t* from = src + done;
    if (dither) {
      DitherRow(format, x0 + done, y, from, dithered, m);
      from = dithered;
    }
    RowFromArgb(format, from, dst + done * bpp, m);
    done += m;
  }
}

void ModulateRow(const uint32_t* in, uint32_t color, uint32_t* out, int n, RasterKernels kernels) {
#if ORVEK_SSE2_KERNELS
  if (UseSse2(kernels)) {
    sse2::Modulate(in, color, out, n);
    return;
  }
#endif
  (void)kernels;
  PortableModulate(in, color, out, n);
}

}  // namespace platform::d3d
