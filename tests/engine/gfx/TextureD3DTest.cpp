// The direct textures (a device texture per tile) and the frame player, on the
// headless renderer with records written by the pack writer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GraphicFixture.h"
#include "engine/gfx/Stream.h"
#include "engine/gfx/TextureD3D.h"
#include "engine/gfx/TextureD3Df.h"
#include "platform/d3d/D3d8.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/PackWriter.h"

// Named, not anonymous: the test folder builds in unity batches.
namespace direct_texture_test {

using packwriter::Bytes;
using packwriter::ImageFrame;
using packwriter::ImageOptions;

// Pixels are stored row by row, x running fastest, which is the order the tests index them in.
ImageFrame Frame(int width, int height, uint16_t (*pixel)(int, int), int x = 0, int y = 0) {
  ImageFrame f;
  f.width = width;
  f.height = height;
  f.offsetX = x;
  f.offsetY = y;
  for (int j = 0; j < height; j++)
    for (int i = 0; i < width; i++) f.pixels.push_back(pixel(i, j));
  return f;
}

uint16_t Solid(int, int) { return 0xF48C; }
// Opaque stripes with a transparent column every fourth pixel.
uint16_t Stripes(int x, int y) {
  // The whole value is zero here, alpha included. Elsewhere the channels vary with position, so a
  // shifted row or column shows up: (2, 1) gives 0xF653.
  if (x % 4 == 3) return 0;
  return static_cast<uint16_t>(0xF000 | (x * 3 % 16) << 8 | (y * 5 % 16) << 4 | ((x + y) % 16));
}
// A1R5G5B5: opaque where x is even.
uint16_t HalfA1(int x, int) { return x % 2 ? 0x7FFF : static_cast<uint16_t>(0x8000 | 31 << 10 | 16 << 5 | 2); }

class TextureD3DTest : public gfx::GraphicTest {
 protected:
  void SetUp() override {
    gfx::GraphicTest::SetUp();
    Create(64, 48);
  }
  // The global goes first so that it never outlives the stream it points to.
  void TearDown() override {
    g_pStream = nullptr;
    stream.reset();
    gfx::GraphicTest::TearDown();
  }
  // The interface pack holding the records at index 1 up.
  void WritePack(const std::vector<Bytes>& records) {
    // Records are numbered from 1, so records[i] is loaded as LoadTex(3, i + 1).
    packwriter::PackWriter pack;
    for (size_t i = 0; i < records.size(); ++i) pack.Add(static_cast<int>(i + 1), records[i]);
    ASSERT_TRUE(pack.Write(dir.File("data/interface.sgl")));
    stream = std::make_unique<CStream>();
    g_pStream = stream.get();
  }
  // The texture size of every tile of frame n: "128x32 64x32".
  static std::string TileSizes(const CTextureD3D& t, int n = 0) {
    std::string out;
    for (const CTextureD3D::STile& tile : t.GetD3DFrame(n)->tiles)
      out += (out.empty() ? "" : " ") + std::to_string(tile.nTexWidth) + "x" + std::to_string(tile.nTexHeight);
    return out;
  }
  // Reads one 16-bit texel. Pitch is in bytes and is halved to step in texels; it may exceed the
  // texture's width, so it must not be replaced by it. The value is copied out before UnlockRect,
  // after which pBits is no longer valid.
  static uint16_t TexelAt(const CTextureD3D::STile& tile, int x, int y) {
    D3DLOCKED_RECT locked;
    EXPECT_TRUE(SUCCEEDED(tile.pTexture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY)));
    const uint16_t p = static_cast<const uint16_t*>(locked.pBits)[y * locked.Pitch / 2 + x];
    tile.pTexture->UnlockRect(0);
    return p;
  }

  // Owns the stream; g_pStream only borrows it.
  std::unique_ptr<CStream> stream;
};

TEST_F(TextureD3DTest, TileTexturesAreThePowersOfTwoAroundTheTiles) {
  // For loaded records each side of a tile grows to the next power of two: 100 x 20 becomes 128 x
  // 32. A picture 300 wide splits into 256 and 44, and the 44 becomes 64.
  const struct {
    int width, height;
    const char* loaded;  // tiles of a record of that size
    const char* built;   // tiles of CreateTex, whose padded height follows the width
  } cases[] = {
      {100, 20, "128x32", "128x64"}, {16, 16, "16x16", "16x16"},       {10, 10, "16x16", "16x16"},
      {17, 33, "32x64", "64x64"},    {256, 256, "256x256", "256x256"}, {300, 10, "256x16 64x16", "256x16 64x16"},
  };
  std::vector<Bytes> records;
  for (const auto& c : cases) records.push_back(packwriter::ImageRecord({Frame(c.width, c.height, Solid)}, {}));
  WritePack(records);
  for (size_t i = 0; i < std::size(cases); i++) {
    const auto& c = cases[i];
    CTextureD3D loaded;
    ASSERT_EQ(loaded.LoadTex(3, static_cast<int>(i + 1)), 1) << c.width;
    EXPECT_EQ(TileSizes(loaded), c.loaded) << c.width << "x" << c.height;
    // Memory counts the whole texture at two bytes a texel, not just the picture: 100 x 20 pixels
    // take 128 * 32 * 2 = 8,192 bytes.
    int memory = 0;
    for (const CTextureD3D::STile& t : loaded.GetD3DFrame(0)->tiles) memory += t.nTexWidth * t.nTexHeight * 2;
    EXPECT_EQ(loaded.GetMemSize(), memory);
    std::vector<WORD> pixels(static_cast<size_t>(c.width) * c.height, 0xF123);
    CTextureD3D built;
    ASSERT_EQ(built.CreateTex(c.width, c.height, pixels.data()), 1);
    EXPECT_EQ(TileSizes(built), c.built) << c.width << "x" << c.height;
    EXPECT_EQ(built.GetImageWidth(), c.width);
    EXPECT_EQ(built.GetFlags(), 0x02);
  }
}

TEST_F(TextureD3DTest, BuiltPictureFillsItsAreaAndPadsWithZero) {
  std::vector<WORD> pixels(100 * 20);
  // Every pixel is opaque and holds its own index, which stays below 0x1000 (the last is 1,999),
  // so a misplaced pixel cannot pass for the right one.
  for (size_t i = 0; i < pixels.size(); i++) pixels[i] = static_cast<WORD>(0xF000 | i);
  CTextureD3D built;
  ASSERT_EQ(built.CreateTex(100, 20, pixels.data()), 1);
  const CTextureD3D::STile& tile = built.GetD3DFrame(0)->tiles[0];
  EXPECT_EQ(TexelAt(tile, 99, 19), pixels[19 * 100 + 99]);
  EXPECT_EQ(TexelAt(tile, 100, 0), 0);
  EXPECT_EQ(TexelAt(tile, 0, 20), 0);
  EXPECT_EQ(built.GetWidth(), 104);
  EXPECT_EQ(built.GetHeight(), 32);
  // The hit test gives 2 on a visible pixel, 1 on a transparent one inside the padded area and 0
  // outside it.
  EXPECT_EQ(built.IsPointInTex(99, 19), 2);
  EXPECT_EQ(built.IsPointInTex(101, 3), 1);  // padding is transparent
  EXPECT_EQ(built.IsPointInTex(104, 3), 0);  // past the padded width
  EXPECT_EQ(built.CreateTex(0, 5, pixels.data()), 0);
}

TEST_F(TextureD3DTest, A1RecordsAreConvertedOnAnA4DeviceAndHitTested) {
  ImageOptions a1;
  a1.format = 0x01;
  ImageOptions rle;
  rle.encoding = packwriter::ENCODE_RLE;
  WritePack({packwriter::ImageRecord({Frame(6, 4, HalfA1, 5, 7)}, a1),
             packwriter::ImageRecord({Frame(12, 3, Stripes)}, rle)});
  CTextureD3D t;
  ASSERT_EQ(t.LoadTex(3, 1), 1);  // a device that takes A1R5G5B5 gets the pixels as they are
  EXPECT_EQ(TexelAt(t.GetD3DFrame(0)->tiles[0], 0, 0), HalfA1(0, 0));
  EXPECT_EQ(TexelAt(t.GetD3DFrame(0)->tiles[0], 1, 0), 0x7FFF);
  // The device format is applied while loading, so the same record has to be loaded again to be
  // converted.
  renderer->SetTexFormatA1(D3DFMT_A4R4G4B4);
  ASSERT_EQ(t.LoadTex(3, 1), 1);
  const CTextureD3D::STile& tile = t.GetD3DFrame(0)->tiles[0];
  // The source pixel is 0xFE02: red 31, green 16 and blue 2 lose their lowest bit and become 15, 8
  // and 1.
  EXPECT_EQ(TexelAt(tile, 0, 0), 0xFF81);  // each channel's top four bits, opaque
  EXPECT_EQ(TexelAt(tile, 1, 0), 0x0000);  // no top bit: transparent
  // The frame's offset (5, 7) is part of the hit test. The 6 x 4 picture is padded to 8 x 8, so it
  // answers for x from 5 to 12 and y from 7 to 14.
  const struct {
    int x, y, hit;
  } cases[] = {{5, 7, 2}, {6, 7, 1}, {4, 7, 0}, {5 + 7, 7, 1}, {5 + 8, 7, 0}, {5, 7 + 7, 1}, {5, 7 + 8, 0}};
  for (const auto& c : cases) EXPECT_EQ(t.IsPointInTex(c.x, c.y), c.hit) << c.x << "," << c.y;

  ASSERT_EQ(t.LoadTex(3, 2), 1);  // a run-length record replaces it
  // The reload replaced the frames, so the tile is fetched anew; the earlier reference must not be
  // used any more.
  const CTextureD3D::STile& runs = t.GetD3DFrame(0)->tiles[0];
  EXPECT_EQ(TexelAt(runs, 2, 1), Stripes(2, 1));
  EXPECT_EQ(TexelAt(runs, 3, 1), 0);
  EXPECT_EQ(t.IsPointInTex(2, 1), 2);
  EXPECT_EQ(t.IsPointInTex(3, 1), 1);
}

TEST_F(TextureD3DTest, MalformedRecordsFailTheLoadAndLeaveNothing) {
  ImageOptions rle;
  rle.encoding = packwriter::ENCODE_RLE;
  Bytes good = packwriter::ImageRecord({Frame(8, 8, Solid)}, rle);
  Bytes shortRuns = good;  // the runs cover fewer pixels than the tile holds
  // Pins the place of the run's length in the record. If the writer's layout moves, the test stops
  // here instead of damaging some other byte.
  ASSERT_EQ(shortRuns[6 + 10 + 2 + 4], 64);  // one run of the 64 pixels
  shortRuns[6 + 10 + 2 + 4] = 62;
  // Twenty bytes end before the run's length at byte 22, so the record breaks off inside its tile.
  Bytes cut(good.begin(), good.begin() + 20);
  Bytes tooManyTiles = packwriter::ImageRecord({Frame(8, 8, Solid)}, {});
  tooManyTiles[6 + 8] = 17;
  WritePack({shortRuns, cut, tooManyTiles, good});
  CTextureD3D t;
  // One texture object goes through all the failures and then loads the good record, so a failed
  // load must leave it both empty and usable.
  for (int index : {1, 2, 3}) {
    EXPECT_EQ(t.LoadTex(3, index), 0) << index;
    EXPECT_EQ(t.GetFrameCount(), 0);
    EXPECT_EQ(t.GetMemSize(), 0);
  }
  EXPECT_EQ(t.LoadTex(3, 99), 0);  // missing
  EXPECT_EQ(t.LoadTex(3, 4), 1);
  EXPECT_EQ(t.LoadTex("no/such.tex"), 0);
}

TEST_F(TextureD3DTest, FramesSelectAndAnimateByTheirOwnTicks) {
  std::vector<ImageFrame> frames;
  for (int i = 0; i < 5; i++) frames.push_back(Frame(4, 4, Solid));
  ImageOptions every3;
  every3.interval = 3;
  WritePack({packwriter::ImageRecord(frames, every3), packwriter::ImageRecord({Frame(4, 4, Solid)}, {})});
  CTextureD3D t;
  ASSERT_EQ(t.LoadTex(3, 1), 1);
  // The first argument switches automatic animation on or off; the second picks the frame.
  EXPECT_EQ(t.SetFrame(1, 5), 0);  // past the last: kept
  EXPECT_EQ(t.GetCurFrame(), 0);
  EXPECT_EQ(t.SetFrame(1, 4), 1);
  EXPECT_EQ(t.GetCurFrame(), 4);
  EXPECT_EQ(t.SetFrame(1, -1), 1);  // automatic on, the frame kept
  std::string shown;
  for (int call = 0; call < 7; call++) {
    t.UpdateFrame();
    shown += std::to_string(t.GetCurFrame());
  }
  // Calls 1 and 2 still show frame 4, call 3 wraps to 0 and call 6 moves on to 1.
  EXPECT_EQ(shown, "4400011");  // the next frame on every third call, after the last comes the first
  t.SetFrame(0, 2);
  t.UpdateFrame();
  EXPECT_EQ(t.GetCurFrame(), 2);  // automatic animation off
  EXPECT_EQ(t.ReleaseTexture(7), 0);
  EXPECT_EQ(t.ReleaseTexture(1), 1);  // one frame's tiles go, the frame stays
  EXPECT_EQ(t.GetFrameCount(), 5);
  // The tile entry itself remains with a null texture, so code walking the tiles must expect null.
  EXPECT_EQ(t.GetD3DFrame(1)->tiles[0].pTexture, nullptr);
  // Four of the five frames still hold a texture. A 4 x 4 picture takes one of 16 x 16 texels.
  EXPECT_EQ(t.GetMemSize(), 4 * 16 * 16 * 2);

  CTextureD3D single;
  ASSERT_EQ(single.LoadTex(3, 2), 1);
  // With a single frame there is nothing to select, so even frame 0 is refused.
  EXPECT_EQ(single.SetFrame(1, 0), 0);
  EXPECT_EQ(single.ReleaseTexture(-1), 1);
  EXPECT_EQ(single.ReleaseTexture(-1), 1);  // nothing left: still 1
  EXPECT_EQ(single.GetMemSize(), 0);
}

TEST_F(TextureD3DTest, TheFramePlayerPlaysItsTicksAndCountsPastTheEnd) {
  std::vector<ImageFrame> frames;
  for (int i = 0; i < 3; i++) frames.push_back(Frame(4, 4, Solid));
  WritePack({packwriter::ImageRecord(frames, {})});
  CTexAnimation player;
  EXPECT_EQ(player.Play(0, 0), CTexAnimation::PLAY_NO_TEXTURE);
  EXPECT_EQ(player.DrawFrame(0, 0, 1), 0);
  // The player takes the picture index first and the pack second, the reverse of
  // CTextureD3D::LoadTex.
  CTexture* texture = player.LoadTex(1, 3);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetFrameCount(), 3);
  EXPECT_EQ(player.Play(0, 0), CTexAnimation::PLAY_IDLE);
  // Playing draws through the renderer, so it happens between Begin and End. The calls before this
  // return without drawing.
  Begin();
  // Two rounds of three frames at four ticks each make 2 * 3 * 4 = 24 drawn calls.
  player.Start(2, 4);
  std::string frameShown;
  for (int call = 1; call <= 24; call++) {
    ASSERT_EQ(player.Play(0, 0), CTexAnimation::PLAY_DRAWN) << call;
    frameShown += std::to_string(texture->GetCurFrame());
  }
  EXPECT_EQ(frameShown, "000011112222000011112222");
  EXPECT_EQ(player.GetOverTicks(), 0);
  EXPECT_EQ(player.Play(0, 0), CTexAnimation::PLAY_ENDED);
  for (int call = 26; call <= 30; call++) EXPECT_EQ(player.Play(0, 0), CTexAnimation::PLAY_OVER);
  // The count includes the call that reported the end: calls 25 to 30 make six.
  EXPECT_EQ(player.GetOverTicks(), 6);
  // Frame numbers outside 0 to 2 come back as they were given.
  EXPECT_EQ(player.DrawFrame(0, 0, -1), -1);
  EXPECT_EQ(player.DrawFrame(0, 0, 3), 3);
  EXPECT_EQ(player.DrawLastFrame(0, 0), 1);
  EXPECT_EQ(texture->GetCurFrame(), 2);
  // Reset ends the playing but keeps the texture, so the state is idle and not PLAY_NO_TEXTURE.
  player.Reset();
  EXPECT_EQ(player.Play(0, 0), CTexAnimation::PLAY_IDLE);
  player.Start(1, 0);  // no ticks a frame: nothing to play
  EXPECT_EQ(player.Play(0, 0), CTexAnimation::PLAY_ENDED);
  End();
  EXPECT_EQ(player.ReleaseTex(), 1);
  EXPECT_EQ(player.ReleaseTex(), 0);
}

TEST_F(TextureD3DTest, PlainLevelCreatesDirectTextures) {
  // No device is created here: the renderer serves only as the factory that decides the texture
  // class. DeleteTexture takes the pointer's address so that it can null it.
  CGraphicD3D plain;
  CTexture* t = plain.NewTexture();
  EXPECT_NE(dynamic_cast<CTextureD3D*>(t), nullptr);
  plain.DeleteTexture(&t);
  EXPECT_EQ(t, nullptr);
}

// The tiles of a direct texture, drawn one device texture a tile, give the
// same picture as the texture memory's drawing of the same record.
TEST_F(TextureD3DTest, DirectTilesDrawTheSamePictureAsTheCachedLevel) {
  // The fixture's 64 x 48 target is too narrow for a picture 300 wide, which is needed to get two
  // tiles across.
  Destroy();
  Create(320, 48);
  ImageOptions rle;
  rle.encoding = packwriter::ENCODE_RLE;
  WritePack({packwriter::ImageRecord({Frame(300, 40, Stripes, 6, 3)}, rle)});
  CTextureD3Df cached;
  ASSERT_EQ(cached.LoadTex(3, 1, nullptr), 1);
  Begin(0xFF204060);
  renderer->DrawTextureNL(4, 2, &cached, 0xFFFFFFFF);
  End();
  // The frame is copied now, because the second drawing overwrites the back buffer.
  const std::vector<uint32_t> expected = BackBuffer();

  CTextureD3D direct;
  ASSERT_EQ(direct.LoadTex(3, 1), 1);
  const CTextureD3D::SFrame* frame = direct.GetD3DFrame(0);
  Begin(0xFF204060);
  for (int row = 0; row < frame->nTilesDown; row++) {
    for (int column = 0; column < frame->nTilesAcross; column++) {
      const CTextureD3D::STile& tile = frame->tiles[row * frame->nTilesAcross + column];
      // The raw call knows nothing of frame offsets or tiles, so both are added by hand: the tiles
      // start at x = 4 + 6 = 10 and 266, y = 2 + 3 = 5. The whole texture is drawn, so its padding
      // must be transparent for the frames to match.
      renderer->DrawRawTexture(4 + frame->nOffsetX + column * 256, 2 + frame->nOffsetY + row * 256, tile.nTexWidth,
                               tile.nTexHeight, tile.pTexture);
    }
  }
  End();
  EXPECT_EQ(BackBuffer(), expected);
  // The comparison above would miss a change that alters both ways of drawing alike; the stored
  // frame catches it.
  gfx::ExpectGoldenFrame("direct_texture", BackBuffer(), 320, 48);
}

}  // namespace direct_texture_test
