/*
 * Exercises the texture class from its sources down to its pixels: pack records, loose files,
 * pictures mapped into the stream under an id, records in memory, and builders for raw, BMP, DXT
 * and JPEG data. A pack test makes record bytes with the pack writer, lets the fixture write them
 * and open the stream, then loads a texture and reads back sizes, tiles and colour bytes. The
 * stream is reached through a global, so the pack must be written before the load. Damaged local
 * records end the program, while bad mapped pictures and refused builder input return 0.
 */
#include "engine/gfx/TextureD3Df.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "TempDir.h"
#include "engine/core/Config.h"
#include "GameFolderFixture.h"
#include "engine/gfx/ImageRecord.h"
#include "engine/gfx/Stream.h"
#include "platform/d3d/Bmp.h"
#include "platform/win32/Clock.h"
#include "support/platform/JpegFixture.h"
#include "support/gfx/TextureGraphic.h"
#include "tools/packwriter/PackWriter.h"

using packwriter::Bytes;
using packwriter::ImageFrame;
using packwriter::ImageOptions;

namespace {


// Makes a picture of a single 16-bit pixel value; in A4R4G4B4 the top nibble is alpha, followed by
// red, green and blue. The offsets may be negative. The cast widens the first factor, so the
// product is computed as size_t and not as int.
ImageFrame Frame(int width, int height, uint16_t pixel, int x = 0, int y = 0) {
  ImageFrame f;
  f.width = width;
  f.height = height;
  f.offsetX = x;
  f.offsetY = y;
  f.pixels.assign(static_cast<size_t>(width) * height, pixel);
  return f;
}

// A game folder with a stream over it and the recording renderer installed.
class TextureTest : public GameFolderTest {
 protected:
  void SetUp() override {
    GameFolderTest::SetUp();
  }
  void TearDown() override {
    // The global is cleared before the stream dies, so it never points at a destroyed object. The
    // base class goes last, the reverse of SetUp.
    g_pStream = nullptr;
    m_stream.reset();
    GameFolderTest::TearDown();
  }
  // Writes the interface pack with the given records (index 1 up) and opens the stream.
  void WritePack(const std::vector<Bytes>& records) {
    packwriter::PackWriter pack;
    // Record i gets index i + 1, because a texture id with index 0 means no picture.
    for (size_t i = 0; i < records.size(); ++i) pack.Add(static_cast<int>(i + 1), records[i]);
    // A failed ASSERT leaves this helper but not the calling test, which would then go on without
    // a newly opened stream.
    ASSERT_TRUE(pack.Write(m_dir + "/data/interface.sgl"));
    m_stream = std::make_unique<CStream>();
    g_pStream = m_stream.get();
  }

  // Declared before the stream and therefore destroyed after it. Textures are locals of the test
  // bodies, so they are gone before either member is.
  test::ScopedTextureGraphic m_graphic;
  std::unique_ptr<CStream> m_stream;
};

// Loads the same two-frame picture in four encodings, two of them with a separate alpha part. The
// 300 x 200 frame is cut into a 256 and a 44 wide tile, and the 16 x 8 frame is one tile, which
// gives the three tiles used in the size sum below.
TEST_F(TextureTest, LoadsEveryTileKindWithItsSizesAndBytes) {
  struct Case {
    packwriter::ImageEncoding encoding;
    bool alpha;
  };
  const Case cases[] = {{packwriter::ENCODE_PLAIN, false},
                        {packwriter::ENCODE_RLE, true},
                        {packwriter::ENCODE_BLOCK, false},
                        {packwriter::ENCODE_BLOCK_RLE, true}};
  std::vector<Bytes> records;
  for (const Case& c : cases) {
    ImageOptions o;
    o.encoding = c.encoding;
    o.alpha = c.alpha;
    o.interval = 3;
    records.push_back(packwriter::ImageRecord({Frame(300, 200, 0xF0F0, 5, -7), Frame(16, 8, 0x1234)}, o));
  }
  WritePack(records);
  for (size_t i = 0; i < records.size(); ++i) {
    CTextureD3Df tex;
    ASSERT_EQ(tex.LoadTex(kInterface, static_cast<int>(i + 1), nullptr), 1) << i;
    // The id packs the file kind into the high 16 bits and the index into the low 16 bits.
    EXPECT_EQ(tex.GetTexId(), static_cast<DWORD>(kInterface << 16 | (i + 1)));
    EXPECT_EQ(tex.GetFlags(), records[i][1]);
    EXPECT_EQ(tex.GetFrameCount(), 2);
    EXPECT_EQ(tex.GetFrameInterval(), 3);
    EXPECT_EQ(tex.IsAutoAnimate(), 1);
    // The padded width counts the 44 columns of the second tile as 48, so 256 + 48 = 304.
    // GetImageWidth below reports the unpadded 300.
    EXPECT_EQ(tex.GetWidth(), 304);
    EXPECT_EQ(tex.GetHeight(), 208);
    EXPECT_EQ(tex.GetImageWidth(), 300);
    EXPECT_EQ(tex.GetOffsetX(), 5);
    EXPECT_EQ(tex.GetOffsetY(), -7);
    const TexFrame* f = tex.GetFrameData(0);
    ASSERT_EQ(f->nTilesAcross, 2);
    ASSERT_EQ(f->nTilesDown, 1);
    EXPECT_EQ(f->pTiles[0].nClass, 0);
    EXPECT_EQ(f->pTiles[1].nClass, 2);  // 44 x 200
    EXPECT_EQ(tex.GetFrameData(1)->pTiles[0].nClass, 4);
    // The memory size is every colour and alpha byte: the record less its
    // headers and length fields.
    int fields = 6 + 2 * 10 + 3 * 2;
    // A tile has a four-byte length for its colour data when that is encoded, and another when it
    // has alpha. The bools add up as 0 or 1: plain gives 0 bytes, RLE with alpha gives 3 * 2 * 4 =
    // 24, and block without alpha gives 12.
    int lengths = 3 * ((cases[i].encoding != packwriter::ENCODE_PLAIN) + cases[i].alpha) * 4;
    EXPECT_EQ(tex.GetMemSize(), static_cast<int>(records[i].size()) - fields - lengths) << i;
  }
}

TEST_F(TextureTest, PlainTileOf255ReadsExactlyItsPixels) {
  Bytes record = packwriter::SolidImageRecord(255, 255, 0xF00F);
  record.push_back(0xAB);  // bytes after the record are not read
  WritePack({record});
  CTextureD3Df tex;
  ASSERT_EQ(tex.LoadTex(kInterface, 1, nullptr), 1);
  // 255 * 255 pixels of two bytes are 130,050, so the extra byte at the end is not counted.
  EXPECT_EQ(tex.GetMemSize(), 130050);
  EXPECT_EQ(tex.GetWidth(), 256);
}

// The damage sits in header fields, at offsets that follow from the layout: 6 bytes for the
// record, 10 for the frame, 2 for the tile's sizes, then the tile's data. The fixture turns the
// program's end into a ProgramExited exception, so the test can go on to the next record.
TEST_F(TextureTest, DamagedPackRecordsEndTheProgramWithTheImageError) {
  Bytes manyFrames = packwriter::SolidImageRecord(4, 4, 0);
  // The frame count is little-endian in bytes 2 and 3: 0x0401 is 1,025.
  manyFrames[2] = 0x01, manyFrames[3] = 0x04;  // 1,025 frames
  Bytes wideFrame = packwriter::SolidImageRecord(4, 4, 0);
  // Byte 14 is the number of tiles across. It follows the 6-byte record header and the frame's
  // width, height and two offsets, 8 bytes together.
  wideFrame[14] = 17;
  Bytes truncated = packwriter::SolidImageRecord(4, 4, 0);
  // The 4 x 4 picture has 32 bytes of pixels, so 29 of them remain. This record is tested as a
  // loose file and not put into the pack.
  truncated.resize(truncated.size() - 3);
  ImageOptions rle;
  rle.encoding = packwriter::ENCODE_RLE;
  Bytes longRuns = packwriter::ImageRecord({Frame(4, 4, 0)}, rle);
  // The length starts at byte 18, after 6 + 10 + 2 header bytes. The bytes 01 00 04 read
  // little-endian as 4 * 65,536 + 1.
  longRuns[18] = 0x01, longRuns[19] = 0x00, longRuns[20] = 0x04;  // colour length 262,145
  WritePack({manyFrames, wideFrame, longRuns});
  for (int index = 1; index <= 3; ++index) {
    CTextureD3Df tex;
    EXPECT_THROW(tex.LoadTex(kInterface, index, nullptr), ProgramExited) << index;
  }
  // A loose file that ends inside its pixels.
  ASSERT_TRUE(packwriter::WriteFileBytes(m_dir + "/data/cut.tex", truncated));
  CTextureD3Df tex;
  EXPECT_THROW(tex.LoadTex((m_dir + "/data/cut.tex").c_str(), nullptr), ProgramExited);
}

TEST_F(TextureTest, BadPictureFromTheServerIsMissingNotFatal) {
  // The pack holds no records, but this call also opens the stream that the mapped files below are
  // put into.
  WritePack({});
  Bytes good = packwriter::SolidImageRecord(8, 8, 0xF111);
  Bytes bad = good;
  bad[14] = 9;  // 9 tiles across: beyond the check's limit
  ASSERT_TRUE(m_stream->InsertMappedFile(0x10000001) && m_stream->FillMappedFile(0x10000001, good.data(), static_cast<int>(good.size())));
  ASSERT_TRUE(m_stream->InsertMappedFile(0x10000002) && m_stream->FillMappedFile(0x10000002, bad.data(), static_cast<int>(bad.size())));
  CTextureD3Df tex;
  EXPECT_EQ(tex.LoadTex(0x10000001u, nullptr), 1);
  EXPECT_EQ(tex.GetImageWidth(), 8);
  // The texture still holds the good picture at this point. The refused load has to drop it, which
  // the zero frame count and memory size show.
  EXPECT_EQ(tex.LoadTex(0x10000002u, nullptr), 0);
  EXPECT_EQ(tex.GetFrameCount(), 0);
  EXPECT_EQ(tex.GetMemSize(), 0);
}

TEST_F(TextureTest, IndexZeroAndMissingPicturesLoadNothing) {
  WritePack({packwriter::SolidImageRecord(4, 4, 0)});
  CTextureD3Df tex;
  ASSERT_EQ(tex.LoadTex(kInterface, 1, nullptr), 1);
  // The low 16 bits are the index, here 0. As with the missing pictures below, the load returns 0
  // without ending the program and the earlier picture is gone.
  EXPECT_EQ(tex.LoadTex(0x00030000u, nullptr), 0);
  EXPECT_EQ(tex.GetFrameCount(), 0);
  EXPECT_EQ(tex.LoadTex(kInterface, 9, nullptr), 0);
  EXPECT_EQ(tex.LoadTex("data/none.tex", nullptr), 0);
  // Starting from -1 shows that GetSize writes both values even when no picture is loaded.
  int w = -1, h = -1;
  tex.GetSize(&w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

// A hit test returns 0 outside the picture, 1 on a transparent pixel and 2 on an opaque one.
// Points are given with the picture's offset included, so (10, 20) is its first pixel.
TEST_F(TextureTest, HitTestsReadTheAlphaNibbleOfPlainAndRunTiles) {
  // 300 x 2 with offsets (10, 20): pixel 0 transparent, the rest opaque, the
  // second tile's pixel 3 transparent.
  ImageFrame f = Frame(300, 2, 0xF000, 10, 20);
  // The colour nibbles are full and alpha is 0, so a test on the whole pixel value would wrongly
  // call this pixel opaque.
  f.pixels[0] = 0x0FFF;
  f.pixels[256 + 3] = 0x0123;
  ImageOptions rle;
  rle.encoding = packwriter::ENCODE_RLE;
  ImageOptions block;
  block.encoding = packwriter::ENCODE_BLOCK;
  WritePack({packwriter::ImageRecord({f}, ImageOptions{}), packwriter::ImageRecord({f}, rle),
             packwriter::ImageRecord({Frame(8, 8, 0xFFFF)}, block)});
  struct Case {
    int x, y, hit;
  };
  const Case cases[] = {{10, 20, 1}, {11, 20, 2}, {9, 20, 0},      {10, 19, 0}, {266, 20, 2},
                        {269, 20, 1}, {309, 21, 2}, {310, 20, 0}, {10, 22, 0}};
  // Records 1 and 2 hold the same picture, plain and run-encoded, and must answer alike. For
  // example, x 269 is column 259, which is pixel 3 of the second tile and transparent.
  for (int index = 1; index <= 2; ++index) {
    CTextureD3Df tex;
    ASSERT_EQ(tex.LoadTex(kInterface, index, nullptr), 1);
    EXPECT_EQ(tex.GetWidth(), 304);  // x 310 lies inside the padded width
    for (const Case& c : cases) EXPECT_EQ(tex.IsPointInTex(c.x, c.y), c.hit) << index << ": " << c.x << "," << c.y;
  }
  CTextureD3Df blocks;
  ASSERT_EQ(blocks.LoadTex(kInterface, 3, nullptr), 1);
  // The point lies inside an opaque picture, yet a block tile answers 0. A caller can't take 0 to
  // mean that the point is outside.
  EXPECT_EQ(blocks.IsPointInTex(1, 1), 0);
}

// The record is written out by hand to fix where its runs break. Its tile sizes are stored less
// one, so 4, 0 means 5 x 1, and 8 is the length of the colour data. There, 3 repeats the next
// pixel three times, and 130 is 128 + 2, two literal pixels.
TEST_F(TextureTest, RunTileHitTestTakesTheIndexAfterARunFromTheNextRun) {
  // A 5 x 1 run tile: three opaque pixels, then a literal run of transparent, opaque.
  Bytes r = {3, 0x12, 1, 0, 0, 0, 5, 0, 1, 0, 0, 0, 0, 0, 1, 1, 4, 0, 8, 0, 0, 0,
             3, 0x00, 0xF0, 130, 0x00, 0x00, 0x00, 0xF0};
  WritePack({r});
  CTextureD3Df tex;
  ASSERT_EQ(tex.LoadTex(kInterface, 1, nullptr), 1);
  EXPECT_EQ(tex.IsPointInTex(2, 0), 2);
  // Pixel 3 is the first one after a run of three, so it must come from the literal run, where it
  // is transparent. Counting the run one too long would return 2 here.
  EXPECT_EQ(tex.IsPointInTex(3, 0), 1);
  EXPECT_EQ(tex.IsPointInTex(4, 0), 2);
}

// The frames are 4 to 8 pixels wide, so the image width tells which frame is current: frame 2 is 6
// wide.
std::vector<ImageFrame> FiveFrames() {
  std::vector<ImageFrame> frames;
  for (int i = 0; i < 5; ++i) frames.push_back(Frame(4 + i, 4, 0xF000));
  return frames;
}

TEST_F(TextureTest, FrameSelectionAndTheFrameClock) {
  ImageOptions o;
  o.interval = 4;
  ImageOptions still;
  WritePack({packwriter::ImageRecord(FiveFrames(), o), packwriter::ImageRecord(FiveFrames(), still)});
  CTextureD3Df tex;
  ASSERT_EQ(tex.LoadTex(kInterface, 1, nullptr), 1);
  // Frame numbers wrap by the frame count, so 7 mod 5 selects frame 2. The negative number below
  // is accepted but changes nothing.
  EXPECT_EQ(tex.SetFrame(1, 7), 1);
  EXPECT_EQ(tex.GetCurFrame(), 2);
  EXPECT_EQ(tex.GetImageWidth(), 6);
  EXPECT_EQ(tex.SetFrame(1, -1), 1);
  EXPECT_EQ(tex.GetCurFrame(), 2);

  test::TextureGraphic& g = m_graphic.graphic;
  struct Step {
    int factor, tick, frame;
  };
  // Frame = tick div (factor * interval) mod 5, changing only when tick mod factor is 0.
  const Step steps[] = {{1, 9, 2}, {1, 21, 0}, {1, 4, 1}, {2, 17, 1}, {2, 24, 3}, {2, 25, 3}, {2, 40, 0}};
  // The order of the steps matters, because a skipped tick keeps the previous frame. With factor
  // 2, tick 17 is odd and leaves frame 1; tick 24 gives 24 / 8 = 3; tick 40 gives 5 mod 5 = 0.
  for (const Step& s : steps) {
    g.SetFrameFactor(s.factor);
    g.SetFrameClock(s.tick);
    EXPECT_EQ(tex.UpdateFrame(), 1);
    EXPECT_EQ(tex.GetCurFrame(), s.frame) << s.factor << "/" << s.tick;
  }
  tex.SetFrame(0, 1);  // automatic animation off
  g.SetFrameClock(8);
  tex.UpdateFrame();
  EXPECT_EQ(tex.GetCurFrame(), 1);

  CTextureD3Df noInterval;  // interval 0: never animates by itself
  ASSERT_EQ(noInterval.LoadTex(kInterface, 2, nullptr), 1);
  g.SetFrameFactor(1);
  // With factor 1 no tick is skipped, so the zero interval alone keeps the frame at 0. UpdateFrame
  // still returns 1.
  g.SetFrameClock(13);
  EXPECT_EQ(noInterval.UpdateFrame(), 1);
  EXPECT_EQ(noInterval.GetCurFrame(), 0);
  // An interval of 0 is refused, while 2 is taken and shows up in the saved state below.
  EXPECT_EQ(noInterval.SetFrameInterval(0), 0);
  EXPECT_EQ(noInterval.SetFrameInterval(2), 1);
  TexAnimState state;
  noInterval.SetFrame(1, 3);
  noInterval.GetAnimState(&state);
  EXPECT_EQ(state.nCurFrame, 3);
  EXPECT_EQ(state.nFrameInterval, 2);
  EXPECT_EQ(state.nAutoAnimate, 1);
}

TEST_F(TextureTest, TimedAnimationPlaysItsPassesAndStopsOnFrameZero) {
  WritePack({packwriter::ImageRecord(FiveFrames(), ImageOptions{})});
  platform::ScopedManualClock clock;
  // A repeat count of 0 plays one pass, the same as 1.
  for (int repeats : {0, 1, 2}) {
    CTextureD3Df tex;
    ASSERT_EQ(tex.LoadTex(kInterface, 1, nullptr), 1);
    tex.StartAnimation(100, repeats);
    std::vector<int> shown;
    for (int step = 0; step < 14; ++step) {
      // Time moves before the update, so the first sample is taken at 50 ms and still shows frame
      // 0. Frame 1 comes at 100 ms and the first pass ends at 500 ms. At 700 ms, the last sample,
      // a second pass has reached frame 2.
      clock.Advance(50);
      tex.AnimationUpdate();
      shown.push_back(tex.GetCurFrame());
    }
    std::vector<int> once = {0, 1, 1, 2, 2, 3, 3, 4, 4, 0, 0, 0, 0, 0};
    std::vector<int> twice = {0, 1, 1, 2, 2, 3, 3, 4, 4, 0, 0, 1, 1, 2};
    EXPECT_EQ(shown, repeats == 2 ? twice : once) << repeats;
  }
}

TEST_F(TextureTest, BuildersCutPicturesIntoTilesAndPadThem) {
  std::vector<WORD> pixels(300 * 20);
  // Each pixel holds its own position, so a value read from a tile tells where in the picture it
  // came from. The 6,000 positions fit into a WORD.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<WORD>(i);
  CTextureD3Df tex;
  ASSERT_EQ(tex.CreateTex(300, 20, pixels.data()), 1);
  EXPECT_EQ(tex.GetFlags(), TEXFLAG_A4R4G4B4);
  EXPECT_EQ(tex.IsAutoAnimate(), 0);
  EXPECT_EQ(tex.GetWidth(), 304);
  EXPECT_EQ(tex.GetHeight(), 32);  // rounded by the width: 300 mod 256 exceeds 16
  EXPECT_EQ(tex.GetMemSize(), 300 * 20 * 2);
  const TexFrame* f = tex.GetFrameData(0);
  ASSERT_EQ(f->nTilesAcross, 2);
  EXPECT_EQ(f->pTiles[0].nClass, 0);  // 256 x 20
  EXPECT_EQ(f->pTiles[1].nClass, 3);  // 44 x 20
  WORD second;  // row 1, column 256 of the picture is the second tile's pixel (0, 1)
  // The second tile is 44 pixels wide, so its row 1 starts 44 * 2 bytes in. memcpy reads a WORD
  // from a byte buffer without relying on its alignment.
  std::memcpy(&second, f->pTiles[1].pColor + 44 * 2, 2);
  EXPECT_EQ(second, 300 + 256);

  const BYTE bgrx[8] = {0x10, 0x20, 0xF0, 0x99, 0xFF, 0x00, 0x80, 0x00};
  ASSERT_EQ(tex.CreateTex2(2, 1, bgrx, 3), 1);
  WORD built[2];
  std::memcpy(built, tex.GetFrameData(0)->pTiles[0].pColor, 4);
  // Bytes come as blue, green, red and one unused: 10 20 F0 keeps the high nibbles and becomes F21
  // under full alpha. The fourth byte, 0x99 here and 0 in the next pixel, has no effect.
  EXPECT_EQ(built[0], 0xFF21);
  EXPECT_EQ(built[1], 0xF80F);
  EXPECT_EQ(tex.GetHeight(), 1);
  ASSERT_EQ(tex.CreateTex2(3, 3, nullptr, 7), 1);  // other types: tiles without pixels
  // 3 * 3 pixels of two bytes: the memory is set up although the source pointer is null.
  EXPECT_EQ(tex.GetMemSize(), 18);
  // The buffer holds 6,000 pixels, enough for this call, so it is the width that is refused. It
  // would need 20 tiles across.
  EXPECT_EQ(tex.CreateTex(5000, 1, pixels.data()), 0);
}

TEST_F(TextureTest, BitmapFilesBecomeOpaquePixelsBottomRowFirst) {
  // 2 x 2, 24-bit: rows of 6 bytes padded to 8.
  const uint32_t argb[4] = {0xFF102030, 0xFFF0E0D0, 0xFF000000, 0xFFFFFFFF};
  std::vector<uint8_t> bmp = platform::d3d::EncodeBmp(argb, 2, 2, 2, false);
  CTextureD3Df tex;
  ASSERT_EQ(tex.CreateTexFromBMP(bmp.data(), static_cast<int>(bmp.size())), 1);
  WORD p[4];
  std::memcpy(p, tex.GetFrameData(0)->pTiles[0].pColor, 8);
  // Alpha becomes 15 and each channel keeps its high nibble, so 0x102030 turns into 0x123. The
  // pixels come out in the order of the argb array.
  EXPECT_EQ(p[0], 0xF123);
  EXPECT_EQ(p[1], 0xFFED);
  EXPECT_EQ(p[2], 0xF000);
  EXPECT_EQ(p[3], 0xFFFF);
  // One missing byte is enough for a refusal. With 20 bytes the data ends inside the bitmap's
  // headers, which take 14 + 40 bytes.
  EXPECT_EQ(tex.CreateTexFromBMP(bmp.data(), static_cast<int>(bmp.size()) - 1), 0);
  EXPECT_EQ(tex.CreateTexFromBMP(bmp.data(), 20), 0);
}

TEST_F(TextureTest, DxtPicturesComeThroughTheConverter) {
  // One DXT1 block: both end points pure red, every index 0.
  const uint8_t block[8] = {0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0};
  std::vector<uint8_t> dds = platform::d3d::EncodeDds(D3DFMT_DXT1, block, 8, 4, 4);
  CTextureD3Df tex;
  int size = static_cast<int>(dds.size());
  // The same bytes are refused with 2 as the third argument and accepted with 1.
  EXPECT_EQ(tex.CreateTexFromDxt(0, dds.data(), 2, size), 0);
  ASSERT_EQ(tex.CreateTexFromDxt(0, dds.data(), 1, size), 1);
  EXPECT_EQ(tex.GetWidth(), 4);
  WORD p;
  // Byte 30 is the last of the block's 16 pixels, which shows that the block was decoded to its
  // end.
  std::memcpy(&p, tex.GetFrameData(0)->pTiles[0].pColor + 30, 2);
  EXPECT_EQ(p, 0xFF00);
  // 260 pixels are 65 blocks of 8 bytes, so the data is complete and the size is the reason for
  // the refusal. The temporary vector lives until the end of this statement, long enough for the
  // encoder to read it.
  std::vector<uint8_t> big = platform::d3d::EncodeDds(D3DFMT_DXT1, std::vector<uint8_t>(65 * 8).data(), 65 * 8, 260, 4);
  EXPECT_EQ(tex.CreateTexFromDxt(0, big.data(), 1, static_cast<int>(big.size())), 0);
}

TEST_F(TextureTest, DxtPicturesShorterThanTheirHeaderSaysAreRefused) {
  // The header says 256 x 256 (32 KiB of blocks); only one block follows.
  std::vector<uint8_t> blocks(64 * 64 * 8);
  std::vector<uint8_t> dds = platform::d3d::EncodeDds(D3DFMT_DXT1, blocks.data(), 64 * 8, 256, 256);
  // Keeps the 128-byte DDS header and one 8-byte block. The 100 bytes passed in the last check end
  // inside the header.
  dds.resize(128 + 8);
  CTextureD3Df tex;
  EXPECT_EQ(tex.CreateTexFromDxt(0, dds.data(), 1, static_cast<int>(dds.size())), 0);
  EXPECT_EQ(tex.CreateTexFromDxt(0, dds.data(), 1, 100), 0);
}

TEST_F(TextureTest, JpegPicturesAreDitheredToFourBitsPerChannel) {
  std::vector<uint8_t> file = MakeJpeg(300, 2, 1, std::vector<uint8_t>(600, 128));
  TempDir dir;
  dir.Write("grey.jpg", std::string(file.begin(), file.end()));
  CTextureD3Df tex;
  ASSERT_EQ(tex.CreateTexFromJpg(dir.File("grey.jpg").c_str()), 1);
  EXPECT_EQ(tex.GetWidth(), 304);
  EXPECT_EQ(tex.GetHeight(), 8);
  const TexFrame* f = tex.GetFrameData(0);
  ASSERT_EQ(f->nTilesAcross, 2);
  // 128 is 9/17 of the way from 119 to 136: up where the column's threshold is below 135.
  WORD p[3];
  // The two nearest levels are 7 and 8. 128 * 15 = 1,920 = 7 * 255 + 135, and this remainder is
  // what the thresholds are compared with, so a flat grey gives both 7 and 8 along a row.
  std::memcpy(p, f->pTiles[0].pColor, 6);
  EXPECT_EQ(p[0], 0xF888);
  EXPECT_EQ(p[1], 0xF777);
  EXPECT_EQ(p[2], 0xF888);
  EXPECT_EQ(tex.CreateTexFromJpg(dir.File("none.jpg").c_str()), 0);
}

// An arena of one block, as the texture cache's allocator hands it out.
std::vector<BYTE> g_arena(1 << 16);
// Allocators are passed as plain functions, so the fill mark has to be global. A test sets it
// before use, since an earlier test may have moved it.
int g_arenaUsed = 0;
// Hands out consecutive pieces and takes none back. When a piece doesn't fit, it returns null and
// leaves the mark where it was.
void* ArenaAlloc(int size) {
  if (g_arenaUsed + size > static_cast<int>(g_arena.size())) return nullptr;
  void* p = g_arena.data() + g_arenaUsed;
  g_arenaUsed += size;
  return p;
}

TEST_F(TextureTest, ExternalBuffersMoveOnReflashAndAreNeverFreed) {
  ImageOptions o;
  o.alpha = true;
  WritePack({packwriter::ImageRecord({Frame(8, 8, 0xF123)}, o)});
  g_arenaUsed = 0;
  CTextureD3Df tex;
  ASSERT_EQ(tex.LoadTex(kInterface, 1, ArenaAlloc), 1);
  int used = g_arenaUsed;
  EXPECT_EQ(used, tex.GetMemSize());
  EXPECT_EQ(tex.ReflashTexMem(nullptr), 0);
  g_arenaUsed = 100;  // compaction hands out places from a new start
  // The load filled the arena from 0 with at least 128 colour bytes, so the new place at 100
  // overlaps the old one. The pixel read below must survive that move.
  ASSERT_EQ(tex.ReflashTexMem(ArenaAlloc), 1);
  const TexTile& tile = tex.GetFrameData(0)->pTiles[0];
  EXPECT_EQ(tile.pColor, g_arena.data() + 100);
  WORD p;
  std::memcpy(&p, tile.pColor + 10, 2);
  EXPECT_EQ(p, 0xF123);
  // The tile memory points into the middle of a vector's buffer, and freeing it would corrupt the
  // heap. The release just forgets it.
  EXPECT_EQ(tex.ReleaseTexture(-1), 1);
  EXPECT_EQ(tex.GetMemSize(), 0);

  CTextureD3Df own;
  ASSERT_EQ(own.LoadTex(kInterface, 1, nullptr), 1);
  // This texture allocated its own memory, so there is nothing for the arena to move and the call
  // is refused.
  EXPECT_EQ(own.ReflashTexMem(ArenaAlloc), 0);
}

TEST_F(TextureTest, GrayExpandsRunTilesAndLeavesOtherFormatsAlone) {
  ImageFrame f = Frame(300, 3, 0x7F00);  // red 15: grey int(0.299 * 15) = 4
  f.pixels[1] = 0xF0F0;                  // green 15: 8
  ImageOptions rle;
  rle.encoding = packwriter::ENCODE_RLE;
  ImageOptions a1;
  a1.format = 0x01;
  WritePack({packwriter::ImageRecord({f}, rle), packwriter::ImageRecord({f}, a1)});
  g_arenaUsed = 0;
  CTextureD3Df tex;
  ASSERT_EQ(tex.LoadTex(kInterface, 1, ArenaAlloc), 1);
  // Grey is computed per pixel, so run tiles are first expanded to plain ones. Their new size is
  // 1,800 bytes, and alpha is kept: 0x7F00 becomes 0x7444.
  EXPECT_EQ(tex.ToGray(), TEXFLAG_A4R4G4B4);
  EXPECT_EQ(tex.GetMemSize(), 300 * 3 * 2);
  const TexFrame* frame = tex.GetFrameData(0);
  WORD p[2];
  std::memcpy(p, frame->pTiles[0].pColor, 4);
  EXPECT_EQ(p[0], 0x7444);
  EXPECT_EQ(p[1], 0xF888);
  EXPECT_EQ(frame->pTiles[1].nColorLen, 44 * 3 * 2);
  EXPECT_EQ(tex.IsPointInTex(1, 0), 2);
  EXPECT_GT(m_graphic.graphic.releasedFrames, 0);
  std::memset(g_arena.data(), 0xEE, g_arena.size());  // the texture no longer reads the arena
  std::memcpy(p, frame->pTiles[1].pColor, 2);
  EXPECT_EQ(p[0], 0x7444);

  CTextureD3Df other;
  ASSERT_EQ(other.LoadTex(kInterface, 2, nullptr), 1);
  // In another format the call returns the unchanged flags and leaves the pixels as they were.
  EXPECT_EQ(other.ToGray(), 0x01);
  std::memcpy(p, other.GetFrameData(0)->pTiles[0].pColor, 2);
  EXPECT_EQ(p[0], 0x7F00);
}

TEST_F(TextureTest, RecordsInMemoryBuildLikeLoadsAndDamagedOnesAreRefused) {
  Bytes record = packwriter::ImageRecord(FiveFrames(), ImageOptions{});
  CTextureD3Df tex;
  ASSERT_EQ(tex.CreateTex(record.data(), static_cast<int>(record.size())), 1);
  EXPECT_EQ(tex.GetFrameCount(), 5);
  EXPECT_EQ(tex.IsAutoAnimate(), 0);
  EXPECT_EQ(tex.GetTexId(), 0u);
  // One byte short is refused, and the five frames built before are dropped.
  EXPECT_EQ(tex.CreateTex(record.data(), static_cast<int>(record.size()) - 1), 0);
  EXPECT_EQ(tex.GetFrameCount(), 0);
  Bytes old = record;
  // The first byte is 3 in the records that load; a 2 there is refused.
  old[0] = 2;
  EXPECT_EQ(tex.CreateTex(old.data(), static_cast<int>(old.size())), 0);
  // 15 bytes can't hold even the record header and one frame header, 6 + 10 bytes.
  EXPECT_EQ(tex.CreateTex(record.data(), 15), 0);
}

TEST_F(TextureTest, VariantWordKeepsTheColourVariantAndTheSchemeStamp) {
  WritePack({packwriter::SolidImageRecord(4, 4, 0)});
  CTextureD3Df tex;
  ASSERT_EQ(tex.LoadTexEx(kInterface, 1, 3), 1);
  tex.SetSchemeStamp(5);
  // Both values are read after the stamp is set, so a stamp that spilled into the variant would
  // show.
  EXPECT_EQ(tex.GetColorVariant(), 3);
  EXPECT_EQ(tex.GetSchemeStamp(), 5);
  // The counter belongs to the renderer and may already have moved, so the test compares the
  // difference: one frame, one release.
  int before = m_graphic.graphic.releasedFrames;
  tex.ReleaseVideoFrames();
  EXPECT_EQ(m_graphic.graphic.releasedFrames, before + 1);
}

}  // namespace
