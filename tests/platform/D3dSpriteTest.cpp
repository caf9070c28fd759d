/*
 * Draws sprites on a 64x64 device and checks the pixels read back, against the texel pattern
 * itself, a stored golden image or a second drawing of the same shape. The fixture hands each of
 * its tests an open scene and a begun sprite, so a test can draw at once; Finish closes both.
 * Where the render target is switched, the sprite is not begun at that moment, and the back buffer
 * is set again before the result is read. The last test needs no device and checks the matrix
 * helpers by hand.
 */
#include "D3dFixture.h"

#include "platform/d3d/D3dx8.h"

#include <algorithm>
#include <cmath>

namespace {

class D3dSpriteTest : public D3dTest {
 protected:
  void SetUp() override {
    D3dTest::SetUp();
    CreateDevice(64, 64, D3DFMT_X8R8G8B8);
    ASSERT_EQ(D3DXCreateSprite(device, &sprite), D3D_OK);
    // The renderer's usual states: alpha blending, texture times diffuse.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    // Every channel of the pattern is a nibble times 17, which is how four bits widen to eight
    // (0x8 to 0x88), so nothing is lost in A4R4G4B4 and texels can be compared exactly.
    picture = MakeTexture(D3DFMT_A4R4G4B4, 16, 16, Pattern());
    device->BeginScene();
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF203040, 1.0f, 0);
    sprite->Begin();
  }
  // If SetUp stopped at its assertion the pointers are still null, hence the checks. The base
  // class goes last, the reverse of SetUp.
  void TearDown() override {
    if (picture) picture->Release();
    if (sprite) sprite->Release();
    D3dTest::TearDown();
  }
  // Closes in the reverse order of SetUp: the sprite, then the scene. It can be used again once
  // both have been opened anew.
  void Finish() {
    sprite->End();
    device->EndScene();
  }
  // Red grows to the right, green downwards; a see-through corner and a
  // half-transparent band.
  static std::vector<uint32_t> Pattern() {
    std::vector<uint32_t> p(256);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        // The corner is tested first, then the band. Texel (5,13) gets alpha 8, so 0x88, red 0x55,
        // green 0xDD and blue 0xAA: 0x8855DDAA.
        uint32_t a = (x < 4 && y < 4) ? 0 : (y >= 12 ? 8 : 15);
        p[y * 16 + x] = (a * 17) << 24 | (x * 17) << 16 | (y * 17) << 8 | (15 - x) * 17;
      }
    }
    return p;
  }
  ID3DXSprite* sprite = nullptr;
  IDirect3DTexture8* picture = nullptr;
};

}  // namespace

TEST_F(D3dSpriteTest, UnscaledSpriteMapsTexelsOneToOne) {
  // Without blending the see-through corner and the half-transparent band are written as plain
  // colours too, so every texel can be compared.
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  D3DXVECTOR2 at(5, 7);
  ASSERT_EQ(sprite->Draw(picture, nullptr, nullptr, nullptr, 0, &at, 0xFFFFFFFF), D3D_OK);
  Finish();
  std::vector<uint32_t> pattern = Pattern(), image = BackBuffer();
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) ASSERT_EQ(image[(y + 7) * 64 + x + 5], pattern[y * 16 + x] | 0xFF000000u) << x << "," << y;
  }
  // One pixel outside each of three edges must keep the clear colour: row 6 above, row 23 = 7 + 16
  // below, column 21 = 5 + 16 to the right.
  EXPECT_EQ(image[6 * 64 + 5], 0xFF203040u);
  EXPECT_EQ(image[23 * 64 + 5], 0xFF203040u);
  EXPECT_EQ(image[7 * 64 + 21], 0xFF203040u);
}

TEST_F(D3dSpriteTest, DrawWithSourceRectScaleRotationAndColourMatchesGolden) {
  D3DXVECTOR2 at(1, 1);
  sprite->Draw(picture, nullptr, nullptr, nullptr, 0, &at, 0xFFFFFFFF);
  // Right and bottom are exclusive: texels 4 to 11, an 8x8 piece. The colour drawn with it roughly
  // halves alpha, green and blue through the modulate stages.
  RECT part{4, 4, 12, 12};
  at = D3DXVECTOR2(20, 1);
  sprite->Draw(picture, &part, nullptr, nullptr, 0, &at, 0x80FF8080);
  D3DXVECTOR2 scale(2.0f, 1.5f);
  at = D3DXVECTOR2(31, 1);
  sprite->Draw(picture, nullptr, &scale, nullptr, 0, &at, 0xFFFFFFFF);
  D3DXVECTOR2 centre(8, 8);
  at = D3DXVECTOR2(4, 30);
  // The angle is in radians, and (8,8) is the middle of the 16x16 picture, so it turns in place.
  sprite->Draw(picture, nullptr, nullptr, &centre, 0.5f, &at, 0xFFFFFFFF);
  // A negative scale mirrors about the position, so this one reaches left from x = 44 to 28.
  D3DXVECTOR2 flip(-1.0f, 1.0f);
  at = D3DXVECTOR2(44, 30);
  sprite->Draw(picture, nullptr, &flip, nullptr, 0, &at, 0xFFFFFFFF);
  device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
  device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
  D3DXVECTOR2 zoom(1.5f, 1.5f);
  // The zoomed picture is 24 pixels a side and would end at (68.5, 64.25), so this draw also
  // covers clipping at the right and bottom edges.
  at = D3DXVECTOR2(44.5f, 40.25f);
  sprite->Draw(picture, nullptr, &zoom, nullptr, 0, &at, 0xFFFFFFFF);
  Finish();
  ExpectGolden("sprite_draw", BackBuffer(), 64, 64);
}

TEST_F(D3dSpriteTest, DrawTransformWithThreeAxisRotationMatchesGolden) {
  D3DXMATRIX scale, rx, ry, rz, move;
  D3DXMatrixScaling(&scale, 2.0f, 2.0f, 1.0f);
  D3DXMatrixRotationX(&rx, 30.0f * D3DX_PI / 180.0f);
  D3DXMatrixRotationY(&ry, 20.0f * D3DX_PI / 180.0f);
  D3DXMatrixRotationZ(&rz, 15.0f * D3DX_PI / 180.0f);
  D3DXMatrixTranslation(&move, 20.0f, 12.0f, 0.0f);
  // Vectors are rows here, so the leftmost matrix acts first. The move comes last and is neither
  // scaled nor turned.
  D3DXMATRIX m = scale * rx * ry * rz * move;
  ASSERT_EQ(sprite->DrawTransform(picture, nullptr, &m, 0xFFFFFFFF), D3D_OK);
  Finish();
  ExpectGolden("sprite_transform", BackBuffer(), 64, 64);
}

// The aligned fast path must cover and shade exactly what the two triangles do.
TEST_F(D3dSpriteTest, AlignedFastPathMatchesTriangles) {
  device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
  device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
  // The cases mix fractional positions, stretching, shrinking, tints and a mirrored sprite. The
  // first covers x from 3.25 to 3.25 + 16 * 1.75 = 31.25.
  const struct {
    float x, y, sx, sy;
    D3DCOLOR color;
  } cases[] = {{3.25f, 2.5f, 1.75f, 2.5f, 0xFFFFFFFF}, {10.0f, 4.75f, 0.6f, 1.0f, 0xC080FF40},
               {0.5f, 0.5f, 3.0f, 3.0f, 0xFFFFFFFF},   {5.0f, 3.0f, 1.0f, 1.0f, 0xFFFFFFFF},
               {7.0f, 2.0f, 1.0f, 1.0f, 0xC080FF40},   {30.0f, 4.0f, -1.0f, 1.0f, 0xFFFFFFFF}};
  for (const auto& c : cases) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF203040, 1.0f, 0);
    D3DXVECTOR2 at(c.x, c.y), scale(c.sx, c.sy);
    sprite->Draw(picture, nullptr, &scale, nullptr, 0, &at, c.color);
    std::vector<uint32_t> fast = BackBuffer();
    // Blending mixes in what is already there, so the quad must start from the same background as
    // the sprite did.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF203040, 1.0f, 0);
    device->SetTexture(0, picture);
    Quad(c.x, c.y, c.x + 16 * c.sx, c.y + 16 * c.sy, c.color);
    EXPECT_EQ(fast, BackBuffer()) << c.x << "," << c.y;
  }
  Finish();
}

TEST_F(D3dSpriteTest, SpriteNeedsATextureAndAScene) {
  D3DXVECTOR2 at(0, 0);
  EXPECT_EQ(sprite->Draw(nullptr, nullptr, nullptr, nullptr, 0, &at, 0xFFFFFFFF), D3DERR_INVALIDCALL);
  EXPECT_EQ(sprite->Begin(), D3DERR_INVALIDCALL);  // already begun
  Finish();
  // The texture is good this time; the call is refused because Finish has closed the sprite and
  // the scene.
  EXPECT_EQ(sprite->Draw(picture, nullptr, nullptr, nullptr, 0, &at, 0xFFFFFFFF), D3DERR_INVALIDCALL);
  EXPECT_EQ(sprite->End(), D3DERR_INVALIDCALL);
}

// A quarter-size light map: lights added into a grey target, then the target
// stretched four times over the scene with multiplying blend and linear filtering.
TEST_F(D3dSpriteTest, LightMapThroughRenderTargetMatchesGolden) {
  for (int i = 0; i < 4; ++i) {
    D3DXVECTOR2 at(static_cast<float>(i * 16), static_cast<float>(i * 12));
    sprite->Draw(picture, nullptr, nullptr, nullptr, 0, &at, 0xFFFFFFFF);
  }
  IDirect3DTexture8* light = nullptr;
  ASSERT_EQ(device->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &light), D3D_OK);
  IDirect3DSurface8* lightSurface = nullptr;
  IDirect3DSurface8* backBuffer = nullptr;
  light->GetSurfaceLevel(0, &lightSurface);
  // Kept so that the back buffer can be set again after the light map is drawn; the reference is
  // released at the end.
  device->GetRenderTarget(&backBuffer);
  sprite->End();
  device->SetRenderTarget(lightSurface, nullptr);
  sprite->Begin();
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF404040, 1.0f, 0);
  // One plus one adds the source colour whatever its alpha, so even the see-through corner brings
  // its blue light.
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
  device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
  D3DXVECTOR2 half(0.5f, 0.5f), at1(2, 2), at2(7.5f, 6.25f);
  sprite->Draw(picture, nullptr, &half, nullptr, 0, &at1, 0xFFFFFFFF);
  sprite->Draw(picture, nullptr, &half, nullptr, 0, &at2, 0xFF8080FF);
  sprite->End();
  device->SetRenderTarget(backBuffer, nullptr);
  sprite->Begin();
  // Zero and source colour leave target times map: where the map is still 0x40, the scene keeps
  // about a quarter of its brightness.
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_SRCCOLOR);
  D3DXVECTOR2 four(4, 4);
  // Without a position the map starts at the origin, and 16 * 4 = 64 covers the whole target.
  // Neither blend factor reads alpha, so the FE does not change the product.
  sprite->Draw(light, nullptr, &four, nullptr, 0, nullptr, 0xFEFFFFFF);
  Finish();
  device->SetTexture(0, nullptr);
  lightSurface->Release();
  backBuffer->Release();
  light->Release();
  ExpectGolden("sprite_lightmap", BackBuffer(), 64, 64);
}

// A light map of one colour drawn over the scene, then changed and drawn
// again, frame after frame: each frame shows the map as it is now, whether it
// changed by drawing into it (a light added) or by a lock (a texel rewritten).
TEST_F(D3dSpriteTest, OneColourLightMapChangedBetweenFramesShowsTheChange) {
  // Each frame below opens its own scene and sprite, so the ones from SetUp must be closed first.
  Finish();
  IDirect3DTexture8* light = nullptr;
  ASSERT_EQ(device->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &light), D3D_OK);
  IDirect3DTexture8* plain = MakeTexture(D3DFMT_A8R8G8B8, 16, 16, std::vector<uint32_t>(256, 0xFF404040u));
  IDirect3DSurface8* lightSurface = nullptr;
  IDirect3DSurface8* backBuffer = nullptr;
  light->GetSurfaceLevel(0, &lightSurface);
  device->GetRenderTarget(&backBuffer);
  device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
  device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
  // One frame: the map stretched four times over white with multiplying blend.
  auto frame = [&](IDirect3DTexture8* map, const D3DRECT* lit) {
    device->BeginScene();
    // The rectangle is always cleared in the light texture, whichever map is passed, so it is
    // given only together with that one.
    if (lit) {
      device->SetRenderTarget(lightSurface, nullptr);
      device->Clear(1, lit, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
      device->SetRenderTarget(backBuffer, nullptr);
    }
    // White times the map is the map itself, so the pixels read back show its colours directly.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
    sprite->Begin();
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_SRCCOLOR);
    D3DXVECTOR2 four(4, 4);
    sprite->Draw(map, nullptr, &four, nullptr, 0, nullptr, 0xFFFFFFFF);
    Finish();
    return BackBuffer();
  };
  device->SetRenderTarget(lightSurface, nullptr);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF404040, 1.0f, 0);
  device->SetRenderTarget(backBuffer, nullptr);
  // Both maps are drawn once while still all grey, so that the later frames test a change made
  // after a map has already been used.
  for (IDirect3DTexture8* map : {light, plain}) {
    std::vector<uint32_t> dark = frame(map, nullptr);
    for (uint32_t p : dark) ASSERT_EQ(p & 0xFFFFFF, 0x404040u);
  }
  const D3DRECT lit{4, 4, 8, 8};  // texels 4-7: pixels 16-31, the middle ones untouched by the filter
  std::vector<uint32_t> drawnInto = frame(light, &lit);
  // Pixel 24 falls in texel 6 and is filtered from lit texels only; pixel 50 falls in texel 12,
  // far from the lit square.
  EXPECT_EQ(drawnInto[24 * 64 + 24] & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(drawnInto[50 * 64 + 50] & 0xFFFFFF, 0x404040u);
  D3DLOCKED_RECT locked;
  ASSERT_EQ(plain->LockRect(0, &locked, nullptr, 0), D3D_OK);
  for (int y = 4; y < 8; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
    std::fill(row + 4, row + 8, 0xFFFFFFFFu);
  }
  plain->UnlockRect(0);
  std::vector<uint32_t> rewritten = frame(plain, nullptr);
  EXPECT_EQ(rewritten[24 * 64 + 24] & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(rewritten[50 * 64 + 50] & 0xFFFFFF, 0x404040u);
  device->SetTexture(0, nullptr);
  lightSurface->Release();
  backBuffer->Release();
  plain->Release();
  light->Release();
}

TEST(D3dxMath, RotationsTurnClockwiseOnScreenAndCompose) {
  D3DXMATRIX rz, move;
  D3DXMatrixRotationZ(&rz, D3DX_PI / 2);
  D3DXMatrixTranslation(&move, 10, 20, 0);
  // In the other order (1,0) would first move to (11,20) and then turn to (-20,11).
  D3DXMATRIX m = rz * move;  // first rotate, then move
  float x = 1, y = 0;
  float tx = x * m._11 + y * m._21 + m._41, ty = x * m._12 + y * m._22 + m._42;
  EXPECT_NEAR(tx, 10.0f, 1e-6f);
  EXPECT_NEAR(ty, 21.0f, 1e-6f);  // +x turns to +y (down the screen)
  D3DXMATRIX id;
  D3DXMatrixIdentity(&id);
  D3DXMATRIX same = m * id;
  // Multiplying by the identity only multiplies by one and adds zeros, so exact equality can be
  // asked for.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(same.m[i / 4][i % 4], m.m[i / 4][i % 4]);
}
