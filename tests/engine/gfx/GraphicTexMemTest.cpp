// Texture memory: the tile decoders, the start-up probe and its advice, the
// per-class least-recently-used upload, colour schemes and the usage report.
#include <cstdio>
#include <string>

#include "GraphicFixture.h"
#include "engine/core/FrameStats.h"
#include "engine/core/RecolorTables.h"
#include "engine/gfx/TileDecode.h"

using gfx::Bytes;
using gfx::GraphicTest;
using gfx::TestPicture;

namespace {

constexpr int MB = 1024 * 1024;

// One tile for the decoder with its expected result. For a tile that must be refused, pixels stays
// empty and is not compared.
struct DecodeCase {
  const char* name;
  int flags;
  int width, height;
  Bytes colour;
  Bytes alpha;
  bool ok;
  std::vector<uint16_t> pixels;  // expected, when ok
};

// Wraps the case's bytes in a TexTile and decodes them. The casts are needed because the tile's
// pointers are not const; the tile borrows the bytes, so the case must outlive the call.
std::vector<uint16_t> Decode(const DecodeCase& c, const uint16_t* recolor, bool* ok) {
  TexTile tile;
  tile.pColor = const_cast<uint8_t*>(c.colour.data());
  tile.nColorLen = static_cast<int>(c.colour.size());
  // Without alpha data the tile's alpha fields keep their defaults.
  if (!c.alpha.empty()) {
    tile.pAlpha = const_cast<uint8_t*>(c.alpha.data());
    tile.nAlphaLen = static_cast<int>(c.alpha.size());
  }
  // Filled with a value that no case expects, so a pixel the decoder leaves unwritten shows up in
  // the comparison.
  std::vector<uint16_t> out(c.width * c.height, 0xDEAD);
  *ok = DecodeTile(tile, c.flags, c.width, c.height, recolor, out.data());
  return out;
}

// A 4x4 block: colour A (blue, green, red nibbles) high, B low, then four index rows.
Bytes Block(int ab, int ag, int ar, int bb, int bg, int br, uint8_t rows) {
  // Each of the first three bytes holds A's nibble above B's. Black and white with rows 0xE4 give
  // 0F 0F 0F E4 E4 E4 E4, seven bytes for 16 pixels.
  return {static_cast<uint8_t>(ab << 4 | bb), static_cast<uint8_t>(ag << 4 | bg), static_cast<uint8_t>(ar << 4 | br),
          rows, rows, rows, rows};
}

std::vector<uint16_t> Repeat(std::vector<uint16_t> row, int times) {
  std::vector<uint16_t> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), row.begin(), row.end());
  return out;
}

}  // namespace

TEST(GraphicTileDecode, DecodesEveryTileKindByteExact) {
  // Block palette of A = (blue 0, green 0, red 0) and B = (15, 15, 15): entries
  // 0x000, 0xFFF, (2A + B) / 3 = 80 + 8 -> 5, (A + 2B) / 3 = 160 + 8 -> 10.
  const std::vector<uint16_t> blockRow = {0xF000, 0xFFFF, 0xF555, 0xFAAA};
  // 0xE4 is 11 10 01 00 in binary. The lowest pair belongs to the leftmost pixel, so a row picks
  // entries 0, 1, 2, 3.
  Bytes block = Block(0, 0, 0, 15, 15, 15, 0xE4);
  // The same seven bytes as runs: 0x83 announces three literal bytes, then 4 repeats 0xE4 four
  // times.
  Bytes blockRuns = {0x83, block[0], block[1], block[2], 4, 0xE4};
  // A count below 0x80 repeats the next item; with the high bit set, the low bits count literal
  // items. In "run then literals", 3 repeats 0x1234, 0x82 takes two pixels as they are, and the
  // run of 5 zeros is cut after one because the tile has 6 pixels. Alpha bytes are read high
  // nibble first: 0x5A gives 5, then A. The 257-pixel tile has all of its 514 bytes, so it is the
  // size that is refused, not the length.
  const DecodeCase cases[] = {
      {"plain", 0x02, 2, 2, {0x01, 0xF0, 0x02, 0xF0, 0x03, 0xF0, 0x04, 0xF0}, {}, true, {0xF001, 0xF002, 0xF003, 0xF004}},
      {"run then literals", 0x12, 3, 2, {3, 0x34, 0x12, 0x82, 0x01, 0xF0, 0x02, 0xF0, 5, 0, 0}, {}, true,
       {0x1234, 0x1234, 0x1234, 0xF001, 0xF002, 0x0000}},
      {"runs past the tile stop at it", 0x12, 2, 1, {9, 0x11, 0x11}, {}, true, {0x1111, 0x1111}},
      {"block 0xE4 selects entries 0 1 2 3", 0x22, 4, 4, block, {}, true, Repeat(blockRow, 4)},
      {"block stored with byte runs", 0x32, 4, 4, blockRuns, {}, true, Repeat(blockRow, 4)},
      {"alpha nibbles replace the alpha", 0x42, 4, 1, {0x01, 0xF0, 0x02, 0xF0, 0x03, 0xF0, 0x04, 0xF0},
       {0x82, 0x5A, 0x00}, true, {0x5001, 0xA002, 0x0003, 0x0004}},
      {"plain short by one byte", 0x02, 2, 2, {1, 2, 3, 4, 5, 6, 7}, {}, false, {}},
      {"run missing its pixel", 0x12, 2, 2, {4, 0x12}, {}, false, {}},
      {"literals cut off", 0x12, 2, 2, {0x84, 1, 2, 3, 4, 5}, {}, false, {}},
      {"runs end before the tile", 0x12, 2, 2, {3, 1, 2}, {}, false, {}},
      {"block data short", 0x22, 4, 4, Bytes(block.begin(), block.end() - 1), {}, false, {}},
      {"block runs short", 0x32, 4, 4, {0x83, 1, 2, 3, 3, 0xE4}, {}, false, {}},
      {"alpha runs short", 0x42, 4, 1, {1, 0, 2, 0, 3, 0, 4, 0}, {0x81, 0x5A}, false, {}},
      {"tile larger than 256", 0x02, 257, 1, Bytes(514, 0), {}, false, {}},
  };
  for (const DecodeCase& c : cases) {
    bool ok = false;
    std::vector<uint16_t> out = Decode(c, nullptr, &ok);
    EXPECT_EQ(ok, c.ok) << c.name;
    // Only the result counts for a refused tile; what it left in the buffer is not checked.
    if (c.ok) {
      EXPECT_EQ(out, c.pixels) << c.name;
    }
  }
}

TEST(GraphicTileDecode, RunLengthPixelsAreRecolouredKeepingAlpha) {
  const uint16_t* table = GetRecolorTable(2);
  ASSERT_NE(table, nullptr);
  // A run of two pixels of 0x7456, stored low byte first.
  DecodeCase c{"recolour", 0x12, 2, 1, {2, 0x56, 0x74}, {}, true, {}};
  bool ok = false;
  std::vector<uint16_t> out = Decode(c, table, &ok);
  ASSERT_TRUE(ok);
  // The low 12 bits, 0x456, index the table, and the alpha nibble 7 is carried over unchanged.
  uint16_t expected = static_cast<uint16_t>(0x7000 | table[0x456]);
  EXPECT_EQ(out[0], expected);
  EXPECT_EQ(out[1], expected);
}

TEST_F(GraphicTest, BudgetFollowsTheMemoryTheCardReports) {
  struct Case {
    UINT memory;
    int ceiling;
    bool smallCardLimits;
  };
  const Case cases[] = {{64 * MB, 32 * MB, false}, {40 * MB, 24 * MB, false}, {16 * MB, 24 * MB, true}};
  for (const Case& c : cases) {
    // The ceiling is a global that outlives the renderer, and the 64 MB case raises it to 32 MB,
    // so each case starts again from 24 MB.
    g_nTexBudgetCeiling = 24 * MB;
    // Has to be set before Create, which measures the memory while it fills the texture cache.
    platform::D3dAdapter().textureMemory = c.memory;
    Create();
    int available = renderer->GetTexMemAvailable();
    EXPECT_EQ(g_nTexBudgetCeiling, c.ceiling) << c.memory;
    EXPECT_EQ(renderer->GetTexMemBudget(), std::min(available, c.ceiling)) << c.memory;
    // The total may pass the ceiling by 128 KB, the size of one 256 x 256 texture with 16-bit
    // pixels.
    EXPECT_LE(renderer->GetBytesAllocated(), c.ceiling + 128 * 1024) << c.memory;
    EXPECT_EQ(g_FrameStats.m_nAvail, available);
    EXPECT_EQ(g_FrameStats.m_nAlloc, renderer->GetBytesAllocated());
    if (c.smallCardLimits) {
      // Growth stops once a class passes its limit (22 and 70 at 800 pixels wide).
      EXPECT_LE(renderer->GetClassPool(0).nCount, 22 + 2);
      EXPECT_LE(renderer->GetClassPool(1).nCount, 70 + 5);
    }
    for (int cls = 0; cls < 7; ++cls) {
      const TexClassPool& pool = renderer->GetClassPool(cls);
      EXPECT_GT(pool.nCount, 0) << cls;
      // nLastFree is the index of the last free texture, so it is nCount - 1 when all are free and
      // -1 when none is.
      EXPECT_EQ(pool.nLastFree, pool.nCount - 1) << "all textures start free";
    }
    // The next case needs a new device to measure its own memory size.
    Destroy();
  }
}

TEST_F(GraphicTest, SmallCardIn1024ModeAsksEveryTwentiethStart) {
  platform::D3dAdapter().textureMemory = 16 * MB;
  // The first start below counts to 19 and asks nothing; the second is the twentieth and brings up
  // the question.
  WriteConfig("VMemAdviceCount=18\r\n");
  Create(1024, 768);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(GetConfigInt("VMemAdviceCount", 0), 19);
  char smooth[8];
  GetConfigString("Smooth", smooth, sizeof(smooth));
  EXPECT_STREQ(smooth, "2");
  Destroy();

  boxAnswer = IDOK;
  // Create would assert on the result of InitTexMemoryCache, so the device is made alone and the
  // call that ends the program goes inside the try.
  CreateDevice(1024, 768);
  try {
    renderer->InitTexMemoryCache(-1);
    ADD_FAILURE() << "the program goes on after OK";
  } catch (const ProgramExited& exited) {
    EXPECT_EQ(exited.code, 1);
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "游戏程序检测到你的机器分辨率设置为800*600会运行的更加流畅\n你准备这样设置吗?");
  char mode[8], shadow[8];
  // The answer OK must have been written to the settings before the program ended, so that the
  // next start uses it.
  GetConfigString("ScreenMode", mode, sizeof(mode));
  GetConfigString("Shadow2D", shadow, sizeof(shadow));
  EXPECT_STREQ(mode, "800");
  EXPECT_STREQ(shadow, "yes");
}

TEST_F(GraphicTest, ThreeMegabyteCardRefuses1024ModeButStartsIn800) {
  platform::D3dAdapter().textureMemory = 3 * MB;
  CreateDevice(1024, 768);
  EXPECT_THROW(renderer->InitTexMemoryCache(-1), ProgramExited);
  // This refusal arrives through the message box function and lands in RecordedBoxes, while the
  // advice in the test above went through the platform hook into boxes.
  ASSERT_FALSE(RecordedBoxes().empty());
  EXPECT_NE(RecordedBoxes().back().text.find("您的空闲显存小于4兆，无法启动1024×768屏幕模式！"), std::string::npos);
  char mode[8];
  GetConfigString("ScreenMode", mode, sizeof(mode));
  EXPECT_STREQ(mode, "800");
  Destroy();

  // Drops the refusal recorded above, so the last check sees only the boxes of the second start.
  RecordedBoxes().clear();
  Create(800, 600);
  EXPECT_TRUE(RecordedBoxes().empty());
}

// Adds one-picture scenes and a check for video memory to a device that is already created.
class GraphicUploadTest : public GraphicTest {
 protected:
  void SetUp() override {
    GraphicTest::SetUp();
    Create();
  }
  void Draw(TestPicture* picture, int x = 0, int y = 0) {
    Begin();
    renderer->DrawTextureNL(x, y, picture, 0xFFFFFFFF);
    End();
  }
  // nListIndex is -1 while a frame has no texture in video memory.
  static bool InMemory(TestPicture* picture, int frame = 0) { return picture->frames[frame].nListIndex >= 0; }
};

TEST_F(GraphicUploadTest, ClassEvictsItsLeastRecentlyUsedFrame) {
  // Must run before the first draw, as the pool may be cut only while its textures are free. The
  // 100 x 100 pictures then compete for two textures.
  renderer->LimitClass(1, 2);
  TestPicture* a = Keep(gfx::SolidPicture(100, 100, 0xF00F));
  TestPicture* b = Keep(gfx::SolidPicture(100, 100, 0xF0F0));
  TestPicture* c = Keep(gfx::SolidPicture(100, 100, 0xFF00));
  TestPicture* small = Keep(gfx::SolidPicture(20, 20, 0xFFFF));
  Draw(a);
  Draw(b);
  Draw(small);
  Draw(a);  // a is now the most recently used of class 1
  // Both textures are taken and b was used longest ago, so c gets b's texture. Without the second
  // draw of a, a would have been the one to go.
  Draw(c);
  EXPECT_TRUE(InMemory(a));
  EXPECT_FALSE(InMemory(b));
  EXPECT_TRUE(InMemory(c));
  EXPECT_TRUE(InMemory(small)) << "other classes keep their frames";
  EXPECT_EQ(Pixel(5, 5), 0xFFFF0000u);
  EXPECT_EQ(renderer->GetClassPool(1).nLastFree, -1);
}

TEST_F(GraphicUploadTest, FrameNeverEvictsItself) {
  renderer->LimitClass(1, 1);
  // 384 x 100: a class-0 tile and a class-1 tile, listed under class 0.
  TestPicture* wide = Keep(gfx::SolidPicture(384, 100, 0xF0F0));
  TestPicture* single = Keep(gfx::SolidPicture(100, 100, 0xF00F));
  Draw(wide);
  ASSERT_TRUE(InMemory(wide));
  // The only class-1 texture belongs to wide, which is listed under class 0, so class 1 has no
  // frame of its own to give up and the upload fails.
  Draw(single);
  EXPECT_FALSE(InMemory(single));
  EXPECT_TRUE(InMemory(wide));
  EXPECT_EQ(Pixel(5, 5), 0xFF203040u) << "the picture that did not load is not drawn";
  EXPECT_EQ(renderer->GetClassPool(1).nLastFree, -1) << "the texture stays with the wide picture";
}

TEST_F(GraphicUploadTest, ColourSchemeRecoloursVariantsAndDropsTheirFrames) {
  auto picture = std::make_unique<TestPicture>();
  picture->flags = 0x12;
  picture->variant = 1;
  // A single run of 64 pixels of 0xF456 fills the 8 x 8 tile. The flags select run-length data,
  // the kind that is recoloured while decoding.
  picture->AddRawFrame(8, 8, {64, 0x56, 0xF4});
  picture->AddRawFrame(8, 8, {64, 0x56, 0xF4});
  TestPicture* p = Keep(std::move(picture));
  const uint16_t* table2 = GetRecolorTable(2);
  const uint16_t* table3 = GetRecolorTable(3);

  // With variant 1, scheme 3 takes its colours from table 2, and scheme 4 below takes them from
  // table 3.
  EXPECT_EQ(renderer->SetColorScheme(3), 3);
  Draw(p);
  // Loads the second frame as well, so the scheme change later has a frame to drop that is not
  // being drawn.
  p->current = 1;
  Draw(p);
  EXPECT_TRUE(InMemory(p, 0));
  uint16_t colour = table2[0x456];
  // Widens each 4-bit channel to 8 bits by repeating the nibble: 0xA * 0x11 = 0xAA.
  uint32_t expected = 0xFF000000u | ((colour >> 8 & 0xF) * 0x11) << 16 | ((colour >> 4 & 0xF) * 0x11) << 8 |
                      (colour & 0xF) * 0x11;
  EXPECT_EQ(Pixel(2, 2), expected);

  renderer->SetColorScheme(4);
  Draw(p);
  EXPECT_FALSE(InMemory(p, 0)) << "every frame leaves video memory on a scheme change";
  EXPECT_TRUE(InMemory(p, 1));
  // The stamp on the picture follows the scheme it was last drawn with.
  EXPECT_EQ(p->stamp, 4);
  colour = table3[0x456];
  expected = 0xFF000000u | ((colour >> 8 & 0xF) * 0x11) << 16 | ((colour >> 4 & 0xF) * 0x11) << 8 |
             (colour & 0xF) * 0x11;
  EXPECT_EQ(Pixel(2, 2), expected);

  renderer->SetColorScheme(7);
  // -1 steps to the next scheme: 7 wraps round to 1, and the call after that gives 2.
  EXPECT_EQ(renderer->SetColorScheme(-1), 1);
  EXPECT_EQ(renderer->SetColorScheme(-1), 2);
}

TEST_F(GraphicUploadTest, UsageReportCountsDrawsPerClass) {
  g_FrameStats.BeginFrame();
  TestPicture* small = Keep(gfx::SolidPicture(20, 20, 0xFFFF));
  TestPicture* mid = Keep(gfx::SolidPicture(100, 100, 0xFFFF));
  Draw(small);
  Draw(small);
  Draw(mid);
  char text[128];
  renderer->GetTempTexUsage(text, sizeof(text));
  char expected[128];
  int n = 0;
  // The 20 x 20 picture falls into class 4 and is drawn twice; the 100 x 100 one falls into class
  // 1 and is drawn once.
  const int uses[7] = {0, 1, 0, 0, 2, 0, 0};
  for (int c = 0; c < 7; ++c)
    n += std::snprintf(expected + n, sizeof(expected) - n, "%03d/%03d ", uses[c], renderer->GetClassPool(c).nCount);
  // Overwrites the space after the last group, as the report ends without one.
  expected[n - 1] = '\0';
  EXPECT_STREQ(text, expected);
  // The 104-row picture is cut at the 40-row screen.
  EXPECT_EQ(g_FrameStats.m_nIO[0], 2u * (24 * 24 * 2) + 104 * 40 * 2);
  // Counts the whole texture at every draw: 32 x 32 x 2 = 2048 bytes twice for the small picture
  // and 128 x 128 x 2 = 32768 once for the other. The first counter takes picture sizes rounded up
  // to 8 pixels, 20 to 24 and 100 to 104.
  EXPECT_EQ(g_FrameStats.m_nIO[1], 2u * 2048 + 32768);

  // A short buffer must give a cut but terminated text: 7 characters, which is exactly the first
  // class's group.
  char small8[8];
  renderer->GetTempTexUsage(small8, sizeof(small8));
  EXPECT_EQ(std::string(small8), std::string(expected).substr(0, 7));
  g_FrameStats.EndFrame();
}

TEST_F(GraphicUploadTest, UpdateTextureSimpleCopiesWindowAndReuploads) {
  TestPicture* p = Keep(gfx::SolidPicture(256, 256, 0xF00F));
  Draw(p);
  std::vector<WORD> image(10 * 10);
  // Every pixel carries its own index, so a copy from the wrong place shows as a wrong colour.
  for (int i = 0; i < 100; ++i) image[i] = static_cast<WORD>(0xF000 | i);
  // Copies a 4 x 4 window that starts at column 2, row 3 of the 10 x 10 image to the picture's top
  // left corner.
  renderer->UpdateTextureSimple(p, 4, 4, image.data(), 2, 3, 10, 10);
  EXPECT_FALSE(InMemory(p));
  Draw(p);
  // Index 32 holds 0xF020, so green is 2 and blue 0. Red is left out below because no index under
  // 100 reaches its bits.
  uint16_t source = image[3 * 10 + 2];
  EXPECT_EQ(Pixel(0, 0), 0xFF000000u | ((source >> 4 & 0xF) * 0x11) << 8 | (source & 0xF) * 0x11);
  EXPECT_EQ(Pixel(4, 0), 0xFF203040u) << "outside the window the picture is cleared (transparent)";
}
