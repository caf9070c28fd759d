// The renderer's scene effects called directly on the headless device: the
// light map, the sea tide, the generated clouds and sand storm, and the tint,
// as golden images and as the rules behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "GraphicFixture.h"
#include "engine/gfx/SceneLight.h"
#include "engine/gfx/Stream.h"
#include "engine/gfx/TexManage.h"
#include "platform/d3d/D3d8.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/PackWriter.h"

// Named, not anonymous: the test folder builds in unity batches.
namespace scene_effects_test {

using gfx::TestPicture;

uint8_t Red(uint32_t p) { return static_cast<uint8_t>(p >> 16); }
uint8_t Green(uint32_t p) { return static_cast<uint8_t>(p >> 8); }
uint8_t Blue(uint32_t p) { return static_cast<uint8_t>(p); }

// A light: bright in the middle, fading to transparent at the edge.
packwriter::Bytes LightRecord(int side) {
  // d is the larger of the two distances from the centre, so the light has square rings. For side
  // 16, x 0 gives 15 * 15 / 16 = 14 and level 1, while x 8 gives 1 * 15 / 16 = 0 and level 15. The
  // level goes into all three colour nibbles, under an alpha nibble of F.
  packwriter::ImageFrame frame;
  frame.width = frame.height = side;
  for (int y = 0; y < side; y++) {
    for (int x = 0; x < side; x++) {
      const int d = std::max(std::abs(2 * x - side + 1), std::abs(2 * y - side + 1)) * 15 / side;
      const int level = 15 - d;
      frame.pixels.push_back(static_cast<uint16_t>(0xF000 | level << 8 | level << 4 | level));
    }
  }
  return packwriter::ImageRecord({frame}, packwriter::ImageOptions{});
}

// A deterministic noise value 0-15 for octave pictures.
int Noise(int seed, int x, int y) {
  // The value depends on nothing but the seed and the coordinates, which is what lets pictures
  // made from it be compared with stored golden frames. The shifts and the multiplication mix the
  // high bits down before the lowest four are taken.
  uint32_t h = static_cast<uint32_t>(seed * 7919 + x * 104729 + y * 1299709);
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<int>(h & 15);
}

// The scene effects read global pointers and counters, so this fixture sets them for each test and
// clears them again. A test calls Create first, then LoadLights if it draws lights, and draws
// between Begin and End.
class SceneEffectsTest : public gfx::GraphicTest {
 protected:
  void SetUp() override {
    gfx::GraphicTest::SetUp();
    // The counters outlive a test and decide when a pattern is made again. Starting from zero
    // makes the first cloud or storm call of each test generate its pattern, whatever ran before.
    g_nCloudCounter = g_nStormCounter = 0;
    g_pSceneLight = &light;
  }
  void TearDown() override {
    // The pointer refers to a member of this fixture, so it must not outlast it. The texture
    // manager was built on top of the stream and therefore goes before g_pStream is cleared and
    // the stream destroyed.
    g_pSceneLight = nullptr;
    if (g_pTexManage) {
      delete g_pTexManage;
      g_pTexManage = nullptr;
    }
    g_pStream = nullptr;
    stream.reset();
    gfx::GraphicTest::TearDown();
  }
  // The interface pack with the light pictures, the stream and the texture
  // manager holding them (loaded at once).
  void LoadLights(const std::vector<std::pair<int, int>>& pictures) {
    // The pack has to be on disk before the stream is built, because CStream examines its packs in
    // its constructor. g_pStream is set before the manager is asked for package 3, the interface
    // pack.
    packwriter::PackWriter pack;
    for (auto [index, side] : pictures) pack.Add(index, LightRecord(side));
    ASSERT_TRUE(pack.Write(dir.File("data/interface.sgl")));
    stream = std::make_unique<CStream>();
    g_pStream = stream.get();
    g_pTexManage = new CTexManage(false);
    for (auto [index, side] : pictures) ASSERT_NE(g_pTexManage->GetTexImm(0, 3, index, 2), nullptr);
  }
  CTexture* Light(int index) { return g_pTexManage->GetTexImm(0, 3, index, 2); }
  // Stripes of four colours under the effects.
  void DrawScene() {
    static const DWORD kColours[4] = {0xFFFFFFFF, 0xFFC08040, 0xFF4080C0, 0xFF80C040};
    const int w = renderer->GetWidth(), h = renderer->GetHeight();
    // FillRect includes its right and bottom edges, hence the - 1. At a width of 160 the stripes
    // cover 0-39, 40-79, 80-119 and 120-159, with neither gap nor overlap.
    for (int i = 0; i < 4; i++) renderer->FillRect(kColours[i], i * w / 4, 0, (i + 1) * w / 4 - 1, h - 1);
  }
  // Four noise pictures of four frames each, 32 to 256 pixels a side.
  void MakeNoise(TestPicture* out[4]) {
    for (int k = 0; k < 4; k++) {
      auto p = std::make_unique<TestPicture>();
      const int side = 32 << k;
      for (int f = 0; f < 4; f++) {
        // Halving x and y gives every noise value a block of 2 x 2 pixels. The seed k * 4 + f runs
        // from 0 to 15, so no two frames share one.
        p->AddPlainFrame(side, side, [k, f](int x, int y) {
          const int n = Noise(k * 4 + f, x / 2, y / 2);
          return static_cast<uint16_t>(0xF000 | n << 8 | n << 4 | n);
        });
      }
      out[k] = Keep(std::move(p));
    }
  }
  // A picture of one plain frame of a single pixel value.
  TestPicture* Solid(int side, uint16_t pixel) { return Keep(gfx::SolidPicture(side, side, pixel)); }
  std::vector<uint32_t> Texels(IDirect3DTexture8* texture) {
    IDirect3DSurface8* surface = nullptr;
    // GetSurfaceLevel adds a reference that must be released here. The texels are copied into the
    // vector first, so the result does not depend on the surface.
    texture->GetSurfaceLevel(0, &surface);
    const uint32_t* texels = surface->Texels();
    std::vector<uint32_t> out(texels, texels + surface->m_nWidth * surface->m_nHeight);
    surface->Release();
    return out;
  }

  SSceneLight light;
  std::unique_ptr<CStream> stream;
};

TEST_F(SceneEffectsTest, LightMapDarkensTheSceneAndAddsLightsAtTwoScales) {
  Create(160, 120);
  LoadLights({{2676, 24}, {40, 16}});  // drawn four times their size on the screen
  light.m_dwAmbient = 0xFF303048;
  // A fixed clock keeps anything that depends on time the same from run to run, as the golden
  // frame requires.
  clock.now = 1000;
  Begin(0xFF000000);
  DrawScene();
  renderer->DrawLight(40, 16, Light(40), 0xFFFFFFFF, 1000, 1000);
  renderer->DrawLight(104, 60, Light(40), 0xFFFFC080, 500, 500);  // half size, warm
  renderer->DrawLightMap();
  End();
  // DrawLight only collects lights; DrawLightMap draws them and must leave the list empty, or they
  // would show up again in the next frame.
  EXPECT_EQ(renderer->GetLightCount(), 0);
  gfx::ExpectGoldenFrame("light_map", BackBuffer(), 160, 120);
  // Outside every light the scene is the ambient colour times the scene.
  const uint32_t corner = Pixel(159, 119);
  // The corner lies in the last stripe, 0xFF80C040. Red is 48 * 128 / 255 = 24 and blue is 72 * 64
  // / 255 = 18; the tolerance of 2 allows for rounding in the blend.
  EXPECT_NEAR(Red(corner), 0x30 * 0x80 / 255, 2);
  EXPECT_NEAR(Blue(corner), 0x48 * 0x40 / 255, 2);
}

TEST_F(SceneEffectsTest, LightMapCoversTheWholeClipHeightAndNothingWithoutALight) {
  const struct {
    int width, height;
  } screens[] = {{800, 600}, {1024, 768}};
  for (const auto& s : screens) {
    Destroy();
    Create(s.width, s.height);
    light.m_dwAmbient = 0xFF404040;
    Begin(0xFFFFFFFF);
    renderer->DrawLightMap();
    End();
    EXPECT_NEAR(Red(Pixel(s.width - 1, s.height - 1)), 0x40, 1) << s.height;  // the last row is darkened too
    EXPECT_NEAR(Red(Pixel(0, 0)), 0x40, 1) << s.height;
  }
  // Two separate ways to have no light map: a scene light that is switched off, and no scene light
  // at all. Both must leave the white frame untouched rather than darken it.
  light.m_bEnable = 0;
  Begin(0xFFFFFFFF);
  renderer->DrawLightMap();
  End();
  EXPECT_EQ(Pixel(5, 5), 0xFFFFFFFFu);
  g_pSceneLight = nullptr;
  Begin(0xFFFFFFFF);
  renderer->DrawLightMap();
  End();
  EXPECT_EQ(Pixel(5, 5), 0xFFFFFFFFu);
}

TEST_F(SceneEffectsTest, SeaTideInEightDirections) {
  Create(256, 128);
  auto tide = std::make_unique<TestPicture>();
  // Red grows to the right, green shrinks downwards and the lower half has about half the alpha,
  // so a quad that is turned or mirrored wrongly changes the golden frame.
  tide->AddPlainFrame(32, 32, [](int x, int y) {
    return static_cast<uint16_t>((y < 16 ? 0xF000 : 0x8000) | (x / 2) << 8 | (15 - y / 2) << 4 | 0xC);
  });
  TestPicture* picture = Keep(std::move(tide));
  Begin(0xFF102030);
  for (int direction = 0; direction < 8; direction++) {
    // The directions fill a grid of four by two cells of 64 pixels. Direction 5, for example, is
    // centred at 32 + 64 * 1 = 96 across and 32 + 64 * 1 = 96 down, and is the one drawn with a
    // tint.
    const float cx = 32.0f + 64 * (direction % 4), cy = 32.0f + 64 * (direction / 4);
    renderer->DrawSeaTideTexture(cx, cy, picture, 200, 40.0f, direction, direction == 5 ? 0xFFFF8080 : 0xFFFFFFFF);
  }
  End();
  gfx::ExpectGoldenFrame("sea_tide", BackBuffer(), 256, 128);
  const std::vector<uint32_t> drawn = BackBuffer();
  // 8 and -1 lie just outside the two ends of the valid range 0 to 7. The frame is cleared again,
  // so the pixel at the centre of both calls must still be the background.
  Begin(0xFF102030);
  renderer->DrawSeaTideTexture(40, 40, picture, 200, 40.0f, 8, 0xFFFFFFFF);  // no corners: nothing
  renderer->DrawSeaTideTexture(40, 40, picture, 200, 40.0f, -1, 0xFFFFFFFF);
  End();
  EXPECT_EQ(Pixel(40, 40), 0xFF102030u);
}

TEST_F(SceneEffectsTest, SeaTideQuadsHaveTheirSizeAndTheIntensityAsGrey) {
  Create(128, 128);
  TestPicture* white = Solid(32, 0xFFFF);
  const struct {
    int direction;
    int width, height;
  } cases[] = {{0, 64, 32}, {2, 32, 64}, {4, 64, 32}, {6, 32, 64}};
  for (const auto& c : cases) {
    Begin(0xFF000000);
    renderer->DrawSeaTideTexture(64, 64, white, 128, 64.0f, c.direction, 0xFFFFFFFF);
    End();
    const std::vector<uint32_t> bb = BackBuffer();
    // The box starts inside out, so the first lit pixel sets all four sides, and a frame with
    // nothing drawn gives a width of -128 and fails. A quad 64 wide around 64 covers 32 to 95, and
    // (32 + 95 + 1) / 2 is 64 again.
    int left = 128, right = -1, top = 128, bottom = -1;
    for (int y = 0; y < 128; y++) {
      for (int x = 0; x < 128; x++) {
        if ((bb[y * 128 + x] & 0xFFFFFF) == 0) continue;
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    EXPECT_EQ(right - left + 1, c.width) << c.direction;
    EXPECT_EQ(bottom - top + 1, c.height) << c.direction;
    EXPECT_EQ((left + right + 1) / 2, 64) << c.direction;
    EXPECT_EQ((top + bottom + 1) / 2, 64) << c.direction;
    EXPECT_NEAR(Red(Pixel(64, 64)), 128, 1);  // opaque grey of the intensity, added
    EXPECT_EQ(Red(Pixel(64, 64)), Blue(Pixel(64, 64)));
  }
}

TEST_F(SceneEffectsTest, CloudsAtCoverZeroHalfAndFull) {
  Create(256, 192);
  ASSERT_TRUE(renderer->SupportCloud());
  TestPicture* noise[4];
  MakeNoise(noise);
  clock.now = 40000;
  for (int cover : {0, 128, 255}) {
    // Without this reset the second and third cover would be drawn with the pattern made for the
    // first, since a pattern is kept for seven calls.
    g_nCloudCounter = 0;
    Begin(0xFF000000);
    DrawScene();
    renderer->GenerateCloudTexture(noise[0], noise[1], noise[2], noise[3], 0xFFFFFFFF, 300.0f, 7, -5, -16, -24, cover);
    End();
    if (cover == 0) {  // an empty pattern leaves the scene as it is
      const std::vector<uint32_t> clouded = BackBuffer();
      Begin(0xFF000000);
      DrawScene();
      End();
      EXPECT_EQ(BackBuffer(), clouded);
    }
    gfx::ExpectGoldenFrame("clouds_cover_" + std::to_string(cover), BackBuffer(), 256, 192);
  }
}

TEST_F(SceneEffectsTest, CoverKeepsFourTimesWhatItExceedsTheNoise) {
  Create(64, 64);
  const struct {
    int grey;   // of every octave picture (single frames, so the cross-fade keeps them whole)
    int cover;
  } cases[] = {{255, 255}, {0, 255}, {204, 255}, {255, 0}, {120, 160}};
  for (const auto& c : cases) {
    // Dividing by 17 turns an 8-bit grey into a 4-bit level, and 0x111 repeats it in red, green
    // and blue. Grey 120 becomes level 7, which stands for 7 * 17 = 119.
    const uint16_t g = static_cast<uint16_t>(0xF000 | (c.grey / 17) * 0x111);
    TestPicture* octave[4] = {Solid(32, g), Solid(64, g), Solid(128, g), Solid(256, g)};
    g_nCloudCounter = 0;
    Begin(0xFF000000);
    renderer->GenerateCloudTexture(octave[0], octave[1], octave[2], octave[3], 0xFFFFFFFF, 0, 0, 0, 0, 0, c.cover);
    End();
    // The octaves weigh 127, 63, 31 and 15, together 236 of 255. For grey 120 and cover 160 the
    // noise is 119 * 236 / 255 = 110.1 and the result 4 * (160 - 110.1) = 199.5. For grey 255 and
    // cover 0 it is negative and clamps to 0.
    const double noise = (c.grey / 17 * 17) * (127 + 63 + 31 + 15) / 255.0;
    const double expected = std::clamp(4 * (c.cover - noise), 0.0, 255.0);
    const uint32_t texel = Texels(renderer->GetNoiseTarget(4))[100];
    // The factor of four also multiplies every rounding error in the summed noise, hence the wide
    // tolerance.
    EXPECT_NEAR(Red(texel), expected, 6) << c.grey << " " << c.cover;
    EXPECT_EQ(Red(texel), Green(texel));
  }
}

TEST_F(SceneEffectsTest, PatternsAreMadeAgainOnEverySeventhCloudAndFourthStormCall) {
  Create(32, 32);
  TestPicture* noise[4];
  MakeNoise(noise);
  IDirect3DTexture8* pattern = renderer->GetNoiseTarget(4);
  auto mark = [&] {  // paints the finished pattern a colour no generation gives
    IDirect3DSurface8* saved = nullptr;
    IDirect3DSurface8* surface = nullptr;
    renderer->GetDevice()->GetRenderTarget(&saved);
    pattern->GetSurfaceLevel(0, &surface);
    // The device's own target is saved and put back, because this runs between Begin and End and
    // later drawing would otherwise land in the pattern. Both surfaces were obtained with a
    // reference and are released.
    renderer->GetDevice()->SetRenderTarget(surface, nullptr);
    renderer->GetDevice()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF00FF, 1.0f, 0);
    renderer->GetDevice()->SetRenderTarget(saved, nullptr);
    surface->Release();
    saved->Release();
  };
  auto marked = [&] { return Texels(pattern)[0] == 0xFFFF00FFu; };
  std::string made;
  Begin();
  for (int call = 1; call <= 9; call++) {
    mark();
    renderer->GenerateCloudTexture(noise[0], noise[1], noise[2], noise[3], 0xFFFFFFFF, 0, 0, 0, 0, 0, 128);
    made += marked() ? "." : "M";
  }
  // M stands for a call that replaced the marker colour. Clouds are made on calls 1 and 8, storms
  // on calls 1, 5 and 9.
  EXPECT_EQ(made, "M......M.");
  made.clear();
  for (int call = 1; call <= 9; call++) {
    mark();
    renderer->GenerateSandStormTexture(noise[0], noise[1], noise[2], noise[3], 0xFFFFFFFF, 0, 0, 0, 0, 0);
    made += marked() ? "." : "M";
  }
  End();
  EXPECT_EQ(made, "M...M...M");
  // Call 8 started the count again and call 9 brought it to 2. The nine storm calls since then
  // have not moved it, so the two counters are independent.
  EXPECT_EQ(g_nCloudCounter, 2);
}

TEST_F(SceneEffectsTest, SandStormAndTint) {
  Create(256, 192);
  TestPicture* noise[4];
  MakeNoise(noise);
  clock.now = 2500;
  Begin(0xFF000000);
  DrawScene();
  renderer->GenerateSandStormTexture(noise[0], noise[1], noise[2], noise[3], 0xFFC0A060, 100.0f, -3, 11, 0, 0);
  End();
  gfx::ExpectGoldenFrame("sand_storm", BackBuffer(), 256, 192);

  auto darkening = std::make_unique<TestPicture>();
  // The 64 columns form 16 grey steps of four pixels each: x 20 gives level 5 and the pixel
  // 0xF555.
  darkening->AddPlainFrame(64, 64, [](int x, int) { return static_cast<uint16_t>(0xF000 | (x / 4) * 0x111); });
  TestPicture* dark = Keep(std::move(darkening));
  TestPicture* tint = Solid(64, 0xF8AF);
  light.m_dwAmbient = 0x80FFE0C0;
  Begin(0xFF000000);
  DrawScene();
  renderer->DrawScreenTint(dark, tint);
  End();
  gfx::ExpectGoldenFrame("screen_tint", BackBuffer(), 256, 192);
}

TEST_F(SceneEffectsTest, CapabilitiesDecideTheTestsAndTheNoiseTargets) {
  Create(32, 32);
  EXPECT_TRUE(renderer->SupportSeaTide());
  EXPECT_TRUE(renderer->SupportCloud());
  for (int i = 0; i < 5; i++) EXPECT_NE(renderer->GetNoiseTarget(i), nullptr);
  Destroy();
  // The adapter settings have to change while no renderer exists, because they are taken into
  // account when Create sets up the device and the noise targets.
  platform::D3dAdapter().refuseRenderTargets = true;  // no A8R8G8B8 render targets
  Create(32, 32);
  EXPECT_FALSE(renderer->SupportCloud());
  for (int i = 0; i < 5; i++) EXPECT_EQ(renderer->GetNoiseTarget(i), nullptr);
  TestPicture* noise[4];
  MakeNoise(noise);
  // Even at full cover the call must draw nothing when the noise targets are null, so the frame
  // stays black.
  Begin(0xFF000000);
  renderer->GenerateCloudTexture(noise[0], noise[1], noise[2], noise[3], 0xFFFFFFFF, 0, 0, 0, 0, 0, 255);
  End();
  EXPECT_EQ(Pixel(3, 3), 0xFF000000u);
  Destroy();
  // Render targets are allowed again, so the refusals below can come only from the reduced
  // capabilities.
  platform::D3dAdapter().refuseRenderTargets = false;
  platform::D3dAdapter().caps.MaxTextureBlendStages = 1;
  platform::D3dAdapter().caps.DestBlendCaps &= ~D3DPBLENDCAPS_INVSRCCOLOR;
  Create(32, 32);
  EXPECT_FALSE(renderer->SupportSeaTide());
  EXPECT_FALSE(renderer->SupportCloud());
  CGraphicD3Dn deviceless;
  EXPECT_FALSE(deviceless.SupportSeaTide());
  EXPECT_FALSE(deviceless.SupportCloud());
}

}  // namespace scene_effects_test
