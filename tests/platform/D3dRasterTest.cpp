/*
 * Checks the pixels that draws leave in the back buffer: blending, alpha test, texture stages,
 * filtering, coverage, culling, lines, dithering and broken vertices. The fixture opens a scene on
 * a fresh A8R8G8B8 device, and its helpers set the stage and blend states. A test sets the states,
 * draws with Quad or DrawPrimitiveUP, then compares Pixel or BackBuffer with fixed colours or with
 * a rule worked out again in the test. States stay set from one draw to the next, so a test that
 * blends or expects untouched pixels has to clear first. A test that needs another target format
 * creates a new device and must begin the scene and set its states again.
 */
#include "D3dFixture.h"

#include "platform/d3d/D3dRaster.h"

#include <cmath>

namespace {

class D3dRasterTest : public D3dTest {
 protected:
  void SetUp() override {
    D3dTest::SetUp();
    CreateDevice(kSize, kSize, D3DFMT_A8R8G8B8);
    device->BeginScene();
  }
  void TearDown() override {
    // The device is null here if its creation failed.
    if (device) device->EndScene();
    D3dTest::TearDown();
  }
  // Stage 0 passes the diffuse colour (colour and alpha).
  void DiffuseOnly() {
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
  }
  // Sets all six operation and argument states of a stage, so that nothing from an earlier case
  // remains in them.
  void Stage(DWORD stage, DWORD colorOp, DWORD c1, DWORD c2, DWORD alphaOp, DWORD a1, DWORD a2) {
    device->SetTextureStageState(stage, D3DTSS_COLOROP, colorOp);
    device->SetTextureStageState(stage, D3DTSS_COLORARG1, c1);
    device->SetTextureStageState(stage, D3DTSS_COLORARG2, c2);
    device->SetTextureStageState(stage, D3DTSS_ALPHAOP, alphaOp);
    device->SetTextureStageState(stage, D3DTSS_ALPHAARG1, a1);
    device->SetTextureStageState(stage, D3DTSS_ALPHAARG2, a2);
  }
  // Turns blending on as well as choosing the factors; it stays on for the later draws of the
  // test.
  void Blend(DWORD src, DWORD dst) {
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, src);
    device->SetRenderState(D3DRS_DESTBLEND, dst);
  }
  void Clear(D3DCOLOR color) { device->Clear(0, nullptr, D3DCLEAR_TARGET, color, 1.0f, 0); }
};

}  // namespace

// Source 0x60C08040 over destination 0x80402010; each product rounded to nearest.
TEST_F(D3dRasterTest, EachBlendFactorPairGivesExactEightBitResults) {
  struct Case {
    DWORD src, dst;
    D3DCOLOR expected;
  };
  // For SRCALPHA/INVSRCALPHA the red channel is 192 * 96 / 255 = 72 plus 64 * 159 / 255 = 40,
  // giving 112 or 0x70. Alpha goes through the same factors: 36 + 80 = 116 or 0x74. With ONE/ONE
  // red would reach 256 and stops at 255.
  const Case cases[] = {
      {D3DBLEND_ZERO, D3DBLEND_ONE, 0x80402010u},
      {D3DBLEND_ONE, D3DBLEND_ZERO, 0x60C08040u},
      {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0x74704422u},  // renderer modes 0 and 1
      {D3DBLEND_ONE, D3DBLEND_INVSRCCOLOR, 0xB0D0904Cu},      // mode 2
      {D3DBLEND_SRCALPHA, D3DBLEND_ONE, 0xA4885028u},         // mode 3
      {D3DBLEND_ONE, D3DBLEND_ONE, 0xE0FFA050u},              // mode 4, saturating
      {D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, 0x30301004u},        // mode 5
      {D3DBLEND_ONE, D3DBLEND_INVSRCALPHA, 0xB0E8944Au},      // mode 6
      {D3DBLEND_DESTALPHA, D3DBLEND_INVDESTALPHA, 0x70805028u},
      {D3DBLEND_DESTCOLOR, D3DBLEND_INVDESTCOLOR, 0x70602C13u},
      {D3DBLEND_SRCCOLOR, D3DBLEND_INVSRCCOLOR, 0x74A1501Cu},
      {D3DBLEND_INVDESTALPHA, D3DBLEND_DESTALPHA, 0x70805028u},
      {D3DBLEND_INVDESTCOLOR, D3DBLEND_DESTCOLOR, 0x70A0743Du},
      {D3DBLEND_INVSRCALPHA, D3DBLEND_SRCALPHA, 0x6C905C2Eu},
  };
  DiffuseOnly();
  for (const Case& c : cases) {
    // Each case blends over what is in the target, so the destination has to be put back first.
    Clear(0x80402010);
    Blend(c.src, c.dst);
    Quad(2, 2, 6, 6, 0x60C08040);
    EXPECT_EQ(Pixel(3, 3), c.expected) << c.src << "/" << c.dst;
    // The quad covers pixels 2 to 5 each way, so this one must keep the clear colour.
    EXPECT_EQ(Pixel(7, 7), 0x80402010u);
  }
}

TEST_F(D3dRasterTest, TargetWithoutAlphaReadsDestinationAlphaAsOpaque) {
  CreateDevice(kSize, kSize, D3DFMT_X8R8G8B8);
  device->BeginScene();
  DiffuseOnly();
  // The clear colour has alpha 0 on purpose. If that 0 were used as the destination alpha, the
  // factors would swap and the source colour would replace the destination.
  Clear(0x00402010);
  Blend(D3DBLEND_INVDESTALPHA, D3DBLEND_DESTALPHA);  // 0 * src + 1 * dst
  Quad(0, 0, 4, 4, 0x60C08040);
  EXPECT_EQ(Pixel(1, 1), 0xFF402010u);
}

TEST_F(D3dRasterTest, AlphaTestKeepsOnlyPassingPixels) {
  struct Case {
    DWORD func;
    DWORD ref;
    bool drawn;
  };
  // The pixel's alpha is 0xAA = 170 and stands on the left of the comparison: GREATER fails
  // against 170 and passes against 169. NEVER and ALWAYS get the references 0 and 255 to show that
  // the reference plays no part.
  const Case cases[] = {
      {D3DCMP_GREATER, 170, false}, {D3DCMP_GREATER, 169, true},  {D3DCMP_GREATEREQUAL, 170, true},
      {D3DCMP_LESS, 170, false},    {D3DCMP_LESSEQUAL, 170, true}, {D3DCMP_EQUAL, 170, true},
      {D3DCMP_NOTEQUAL, 170, false}, {D3DCMP_NEVER, 0, false},     {D3DCMP_ALWAYS, 255, true},
  };
  DiffuseOnly();
  device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  for (const Case& c : cases) {
    Clear(0xFF000000);
    device->SetRenderState(D3DRS_ALPHAFUNC, c.func);
    device->SetRenderState(D3DRS_ALPHAREF, c.ref);
    Quad(0, 0, 4, 4, 0xAA00FF00);
    // A rejected pixel keeps the whole clear colour, alpha included.
    EXPECT_EQ(Pixel(2, 2), c.drawn ? 0xAA00FF00u : 0xFF000000u) << c.func << " " << c.ref;
  }
}

TEST_F(D3dRasterTest, TextureStageOperationsCombineTextureDiffuseAndFactor) {
  struct Case {
    DWORD op, arg1, arg2;
    D3DCOLOR expected;  // alpha from the texture
  };
  // Texel 0xC0804020, diffuse 0x80FF8040, texture factor 0x11223344.
  const Case cases[] = {
      {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xC0802008u},
      {D3DTOP_MODULATE2X, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xC0FF4010u},
      {D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xC0804020u},
      {D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xC0FF8040u},
      {D3DTOP_ADD, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xC0FFC060u},
      {D3DTOP_BLENDTEXTUREALPHA, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xC09F5028u},
      {D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_DIFFUSE, 0xC0223344u},
      {D3DTOP_SELECTARG1, D3DTA_TEXTURE | D3DTA_COMPLEMENT, D3DTA_DIFFUSE, 0xC07FBFDFu},
      {D3DTOP_SELECTARG1, D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE, D3DTA_DIFFUSE, 0xC0C0C0C0u},
  };
  // With a single texel every coordinate samples the same colour, so filtering and addressing
  // cannot affect the results.
  IDirect3DTexture8* tex = MakeTexture(D3DFMT_A8R8G8B8, 1, 1, {0xC0804020});
  device->SetTexture(0, tex);
  device->SetRenderState(D3DRS_TEXTUREFACTOR, 0x11223344);
  for (const Case& c : cases) {
    Stage(0, c.op, c.arg1, c.arg2, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    Quad(0, 0, 4, 4, 0x80FF8040);
    EXPECT_EQ(Pixel(1, 1), c.expected) << "op " << c.op;
  }
  // The alpha operation runs apart from the colour one.
  Stage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
  Quad(0, 0, 4, 4, 0x80FF8040);
  // Alpha is now 192 * 128 / 255 = 96 or 0x60, while the colour is the texel's own.
  EXPECT_EQ(Pixel(1, 1), 0x60804020u);
  device->SetTexture(0, nullptr);
  tex->Release();
}

TEST_F(D3dRasterTest, SecondStageTakesAlphaFromMaskTexture) {
  // The textures are as wide as the quad, so each pixel samples one texel. The alphas 0x00, 0x88
  // and 0xFF survive the 4-bit format exactly, since a nibble n expands to n * 17.
  IDirect3DTexture8* picture = MakeTexture(D3DFMT_A4R4G4B4, 2, 1, {0xFFFF0000, 0xFF0000FF});
  IDirect3DTexture8* mask = MakeTexture(D3DFMT_A4R4G4B4, 2, 1, {0x00FFFFFF, 0x88FFFFFF});
  device->SetTexture(0, picture);
  device->SetTexture(1, mask);
  Stage(0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
  // Stage 1 hands the colour of stage 0 on through CURRENT and replaces only the alpha, which the
  // blend then uses as source alpha.
  Stage(1, D3DTOP_SELECTARG1, D3DTA_CURRENT, D3DTA_TEXTURE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT);
  Blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
  Clear(0xFF000000);
  Quad(0, 0, 2, 1, 0xFFFFFFFF);
  EXPECT_EQ(Pixel(0, 0), 0xFF000000u);  // mask alpha 0: nothing of the red
  // Blue is 255 * 136 / 255 = 136 or 0x88. Alpha is 136 * 136 / 255 = 73 plus 255 * 119 / 255 =
  // 119, giving 192 or 0xC0.
  EXPECT_EQ(Pixel(1, 0), 0xC0000088u);  // mask alpha 0x88 over opaque black
  // With stage 1 disabled, its alpha selection has no effect.
  device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  Quad(0, 0, 2, 1, 0xFFFFFFFF);
  // The alpha comes from stage 0 again and is opaque, so the red replaces the black fully.
  EXPECT_EQ(Pixel(0, 0), 0xFFFF0000u);
  device->SetTexture(0, nullptr);
  device->SetTexture(1, nullptr);
  picture->Release();
  mask->Release();
}

// A 2x2 texture (black, red / green, blue) stretched over 4x4 pixels.
TEST_F(D3dRasterTest, PointAndLinearFilteringWithWrapAndClamp) {
  IDirect3DTexture8* tex = MakeTexture(D3DFMT_X8R8G8B8, 2, 2, {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF});
  device->SetTexture(0, tex);
  Stage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE);
  struct Case {
    DWORD filter, address;
    float uMax;
    int x, y;
    D3DCOLOR expected;
  };
  // Pixel x samples u = (x + 0.5) / 4 * uMax, and linear filtering works at u * 2 - 0.5 in texels.
  // Pixel 1 gives 0.25, hence 3/4 of texel 0 and 1/4 of texel 1: 255 / 4 rounds to 0x40. Pixel 0
  // gives -0.25, whose left neighbour is texel 0 again under clamp but texel 1 under wrap. With
  // uMax 2 pixel 2 has u = 1.25, which wraps to 0.25 (black) or clamps to the edge (red).
  const Case cases[] = {
      {D3DTEXF_POINT, D3DTADDRESS_CLAMP, 1, 1, 1, 0xFF000000u},
      {D3DTEXF_POINT, D3DTADDRESS_CLAMP, 1, 2, 0, 0xFFFF0000u},
      {D3DTEXF_POINT, D3DTADDRESS_CLAMP, 1, 3, 3, 0xFF0000FFu},
      {D3DTEXF_LINEAR, D3DTADDRESS_CLAMP, 1, 0, 0, 0xFF000000u},   // edge texel only
      {D3DTEXF_LINEAR, D3DTADDRESS_CLAMP, 1, 1, 0, 0xFF400000u},   // 3/4 black, 1/4 red
      {D3DTEXF_LINEAR, D3DTADDRESS_CLAMP, 1, 1, 1, 0xFF303010u},   // all four, nearest black
      {D3DTEXF_LINEAR, D3DTADDRESS_WRAP, 1, 0, 0, 0xFF303010u},    // reaches round to the far texels
      {D3DTEXF_POINT, D3DTADDRESS_WRAP, 2, 2, 0, 0xFF000000u},     // u 0..2: the texture repeats
      {D3DTEXF_POINT, D3DTADDRESS_CLAMP, 2, 2, 0, 0xFFFF0000u},    // u 0..2: the edge texel stays
  };
  for (const Case& c : cases) {
    // Both filters are set alike so that the result does not depend on whether a draw counts as
    // enlarging or reducing the texture.
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, c.filter);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, c.filter);
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, c.address);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, c.address);
    Clear(0);
    Quad(0, 0, 4, 4, 0xFFFFFFFF, 0, 0, c.uMax, 1);
    EXPECT_EQ(Pixel(c.x, c.y), c.expected) << c.filter << " " << c.address << " at " << c.x << "," << c.y;
  }
  device->SetTexture(0, nullptr);
  tex->Release();
}

TEST_F(D3dRasterTest, RectangleEdgesFollowTheTopLeftRule) {
  DiffuseOnly();
  Clear(0);
  // Centres at 0.5 lie on the left and top edges and belong to the rectangle; those at 2.5 lie on
  // the right and bottom edges and do not. That leaves pixels 0 and 1 each way.
  Quad(0.5f, 0.5f, 2.5f, 2.5f, 0xFFFFFFFF);  // centres on every edge
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(x, y) != 0, x < 2 && y < 2) << x << "," << y;
  }
}

// A quadrilateral at fractional corners cut into a fan of four triangles about an
// inner point: every pixel whose centre lies inside is drawn once, no other.
TEST_F(D3dRasterTest, TrianglesSharingEdgesCoverEachPixelOnce) {
  DiffuseOnly();
  Clear(0);
  // Adding 1 to each channel counts the draws: a pixel drawn twice along a shared edge would read
  // 0x02020202, and a gap would read 0.
  Blend(D3DBLEND_ONE, D3DBLEND_ONE);
  const float corners[4][2] = {{1.3f, 0.7f}, {13.6f, 2.2f}, {11.1f, 14.9f}, {2.4f, 12.5f}};
  Vertex28 fan[6];
  fan[0] = {7.1f, 7.3f, 0.5f, 1, 0x01010101, 0, 0};
  // Five outer vertices for four corners: i % 4 repeats the first corner to close the fan.
  for (int i = 0; i < 5; ++i) fan[i + 1] = {corners[i % 4][0], corners[i % 4][1], 0.5f, 1, 0x01010101, 0, 0};
  ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 4, fan, sizeof(Vertex28)), D3D_OK);
  std::vector<uint32_t> image = BackBuffer();
  int inside = 0;
  for (int y = 0; y < static_cast<int>(kSize); ++y) {
    for (int x = 0; x < static_cast<int>(kSize); ++x) {
      double px = x + 0.5, py = y + 0.5;
      bool in = true;
      // The corners run clockwise on the screen with y pointing down, so a centre is inside when
      // the cross product is positive for all four sides.
      for (int i = 0; i < 4; ++i) {
        const float* a = corners[i];
        const float* b = corners[(i + 1) % 4];
        in = in && (b[0] - a[0]) * (py - a[1]) - (b[1] - a[1]) * (px - a[0]) > 0;
      }
      inside += in;
      EXPECT_EQ(image[y * kSize + x], in ? 0x01010101u : 0u) << x << "," << y;
    }
  }
  // Keeps the test from passing on an empty shape, where no pixel would be expected and none
  // drawn.
  EXPECT_GT(inside, 100);
}

TEST_F(D3dRasterTest, StripsAndListsOfOppositeWindingDrawAlikeUnlessCulled) {
  DiffuseOnly();
  Clear(0);
  Vertex28 clockwise[3] = {{0, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0}, {8, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0}, {0, 8, 0.5f, 1, 0xFFFFFFFF, 0, 0}};
  // Swapping the last two vertices turns the winding round while the triangle covers the same
  // area.
  Vertex28 counter[3] = {clockwise[0], clockwise[2], clockwise[1]};
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  // The triangle to be culled goes first, while the target is still clear; after the other one its
  // absence could not be seen.
  device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, counter, sizeof(Vertex28));
  EXPECT_EQ(Pixel(1, 1), 0u);
  device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, clockwise, sizeof(Vertex28));
  EXPECT_EQ(Pixel(1, 1), 0xFFFFFFFFu);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
  Clear(0);
  device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, clockwise, sizeof(Vertex28));
  EXPECT_EQ(Pixel(1, 1), 0u);
  // Both triangles of a strip keep the winding of the first.
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  Quad(0, 0, 4, 4, 0xFFFFFFFF);
  EXPECT_EQ(Pixel(0, 3), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(3, 0), 0xFFFFFFFFu);
}

TEST_F(D3dRasterTest, LineStripShadesFromStartToEndColour) {
  DiffuseOnly();
  Clear(0);
  // The first line goes 8 pixels across and 4 down, so it has one pixel in each of 9 columns. Its
  // middle is at (5.5, 3.5), where red is 127.5, rounded to 0x80. The second line goes straight
  // down from the shared vertex.
  Vertex28 line[3] = {{1.5f, 1.5f, 0.5f, 1, 0xFF000000, 0, 0}, {9.5f, 5.5f, 0.5f, 1, 0xFFFF0000, 0, 0},
                      {9.5f, 9.5f, 0.5f, 1, 0xFFFF0000, 0, 0}};
  ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_LINESTRIP, 2, line, sizeof(Vertex28)), D3D_OK);
  EXPECT_EQ(Pixel(1, 1), 0xFF000000u);
  EXPECT_EQ(Pixel(5, 3), 0xFF800000u);  // half way
  EXPECT_EQ(Pixel(9, 5), 0xFFFF0000u);
  EXPECT_EQ(Pixel(9, 9), 0xFFFF0000u);
  int drawn = 0;
  for (uint32_t p : BackBuffer()) drawn += p != 0;
  EXPECT_EQ(drawn, 8 + 1 + 4);  // 9 pixels, then 4 more below the shared one (the black start is 0xFF000000)
}

TEST_F(D3dRasterTest, SixteenBitTargetTruncatesOrDithers) {
  CreateDevice(8, 8, D3DFMT_R5G6B5);
  device->BeginScene();
  DiffuseOnly();
  Quad(0, 0, 8, 8, 0xFF0C0C0C);
  EXPECT_EQ(Pixel(0, 0), 0xFF080C08u);  // 12 keeps 5 and 6 bits: 8 and 12
  device->SetRenderState(D3DRS_DITHERENABLE, TRUE);
  Quad(0, 0, 8, 8, 0xFF0C0C0C);
  int raised = 0;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      uint32_t p = Pixel(x, y);
      EXPECT_EQ((p >> 8) & 255, 12u);  // green's threshold never reaches the next step
      raised += ((p >> 16) & 255) == 16;
      EXPECT_EQ(p, Pixel(x + 4, y + 4));  // the pattern repeats every 4 pixels
    }
  }
  // Red loses 3 bits, so threshold t adds t * 8 / 16, from 0 to 7. 12 reaches 16 once 4 or more is
  // added, which the thresholds 8 to 15 do. Green loses 2 bits and gains at most 3, and 15 still
  // truncates to 12.
  EXPECT_EQ(raised, 8);  // half of the 16 thresholds lift 12 to 16
}

// Every 16-bit target, every threshold of the 4x4 pattern: the threshold,
// scaled to the bits a channel loses, is added (saturating) before they go.
TEST_F(D3dRasterTest, DitherAddsTheScaledThresholdBeforeTruncating) {
  static const int kPattern[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  struct Case {
    D3DFORMAT format;
    int bits[3];  // red, green, blue
  };
  const Case cases[] = {{D3DFMT_R5G6B5, {5, 6, 5}}, {D3DFMT_X1R5G5B5, {5, 5, 5}}, {D3DFMT_A4R4G4B4, {4, 4, 4}}};
  // Widens a channel back to 8 bits by repeating its high bits below, so that the largest value
  // becomes 255: 31 in 5 bits gives 248 | 7.
  auto expand = [](uint32_t v, int bits) {
    return bits == 4 ? v * 17 : bits == 5 ? (v << 3) | (v >> 2) : (v << 2) | (v >> 4);
  };
  for (const Case& c : cases) {
    CreateDevice(8, 4, c.format);
    device->BeginScene();
    DiffuseOnly();
    device->SetRenderState(D3DRS_DITHERENABLE, TRUE);
    // The colours put channels just below a step, around the middle, and close to 0 and 255, where
    // the added threshold may saturate.
    for (uint32_t colour : {0xFF0C0C0Cu, 0xFF7F8081u, 0xFFFAFBFCu, 0xFF0306F9u}) {
      Quad(0, 0, 8, 4, colour);
      std::vector<uint32_t> image = BackBuffer();
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
          uint32_t expected = 0;
          for (int k = 0; k < 3; ++k) {
            int shift = 16 - 8 * k, lost = 8 - c.bits[k];
            // 0xFA = 250 with threshold 15 in a 5-bit channel gives 250 + 7 = 257. Without the
            // limit of 255 the shift would yield 32, one more than 5 bits hold, and the bit would
            // spill into the next channel.
            uint32_t v = std::min<uint32_t>(255, ((colour >> shift) & 255) + ((kPattern[y][x & 3] << lost) >> 4));
            expected |= expand(v >> lost, c.bits[k]) << shift;
          }
          // Alpha is left out, since the formats differ in whether they store it.
          ASSERT_EQ(image[y * 8 + x] & 0xFFFFFF, expected) << c.format << " " << std::hex << colour << " at " << x << "," << y;
        }
      }
    }
    device->EndScene();
  }
}

TEST(D3dArithmetic, Mul8RoundsToNearest) {
  // Adding 255, half of 510, before the division rounds a * b / 255 to nearest: 192 * 96 gives
  // (36864 + 255) / 510 = 72. A tie cannot occur because 255 is odd. All 65536 pairs are tried.
  for (uint32_t a = 0; a < 256; ++a) {
    for (uint32_t b = 0; b < 256; ++b) ASSERT_EQ(platform::d3d::Mul8(a, b), (2 * a * b + 255) / 510) << a << "*" << b;
  }
}

// The usual blend over every source alpha, against the stated per-channel rule.
TEST_F(D3dRasterTest, SourceAlphaBlendFollowsTheRoundingRuleForEveryAlpha) {
  DiffuseOnly();
  Blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
  const uint32_t dst = 0x34FF0180, rgb = 0x1280FE;
  auto mul = [](uint32_t x, uint32_t y) { return (2 * x * y + 255) / 510; };
  for (uint32_t a = 0; a < 256; ++a) {
    Clear(dst);
    Quad(0, 0, 1, 1, (a << 24) | rgb);
    uint32_t src = (a << 24) | rgb, expected = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      // The two products are rounded apart and then added. The first is at most a and the second
      // at most 255 - a, so the sum never passes 255 or carries into the next channel. For a = 128
      // red is 9 + 127 = 136.
      expected |= (mul((src >> shift) & 255, a) + mul((dst >> shift) & 255, 255 - a)) << shift;
    }
    ASSERT_EQ(Pixel(0, 0), expected) << "alpha " << a;
  }
}

TEST_F(D3dRasterTest, HugeAndBrokenVerticesNeitherCrashNorOverrun) {
  DiffuseOnly();
  Clear(0);
  const float nan = std::nanf("");
  // One triangle has a NaN coordinate, the other two coordinates of 1e30. The call still succeeds,
  // and both triangles are dropped whole although their remaining vertices are ordinary.
  Vertex28 broken[6] = {{nan, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0},       {8, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                        {0, 8, 0.5f, 1, 0xFFFFFFFF, 0, 0},         {1e30f, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                        {8, 1e30f, 0.5f, 1, 0xFFFFFFFF, 0, 0},     {0, 8, 0.5f, 1, 0xFFFFFFFF, 0, 0}};
  ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, broken, sizeof(Vertex28)), D3D_OK);
  for (uint32_t p : BackBuffer()) ASSERT_EQ(p, 0u);
  // Far outside the target but inside the guard band: clipped, and shaded as the
  // part of the big triangle it is.
  Vertex28 big[3] = {{-20000, -20000, 0.5f, 1, 0xFF000000, 0, 0},
                     {60000, -20000, 0.5f, 1, 0xFF000000, 0, 0},
                     {-20000, 60000, 0.5f, 1, 0xFFFF0000, 0, 0}};
  ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, big, sizeof(Vertex28)), D3D_OK);
  for (uint32_t p : BackBuffer()) ASSERT_EQ(p, 0xFF400000u);  // a quarter down the red ramp
}
