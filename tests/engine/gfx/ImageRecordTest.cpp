#include "engine/gfx/ImageRecord.h"

#include <gtest/gtest.h>

#include <vector>

#include "tools/packwriter/ImageWriter.h"

using packwriter::Bytes;
using packwriter::ImageFrame;
using packwriter::ImageOptions;

namespace {

// A frame whose pixels vary in colour and alpha, with a few runs of equal pixels.
ImageFrame PatternFrame(int width, int height) {
  ImageFrame f;
  f.width = width;
  f.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint16_t p = x < width / 2 ? 0xF123 : static_cast<uint16_t>(((x + y) % 16) << 12 | (x * 7 + y) % 4096);
      f.pixels.push_back(p);
    }
  }
  return f;
}

TEST(ImageRecordTest, PaddedSizeRoundsBySizeWithinItsTile) {
  const int cases[][2] = {{200, 208}, {100, 104}, {300, 304}, {384, 384}, {385, 400}, {8, 8}, {1, 8}, {128, 128}};
  for (const auto& c : cases) EXPECT_EQ(PadImageSize(c[0]), c[1]) << c[0];
}

TEST(ImageRecordTest, BuiltPicturesTakeTheHeightRoundingFromTheWidth) {
  EXPECT_EQ(PadBuiltWidth(129), 144);
  EXPECT_EQ(PadBuiltWidth(128), 128);
  EXPECT_EQ(PadBuiltHeight(17, 5), 16);
  EXPECT_EQ(PadBuiltHeight(16, 5), 5);
}

TEST(ImageRecordTest, TileSizeClassTakesTheFirstMatch) {
  const int cases[][3] = {{32, 32, 4}, {33, 10, 3}, {64, 64, 3}, {64, 65, 2}, {10, 256, 2}, {128, 16, 6},
                          {65, 17, 1}, {128, 128, 1}, {256, 16, 5}, {129, 17, 0}, {256, 256, 0}, {257, 1, -1}};
  for (const auto& c : cases) EXPECT_EQ(TileSizeClass(c[0], c[1]), c[2]) << c[0] << "x" << c[1];
}

TEST(ImageRecordTest, CheckAcceptsEveryTileKindTheWriterMakes) {
  const packwriter::ImageEncoding encodings[] = {packwriter::ENCODE_PLAIN, packwriter::ENCODE_RLE,
                                                 packwriter::ENCODE_BLOCK, packwriter::ENCODE_BLOCK_RLE};
  for (auto encoding : encodings) {
    for (bool alpha : {false, true}) {
      ImageOptions o;
      o.encoding = encoding;
      o.alpha = alpha;
      o.interval = 4;
      Bytes record = packwriter::ImageRecord({PatternFrame(300, 40), PatternFrame(16, 8)}, o);
      ASSERT_FALSE(record.empty());
      EXPECT_TRUE(CheckTexFile(record.data(), static_cast<int>(record.size()))) << encoding << " " << alpha;
      // Every shorter prefix cuts a field or a block.
      for (size_t n = 0; n < record.size(); n += 7) {
        EXPECT_FALSE(CheckTexFile(record.data(), static_cast<int>(n))) << encoding << " " << alpha << " " << n;
      }
      EXPECT_FALSE(CheckTexFile(record.data(), static_cast<int>(record.size()) - 1));
    }
  }
}

TEST(ImageRecordTest, CheckRefusesFieldsOutsideItsLimits) {
  Bytes good = packwriter::SolidImageRecord(4, 4, 0xF000);
  struct Damage {
    size_t at;
    std::vector<uint8_t> bytes;
  };
  const Damage damages[] = {
      {0, {2}},           // version
      {1, {0x10}},        // no pixel format
      {2, {0, 0}},        // no frames
      {2, {1, 2}},        // 513 frames
      {4, {1, 2}},        // interval 513
      {6, {0, 0}},        // width 0
      {6, {1, 8}},        // width 2049
      {10, {1, 4}},       // x offset 1025
      {12, {0xFF, 0xFB}}, // y offset -1025
      {14, {9}},          // 9 tiles across
      {15, {0}},          // no tiles down
  };
  ASSERT_TRUE(CheckTexFile(good.data(), static_cast<int>(good.size())));
  for (const Damage& d : damages) {
    Bytes bad = good;
    std::copy(d.bytes.begin(), d.bytes.end(), bad.begin() + d.at);
    EXPECT_FALSE(CheckTexFile(bad.data(), static_cast<int>(bad.size()))) << "at " << d.at;
  }
  EXPECT_FALSE(CheckTexFile(nullptr, 100));
}

// Plain tiles must fill their place in the frame exactly: tiles are cut at
// multiples of 256 pixels, so the renderer decodes each at the size of its
// place; a tile of another size, or one beyond the frame, would never draw.
TEST(ImageRecordTest, CheckRefusesTilesThatDoNotFitTheirPlace) {
  // One frame (width, height, tiles across and down) of plain tiles of the given sizes.
  auto record = [](int width, int height, int across, int down, std::vector<std::pair<int, int>> tiles) {
    Bytes r = {3, 0x02, 1, 0, 0, 0, uint8_t(width), uint8_t(width >> 8), uint8_t(height), uint8_t(height >> 8),
               0, 0, 0, 0, uint8_t(across), uint8_t(down)};
    for (auto [w, h] : tiles) {
      r.push_back(static_cast<uint8_t>(w - 1));
      r.push_back(static_cast<uint8_t>(h - 1));
      r.insert(r.end(), static_cast<size_t>(w * h * 2), 0x11);
    }
    return r;
  };
  struct Case {
    const char* what;
    Bytes bytes;
    bool fits;
  };
  const Case cases[] = {
      {"exact", record(100, 10, 1, 1, {{100, 10}}), true},
      {"two across", record(300, 10, 2, 1, {{256, 10}, {44, 10}}), true},
      {"narrower tile", record(100, 10, 1, 1, {{50, 10}}), false},
      {"shorter tile", record(100, 10, 1, 1, {{100, 9}}), false},
      {"tile beyond the frame", record(100, 10, 2, 1, {{100, 10}, {1, 10}}), false},
      {"too few tiles", record(300, 10, 1, 1, {{256, 10}}), false},
      {"first tile not cut at 256", record(300, 10, 2, 1, {{200, 10}, {100, 10}}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckTexFile(c.bytes.data(), static_cast<int>(c.bytes.size())), c.fits) << c.what;
  }
}

// A 2 x 2 run-length tile with the given colour runs and alpha runs.
Bytes RunTileRecord(const Bytes& colour, const Bytes& alpha) {
  Bytes r = {3, 0x02 | 0x10 | 0x40, 1, 0, 0, 0, 2, 0, 2, 0, 0, 0, 0, 0, 1, 1, 1, 1};
  for (const Bytes* block : {&colour, &alpha}) {
    for (int i = 0; i < 4; ++i) r.push_back(static_cast<uint8_t>(block->size() >> (8 * i)));
    r.insert(r.end(), block->begin(), block->end());
  }
  return r;
}

TEST(ImageRecordTest, CheckWalksRunsToExactlyTheTile) {
  const Bytes fourPixels = {4, 0x34, 0x12};
  const Bytes twoAlphaBytes = {2, 0xFF};
  struct Case {
    Bytes colour, alpha;
    bool ok;
  };
  const Case cases[] = {
      {fourPixels, twoAlphaBytes, true},
      {{3, 0x34, 0x12}, twoAlphaBytes, false},                         // one pixel short
      {{2, 1, 1, 131, 1, 1, 2, 2, 3, 3}, twoAlphaBytes, false},        // one pixel over
      {{130, 1, 1, 2, 2, 2, 3, 3}, twoAlphaBytes, true},               // literal then repeat
      {{130, 1, 1}, twoAlphaBytes, false},                             // literal cut short
      {fourPixels, {130, 0xF0, 0x0F}, true},                           // literal alpha bytes
      {fourPixels, {1, 0xFF}, false},                                  // alpha short
      {fourPixels, {128, 0xFF}, false},                                // 128 repeats the byte 128 times
      {fourPixels, {128}, false},                                      // and needs that byte
  };
  for (const Case& c : cases) {
    Bytes r = RunTileRecord(c.colour, c.alpha);
    EXPECT_EQ(CheckTexFile(r.data(), static_cast<int>(r.size())), c.ok) << &c - cases;
  }
}

TEST(ImageRecordTest, CheckWalksAlphaBlocksOfEveryEncoding) {
  ImageOptions o;
  o.alpha = true;
  Bytes r = packwriter::ImageRecord({PatternFrame(4, 4)}, o);
  ASSERT_TRUE(CheckTexFile(r.data(), static_cast<int>(r.size())));
  const size_t alphaRuns = 6 + 10 + 2 + 4 * 4 * 2 + 4;  // header, frame, tile size, pixels, alpha length
  r[alphaRuns] = 127;  // runs over the tile
  EXPECT_FALSE(CheckTexFile(r.data(), static_cast<int>(r.size())));
}

TEST(ImageRecordTest, FindRunPixelTakesTheIndexAfterARunFromTheNextRun) {
  const Bytes runs = {3, 0x34, 0x12, 130, 0x01, 0x00, 0x02, 0x00};
  WORD p = 0;
  ASSERT_TRUE(FindRunPixel(runs.data(), static_cast<int>(runs.size()), 2, &p));
  EXPECT_EQ(p, 0x1234);
  ASSERT_TRUE(FindRunPixel(runs.data(), static_cast<int>(runs.size()), 3, &p));
  EXPECT_EQ(p, 1);
  ASSERT_TRUE(FindRunPixel(runs.data(), static_cast<int>(runs.size()), 4, &p));
  EXPECT_EQ(p, 2);
  EXPECT_FALSE(FindRunPixel(runs.data(), static_cast<int>(runs.size()), 5, &p));
  EXPECT_FALSE(FindRunPixel(runs.data(), 6, 4, &p));  // the literal is cut short
}

TEST(ImageRecordTest, DitherRoundsByTheColumnThreshold) {
  struct Case {
    int value, column, out;
  };
  // 8 is 8/17 of a step: 120 exceeds threshold 59 (column 2) but not 235 (column 1).
  const Case cases[] = {{255, 0, 240}, {0, 5, 0}, {8, 2, 16}, {8, 1, 0}, {8, 0, 16}, {17, 1, 16}, {254, 0, 240}};
  for (const Case& c : cases) EXPECT_EQ(DitherChannel(c.value, c.column), c.out) << c.value << "@" << c.column;
}

}  // namespace
