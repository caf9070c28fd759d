// The rasteriser of the software device: triangles, lines and points of
// transformed vertices into a render target, with two texture stages, alpha
// test and alpha blending. Golden images depend on the rules below; keep them.
//
// Geometry
//  - Vertex positions are snapped to 1/256 pixel (round half away from zero).
//    Positions beyond +-65536 pixels or not finite drop the primitive.
//  - Pixel centres are at (x + 0.5, y + 0.5). A pixel is covered when its centre
//    is inside the triangle; a centre exactly on an edge is covered only for top
//    edges (horizontal, interior below) and left edges (the fill rule), so two
//    triangles sharing an edge cover each pixel once.
//  - rhw and z are ignored: attributes interpolate linearly in screen space.
//  - Lines step one pixel along the major axis between the pixels holding the
//    end points (floor of the position); the last pixel is drawn when
//    D3DRS_LASTPIXEL is on. Points cover the pixel holding them.
//  - Everything is clipped to the viewport inside the render target.
//
// Attributes
//  - Per-pixel colour channels and texel coordinates are plane equations set up
//    in double precision from the snapped positions and evaluated in 64-bit
//    fixed point with 20 fraction bits; colours round to nearest, saturating.
//
// Texturing
//  - Texel coordinates are u * width, v * height at the pixel centre.
//  - Point: texel floor(t). Linear: t - 0.5 rounded to 1/256; the four texels
//    around it weighted by the 8-bit fractions: (sum + 32768) >> 16 per channel.
//  - Wrap: index modulo the size; clamp: index limited to 0..size-1 (linear
//    clamps each of the two indices).
//  - Minification filter when one pixel step moves more than one texel along
//    either texture axis, magnification filter otherwise. Only the first mip
//    level is sampled. Mirror addressing mirrors; border behaves as clamp.
//  - A stage without a texture reads TEXTURE as opaque white. The single
//    coordinate set of the vertex serves both stages.
//
// Colour arithmetic (8 bits per channel, a*b means round(a * b / 255))
//  - MODULATE a1*a2; MODULATE2X min(255, 2 * (a1*a2)); ADD min(255, a1 + a2);
//    SELECTARG1/2; BLENDDIFFUSEALPHA / BLENDTEXTUREALPHA a1*f + a2*(255-f),
//    saturating; COMPLEMENT 255 - x; ALPHAREPLICATE the alpha in every channel.
//    Stage 0's CURRENT is the diffuse colour; a stage whose colour operation is
//    DISABLE ends the cascade.
//  - Alpha test compares the final alpha with D3DRS_ALPHAREF (low 8 bits).
//  - Blending: result = src*Fs + dst*Fd per channel, alpha included, each
//    product rounded to nearest, the sum saturated at 255. Formats without
//    alpha read as alpha 255 and store no alpha.
//  - 16-bit targets: with dithering on, the 4x4 ordered threshold
//    (0 8 2 10 / 12 4 14 6 / 3 11 1 9 / 15 7 13 5) scaled to the channel's lost
//    bits is added (saturating) before the bits are dropped.
//
// Speed
//  - Pixels are shaded by whole rows through the row kernels of
//    D3dRowKernels.h, chosen once per primitive: texel rows that map 1:1 onto
//    pixels go from the texture straight into the target; a primitive that
//    reads a single texel (a stretched texel: rectangles, lines, the multiply
//    pass) blends one source pixel; other programs run a chunk at a time.
//    Every one of these gives the bytes of the general per-pixel path, which
//    ActiveRasterKernels() == kGeneral selects (the tests compare the two).
#pragma once

#include "platform/d3d/D3dRowKernels.h"

namespace platform::d3d {

struct RasterVertex {
  float x = 0, y = 0;
  uint32_t diffuse = 0xFFFFFFFF;
  float u = 0, v = 0;
};

struct RasterTexture {
  const uint32_t* texels = nullptr;  // ARGB, width pixels per row
  int width = 0;
  int height = 0;
  bool single = false;  // every texel is singleTexel
  uint32_t singleTexel = 0;
  uint64_t stamp = 0;  // the version of the texels (another when they change)
  const AlphaSpan* alphaSpans = nullptr;  // each row's, where the device found them
};

struct RasterStage {
  DWORD colorOp = D3DTOP_DISABLE, colorArg1 = D3DTA_TEXTURE, colorArg2 = D3DTA_CURRENT;
  DWORD alphaOp = D3DTOP_DISABLE, alphaArg1 = D3DTA_TEXTURE, alphaArg2 = D3DTA_CURRENT;
  DWORD addressU = D3DTADDRESS_WRAP, addressV = D3DTADDRESS_WRAP;
  DWORD magFilter = D3DTEXF_POINT, minFilter = D3DTEXF_POINT;
  RasterTexture texture;  // texels null: no texture bound
};

constexpr int kRasterStages = 2;

struct RasterState {
  bool blendEnable = false;
  DWORD srcBlend = D3DBLEND_ONE, destBlend = D3DBLEND_ZERO;
  bool alphaTest = false;
  DWORD alphaFunc = D3DCMP_ALWAYS;
  DWORD alphaRef = 0;
  D3DCOLOR textureFactor = 0xFFFFFFFF;
  bool dither = false;
  DWORD cull = D3DCULL_NONE;
  bool lastPixel = true;
  RasterStage stages[kRasterStages];
  int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;  // right and bottom exclusive
};

struct RasterTarget {
  uint8_t* bits = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
  D3DFORMAT format = D3DFMT_X8R8G8B8;
  uint64_t* stamp = nullptr;  // the pixels' version, renewed by the bands when they draw into them
};

// The texture stages as a draw runs them: the stages up to the first whose
// colour operation is DISABLE, a disabled alpha operation passing alpha on.
struct StageProgram {
  DWORD colorOp, colorArg1, colorArg2, alphaOp, alphaArg1, alphaArg2;
  bool sampled;  // the stage reads its texture
};

struct Program {
  StageProgram stage[kRasterStages];
  int count = 0;
  bool textureOnly = false;  // stage 0 is texture x diffuse with nothing after it
};

// What a draw chooses from the state alone: the program of its stages and the
// row kernels of its blend and alpha test into a target of the format. Draws
// in a row mostly share their state, so whoever draws keeps one of these from
// draw to draw (one per thread) and calls Forget() whenever the state it
// passes may have changed; the next draw then compares the fields the choice
// is made from and chooses again when one differs.
class RasterChoice {
 public:
  struct Made {
    Program program;
    RowKernel plain;      // the source as it is
    RowKernel modulated;  // the source times a colour (set per draw)
  };
  void Forget() { m_bSame = false; }
  const Made& For(const RasterState& state, D3DFORMAT format, RasterKernels kernels) {
    if (m_bSame && format == m_Format && kernels == m_Kernels) return m_Made;
    return Choose(state, format, kernels);
  }

 private:
  const Made& Choose(const RasterState& state, D3DFORMAT format, RasterKernels kernels);

  // Every field of the state the choice reads; all DWORDs, so no padding.
  struct Key {
    DWORD stages[kRasterStages][6];
    DWORD blendEnable, srcBlend, destBlend, alphaTest, alphaFunc, alphaRef;
  };
  Key m_Key{};
  bool m_bMade = false;
  bool m_bSame = false;  // the state is the one m_Key was taken from
  D3DFORMAT m_Format = D3DFMT_UNKNOWN;
  RasterKernels m_Kernels = RasterKernels::kGeneral;
  Made m_Made;
};

// choice: the caller's, kept from its last draw (see RasterChoice).
void DrawTriangle(const RasterState& state, const RasterTarget& target, const RasterVertex& a, const RasterVertex& b,
                  const RasterVertex& c, RasterChoice& choice);
// An axis-aligned rectangle whose texture coordinates run along the axes: corner
// 0 is (x0, y0, u0, v0), corner 1 (x1, y1, u1, v1). Covers the same pixels as the
// two triangles of the quad would, without edge work.
void DrawAlignedQuad(const RasterState& state, const RasterTarget& target, const RasterVertex& topLeft,
                     const RasterVertex& bottomRight, RasterChoice& choice);
void DrawLine(const RasterState& state, const RasterTarget& target, const RasterVertex& a, const RasterVertex& b,
              RasterChoice& choice);
void DrawPoint(const RasterState& state, const RasterTarget& target, const RasterVertex& a,
               RasterChoice& choice);
// Fills the rectangle (clipped to the target) with the colour, no blending.
void FillTarget(const RasterTarget& target, const RECT& rect, D3DCOLOR color);

}  // namespace platform::d3d
