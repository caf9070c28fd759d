#include "platform/d3d/D3dRowKernels.h"

#include "platform/d3d/D3dPixel.h"

#include <array>

#if defined(__SSE2__) && !defined(ORVEK_PORTABLE_RASTER)
#define ORVEK_SSE2_KERNELS 1
#include <emmintrin.h>
#else
#define ORVEK_SSE2_KERNELS 0
#endif

namespace platform::d3d {

namespace {

RasterKernels g_kernels = ORVEK_SSE2_KERNELS ? RasterKernels::kSse2 : RasterKernels::kPortable;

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
// SSE2 kernels: four pixels a step, 16 bits a channel.

#if ORVEK_SSE2_KERNELS

// Four pixels live in two registers of 16-bit channels, each pixel in its own
// 32-bit lane: rb holds blue and red, ag green and alpha. Splitting and joining
// take masks and shifts only.
struct Quad {
  __m128i rb, ag;
};

inline __m128i Splat32(uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }

inline Quad Split(__m128i p) { return {_mm_and_si128(p, Splat32(0x00FF00FFu)), _mm_srli_epi16(p, 8)}; }

inline __m128i Join(const Quad& q) { return _mm_or_si128(q.rb, _mm_slli_epi16(q.ag, 8)); }

// Sums of two products may pass 255.
inline Quad Saturate(const Quad& q) {
  const __m128i top = Splat32(0x00FF00FFu);
  return {_mm_min_epi16(q.rb, top), _mm_min_epi16(q.ag, top)};
}

// Mul8 in every lane: (t + (t >> 8)) >> 8 equals (t * 257) >> 16 for every 16-bit t.
inline __m128i Mul8x(__m128i a, __m128i b) {
  __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(0x80));
  return _mm_mulhi_epu16(t, _mm_set1_epi16(0x101));
}

inline Quad Mul(const Quad& a, const Quad& b) { return {Mul8x(a.rb, b.rb), Mul8x(a.ag, b.ag)}; }

inline Quad Add(const Quad& a, const Quad& b) { return {_mm_add_epi16(a.rb, b.rb), _mm_add_epi16(a.ag, b.ag)}; }

inline Quad Invert(const Quad& q) {
  const __m128i top = Splat32(0x00FF00FFu);
  return {_mm_xor_si128(q.rb, top), _mm_xor_si128(q.ag, top)};
}

// Each pixel's alpha in its 32-bit lane, and in all four of its channels.
inline __m128i AlphaOf(const Quad& q) { return _mm_srli_epi32(q.ag, 16); }
inline Quad Spread(__m128i alpha) {
  __m128i a = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
  return {a, a};
}
inline Quad SpreadAlpha(const Quad& q) {
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(q.ag, 0xF5), 0xF5);  // lanes 1, 1, 3, 3 of each half
  return {a, a};
}

inline __m128i AllOnes() { return _mm_set1_epi32(-1); }
inline __m128i Mask(bool on) { return on ? AllOnes() : _mm_setzero_si128(); }

// A factor read at run time: masks choosing among the values it can take.
struct RuntimeFactor {
  __m128i src, srcAlpha, dst, dstAlpha, saturate, one, invert;
  explicit RuntimeFactor(DWORD f) {
    bool inverted = f == D3DBLEND_INVSRCCOLOR || f == D3DBLEND_INVSRCALPHA || f == D3DBLEND_INVDESTALPHA ||
                    f == D3DBLEND_INVDESTCOLOR;
    src = Mask(f == D3DBLEND_SRCCOLOR || f == D3DBLEND_INVSRCCOLOR);
    srcAlpha = Mask(f == D3DBLEND_SRCALPHA || f == D3DBLEND_INVSRCALPHA);
    dst = Mask(f == D3DBLEND_DESTCOLOR || f == D3DBLEND_INVDESTCOLOR);
    dstAlpha = Mask(f == D3DBLEND_DESTALPHA || f == D3DBLEND_INVDESTALPHA);
    saturate = Mask(f == D3DBLEND_SRCALPHASAT);
    one = f == D3DBLEND_ONE ? Splat32(0x00FF00FFu) : _mm_setzero_si128();
    invert = inverted ? Splat32(0x00FF00FFu) : _mm_setzero_si128();
  }
  __m128i Pick(__m128i s, __m128i sa, __m128i d, __m128i da, __m128i sat) const {
    __m128i f = _mm_or_si128(_mm_or_si128(_mm_and_si128(s, src), _mm_and_si128(sa, srcAlpha)),
                             _mm_or_si128(_mm_and_si128(d, dst), _mm_and_si128(da, dstAlpha)));
    return _mm_xor_si128(_mm_or_si128(_mm_or_si128(f, _mm_and_si128(sat, saturate)), one), invert);
  }
};

// The factors of the pairs with kernels of their own, and the run-time one.
// s and d are the final source and the destination; sa is the source's alpha spread.
template <DWORD F>
inline Quad Factor(const Quad& s, const Quad& sa, const Quad& d, const RuntimeFactor& rt) {
  if constexpr (F == D3DBLEND_ZERO) {
    return {_mm_setzero_si128(), _mm_setzero_si128()};
  } else if constexpr (F == D3DBLEND_ONE) {
    return {Splat32(0x00FF00FFu), Splat32(0x00FF00FFu)};
  } else if constexpr (F == D3DBLEND_SRCCOLOR) {
    return s;
  } else if constexpr (F == D3DBLEND_INVSRCCOLOR) {
    return Invert(s);
  } else if constexpr (F == D3DBLEND_SRCALPHA) {
    return sa;
  } else if constexpr (F == D3DBLEND_INVSRCALPHA) {
    return Invert(sa);
  } else {
    static_assert(F == kAnyFactor);
    Quad da = SpreadAlpha(d);
    // SRCALPHASAT: min(source alpha, 1 - destination alpha), one in the alpha lane.
    __m128i sat = _mm_min_epi16(sa.rb, Invert(da).rb);
    return {rt.Pick(s.rb, sa.rb, d.rb, da.rb, sat),
            rt.Pick(s.ag, sa.ag, d.ag, da.ag, _mm_or_si128(sat, Splat32(0x00FF0000u)))};
  }
}

// x times the factor; zero and one need no multiplication.
template <DWORD F>
inline Quad Term(const Quad& x, const Quad& factor) {
  if constexpr (F == D3DBLEND_ZERO) return {_mm_setzero_si128(), _mm_setzero_si128()};
  else if constexpr (F == D3DBLEND_ONE) return x;
  else return Mul(x, factor);
}

// The alpha test on four alphas (32-bit lanes): which of less, equal and
// greater pass, read off the scalar rule so the two cannot disagree.
struct AlphaTest {
  __m128i ref, less, equal, greater;
  explicit AlphaTest(const RowSetup& rs)
      : ref(Splat32(rs.alphaRef)),
        less(Mask(AlphaPasses(rs.alphaFunc, 0, 1))),
        equal(Mask(AlphaPasses(rs.alphaFunc, 1, 1))),
        greater(Mask(AlphaPasses(rs.alphaFunc, 1, 0))) {}
  __m128i Passes(__m128i alpha) const {
    __m128i lt = _mm_and_si128(_mm_cmplt_epi32(alpha, ref), less);
    __m128i eq = _mm_and_si128(_mm_cmpeq_epi32(alpha, ref), equal);
    __m128i gt = _mm_and_si128(_mm_cmpgt_epi32(alpha, ref), greater);
    return _mm_or_si128(_mm_or_si128(lt, eq), gt);
  }
};

struct RowSource {
  static constexpr bool kConstant = false;
  const uint32_t* p;
  ptrdiff_t pitch;
  __m128i Load(int i) const { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)); }
  uint32_t At(int i) const { return p[i]; }
  void NextRow() { p += pitch; }
};

struct ConstantSource {
  static constexpr bool kConstant = true;
  __m128i v;
  uint32_t pixel;
  __m128i Load(int) const { return v; }
  uint32_t At(int) const { return pixel; }
  void NextRow() {}
};

// What a kernel call works with, made once for all its rows.
struct Sse2Setup {
  __m128i fill;
  Quad color;
  AlphaTest test;
  RuntimeFactor srcFactor, dstFactor;
  // Channels of the colour that are 255 leave the texel's as they are.
  bool modulateBlueRed, modulateGreenAlpha;
  // What a group of four opaque texels becomes: their alpha after the colour
  // is the colour's, the same for all four, and the alpha test's answer is
  // known. Copied (times the colour) when that alpha is 255, left out when it
  // is 0 or fails the test, else blended with that alpha and no test.
  enum { kCopy, kSkip, kBlend } opaque;
  Quad opaqueAlpha, opaqueRest;  // the alpha and 255 minus it, in every channel
  Sse2Setup(const RowSetup& rs, DWORD fs, DWORD fd, bool modulate, bool alphaTest)
      : fill(Splat32(rs.fill)),
        color(Split(Splat32(rs.color))),
        test(rs),
        srcFactor(fs == kAnyFactor ? rs.srcBlend : D3DBLEND_ZERO),
        dstFactor(fd == kAnyFactor ? rs.destBlend : D3DBLEND_ZERO),
        modulateBlueRed((rs.color & 0x00FF00FFu) != 0x00FF00FFu),
        modulateGreenAlpha((rs.color & 0xFF00FF00u) != 0xFF00FF00u) {
    uint32_t alpha = modulate ? rs.color >> 24 : 255;  // Mul8(255, a) is a
    opaque = (alphaTest && !AlphaPasses(rs.alphaFunc, alpha, rs.alphaRef)) || alpha == 0 ? kSkip
             : alpha == 255                                                              ? kCopy
                                                                                         : kBlend;
    opaqueAlpha = Spread(Splat32(alpha));
    opaqueRest = Spread(Splat32(255 - alpha));
  }
  Quad Modulate(const Quad& t) const {
    return {modulateBlueRed ? Mul8x(t.rb, color.rb) : t.rb, modulateGreenAlpha ? Mul8x(t.ag, color.ag) : t.ag};
  }
};


template <DWORD Fs, DWORD Fd, bool kModulate, bool kTest, class Source>
inline void Sse2BlendRow(const RowSetup& rs, const Sse2Setup& k, const Source& src, uint32_t* dst, int n) {
  constexpr bool kOver = IsOver(Fs, Fd);
  // Groups of four are looked at for transparent and opaque texels; a
  // constant source was looked at once by the caller.
  constexpr bool kGroups = kOver && !Source::kConstant;
  const __m128i zero = _mm_setzero_si128(), alphaMask = Splat32(0xFF000000u);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i* out = reinterpret_cast<__m128i*>(dst + i);
    __m128i t = src.Load(i);
    int transparent = 0;  // bits 0-3: the texels of alpha 0, 4-7 those of alpha 255
    if constexpr (kGroups) {
      __m128i ta = _mm_and_si128(t, alphaMask);
      __m128i flags = _mm_packs_epi32(_mm_cmpeq_epi32(ta, zero), _mm_cmpeq_epi32(ta, alphaMask));
      transparent = _mm_movemask_epi8(_mm_packs_epi16(flags, flags)) & 0xFF;
      if (transparent == 0x0F) continue;  // stays transparent when modulated
      if (transparent == 0xF0 && k.opaque != Sse2Setup::kBlend) {
        if (k.opaque == Sse2Setup::kCopy) _mm_storeu_si128(out, kModulate ? Join(k.Modulate(Split(t))) : t);
        continue;
      }
      if (transparent == 0xF0) {
        Quad s = k.Modulate(Split(t)), dq = Split(_mm_or_si128(_mm_loadu_si128(out), k.fill));
        _mm_storeu_si128(out, _mm_or_si128(Join(Add(Mul(s, k.opaqueAlpha), Mul(dq, k.opaqueRest))), k.fill));
        continue;
      }
    }
    __m128i d = _mm_loadu_si128(out);
    __m128i r;
    Quad s = Split(t);  // the final source of the four pixels
    if constexpr (kModulate) s = k.Modulate(s);
    __m128i alpha = AlphaOf(s);
    if constexpr (IsReplace(Fs, Fd)) {
      r = _mm_or_si128(kModulate ? Join(s) : t, k.fill);
    } else {
      // The destination's alpha only reaches the result's alpha, which the
      // fill overwrites, unless a factor reads it.
      constexpr bool kReadsDestination = Fs == kAnyFactor || Fd == kAnyFactor;
      Quad dq = Split(kReadsDestination ? _mm_or_si128(d, k.fill) : d), sa = SpreadAlpha(s);
      Quad sum = Add(Term<Fs>(s, Factor<Fs>(s, sa, dq, k.srcFactor)), Term<Fd>(dq, Factor<Fd>(s, sa, dq, k.dstFactor)));
      // s*a + d*(1-a) never passes 255 in a channel; other pairs saturate.
      r = _mm_or_si128(Join(kOver ? sum : Saturate(sum)), k.fill);
    }
    // Pixels failing the alpha test, and transparent ones of the alpha blend,
    // keep the destination as it was. Unmodulated texels are transparent only
    // where the group says so; modulated ones are looked at every time (a
    // branch on them would be mispredicted at every edge of a figure).
    if (kTest || (kGroups && (kModulate || (transparent & 0x0F)))) {
      __m128i keep = kTest ? k.test.Passes(alpha) : AllOnes();
      if constexpr (kGroups) keep = _mm_andnot_si128(_mm_cmpeq_epi32(alpha, zero), keep);
      r = _mm_or_si128(_mm_and_si128(keep, r), _mm_andnot_si128(keep, d));
    }
    _mm_storeu_si128(out, r);
  }
  for (; i < n; ++i) {
    uint32_t s = kModulate ? Mul4(src.At(i), rs.color) : src.At(i);
    if (kTest && !AlphaPasses(rs.alphaFunc, s >> 24, rs.alphaRef)) continue;
    BlendOne<Fs, Fd>(rs, s, dst[i]);
  }
}

template <DWORD Fs, DWORD Fd, bool kModulate, bool kTest, class Source>
void Sse2Blend(const RowSetup& rs, Source src, uint32_t* dst, ptrdiff_t dstPitch, int n, int rows) {
  const Sse2Setup k(rs, Fs, Fd, kModulate, kTest);
  for (int row = 0; row < rows; ++row, src.NextRow(), dst += dstPitch) {
    Sse2BlendRow<Fs, Fd, kModulate, kTest>(rs, k, src, dst, n);
  }
}

template <DWORD Fs, DWORD Fd, bool kModulate, bool kTest>
void Sse2Row(const RowSetup& rs, const uint32_t* src, ptrdiff_t srcPitch, uint32_t* dst, ptrdiff_t dstPitch, int n,
             int rows) {
  Sse2Blend<Fs, Fd, kModulate, kTest>(rs, RowSource{src, srcPitch}, dst, dstPitch, n, rows);
}

template <DWORD Fs, DWORD Fd>
void Sse2Constant(const RowSetup& rs, uint32_t src, uint32_t* dst, ptrdiff_t dstPitch, int n, int rows) {
  uint32_t s;
  if (!ConstantToBlend<Fs, Fd>(rs, src, dst, dstPitch, n, rows, s)) return;
  Sse2Blend<Fs, Fd, false, false>(rs, ConstantSource{Splat32(s), s}, dst, dstPitch, n, rows);
}

// R5G6B5, eight pixels a step: each channel widened by repeating its top bits.
int Sse2Expand565(const uint8_t* src, uint32_t* dst, int n) {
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
int Sse2Expand4444(const uint8_t* src, uint32_t* dst, int n) {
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
int Sse2Pack565(bool dither, int x0, int y, const uint32_t* src, uint8_t* dst, int n) {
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

void Sse2Modulate(const uint32_t* in, uint32_t color, uint32_t* out, int n) {
  const Quad c = Split(Splat32(color));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Join(Mul(Split(t), c)));
  }
  for (; i < n; ++i) out[i] = Mul4(in[i], color);
}

#endif  // ORVEK_SSE2_KERNELS

// ---------------------------------------------------------------------------
// The kernel table: the factor pairs of the renderer's blend modes (and
// blending off) have kernels of their own; the last entry serves every other pair.

struct PairKernels {
  DWORD src, dst;
  RowFn rows[4];  // [modulate * 2 + alpha test]
  ConstantRowFn constant;
};

struct PortableKernels {
  template <DWORD Fs, DWORD Fd, bool kModulate, bool kTest>
  static constexpr RowFn kRow = PortableRow<Fs, Fd, kModulate, kTest>;
  template <DWORD Fs, DWORD Fd>
  static constexpr ConstantRowFn kConstant = PortableConstant<Fs, Fd>;
};

#if ORVEK_SSE2_KERNELS
struct Sse2Kernels {
  template <DWORD Fs, DWORD Fd, bool kModulate, bool kTest>
  static constexpr RowFn kRow = Sse2Row<Fs, Fd, kModulate, kTest>;
  template <DWORD Fs, DWORD Fd>
  static constexpr ConstantRowFn kConstant = Sse2Constant<Fs, Fd>;
};
#endif

template <class Kernels, DWORD Fs, DWORD Fd>
constexpr PairKernels Pair() {
  return {Fs,
          Fd,
          {Kernels::template kRow<Fs, Fd, false, false>, Kernels::template kRow<Fs, Fd, false, true>,
           Kernels::template kRow<Fs, Fd, true, false>, Kernels::template kRow<Fs, Fd, true, true>},
          Kernels::template kConstant<Fs, Fd>};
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
const std::array<PairKernels, kPairs> kSse2Pairs = PairTable<Sse2Kernels>();

bool UseSse2(RasterKernels kernels) { return kernels == RasterKernels::kSse2; }
#endif

}  // namespace

void SetRasterKernels(RasterKernels kernels) { g_kernels = kernels; }

RasterKernels ActiveRasterKernels() { return g_kernels; }

bool HaveSse2Kernels() { return ORVEK_SSE2_KERNELS; }

RowKernel ChooseRowKernel(const RowSetup& setup, RasterKernels kernels) {
  const PairKernels* table = kPortablePairs.data();
#if ORVEK_SSE2_KERNELS
  if (UseSse2(kernels)) table = kSse2Pairs.data();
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
  k.row = pair->rows[(setup.modulate ? 2 : 0) + (setup.alphaTest ? 1 : 0)];
  k.constant = pair->constant;
  return k;
}

void NarrowRowToArgb(D3DFORMAT format, const uint8_t* src, uint32_t* dst, int n, RasterKernels kernels) {
  int done = 0;
#if ORVEK_SSE2_KERNELS
  if (UseSse2(kernels) && format == D3DFMT_R5G6B5) done = Sse2Expand565(src, dst, n);
  if (UseSse2(kernels) && format == D3DFMT_A4R4G4B4) done = Sse2Expand4444(src, dst, n);
#endif
  (void)kernels;
  RowToArgb(format, src + 2 * done, dst + done, n - done);
}

void ArgbToNarrowRow(D3DFORMAT format, bool dither, int x0, int y, const uint32_t* src, uint8_t* dst, int n,
                     RasterKernels kernels) {
  int done = 0;
#if ORVEK_SSE2_KERNELS
  if (UseSse2(kernels) && format == D3DFMT_R5G6B5) done = Sse2Pack565(dither, x0, y, src, dst, n);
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
    Sse2Modulate(in, color, out, n);
    return;
  }
#endif
  (void)kernels;
  PortableModulate(in, color, out, n);
}

}  // namespace platform::d3d
