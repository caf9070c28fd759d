#include "platform/d3d/D3dRaster.h"

#include "platform/d3d/D3dPixel.h"
#include "platform/d3d/D3dRowKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::d3d {

constexpr int kFrac = 20;
constexpr int64_t kOne = int64_t{1} << kFrac;
constexpr int kSub = 256;                // vertex positions in 1/256 pixel
constexpr double kMaxCoord = 65536.0;    // pixels
constexpr double kMaxPlane = 1048576.0;  // 2^20: larger attribute values or gradients drop the primitive
constexpr int kChunk = 256;

// ---------------------------------------------------------------------------
// Per-draw analysis of the texture stages

static bool OpUsesArg(DWORD op, int which) {
  if (op == D3DTOP_SELECTARG1) return which == 1;
  if (op == D3DTOP_SELECTARG2) return which == 2;
  return true;
}

static bool StageSamples(const StageProgram& s) {
  auto reads = [](DWORD op, DWORD a1, DWORD a2) {
    return (OpUsesArg(op, 1) && (a1 & D3DTA_SELECTMASK) == D3DTA_TEXTURE) ||
           (OpUsesArg(op, 2) && (a2 & D3DTA_SELECTMASK) == D3DTA_TEXTURE) || op == D3DTOP_BLENDTEXTUREALPHA;
  };
  return reads(s.colorOp, s.colorArg1, s.colorArg2) || reads(s.alphaOp, s.alphaArg1, s.alphaArg2);
}

static bool IsTextureTimesDiffuse(DWORD op, DWORD a1, DWORD a2) {
  return op == D3DTOP_MODULATE && ((a1 == D3DTA_TEXTURE && a2 == D3DTA_DIFFUSE) ||
                                   (a1 == D3DTA_DIFFUSE && a2 == D3DTA_TEXTURE) ||
                                   (a1 == D3DTA_TEXTURE && a2 == D3DTA_CURRENT) ||
                                   (a1 == D3DTA_CURRENT && a2 == D3DTA_TEXTURE));
}

static Program BuildProgram(const RasterState& state) {
  Program p;
  for (int i = 0; i < kRasterStages; ++i) {
    const RasterStage& rs = state.stages[i];
    if (rs.colorOp == D3DTOP_DISABLE) break;
    StageProgram& s = p.stage[p.count++];
    s.colorOp = rs.colorOp;
    s.colorArg1 = rs.colorArg1;
    s.colorArg2 = rs.colorArg2;
    s.alphaOp = rs.alphaOp;
    s.alphaArg1 = rs.alphaArg1;
    s.alphaArg2 = rs.alphaArg2;
    if (s.alphaOp == D3DTOP_DISABLE) {  // alpha passes through
      s.alphaOp = D3DTOP_SELECTARG1;
      s.alphaArg1 = D3DTA_CURRENT;
    }
    s.sampled = StageSamples(s);
  }
  p.textureOnly = p.count == 1 && IsTextureTimesDiffuse(p.stage[0].colorOp, p.stage[0].colorArg1, p.stage[0].colorArg2) &&
                  IsTextureTimesDiffuse(p.stage[0].alphaOp, p.stage[0].alphaArg1, p.stage[0].alphaArg2);
  return p;
}

const RasterChoice::Made& RasterChoice::Choose(const RasterState& st, D3DFORMAT format, RasterKernels kernels) {
  Key key;
  for (int i = 0; i < kRasterStages; ++i) {
    const RasterStage& s = st.stages[i];
    DWORD* k = key.stages[i];
    k[0] = s.colorOp;
    k[1] = s.colorArg1;
    k[2] = s.colorArg2;
    k[3] = s.alphaOp;
    k[4] = s.alphaArg1;
    k[5] = s.alphaArg2;
  }
  key.blendEnable = st.blendEnable;
  key.srcBlend = st.srcBlend;
  key.destBlend = st.destBlend;
  key.alphaTest = st.alphaTest;
  key.alphaFunc = st.alphaFunc;
  key.alphaRef = st.alphaRef;
  m_bSame = true;
  if (m_bMade && format == m_Format && kernels == m_Kernels && memcmp(&key, &m_Key, sizeof key) == 0) return m_Made;
  m_Key = key;
  m_Format = format;
  m_Kernels = kernels;
  m_bMade = true;
  m_Made.program = BuildProgram(st);
  RowSetup rs;
  if (st.blendEnable) {
    rs.srcBlend = st.srcBlend;
    rs.destBlend = st.destBlend;
  }
  rs.alphaTest = st.alphaTest;
  rs.alphaFunc = st.alphaFunc;
  rs.alphaRef = st.alphaRef & 255;
  rs.fill = FormatHasAlpha(format) ? 0 : 0xFF000000u;
  m_Made.plain = ChooseRowKernel(rs, kernels);
  rs.modulate = true;
  m_Made.modulated = ChooseRowKernel(rs, kernels);
  return m_Made;
}

// ---------------------------------------------------------------------------
// Attributes along a span

struct SpanAttribs {
  bool flat = true;
  uint32_t flatColor = 0xFFFFFFFF;
  int64_t color[4] = {}, dcolor[4] = {};  // a, r, g, b in fixed point
  int64_t tu[kRasterStages] = {}, tv[kRasterStages] = {};
  int64_t dtu[kRasterStages] = {}, dtv[kRasterStages] = {};
  bool linear[kRasterStages] = {};
};

// f(x, y) = c0 + cx * (x - ox) + cy * (y - oy): the origin lies at the first
// vertex, so values stay small wherever the primitive is.
struct Plane {
  int64_t c0 = 0, cx = 0, cy = 0;
  int ox = 0, oy = 0;
  int64_t At(int x, int y) const { return c0 + cx * (x - ox) + cy * (y - oy); }
};

struct Interp {
  bool flat = true;
  uint32_t flatColor = 0xFFFFFFFF;
  Plane color[4];
  Plane tu[kRasterStages], tv[kRasterStages];
  bool linear[kRasterStages] = {};
};

static SpanAttribs SpanAt(const Interp& in, int x, int y) {
  SpanAttribs s;
  s.flat = in.flat;
  s.flatColor = in.flatColor;
  if (!in.flat) {
    for (int k = 0; k < 4; ++k) {
      s.color[k] = in.color[k].At(x, y);
      s.dcolor[k] = in.color[k].cx;
    }
  }
  for (int i = 0; i < kRasterStages; ++i) {
    s.tu[i] = in.tu[i].At(x, y);
    s.tv[i] = in.tv[i].At(x, y);
    s.dtu[i] = in.tu[i].cx;
    s.dtv[i] = in.tv[i].cx;
    s.linear[i] = in.linear[i];
  }
  return s;
}

static uint32_t ColorChannel(int64_t value) {
  int64_t c = (value + kOne / 2) >> kFrac;
  return static_cast<uint32_t>(std::clamp<int64_t>(c, 0, 255));
}

static void Interpolate(const SpanAttribs& at, uint32_t* out, int n) {
  int64_t c[4] = {at.color[0], at.color[1], at.color[2], at.color[3]};
  for (int i = 0; i < n; ++i) {
    out[i] = (ColorChannel(c[0]) << 24) | (ColorChannel(c[1]) << 16) | (ColorChannel(c[2]) << 8) | ColorChannel(c[3]);
    for (int k = 0; k < 4; ++k) c[k] += at.dcolor[k];
  }
}

// ---------------------------------------------------------------------------
// Sampling

static inline int Address(int64_t i, int size, DWORD mode) {
  if (mode == D3DTADDRESS_WRAP) {
    if ((size & (size - 1)) == 0) return static_cast<int>(i & (size - 1));
    int64_t m = i % size;
    return static_cast<int>(m < 0 ? m + size : m);
  }
  if (mode == D3DTADDRESS_MIRROR) {
    int64_t period = int64_t{2} * size, m = i % period;
    if (m < 0) m += period;
    return static_cast<int>(m < size ? m : period - 1 - m);
  }
  return static_cast<int>(std::clamp<int64_t>(i, 0, size - 1));  // clamp; border behaves as clamp
}

// Texel indices (before addressing) that coordinates from lo to hi read:
// point sampling reads floor(t); linear reads the pair around t - 0.5.
static void IndexRange(int64_t lo, int64_t hi, bool linear, int64_t& first, int64_t& last) {
  if (linear) {
    constexpr int64_t kRound = int64_t{1} << (kFrac - 9);
    first = ((lo - kOne / 2 + kRound) >> (kFrac - 8)) >> 8;
    last = (((hi - kOne / 2 + kRound) >> (kFrac - 8)) >> 8) + 1;
  } else {
    first = lo >> kFrac;
    last = hi >> kFrac;
  }
}

// The same for count steps of dt from t.
static void TexelRange(int64_t t, int64_t dt, int count, bool linear, int64_t& first, int64_t& last) {
  int64_t end = t + dt * (count - 1);
  IndexRange(std::min(t, end), std::max(t, end), linear, first, last);
}

// True when every texel of columns u0..u1 and rows v0..v1 (before addressing)
// is the same one (a stretched single texel, a plain colour): then every
// pixel sampling there, linear or not, gets that texel.
static bool UniformTexels(const RasterStage& rs, int64_t u0, int64_t u1, int64_t v0, int64_t v1, uint32_t& texel) {
  constexpr int64_t kMaxTexels = 16;  // larger areas are rarely uniform: not worth the look
  const RasterTexture& t = rs.texture;
  if (t.single) {  // a one-colour texture: any area
    texel = t.singleTexel;
    return true;
  }
  if ((u1 - u0 + 1) * (v1 - v0 + 1) > kMaxTexels) return false;
  if (u0 >= 0 && v0 >= 0 && u1 < t.width && v1 < t.height) {
    // Inside the texture every address mode reads the index itself: the rows
    // straight, without addressing each texel.
    const uint32_t* row = t.texels + static_cast<size_t>(v0) * t.width;
    texel = row[u0];
    for (int64_t y = v0; y <= v1; ++y, row += t.width) {
      for (int64_t x = u0; x <= u1; ++x) {
        if (row[x] != texel) return false;
      }
    }
    return true;
  }
  texel = t.texels[static_cast<size_t>(Address(v0, t.height, rs.addressV)) * t.width + Address(u0, t.width, rs.addressU)];
  for (int64_t y = v0; y <= v1; ++y) {
    const uint32_t* row = t.texels + static_cast<size_t>(Address(y, t.height, rs.addressV)) * t.width;
    for (int64_t x = u0; x <= u1; ++x) {
      if (row[Address(x, t.width, rs.addressU)] != texel) return false;
    }
  }
  return true;
}

static bool UniformSpan(const RasterStage& rs, int64_t u, int64_t du, int64_t v, int64_t dv, int n, bool linear,
                        uint32_t& texel) {
  int64_t u0, u1, v0, v1;
  TexelRange(u, du, n, linear, u0, u1);
  TexelRange(v, dv, n, linear, v0, v1);
  return UniformTexels(rs, u0, u1, v0, v1, texel);
}

static void SamplePoint(const RasterStage& st, int64_t u, int64_t du, int64_t v, int64_t dv, uint32_t* out, int n) {
  const RasterTexture& t = st.texture;
  int64_t u0, u1, v0, v1;
  TexelRange(u, du, n, false, u0, u1);
  TexelRange(v, dv, n, false, v0, v1);
  bool across = u0 >= 0 && u1 < t.width;  // every column inside: no addressing
  if (dv == 0) {
    const uint32_t* row = t.texels + static_cast<size_t>(Address(v >> kFrac, t.height, st.addressV)) * t.width;
    if (du == kOne && across) {  // 1:1 copy of a texel run
      memcpy(out, row + u0, static_cast<size_t>(n) * 4);
    } else if (across) {
      for (int i = 0; i < n; ++i, u += du) out[i] = row[u >> kFrac];
    } else {
      for (int i = 0; i < n; ++i, u += du) out[i] = row[Address(u >> kFrac, t.width, st.addressU)];
    }
    return;
  }
  if (across && v0 >= 0 && v1 < t.height) {
    for (int i = 0; i < n; ++i, u += du, v += dv) out[i] = t.texels[static_cast<size_t>(v >> kFrac) * t.width + (u >> kFrac)];
    return;
  }
  for (int i = 0; i < n; ++i, u += du, v += dv) {
    int x = Address(u >> kFrac, t.width, st.addressU), y = Address(v >> kFrac, t.height, st.addressV);
    out[i] = t.texels[static_cast<size_t>(y) * t.width + x];
  }
}

// Two channels share a 64-bit sum of products, 32 bits apart: the bilinear
// sums stay below 255 * 65536 + 32768 < 2^24.
static inline uint64_t BlueRed(uint32_t c) { return (c & 0xFFu) | static_cast<uint64_t>(c & 0xFF0000u) << 16; }
static inline uint64_t GreenAlpha(uint32_t c) { return ((c >> 8) & 0xFFu) | static_cast<uint64_t>(c >> 24) << 32; }
constexpr uint64_t kHalfPair = 32768 | uint64_t{32768} << 32;

// The channels of sums >> 16.
static inline uint32_t FromSums(uint64_t br, uint64_t ga) {
  return static_cast<uint32_t>(((br >> 16) & 0xFF) | ((ga >> 8) & 0xFF00) | ((br >> 32) & 0xFF0000) |
                               ((ga >> 24) & 0xFF000000u));
}

// (sum + 32768) >> 16 of the four weighted texels, per channel.
static inline uint32_t Bilinear(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, uint32_t fx, uint32_t fy) {
  uint64_t w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy, w11 = fx * fy;
  uint64_t br = BlueRed(c00) * w00 + BlueRed(c10) * w10 + BlueRed(c01) * w01 + BlueRed(c11) * w11 + kHalfPair;
  uint64_t ga = GreenAlpha(c00) * w00 + GreenAlpha(c10) * w10 + GreenAlpha(c01) * w01 + GreenAlpha(c11) * w11 + kHalfPair;
  return FromSums(br, ga);
}

// The two texel indices around i, addressed; inside the texture (as almost
// every sample of a picture is) no addressing is needed.
static inline void Pair(int64_t i, int size, DWORD mode, int& first, int& second) {
  if (static_cast<uint64_t>(i) < static_cast<uint64_t>(size - 1)) {
    first = static_cast<int>(i);
    second = first + 1;
  } else {
    first = Address(i, size, mode);
    second = Address(i + 1, size, mode);
  }
}

static void SampleLinear(const RasterStage& st, int64_t u, int64_t du, int64_t v, int64_t dv, uint32_t* out, int n) {
  const RasterTexture& t = st.texture;
  constexpr int64_t kRound = int64_t{1} << (kFrac - 9);
  for (int i = 0; i < n; ++i, u += du, v += dv) {
    int64_t ru = (u - kOne / 2 + kRound) >> (kFrac - 8), rv = (v - kOne / 2 + kRound) >> (kFrac - 8);
    uint32_t fx = static_cast<uint32_t>(ru & 255), fy = static_cast<uint32_t>(rv & 255);
    int x0, x1, y0, y1;
    Pair(ru >> 8, t.width, st.addressU, x0, x1);
    Pair(rv >> 8, t.height, st.addressV, y0, y1);
    const uint32_t* r0 = t.texels + static_cast<size_t>(y0) * t.width;
    const uint32_t* r1 = t.texels + static_cast<size_t>(y1) * t.width;
    out[i] = Bilinear(r0[x0], r0[x1], r1[x0], r1[x1], fx, fy);
  }
}

// Linear samples along one texture row band (dv == 0), as SampleLinear takes
// them: the vertical blend of each texel column is worked out once for the
// span, then each pixel blends two columns. Per channel the sum is Bilinear's,
// added in another order. False (nothing done) when the span reads too many
// columns to keep.
static bool SampleLinearAlongRow(const RasterStage& st, int64_t u, int64_t du, int64_t v, uint32_t* out, int n) {
  constexpr int kMaxColumns = kChunk + 2;
  constexpr int64_t kRound = int64_t{1} << (kFrac - 9);
  const RasterTexture& t = st.texture;
  int64_t first, last;
  TexelRange(u, du, n, true, first, last);
  if (last - first + 1 > kMaxColumns) return false;
  int64_t rv = (v - kOne / 2 + kRound) >> (kFrac - 8);
  uint32_t fy = static_cast<uint32_t>(rv & 255);
  int y0, y1;
  Pair(rv >> 8, t.height, st.addressV, y0, y1);
  const uint32_t* r0 = t.texels + static_cast<size_t>(y0) * t.width;
  const uint32_t* r1 = t.texels + static_cast<size_t>(y1) * t.width;
  uint64_t blueRed[kMaxColumns], greenAlpha[kMaxColumns];  // channels times 256, at most 65280
  for (int64_t x = first; x <= last; ++x) {
    int a = Address(x, t.width, st.addressU);
    blueRed[x - first] = BlueRed(r0[a]) * (256 - fy) + BlueRed(r1[a]) * fy;
    greenAlpha[x - first] = GreenAlpha(r0[a]) * (256 - fy) + GreenAlpha(r1[a]) * fy;
  }
  for (int i = 0; i < n; ++i, u += du) {
    int64_t ru = (u - kOne / 2 + kRound) >> (kFrac - 8);
    uint64_t fx = static_cast<uint64_t>(ru & 255);
    size_t c = static_cast<size_t>((ru >> 8) - first);
    out[i] = FromSums(blueRed[c] * (256 - fx) + blueRed[c + 1] * fx + kHalfPair,
                      greenAlpha[c] * (256 - fx) + greenAlpha[c + 1] * fx + kHalfPair);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Texture-stage arithmetic

static inline uint32_t Channelwise(uint32_t a, uint32_t b, uint32_t (*op)(uint32_t, uint32_t)) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) out |= op((a >> shift) & 255, (b >> shift) & 255) << shift;
  return out;
}

static uint32_t AddSat(uint32_t a, uint32_t b) { return std::min<uint32_t>(255, a + b); }
static uint32_t Mul2x(uint32_t a, uint32_t b) { return std::min<uint32_t>(255, 2 * Mul8(a, b)); }

static inline uint32_t Lerp4(uint32_t a, uint32_t b, uint32_t f) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t c = Mul8((a >> shift) & 255, f) + Mul8((b >> shift) & 255, 255 - f);
    out |= std::min<uint32_t>(c, 255) << shift;
  }
  return out;
}

// out = op(a1, a2) on the channels of mask; the other channels of out are kept.
static void ApplyOp(DWORD op, const uint32_t* a1, const uint32_t* a2, const uint32_t* factor, uint32_t* out, int n,
                    uint32_t mask) {
  uint32_t keep = ~mask;
  switch (op) {
    case D3DTOP_SELECTARG1:
      for (int i = 0; i < n; ++i) out[i] = (out[i] & keep) | (a1[i] & mask);
      break;
    case D3DTOP_SELECTARG2:
      for (int i = 0; i < n; ++i) out[i] = (out[i] & keep) | (a2[i] & mask);
      break;
    case D3DTOP_MODULATE:
      for (int i = 0; i < n; ++i) out[i] = (out[i] & keep) | (Mul4(a1[i], a2[i]) & mask);
      break;
    case D3DTOP_MODULATE2X:
      for (int i = 0; i < n; ++i) out[i] = (out[i] & keep) | (Channelwise(a1[i], a2[i], Mul2x) & mask);
      break;
    case D3DTOP_ADD:
      for (int i = 0; i < n; ++i) out[i] = (out[i] & keep) | (Channelwise(a1[i], a2[i], AddSat) & mask);
      break;
    case D3DTOP_BLENDDIFFUSEALPHA:
    case D3DTOP_BLENDTEXTUREALPHA:
    case D3DTOP_BLENDFACTORALPHA:
    case D3DTOP_BLENDCURRENTALPHA:
      for (int i = 0; i < n; ++i) out[i] = (out[i] & keep) | (Lerp4(a1[i], a2[i], factor[i] >> 24) & mask);
      break;
    default:  // operations the game never sets pass the first argument through
      for (int i = 0; i < n; ++i) out[i] = (out[i] & keep) | (a1[i] & mask);
      break;
  }
}

struct StageInputs {
  const uint32_t* diffuse;
  const uint32_t* current;
  const uint32_t* texture;
  const uint32_t* factor;  // texture factor, one value repeated
  const uint32_t* black;
};

static const uint32_t* ResolveArg(DWORD arg, const StageInputs& in, uint32_t* scratch, int n) {
  const uint32_t* base;
  switch (arg & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE: base = in.diffuse; break;
    case D3DTA_CURRENT: base = in.current; break;
    case D3DTA_TEXTURE: base = in.texture; break;
    case D3DTA_TFACTOR: base = in.factor; break;
    default: base = in.black; break;
  }
  if ((arg & (D3DTA_COMPLEMENT | D3DTA_ALPHAREPLICATE)) == 0) return base;
  for (int i = 0; i < n; ++i) {
    uint32_t c = base[i];
    if (arg & D3DTA_ALPHAREPLICATE) c = (c >> 24) * 0x01010101u;
    if (arg & D3DTA_COMPLEMENT) c = ~c;
    scratch[i] = c;
  }
  return scratch;
}

static const uint32_t* BlendFactorSource(DWORD op, const StageInputs& in) {
  switch (op) {
    case D3DTOP_BLENDDIFFUSEALPHA: return in.diffuse;
    case D3DTOP_BLENDTEXTUREALPHA: return in.texture;
    case D3DTOP_BLENDFACTORALPHA: return in.factor;
    default: return in.current;
  }
}

static void RunStage(const StageProgram& s, const StageInputs& in, uint32_t* out, int n) {
  uint32_t s1[kChunk], s2[kChunk];
  const uint32_t* c1 = ResolveArg(s.colorArg1, in, s1, n);
  const uint32_t* c2 = ResolveArg(s.colorArg2, in, s2, n);
  bool same = s.colorOp == s.alphaOp && s.colorArg1 == s.alphaArg1 && s.colorArg2 == s.alphaArg2;
  ApplyOp(s.colorOp, c1, c2, BlendFactorSource(s.colorOp, in), out, n, same ? 0xFFFFFFFFu : 0x00FFFFFFu);
  if (same) return;
  const uint32_t* a1 = ResolveArg(s.alphaArg1, in, s1, n);
  const uint32_t* a2 = ResolveArg(s.alphaArg2, in, s2, n);
  ApplyOp(s.alphaOp, a1, a2, BlendFactorSource(s.alphaOp, in), out, n, 0xFF000000u);
}

// ---------------------------------------------------------------------------
// Alpha test and blending

// Blends src into dst (ARGB) where keep allows; forceAlpha marks a target
// without alpha (reads and stores alpha 255).
static void BlendInto(const RasterState& st, const uint32_t* src, const uint8_t* keep, uint32_t* dst, int n,
                      bool forceAlpha) {
  uint32_t fill = forceAlpha ? 0xFF000000u : 0;
  if (!st.blendEnable || (st.srcBlend == D3DBLEND_ONE && st.destBlend == D3DBLEND_ZERO)) {
    for (int i = 0; i < n; ++i) {
      if (!keep || keep[i]) dst[i] = src[i] | fill;
    }
    return;
  }
  if (st.srcBlend == D3DBLEND_SRCALPHA && st.destBlend == D3DBLEND_INVSRCALPHA) {
    for (int i = 0; i < n; ++i) {
      if (keep && !keep[i]) continue;
      uint32_t s = src[i], a = s >> 24;
      if (a == 255) {
        dst[i] = s;
      } else if (a != 0) {
        // s*a + d*(255-a) never passes 255 in a channel: no saturation needed.
        dst[i] = (ScaleChannels(s, a) + ScaleChannels(dst[i] | fill, 255 - a)) | fill;
      }
    }
    return;
  }
  for (int i = 0; i < n; ++i) {
    if (keep && !keep[i]) continue;
    uint32_t s = src[i], d = dst[i] | fill;
    dst[i] = BlendPixel(s, d, BlendFactor(st.srcBlend, s, d), BlendFactor(st.destBlend, s, d)) | fill;
  }
}

// Writes an ARGB row back into a target that is not 32-bit, only where keep
// allows, with the ordered dither on 16-bit targets when it is on.
static void WriteBack(const RasterState& st, const RasterTarget& tg, int y, int x0, const uint32_t* argb,
                      const uint8_t* keep, int n) {
  int bpp = BytesPerPixel(tg.format);
  uint8_t* out = tg.bits + static_cast<size_t>(y) * tg.pitch + static_cast<size_t>(x0) * bpp;
  uint32_t dithered[kChunk];
  if (st.dither && bpp == 2) {
    DitherRow(tg.format, x0, y, argb, dithered, n);
    argb = dithered;
  }
  if (!keep) {
    RowFromArgb(tg.format, argb, out, n);
    return;
  }
  for (int i = 0; i < n; ++i) {
    if (keep[i]) RowFromArgb(tg.format, argb + i, out + i * bpp, 1);
  }
}

static bool IsWide(D3DFORMAT format) { return format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8; }

static uint32_t* TargetRow(const RasterTarget& tg, int y) {
  return reinterpret_cast<uint32_t*>(tg.bits + static_cast<size_t>(y) * tg.pitch);
}

static void StorePixels(const RasterState& st, const RasterTarget& tg, int y, int x0, const uint32_t* src,
                        const uint8_t* keep, int n) {
  if (IsWide(tg.format)) {
    BlendInto(st, src, keep, TargetRow(tg, y) + x0, n, tg.format == D3DFMT_X8R8G8B8);
    return;
  }
  uint32_t buf[kChunk];
  RowToArgb(tg.format, tg.bits + static_cast<size_t>(y) * tg.pitch + x0 * BytesPerPixel(tg.format), buf, n);
  BlendInto(st, src, keep, buf, n, !FormatHasAlpha(tg.format));
  WriteBack(st, tg, y, x0, buf, keep, n);
}

// ---------------------------------------------------------------------------
// The span: colour, texture, stages, alpha test, blend

struct ChunkBuffers {
  uint32_t diffuse[kChunk], tex[kRasterStages][kChunk], work[2][kChunk], factor[kChunk], black[kChunk];
};

// The colour the stages give n pixels, before the alpha test and blending.
static const uint32_t* RunProgram(const RasterState& st, const Program& prog, int n, const SpanAttribs& at,
                                  ChunkBuffers& b) {
  static const uint32_t kWhite = 0xFFFFFFFFu;
  if (at.flat) {
    std::fill(b.diffuse, b.diffuse + n, at.flatColor);
  } else {
    Interpolate(at, b.diffuse, n);
  }
  const uint32_t* current = b.diffuse;
  for (int s = 0; s < prog.count; ++s) {
    const RasterStage& rs = st.stages[s];
    if (!prog.stage[s].sampled) continue;
    if (!rs.texture.texels) {
      std::fill(b.tex[s], b.tex[s] + n, kWhite);
    } else if (at.linear[s]) {
      SampleLinear(rs, at.tu[s], at.dtu[s], at.tv[s], at.dtv[s], b.tex[s], n);
    } else {
      SamplePoint(rs, at.tu[s], at.dtu[s], at.tv[s], at.dtv[s], b.tex[s], n);
    }
  }
  if (prog.textureOnly && at.flat && at.flatColor == kWhite) {
    current = b.tex[0];
  } else if (prog.textureOnly && at.flat) {
    for (int i = 0; i < n; ++i) b.work[0][i] = Mul4(b.tex[0][i], at.flatColor);
    current = b.work[0];
  } else if (prog.count > 0) {
    bool needConstants = false;
    for (int s = 0; s < prog.count; ++s) {
      const StageProgram& p = prog.stage[s];
      for (DWORD a : {p.colorArg1, p.colorArg2, p.alphaArg1, p.alphaArg2}) {
        needConstants |= (a & D3DTA_SELECTMASK) >= D3DTA_TFACTOR;
      }
      needConstants |= p.colorOp == D3DTOP_BLENDFACTORALPHA || p.alphaOp == D3DTOP_BLENDFACTORALPHA;
    }
    if (needConstants) {
      std::fill(b.factor, b.factor + n, st.textureFactor);
      std::fill(b.black, b.black + n, 0u);
    }
    for (int s = 0; s < prog.count; ++s) {
      StageInputs in{b.diffuse, current, b.tex[s], b.factor, b.black};
      uint32_t* out = b.work[s & 1];
      RunStage(prog.stage[s], in, out, n);
      current = out;
    }
  }
  return current;
}

static void ShadeChunk(const RasterState& st, const Program& prog, const RasterTarget& tg, int y, int x0, int n,
                       const SpanAttribs& at) {
  ChunkBuffers b;
  const uint32_t* current = RunProgram(st, prog, n, at, b);
  uint8_t keep[kChunk];
  const uint8_t* mask = nullptr;
  if (st.alphaTest) {
    uint32_t ref = st.alphaRef & 255;
    for (int i = 0; i < n; ++i) keep[i] = AlphaPasses(st.alphaFunc, current[i] >> 24, ref);
    mask = keep;
  }
  StorePixels(st, tg, y, x0, current, mask, n);
}

static void Advance(SpanAttribs& at, int n) {
  for (int k = 0; k < 4; ++k) at.color[k] += at.dcolor[k] * n;
  for (int s = 0; s < kRasterStages; ++s) {
    at.tu[s] += at.dtu[s] * n;
    at.tv[s] += at.dtv[s] * n;
  }
}

static void ShadeSpan(const RasterState& st, const Program& prog, const RasterTarget& tg, int y, int x0, int x1,
                      SpanAttribs at) {
  while (x0 < x1) {
    int n = std::min(kChunk, x1 - x0);
    ShadeChunk(st, prog, tg, y, x0, n, at);
    x0 += n;
    Advance(at, n);
  }
}

// ---------------------------------------------------------------------------
// The fast path: whole rows through the row kernels, which give the bytes of
// the per-pixel path above.

struct FastPath {
  const RasterState& st;
  const RasterTarget& tg;
  const Program& prog;
  RasterKernels kernels;
  bool wide;      // a 32-bit target, blended in place
  bool textured;  // stage 0 is texture x flat diffuse: texels go straight to the kernel
  bool direct;    // texel rows may be read in place (the texture is not the target)
  bool uniform;   // textured, and every texel the primitive can read is this one
  uint32_t texel;
  RowKernel kernel;  // the source, times the flat colour when textured, into the target
  RowKernel plain;   // the same without the colour
};

// For the pixels left..right, top..bottom (inclusive) of a primitive.
static FastPath MakeFastPath(const RasterState& st, const RasterTarget& tg, const RasterChoice::Made& made,
                             const Interp& in, int left, int right, int top, int bottom, RasterKernels kernels) {
  FastPath fp{st,    tg,          made.program, kernels,    IsWide(tg.format), made.program.textureOnly && in.flat,
              true,  false,       0xFFFFFFFFu,  made.plain, made.plain};
  if (fp.textured && in.flatColor != 0xFFFFFFFFu) {
    fp.kernel = made.modulated;
    fp.kernel.setup.color = in.flatColor;
  }
  const RasterTexture& t = st.stages[0].texture;
  uintptr_t texels = reinterpret_cast<uintptr_t>(t.texels), bits = reinterpret_cast<uintptr_t>(tg.bits);
  fp.direct = !(texels < bits + static_cast<size_t>(tg.pitch) * tg.height &&
                texels + static_cast<size_t>(t.width) * t.height * 4 > bits);
  if (fp.textured && !t.texels) {
    fp.uniform = true;  // no texture reads white
  } else if (fp.textured) {
    // The planes are linear: the coordinates' extremes over the box lie at its corners.
    auto range = [&](const Plane& p, int64_t& first, int64_t& last) {
      int64_t c[4] = {p.At(left, top), p.At(right, top), p.At(left, bottom), p.At(right, bottom)};
      IndexRange(*std::min_element(c, c + 4), *std::max_element(c, c + 4), in.linear[0], first, last);
    };
    int64_t u0, u1, v0, v1;
    range(in.tu[0], u0, u1);
    range(in.tv[0], v0, v1);
    fp.uniform = UniformTexels(st.stages[0], u0, u1, v0, v1, fp.texel);
  }
  return fp;
}

// A final source row into a target that is not 32-bit: through an ARGB copy
// of the target row, as the per-pixel path does.
static void StoreNarrow(const FastPath& fp, int y, int x0, int n, const uint32_t* src) {
  const RasterTarget& tg = fp.tg;
  uint8_t* row = tg.bits + static_cast<size_t>(y) * tg.pitch + x0 * BytesPerPixel(tg.format);
  uint32_t buf[kChunk];
  NarrowRowToArgb(tg.format, row, buf, n, fp.kernels);
  fp.plain.Row(src, buf, n);
  if (!fp.st.alphaTest) {
    ArgbToNarrowRow(tg.format, fp.st.dither && BytesPerPixel(tg.format) == 2, x0, y, buf, row, n, fp.kernels);
    return;
  }
  uint8_t keep[kChunk];
  const RowSetup& rs = fp.plain.setup;
  for (int i = 0; i < n; ++i) keep[i] = AlphaPasses(rs.alphaFunc, src[i] >> 24, rs.alphaRef);
  WriteBack(fp.st, tg, y, x0, buf, keep, n);
}

// n source pixels, as the kernel takes them, into the row.
static void StoreRow(const FastPath& fp, const RowKernel& k, int y, int x0, int n, const uint32_t* src) {
  if (fp.wide) {
    k.Row(src, TargetRow(fp.tg, y) + x0, n);
    return;
  }
  uint32_t modulated[kChunk];
  for (int done = 0; done < n; done += kChunk) {
    int m = std::min(kChunk, n - done);
    const uint32_t* s = src + done;
    if (k.setup.modulate) {
      ModulateRow(s, k.setup.color, modulated, m, fp.kernels);
      s = modulated;
    }
    StoreNarrow(fp, y, x0 + done, m, s);
  }
}

// One source pixel, as the kernel takes it, for n pixels of the row.
static void StoreConstant(const FastPath& fp, const RowKernel& k, int y, int x0, int n, uint32_t src) {
  if (fp.wide) {
    k.Constant(src, TargetRow(fp.tg, y) + x0, n);
    return;
  }
  uint32_t row[kChunk];
  std::fill(row, row + std::min(kChunk, n), k.setup.modulate ? Mul4(src, k.setup.color) : src);
  for (int done = 0; done < n; done += kChunk) StoreNarrow(fp, y, x0 + done, std::min(kChunk, n - done), row);
}

// Stage 0's texel coordinates at the start of a span and their steps.
struct TexelSpan {
  int64_t u, du, v, dv;
  bool linear;
};

// Linear samples along one texture row, as a stretched picture (the light map
// drawn four times its size) is read: a piece of the span whose samples all
// fall between equal texels is that texel (the weights add up to one), stored
// as a constant; the other pieces are sampled. Pieces are short enough for the
// uniform look to stay cheap where the texels differ.
static void StretchedRowSpan(const FastPath& fp, int y, int x0, int n, const TexelSpan& ts) {
  constexpr int kPiece = 16;
  const RasterStage& rs = fp.st.stages[0];
  uint32_t buf[kChunk];
  int sampled = 0;  // pixels [sampled, at) wait to be sampled
  auto sampleUpTo = [&](int end) {
    while (sampled < end) {
      int m = std::min(kChunk, end - sampled);
      int64_t u = ts.u + ts.du * sampled;
      if (!SampleLinearAlongRow(rs, u, ts.du, ts.v, buf, m)) SampleLinear(rs, u, ts.du, ts.v, 0, buf, m);
      StoreRow(fp, fp.kernel, y, x0 + sampled, m, buf);
      sampled += m;
    }
  };
  for (int at = 0; at < n;) {
    int m = std::min(kPiece, n - at);
    uint32_t texel, next;
    if (!UniformSpan(rs, ts.u + ts.du * at, ts.du, ts.v, 0, m, true, texel)) {
      at += m;
      continue;
    }
    sampleUpTo(at);
    int end = at + m;
    while (end < n) {
      int more = std::min(kPiece, n - end);
      if (!UniformSpan(rs, ts.u + ts.du * end, ts.du, ts.v, 0, more, true, next) || next != texel) break;
      end += more;
    }
    StoreConstant(fp, fp.kernel, y, x0 + at, end - at, texel);
    at = sampled = end;
  }
  sampleUpTo(n);
}

// A span of texture x flat diffuse: one pixel for all when the primitive reads
// a single texel; the texels in place when a row of them maps 1:1 onto the
// pixels; else sampled a chunk at a time.
static void TexturedSpan(const FastPath& fp, int y, int x0, int n, const TexelSpan& ts) {
  const RasterStage& rs = fp.st.stages[0];
  const RasterTexture& t = rs.texture;
  if (fp.uniform) {
    StoreConstant(fp, fp.kernel, y, x0, n, fp.texel);
    return;
  }
  int64_t first = ts.u >> kFrac;
  if (!ts.linear && ts.dv == 0 && ts.du == kOne && fp.direct && first >= 0 && first + n <= t.width) {
    const uint32_t* row = t.texels + static_cast<size_t>(Address(ts.v >> kFrac, t.height, rs.addressV)) * t.width;
    StoreRow(fp, fp.kernel, y, x0, n, row + first);
    return;
  }
  if (ts.linear && ts.dv == 0) {
    StretchedRowSpan(fp, y, x0, n, ts);
    return;
  }
  uint32_t buf[kChunk];
  for (int done = 0; done < n; done += kChunk) {
    int m = std::min(kChunk, n - done);
    int64_t u = ts.u + ts.du * done, v = ts.v + ts.dv * done;
    if (ts.linear) {
      if (ts.dv != 0 || !SampleLinearAlongRow(rs, u, ts.du, v, buf, m)) SampleLinear(rs, u, ts.du, v, ts.dv, buf, m);
    } else {
      SamplePoint(rs, u, ts.du, v, ts.dv, buf, m);
    }
    StoreRow(fp, fp.kernel, y, x0 + done, m, buf);
  }
}

// Any other stage program: run a chunk at a time (once for the whole span
// when its inputs are the same everywhere), then the kernel.
static void ProgramSpan(const FastPath& fp, int y, int x0, int n, SpanAttribs at) {
  ChunkBuffers b;
  bool constant = at.flat;
  for (int s = 0; s < fp.prog.count && constant; ++s) {
    const RasterStage& rs = fp.st.stages[s];
    uint32_t texel;
    constant = !fp.prog.stage[s].sampled || !rs.texture.texels ||
               UniformSpan(rs, at.tu[s], at.dtu[s], at.tv[s], at.dtv[s], n, at.linear[s], texel);
  }
  if (constant) {
    StoreConstant(fp, fp.plain, y, x0, n, *RunProgram(fp.st, fp.prog, 1, at, b));
    return;
  }
  for (int done = 0; done < n; done += kChunk) {
    int m = std::min(kChunk, n - done);
    StoreRow(fp, fp.plain, y, x0 + done, m, RunProgram(fp.st, fp.prog, m, at, b));
    Advance(at, m);
  }
}

static void FastSpan(const FastPath& fp, const Interp& in, int y, int x0, int n) {
  if (fp.textured) {
    const Plane &u = in.tu[0], &v = in.tv[0];
    TexturedSpan(fp, y, x0, n, TexelSpan{u.At(x0, y), u.cx, v.At(x0, y), v.cx, in.linear[0]});
  } else {
    ProgramSpan(fp, y, x0, n, SpanAt(in, x0, y));
  }
}

// An aligned quad of texture x flat diffuse on a 32-bit target as one block:
// one source pixel for all when every texel it reads is the same, else, when
// unscaled, point-sampled and inside the texture, each row of texels straight
// into its row of pixels. False when neither holds.
static bool DrawQuadBlock(const FastPath& fp, const Interp& in, int left, int right, int top, int bottom) {
  if (!fp.textured || !fp.wide) return false;
  const RasterTexture& t = fp.st.stages[0].texture;
  const Plane &u = in.tu[0], &v = in.tv[0];
  int n = right - left, rows = bottom - top;
  uint32_t* dst = TargetRow(fp.tg, top) + left;
  ptrdiff_t pitch = fp.tg.pitch / 4;
  if (fp.uniform) {
    fp.kernel.ConstantRows(fp.texel, dst, pitch, n, rows);
    return true;
  }
  int64_t c0, c1, r0, r1;
  TexelRange(u.At(left, top), u.cx, n, in.linear[0], c0, c1);
  TexelRange(v.At(left, top), v.cy, rows, in.linear[0], r0, r1);
  bool unscaled = !in.linear[0] && u.cx == kOne && v.cy == kOne;  // u.cy and v.cx are 0 in an aligned quad
  if (!unscaled || !fp.direct || c0 < 0 || c1 >= t.width || r0 < 0 || r1 >= t.height) return false;
  // Rows of a few groups (a glyph's) cost less blended whole than looked up.
  constexpr int kSpannedRow = 32;
  fp.kernel.RowsWithin(t.texels + static_cast<size_t>(r0) * t.width + c0, t.width, dst, pitch, n, rows,
                      t.alphaSpans && n >= kSpannedRow ? t.alphaSpans + r0 : nullptr, static_cast<int>(c0));
  return true;
}

// ---------------------------------------------------------------------------
// Setup

struct Snapped {
  int64_t x, y;
};

// std::llround (half away from zero) without the library call, for |x| < 2^52:
// there x minus its integer part is exact.
static inline int64_t RoundHalfAway(double x) {
  int64_t i = static_cast<int64_t>(x);
  double f = x - static_cast<double>(i);
  return f >= 0.5 ? i + 1 : f <= -0.5 ? i - 1 : i;
}

static inline int FloorToInt(double x) {  // |x| < 2^31
  int i = static_cast<int>(x);
  return x < static_cast<double>(i) ? i - 1 : i;
}

static bool Snap(const RasterVertex& v, Snapped& out) {
  if (!(std::fabs(v.x) <= kMaxCoord && std::fabs(v.y) <= kMaxCoord)) return false;  // also rejects NaN
  out.x = RoundHalfAway(static_cast<double>(v.x) * kSub);
  out.y = RoundHalfAway(static_cast<double>(v.y) * kSub);
  return true;
}

static int64_t FloorDiv(int64_t n, int64_t d) {  // d > 0
  int64_t q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}

static int64_t CeilDiv(int64_t n, int64_t d) { return -FloorDiv(-n, d); }

// The same by kSub, a power of two: shifts (>> rounds a negative value down).
constexpr int kSubShift = 8;
static_assert(kSub == 1 << kSubShift);
static int64_t FloorSub(int64_t n) { return n >> kSubShift; }
static int64_t CeilSub(int64_t n) { return -((-n) >> kSubShift); }

static double Channel(uint32_t c, int k) { return static_cast<double>((c >> (24 - 8 * k)) & 255); }

static bool ToFixed(double value, int64_t& out) {
  double scaled = value * static_cast<double>(kOne);
  if (!(std::fabs(value) < kMaxPlane)) return false;  // also rejects NaN
  out = RoundHalfAway(scaled);
  return true;
}

// The plane f(px, py) = value at the centre of pixel (px, py) from the
// gradients and the value at (x0, y0).
static bool MakePlane(double f0, double dfdx, double dfdy, double x0, double y0, Plane& out) {
  out.ox = FloorToInt(x0);
  out.oy = FloorToInt(y0);
  return ToFixed(dfdx, out.cx) && ToFixed(dfdy, out.cy) &&
         ToFixed(f0 + dfdx * (out.ox + 0.5 - x0) + dfdy * (out.oy + 0.5 - y0), out.c0);
}

// MakePlane for a quad whose first corner (x0, y0) lies on pixel edges and
// whose texels map one to a pixel along the plane's axis (span == pixels):
// the same numbers, worked out in integers. False when that does not hold.
static bool MakeUnitPlane(double f0, double span, double pixels, bool alongX, int x0, int y0, Plane& out) {
  if (span != pixels || !(std::fabs(f0 + 0.5) < kMaxPlane)) return false;  // also rejects NaN
  int64_t whole = static_cast<int64_t>(f0);
  if (static_cast<double>(whole) != f0) return false;
  out.ox = x0;
  out.oy = y0;
  out.cx = alongX ? kOne : 0;
  out.cy = alongX ? 0 : kOne;
  out.c0 = whole * kOne + kOne / 2;  // the texel's centre
  return true;
}

// The texel planes of a later stage without a texture: the coordinates times a
// size of zero are zero wherever the first stage's planes could be set up
// (from the same coordinates), so they need no working out.
static bool ZeroPlanes(const RasterState& st, int stage) { return stage > 0 && !st.stages[stage].texture.texels; }

static void ChooseFilters(const RasterState& st, Interp& in) {
  for (int s = 0; s < kRasterStages; ++s) {
    int64_t step = std::max({std::llabs(in.tu[s].cx), std::llabs(in.tu[s].cy), std::llabs(in.tv[s].cx),
                             std::llabs(in.tv[s].cy)});
    DWORD filter = step > kOne ? st.stages[s].minFilter : st.stages[s].magFilter;
    in.linear[s] = filter == D3DTEXF_LINEAR || filter == D3DTEXF_ANISOTROPIC;
  }
}

static bool SetupTriangle(const RasterState& st, const RasterVertex* v[3], const Snapped p[3], Interp& in) {
  double x[3], y[3];
  for (int i = 0; i < 3; ++i) {
    x[i] = static_cast<double>(p[i].x) / kSub;
    y[i] = static_cast<double>(p[i].y) / kSub;
  }
  double ex1 = x[1] - x[0], ey1 = y[1] - y[0], ex2 = x[2] - x[0], ey2 = y[2] - y[0];
  double den = ex1 * ey2 - ex2 * ey1;
  auto plane = [&](double f0, double f1, double f2, Plane& out) {
    double d1 = f1 - f0, d2 = f2 - f0;
    return MakePlane(f0, (d1 * ey2 - d2 * ey1) / den, (d2 * ex1 - d1 * ex2) / den, x[0], y[0], out);
  };
  in.flat = v[0]->diffuse == v[1]->diffuse && v[0]->diffuse == v[2]->diffuse;
  in.flatColor = v[0]->diffuse;
  if (!in.flat) {
    for (int k = 0; k < 4; ++k) {
      if (!plane(Channel(v[0]->diffuse, k), Channel(v[1]->diffuse, k), Channel(v[2]->diffuse, k), in.color[k])) return false;
    }
  }
  for (int s = 0; s < kRasterStages; ++s) {
    if (ZeroPlanes(st, s)) continue;
    double w = st.stages[s].texture.width, h = st.stages[s].texture.height;
    if (!plane(v[0]->u * w, v[1]->u * w, v[2]->u * w, in.tu[s])) return false;
    if (!plane(v[0]->v * h, v[1]->v * h, v[2]->v * h, in.tv[s])) return false;
  }
  ChooseFilters(st, in);
  return true;
}

struct Edge {
  int64_t dx, dy, xa, ya;
  int64_t threshold;  // 0 for top and left edges, 1 otherwise
};

static Edge MakeEdge(const Snapped& a, const Snapped& b) {
  Edge e{b.x - a.x, b.y - a.y, a.x, a.y, 1};
  if (e.dy < 0 || (e.dy == 0 && e.dx > 0)) e.threshold = 0;
  return e;
}

// Narrows [lo, hi] to the pixels of row py on the inner side of the edge.
static void ClipToEdge(const Edge& e, int64_t py, int64_t& lo, int64_t& hi) {
  int64_t centreY = py * kSub + kSub / 2;
  int64_t a = -e.dy * kSub;
  int64_t b = e.dx * (centreY - e.ya) - e.dy * (kSub / 2 - e.xa);
  if (a > 0) {
    lo = std::max(lo, CeilDiv(e.threshold - b, a));
  } else if (a < 0) {
    hi = std::min(hi, FloorDiv(b - e.threshold, -a));
  } else if (b < e.threshold) {
    hi = lo - 1;
  }
}

// The same bounds row after row without a division per row: the bound's
// numerator and its change per row are kept divided (quotient and remainder),
// and each row adds the two.
struct EdgeWalk {
  int side;              // 1: the edge bounds the first pixel, -1: the last, 0: all or none of a row
  int64_t q, r, d;       // numerator = q * d + r, 0 <= r < d
  int64_t dq, dr;        // the numerator's change per row, likewise
  int64_t b, db, threshold;  // side 0: the row is inside when b >= threshold

  EdgeWalk(const Edge& e, int64_t py) {
    int64_t a = -e.dy * kSub;
    b = e.dx * (py * kSub + kSub / 2 - e.ya) - e.dy * (kSub / 2 - e.xa);
    db = e.dx * kSub;
    threshold = e.threshold;
    side = a > 0 ? 1 : a < 0 ? -1 : 0;
    q = r = dq = dr = 0;
    d = a > 0 ? a : -a;
    if (side == 0) return;
    int64_t num = side > 0 ? e.threshold - b : b - e.threshold, step = side > 0 ? -db : db;
    q = FloorDiv(num, d);
    r = num - q * d;
    dq = FloorDiv(step, d);
    dr = step - dq * d;
  }
  void Clip(int64_t& lo, int64_t& hi) const {
    if (side > 0) {
      lo = std::max(lo, q + (r != 0));  // CeilDiv
    } else if (side < 0) {
      hi = std::min(hi, q);
    } else if (b < threshold) {
      hi = lo - 1;
    }
  }
  void Next() {
    b += db;
    q += dq;
    r += dr;
    if (r >= d && side != 0) {
      r -= d;
      ++q;
    }
  }
};

void DrawTriangle(const RasterState& st, const RasterTarget& tg, const RasterVertex& va, const RasterVertex& vb,
                  const RasterVertex& vc, RasterChoice& choice) {
  const RasterVertex* v[3] = {&va, &vb, &vc};
  Snapped p[3];
  for (int i = 0; i < 3; ++i) {
    if (!Snap(*v[i], p[i])) return;
  }
  int64_t area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
  if (area == 0) return;
  // Positive area: clockwise on screen.
  if ((st.cull == D3DCULL_CW && area > 0) || (st.cull == D3DCULL_CCW && area < 0)) return;
  if (area < 0) {
    std::swap(p[1], p[2]);
    std::swap(v[1], v[2]);
  }
  Interp in;
  if (!SetupTriangle(st, v, p, in)) return;
  Edge edges[3] = {MakeEdge(p[0], p[1]), MakeEdge(p[1], p[2]), MakeEdge(p[2], p[0])};
  int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
  int64_t minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
  int64_t top = std::max<int64_t>(CeilSub(minY - kSub / 2), st.clipTop);
  int64_t bottom = std::min<int64_t>(FloorSub(maxY - kSub / 2), st.clipBottom - 1);
  int64_t left = std::max<int64_t>(CeilSub(minX - kSub / 2), st.clipLeft);
  int64_t right = std::min<int64_t>(FloorSub(maxX - kSub / 2), st.clipRight - 1);
  if (top > bottom || left > right) return;
  RasterKernels kernels = ActiveRasterKernels();
  const RasterChoice::Made& made = choice.For(st, tg.format, kernels);
  const Program& prog = made.program;
  if (kernels == RasterKernels::kGeneral) {
    for (int64_t py = top; py <= bottom; ++py) {
      int64_t lo = left, hi = right;
      for (const Edge& e : edges) ClipToEdge(e, py, lo, hi);
      if (lo > hi) continue;
      int y = static_cast<int>(py), x0 = static_cast<int>(lo);
      ShadeSpan(st, prog, tg, y, x0, static_cast<int>(hi) + 1, SpanAt(in, x0, y));
    }
    return;
  }
  FastPath fp = MakeFastPath(st, tg, made, in, static_cast<int>(left), static_cast<int>(right), static_cast<int>(top),
                             static_cast<int>(bottom), kernels);
  EdgeWalk walks[3] = {{edges[0], top}, {edges[1], top}, {edges[2], top}};
  for (int64_t py = top; py <= bottom; ++py) {
    int64_t lo = left, hi = right;
    for (EdgeWalk& w : walks) {
      w.Clip(lo, hi);
      w.Next();
    }
    if (lo <= hi) FastSpan(fp, in, static_cast<int>(py), static_cast<int>(lo), static_cast<int>(hi - lo) + 1);
  }
}

void DrawAlignedQuad(const RasterState& st, const RasterTarget& tg, const RasterVertex& a, const RasterVertex& b,
                     RasterChoice& choice) {
  Snapped p0, p1;
  if (!Snap(a, p0) || !Snap(b, p1)) return;
  if (p0.x == p1.x || p0.y == p1.y) return;
  double x0 = static_cast<double>(p0.x) / kSub, y0 = static_cast<double>(p0.y) / kSub;
  double w = static_cast<double>(p1.x - p0.x) / kSub, h = static_cast<double>(p1.y - p0.y) / kSub;
  Interp in;
  in.flat = true;
  in.flatColor = a.diffuse;
  bool edges = (p0.x & (kSub - 1)) == 0 && (p0.y & (kSub - 1)) == 0;  // the first corner on pixel edges
  int ox = static_cast<int>(p0.x / kSub), oy = static_cast<int>(p0.y / kSub);
  for (int s = 0; s < kRasterStages; ++s) {
    if (ZeroPlanes(st, s)) continue;
    double tw = st.stages[s].texture.width, th = st.stages[s].texture.height;
    double u0 = a.u * tw, v0 = a.v * th, du = (b.u - a.u) * tw, dv = (b.v - a.v) * th;
    if (!(edges && MakeUnitPlane(u0, du, w, true, ox, oy, in.tu[s])) &&
        !MakePlane(u0, du / w, 0.0, x0, y0, in.tu[s])) {
      return;
    }
    if (!(edges && MakeUnitPlane(v0, dv, h, false, ox, oy, in.tv[s])) &&
        !MakePlane(v0, 0.0, dv / h, x0, y0, in.tv[s])) {
      return;
    }
  }
  ChooseFilters(st, in);
  int64_t left = CeilSub(std::min(p0.x, p1.x) - kSub / 2), right = CeilSub(std::max(p0.x, p1.x) - kSub / 2);
  int64_t top = CeilSub(std::min(p0.y, p1.y) - kSub / 2), bottom = CeilSub(std::max(p0.y, p1.y) - kSub / 2);
  left = std::max<int64_t>(left, st.clipLeft);
  right = std::min<int64_t>(right, st.clipRight);
  top = std::max<int64_t>(top, st.clipTop);
  bottom = std::min<int64_t>(bottom, st.clipBottom);
  if (left >= right || top >= bottom) return;
  RasterKernels kernels = ActiveRasterKernels();
  const RasterChoice::Made& made = choice.For(st, tg.format, kernels);
  const Program& prog = made.program;
  int x = static_cast<int>(left), n = static_cast<int>(right - left);
  if (kernels == RasterKernels::kGeneral) {
    for (int64_t py = top; py < bottom; ++py) {
      int y = static_cast<int>(py);
      ShadeSpan(st, prog, tg, y, x, static_cast<int>(right), SpanAt(in, x, y));
    }
    return;
  }
  FastPath fp = MakeFastPath(st, tg, made, in, x, static_cast<int>(right) - 1, static_cast<int>(top),
                             static_cast<int>(bottom) - 1, kernels);
  if (DrawQuadBlock(fp, in, x, static_cast<int>(right), static_cast<int>(top), static_cast<int>(bottom))) return;
  for (int64_t py = top; py < bottom; ++py) FastSpan(fp, in, static_cast<int>(py), x, n);
}

static SpanAttribs PointAttribs(const RasterState& st, const RasterVertex& a, const RasterVertex& b, int64_t i,
                                int64_t steps) {
  SpanAttribs at;
  at.flat = a.diffuse == b.diffuse;
  at.flatColor = a.diffuse;
  double t = steps > 0 ? static_cast<double>(i) / static_cast<double>(steps) : 0.0;
  if (!at.flat) {
    for (int k = 0; k < 4; ++k) {
      double c = Channel(a.diffuse, k) + (Channel(b.diffuse, k) - Channel(a.diffuse, k)) * t;
      at.color[k] = std::llround(c * static_cast<double>(kOne));
    }
  }
  for (int s = 0; s < kRasterStages; ++s) {
    double w = st.stages[s].texture.width, h = st.stages[s].texture.height;
    at.tu[s] = std::llround((a.u + (b.u - a.u) * t) * w * static_cast<double>(kOne));
    at.tv[s] = std::llround((a.v + (b.v - a.v) * t) * h * static_cast<double>(kOne));
    DWORD filter = st.stages[s].magFilter;
    at.linear[s] = filter == D3DTEXF_LINEAR || filter == D3DTEXF_ANISOTROPIC;
  }
  return at;
}

static bool Inside(const RasterState& st, int64_t x, int64_t y) {
  return x >= st.clipLeft && x < st.clipRight && y >= st.clipTop && y < st.clipBottom;
}

void DrawLine(const RasterState& st, const RasterTarget& tg, const RasterVertex& a, const RasterVertex& b,
              RasterChoice& choice) {
  Snapped p0, p1;
  if (!Snap(a, p0) || !Snap(b, p1)) return;
  int64_t x0 = FloorSub(p0.x), y0 = FloorSub(p0.y), x1 = FloorSub(p1.x), y1 = FloorSub(p1.y);
  int64_t dx = x1 - x0, dy = y1 - y0, steps = std::max(std::llabs(dx), std::llabs(dy));
  int64_t count = st.lastPixel ? steps + 1 : steps;
  // A line of one colour without a texture (the renderer's lines and curves)
  // is one source pixel throughout.
  RasterKernels kernels = ActiveRasterKernels();
  const RasterChoice::Made& made = choice.For(st, tg.format, kernels);
  const Program& prog = made.program;
  Interp plain;
  plain.flatColor = a.diffuse;
  bool constant = kernels != RasterKernels::kGeneral && prog.textureOnly && a.diffuse == b.diffuse &&
                  !st.stages[0].texture.texels;
  FastPath fp = MakeFastPath(st, tg, made, plain, 0, 0, 0, 0, kernels);
  for (int64_t i = 0; i < count; ++i) {
    int64_t x = x0, y = y0;
    if (steps > 0) {
      x += FloorDiv(2 * dx * i + steps, 2 * steps);
      y += FloorDiv(2 * dy * i + steps, 2 * steps);
    }
    if (!Inside(st, x, y)) continue;
    if (constant) {
      StoreConstant(fp, fp.kernel, static_cast<int>(y), static_cast<int>(x), 1, fp.texel);
    } else {
      ShadeSpan(st, prog, tg, static_cast<int>(y), static_cast<int>(x), static_cast<int>(x) + 1,
                PointAttribs(st, a, b, i, steps));
    }
  }
}

void DrawPoint(const RasterState& st, const RasterTarget& tg, const RasterVertex& a, RasterChoice& choice) {
  Snapped p;
  if (!Snap(a, p)) return;
  int64_t x = FloorSub(p.x), y = FloorSub(p.y);
  if (!Inside(st, x, y)) return;
  const Program& prog = choice.For(st, tg.format, ActiveRasterKernels()).program;
  ShadeSpan(st, prog, tg, static_cast<int>(y), static_cast<int>(x), static_cast<int>(x) + 1, PointAttribs(st, a, a, 0, 0));
}

void FillTarget(const RasterTarget& tg, const RECT& rect, D3DCOLOR color) {
  int left = std::max<int>(rect.left, 0), top = std::max<int>(rect.top, 0);
  int right = std::min<int>(rect.right, tg.width), bottom = std::min<int>(rect.bottom, tg.height);
  if (left >= right || top >= bottom) return;
  int bpp = BytesPerPixel(tg.format);
  if (bpp == 0) return;
  uint8_t pixel[4];
  RowFromArgb(tg.format, &color, pixel, 1);
  // The first row pixel by pixel, the others copies of it (a whole-frame
  // clear runs at the copy's speed rather than one store a pixel).
  const uint8_t* first = nullptr;
  const size_t bytes = static_cast<size_t>(right - left) * bpp;
  for (int y = top; y < bottom; ++y) {
    uint8_t* row = tg.bits + static_cast<size_t>(y) * tg.pitch + static_cast<size_t>(left) * bpp;
    if (first) {
      memcpy(row, first, bytes);
      continue;
    }
    first = row;
    if (bpp == 4) {
      uint32_t value;
      memcpy(&value, pixel, 4);
      std::fill(reinterpret_cast<uint32_t*>(row), reinterpret_cast<uint32_t*>(row) + (right - left), value);
    } else {
      for (int x = left; x < right; ++x, row += bpp) memcpy(row, pixel, bpp);
    }
  }
}

}  // namespace platform::d3d
