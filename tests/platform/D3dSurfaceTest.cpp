/*
 * Checks how textures and surfaces are locked, converted, copied and counted. Most checks write
 * raw texels through a lock in the surface's own format, then read them back raw or as 32-bit
 * colours through Texels(). Refused calls are tested beside the accepted ones, often on the same
 * object, which also shows that a refusal leaves it usable. Only the render target test draws, and
 * it reads its result from the back buffer. Each test releases the objects it creates, and the
 * last one checks the counts that Release returns.
 */
#include "D3dFixture.h"

#include <algorithm>
#include <cstring>

TEST_F(D3dTest, EveryFormatLocksWithItsPitchAndRoundTripsItsBytes) {
  struct Case {
    D3DFORMAT format;
    DWORD number;
    UINT width, height;
    // Bytes from one row to the next; for DXT formats a row is a row of 4x4 blocks. Six 16-bit
    // texels take 12 bytes, and 8 texels of DXT1 are two blocks of 8 bytes, so 16.
    int pitch;
  };
  const Case cases[] = {
      {D3DFMT_R5G6B5, 23, 6, 3, 12},
      {D3DFMT_A1R5G5B5, 25, 6, 3, 12},
      {D3DFMT_A4R4G4B4, 26, 6, 3, 12},
      {D3DFMT_A8R8G8B8, 21, 6, 3, 24},
      {D3DFMT_X8R8G8B8, 22, 6, 3, 24},
      {D3DFMT_DXT1, MAKEFOURCC('D', 'X', 'T', '1'), 8, 8, 16},
      {D3DFMT_DXT2, MAKEFOURCC('D', 'X', 'T', '2'), 8, 8, 32},
      {D3DFMT_DXT3, MAKEFOURCC('D', 'X', 'T', '3'), 8, 8, 32},
      {D3DFMT_DXT4, MAKEFOURCC('D', 'X', 'T', '4'), 8, 8, 32},
      {D3DFMT_DXT5, MAKEFOURCC('D', 'X', 'T', '5'), 6, 5, 32},  // partial blocks round up
  };
  for (const Case& c : cases) {
    // Names the format in a failure message, as the checks below are shared by all cases.
    SCOPED_TRACE(c.number);
    EXPECT_EQ(static_cast<DWORD>(c.format), c.number);
    // Both of these pools can be locked directly; the default pool refuses it, as a later test
    // shows.
    for (D3DPOOL pool : {D3DPOOL_MANAGED, D3DPOOL_SYSTEMMEM}) {
      IDirect3DTexture8* tex = nullptr;
      ASSERT_EQ(device->CreateTexture(c.width, c.height, 1, 0, c.format, pool, &tex), D3D_OK);
      D3DLOCKED_RECT locked;
      ASSERT_EQ(tex->LockRect(0, &locked, nullptr, 0), D3D_OK);
      EXPECT_EQ(locked.Pitch, c.pitch);
      // Pitch times this is the size of the level. For DXT it must count rows of blocks, not of
      // texels, or the loop would write past the end.
      UINT rows = platform::d3d::FormatRows(c.format, c.height);
      // The largest case has 3 * 24 = 72 bytes, and over that length the formula gives no value
      // twice and never zero, so shifted rows or cleared memory cannot pass.
      for (UINT i = 0; i < rows * locked.Pitch; ++i) static_cast<uint8_t*>(locked.pBits)[i] = static_cast<uint8_t>(i * 7 + 1);
      ASSERT_EQ(tex->UnlockRect(0), D3D_OK);
      // A second lock shows that unlocking kept the bytes as written, with the unused byte of
      // X8R8G8B8 among them.
      ASSERT_EQ(tex->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
      for (UINT i = 0; i < rows * locked.Pitch; ++i) {
        ASSERT_EQ(static_cast<uint8_t*>(locked.pBits)[i], static_cast<uint8_t>(i * 7 + 1));
      }
      tex->UnlockRect(0);
      tex->Release();
    }
  }
}

// A texture of one colour is known as such until a texel differs, the last
// one too, and again once it is the same again.
TEST_F(D3dTest, ATextureOfOneTexelIsFoundUntilOneDiffers) {
  IDirect3DTexture8* tex = nullptr;
  ASSERT_EQ(device->CreateTexture(16, 16, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &tex), D3D_OK);
  IDirect3DSurface8* level = nullptr;
  tex->GetSurfaceLevel(0, &level);
  // A negative index fills the whole level, any other writes one texel. The index can run across
  // rows because the pitch is exactly 16 * 2 bytes.
  auto fill = [&](int at, uint16_t value) {
    D3DLOCKED_RECT locked;
    ASSERT_EQ(tex->LockRect(0, &locked, nullptr, 0), D3D_OK);
    uint16_t* texels = static_cast<uint16_t*>(locked.pBits);
    if (at < 0) std::fill(texels, texels + 16 * 16, value);
    else texels[at] = value;
    tex->UnlockRect(0);
  };
  uint32_t texel = 0;
  fill(-1, 0xF00F);
  EXPECT_TRUE(level->SingleTexel(level->Texels(), texel));
  // Each nibble of 0xF00F is doubled: alpha FF, red 00, green 00, blue FF.
  EXPECT_EQ(texel, 0xFF0000FFu);
  // The first texel, one inside (row 1, column 1) and the very last, so that a search stopping
  // early or skipping the start is noticed.
  for (int at : {0, 17, 255}) {
    // Differs from the rest in alpha alone, 8 against F, which must be enough.
    fill(at, 0x800F);
    EXPECT_FALSE(level->SingleTexel(level->Texels(), texel)) << "texel " << at;
    fill(at, 0xF00F);
    EXPECT_TRUE(level->SingleTexel(level->Texels(), texel)) << "texel " << at;
  }
  level->Release();
  tex->Release();
}

TEST_F(D3dTest, SubRectangleLockPointsIntoTheSurface) {
  IDirect3DTexture8* tex = nullptr;
  ASSERT_EQ(device->CreateTexture(16, 16, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &tex), D3D_OK);
  D3DLOCKED_RECT whole, part;
  // Locked only to learn where the level starts. The address is compared after the unlock, so the
  // storage must stay in place between locks.
  tex->LockRect(0, &whole, nullptr, 0);
  uint8_t* base = static_cast<uint8_t*>(whole.pBits);
  tex->UnlockRect(0);
  RECT r{3, 5, 9, 7};
  ASSERT_EQ(tex->LockRect(0, &part, &r, 0), D3D_OK);
  // Five rows of 32 bytes and three texels of 2 bytes: 166 bytes in. The pitch stays that of the
  // whole level, not 6 * 2 = 12 for the piece.
  EXPECT_EQ(static_cast<uint8_t*>(part.pBits), base + 5 * 32 + 3 * 2);
  EXPECT_EQ(part.Pitch, 32);
  *static_cast<uint16_t*>(part.pBits) = 0xF00F;  // opaque blue
  tex->UnlockRect(0);
  IDirect3DSurface8* level = nullptr;
  tex->GetSurfaceLevel(0, &level);
  EXPECT_EQ(level->Texels()[5 * 16 + 3], 0xFF0000FFu);
  level->Release();

  // One column past the right edge, a negative left edge, and an empty rectangle whose left equals
  // its right.
  const RECT bad[] = {{0, 0, 17, 1}, {-1, 0, 2, 2}, {4, 4, 4, 8}};
  for (const RECT& b : bad) EXPECT_EQ(tex->LockRect(0, &part, &b, 0), D3DERR_INVALIDCALL);
  // This lock succeeding also shows that the refused ones did not leave the level locked.
  ASSERT_EQ(tex->LockRect(0, &part, nullptr, 0), D3D_OK);
  EXPECT_EQ(tex->LockRect(0, &part, nullptr, 0), D3DERR_INVALIDCALL);  // already locked
  tex->UnlockRect(0);
  EXPECT_EQ(tex->UnlockRect(0), D3DERR_INVALIDCALL);
  tex->Release();

  IDirect3DTexture8* dxt = nullptr;
  ASSERT_EQ(device->CreateTexture(16, 16, 1, 0, D3DFMT_DXT3, D3DPOOL_MANAGED, &dxt), D3D_OK);
  // Blocks are 4x4 texels of 16 bytes, four to a row, so the pitch is 64. The first rectangle is
  // block column 1 in block row 2, at 2 * 64 + 16 = 144 bytes; the other starts at 2, inside a
  // block.
  RECT block{4, 8, 8, 12}, unaligned{2, 0, 8, 4};
  ASSERT_EQ(dxt->LockRect(0, &whole, nullptr, 0), D3D_OK);
  base = static_cast<uint8_t*>(whole.pBits);
  dxt->UnlockRect(0);
  ASSERT_EQ(dxt->LockRect(0, &part, &block, 0), D3D_OK);
  EXPECT_EQ(static_cast<uint8_t*>(part.pBits), base + 2 * 64 + 16);
  dxt->UnlockRect(0);
  EXPECT_EQ(dxt->LockRect(0, &part, &unaligned, 0), D3DERR_INVALIDCALL);
  dxt->Release();
}

TEST_F(D3dTest, DefaultPoolTexturesAreFilledThroughUpdateTexture) {
  IDirect3DTexture8* video = nullptr;
  ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_DEFAULT, &video), D3D_OK);
  D3DLOCKED_RECT locked;
  EXPECT_EQ(video->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);
  std::vector<uint32_t> pixels(16, 0xFF112233);
  IDirect3DTexture8* managed = MakeTexture(D3DFMT_A4R4G4B4, 4, 4, pixels);
  EXPECT_EQ(device->UpdateTexture(managed, video), D3DERR_INVALIDCALL);  // the source must be system memory
  IDirect3DTexture8* staging = nullptr;
  ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_SYSTEMMEM, &staging), D3D_OK);
  staging->LockRect(0, &locked, nullptr, 0);
  memset(locked.pBits, 0x5A, 4 * locked.Pitch);
  staging->UnlockRect(0);
  ASSERT_EQ(device->UpdateTexture(staging, video), D3D_OK);
  IDirect3DSurface8* level = nullptr;
  video->GetSurfaceLevel(0, &level);
  // The last texel, so the copy reached the end. The nibbles 5, A, 5, A become 55, AA, 55, AA.
  EXPECT_EQ(level->Texels()[15], 0x55AA55AAu);  // 0x5A5A in A4R4G4B4
  level->Release();
  // Same format and pool as the staging texture; only the width differs, so the size is what is
  // refused.
  IDirect3DTexture8* wrongSize = nullptr;
  device->CreateTexture(8, 4, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_SYSTEMMEM, &wrongSize);
  EXPECT_EQ(device->UpdateTexture(wrongSize, video), D3DERR_INVALIDCALL);
  wrongSize->Release();
  staging->Release();
  managed->Release();
  video->Release();
}

// Writes a band of rows of a 16-bit texture level, whole width.
static void FillRows(IDirect3DTexture8* tex, LONG top, LONG bottom, uint16_t value) {
  D3DSURFACE_DESC desc;
  tex->GetLevelDesc(0, &desc);
  // The bottom row is exclusive. The lock returns the address of the band's first row, which is
  // why the loop counts from 0 and not from top.
  RECT band{0, top, static_cast<LONG>(desc.Width), bottom};
  D3DLOCKED_RECT locked;
  // A failed assertion leaves only this function; the calling test goes on.
  ASSERT_EQ(tex->LockRect(0, &locked, &band, 0), D3D_OK);
  for (LONG y = 0; y < bottom - top; ++y) {
    uint16_t* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
    std::fill_n(row, desc.Width, value);
  }
  tex->UnlockRect(0);
}

// Only the rows written since are converted or copied again; rows written
// by earlier updates stay, whichever way the writes and reads interleave.
TEST_F(D3dTest, PartialWritesKeepTheConvertedAndUpdatedRowsRight) {
  constexpr int kSide = 16;
  IDirect3DTexture8* staging = nullptr;
  IDirect3DTexture8* video = nullptr;
  ASSERT_EQ(device->CreateTexture(kSide, kSide, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_SYSTEMMEM, &staging), D3D_OK);
  ASSERT_EQ(device->CreateTexture(kSide, kSide, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_DEFAULT, &video), D3D_OK);
  IDirect3DSurface8* level = nullptr;
  video->GetSurfaceLevel(0, &level);
  // Reads the last column, which is right only if the row was handled over its full width.
  // Texels() is asked anew each time, so a read falls between the updates.
  auto rowOf = [&](int y) { return level->Texels()[y * kSide + kSide - 1]; };

  FillRows(staging, 0, kSide, 0xF111);
  ASSERT_EQ(device->UpdateTexture(staging, video), D3D_OK);
  EXPECT_EQ(rowOf(9), 0xFF111111u);
  FillRows(staging, 2, 4, 0xF222);  // two bands, one update
  FillRows(staging, 10, 11, 0xF333);
  ASSERT_EQ(device->UpdateTexture(staging, video), D3D_OK);
  // Rows 2, 3 and 10 are new. Rows 4 to 9 between the two bands must keep the first fill, as must
  // the rest.
  const uint32_t afterBands[kSide] = {0xFF111111u, 0xFF111111u, 0xFF222222u, 0xFF222222u, 0xFF111111u, 0xFF111111u,
                                      0xFF111111u, 0xFF111111u, 0xFF111111u, 0xFF111111u, 0xFF333333u, 0xFF111111u,
                                      0xFF111111u, 0xFF111111u, 0xFF111111u, 0xFF111111u};
  for (int y = 0; y < kSide; ++y) EXPECT_EQ(rowOf(y), afterBands[y]) << "row " << y;
  FillRows(staging, 15, 16, 0xF444);
  ASSERT_EQ(device->UpdateTexture(staging, video), D3D_OK);
  // Row 15 is the only one written this time; rows 10 and 3 come from the update before and must
  // survive it.
  EXPECT_EQ(rowOf(15), 0xFF444444u);
  EXPECT_EQ(rowOf(10), 0xFF333333u);
  EXPECT_EQ(rowOf(3), 0xFF222222u);
  ASSERT_EQ(device->UpdateTexture(staging, video), D3D_OK);  // nothing written since: nothing changes
  EXPECT_EQ(rowOf(15), 0xFF444444u);
  level->Release();
  staging->Release();
  video->Release();
}

TEST_F(D3dTest, CopyRectsMovesRectanglesOfTheSameFormat) {
  IDirect3DSurface8* src = nullptr;
  IDirect3DSurface8* dst = nullptr;
  ASSERT_EQ(device->CreateImageSurface(4, 4, D3DFMT_A8R8G8B8, &src), D3D_OK);
  ASSERT_EQ(device->CreateImageSurface(8, 8, D3DFMT_A8R8G8B8, &dst), D3D_OK);
  D3DLOCKED_RECT locked;
  src->LockRect(&locked, nullptr, 0);
  // Each texel holds its own index in the low byte, so a copied one tells where it came from.
  for (int i = 0; i < 16; ++i) static_cast<uint32_t*>(locked.pBits)[i] = 0xFF000000u + i;
  src->UnlockRect();
  // Two texels wide and one high: row 1, columns 1 and 2, which hold 5 and 6.
  RECT r{1, 1, 3, 2};
  // Columns 6 and 7 of the last row, so the piece just fits.
  POINT at{6, 7};
  ASSERT_EQ(device->CopyRects(src, &r, 1, dst, &at), D3D_OK);
  EXPECT_EQ(dst->Texels()[7 * 8 + 6], 0xFF000005u);
  EXPECT_EQ(dst->Texels()[7 * 8 + 7], 0xFF000006u);
  EXPECT_EQ(dst->Texels()[7 * 8 + 5], 0u);
  // One column further would need column 8; the copy is refused, not clipped.
  POINT outside{7, 7};
  EXPECT_EQ(device->CopyRects(src, &r, 1, dst, &outside), D3DERR_INVALIDCALL);
  IDirect3DSurface8* other = nullptr;
  device->CreateImageSurface(8, 8, D3DFMT_R5G6B5, &other);
  // No rectangles means the whole surface. The 4x4 source would fit, so only the format stands in
  // the way.
  EXPECT_EQ(device->CopyRects(src, nullptr, 0, other, nullptr), D3DERR_INVALIDCALL);
  other->Release();
  src->Release();
  dst->Release();
}

TEST_F(D3dTest, RenderTargetSwitchingDrawsIntoTheTextureAndBack) {
  IDirect3DTexture8* target = nullptr;
  ASSERT_EQ(device->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &target), D3D_OK);
  IDirect3DSurface8* targetSurface = nullptr;
  IDirect3DSurface8* backBuffer = nullptr;
  target->GetSurfaceLevel(0, &targetSurface);
  device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  IDirect3DSurface8* plain = nullptr;
  device->CreateImageSurface(8, 8, D3DFMT_X8R8G8B8, &plain);
  EXPECT_EQ(device->SetRenderTarget(plain, nullptr), D3DERR_INVALIDCALL);  // not a render target
  plain->Release();

  device->BeginScene();
  // The back buffer is made black first; pixel (9,9), outside the quad, later shows that the
  // clears of the texture did not reach it.
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  ASSERT_EQ(device->SetRenderTarget(targetSurface, nullptr), D3D_OK);
  D3DVIEWPORT8 vp;
  device->GetViewport(&vp);
  EXPECT_EQ(vp.Width, 8u);  // the viewport follows the target
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
  D3DRECT corner{0, 0, 4, 4};
  device->Clear(1, &corner, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
  IDirect3DSurface8* current = nullptr;
  // Returns a reference of its own, released right after the comparison.
  device->GetRenderTarget(&current);
  EXPECT_EQ(current, targetSurface);
  current->Release();

  ASSERT_EQ(device->SetRenderTarget(backBuffer, nullptr), D3D_OK);
  device->SetTexture(0, target);
  // Takes the texture's colour alone, so the pixels checked below are the texels themselves.
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  Quad(0, 0, 8, 8, 0xFFFFFFFF);
  device->SetTexture(0, nullptr);
  device->EndScene();
  EXPECT_EQ(Pixel(1, 1), 0xFFFF0000u);
  EXPECT_EQ(Pixel(6, 6), 0xFF00FF00u);
  EXPECT_EQ(Pixel(9, 9), 0xFF000000u);
  targetSurface->Release();
  backBuffer->Release();
  target->Release();
}

TEST_F(D3dTest, TextureLevelsShareTheTexturesCount) {
  IDirect3DTexture8* tex = nullptr;
  // Zero levels asks for the full chain down to 1x1.
  ASSERT_EQ(device->CreateTexture(8, 4, 0, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &tex), D3D_OK);
  EXPECT_EQ(tex->GetLevelCount(), 4u);  // 8x4, 4x2, 2x1, 1x1
  IDirect3DSurface8* level = nullptr;
  ASSERT_EQ(tex->GetSurfaceLevel(3, &level), D3D_OK);
  // Two references were held, one from creation and one from the level. This drops the first, and
  // from here on only the level may be used.
  EXPECT_EQ(tex->Release(), 1u);  // the level keeps the texture alive
  D3DSURFACE_DESC desc;
  EXPECT_EQ(level->GetDesc(&desc), D3D_OK);
  EXPECT_EQ(desc.Width, 1u);
  // Releasing the level drops the last reference, so the shared count reaches zero.
  EXPECT_EQ(level->Release(), 0u);
}
