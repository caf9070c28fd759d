// The golden-image comparison itself: what a mismatch reports and leaves
// behind, and that update mode never passes a comparison it rewrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/d3d/Bmp.h"
#include "support/platform/Golden.h"
#include "support/platform/Png.h"

namespace {

using test::CompareGolden;
using test::SGoldenResult;

constexpr uint32_t kRed = 0xFFFF0000;

// The cast widens the width before the multiplication, so the product is a size_t and not an int.
std::vector<uint32_t> Plain(int width, int height, uint32_t argb = 0xFF204080) {
  return std::vector<uint32_t>(static_cast<size_t>(width) * height, argb);
}

// ASSERT macros need a void function, so failures here are EXPECTs: the image is returned even
// when loading failed, and the caller's own checks then run on it.
platform::d3d::ArgbImage Load(const std::string& path) {
  std::vector<uint8_t> bytes;
  platform::d3d::ArgbImage image;
  EXPECT_TRUE(platform::d3d::ReadFileBytes(path, &bytes)) << path;
  EXPECT_TRUE(test::DecodePng(bytes.data(), bytes.size(), &image)) << path;
  return image;
}

// Gives each test an 8 x 6 golden image named "img". Golden images and output have separate
// folders, so a test can tell which of the two a comparison wrote to.
class GoldenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.File("golden"));
    std::filesystem::create_directories(dir.File("out"));
    // No golden image exists yet, so update mode writes one and reports kRewritten. A failure here
    // keeps the test body from running.
    ASSERT_EQ(Compare("img", Plain(8, 6), true).kind, SGoldenResult::kRewritten);  // the first golden
  }
  SGoldenResult Compare(const std::string& name, const std::vector<uint32_t>& argb, bool update, int width = 8,
                        int height = 6) {
    return CompareGolden(dir.File("golden"), dir.File("out"), name, argb, width, height, update);
  }
  bool Exists(const std::string& file) const { return std::filesystem::exists(dir.File(file)); }

  TempDir dir;
};

}  // namespace

TEST_F(GoldenTest, SameImagePassesAndLeavesNothingBehind) {
  // Update mode must pass as well when the images are equal: there is nothing to rewrite.
  for (bool update : {false, true}) {
    SGoldenResult r = Compare("img", Plain(8, 6), update);
    EXPECT_TRUE(r.Passed()) << r.strMessage;
    EXPECT_TRUE(r.strMessage.empty());
  }
  EXPECT_FALSE(Exists("out/img.actual.png"));
  EXPECT_FALSE(Exists("out/img.diff.png"));
}

TEST_F(GoldenTest, MismatchCountsAndBoundsTheDifferenceAndWritesActualAndDiff) {
  std::vector<uint32_t> argb = Plain(8, 6);
  // Pixels are stored row by row, so the index is y * width + x: 1 * 8 + 2 = 10 is the pixel at
  // (2, 1).
  argb[1 * 8 + 2] = kRed;  // (2, 1)
  argb[4 * 8 + 5] = kRed;  // (5, 4)
  SGoldenResult r = Compare("img", argb, false);
  EXPECT_FALSE(r.Passed());
  EXPECT_EQ(r.kind, SGoldenResult::kDiffers);
  EXPECT_EQ(r.nDiffering, 2);
  // Right and bottom are inclusive. They name the last differing pixel, (5, 4), not the one after
  // it.
  EXPECT_EQ(std::vector<int>({r.nLeft, r.nTop, r.nRight, r.nBottom}), std::vector<int>({2, 1, 5, 4}));
  EXPECT_NE(r.strMessage.find("2 pixels differ within (2,1)-(5,4)"), std::string::npos) << r.strMessage;

  platform::d3d::ArgbImage actual = Load(dir.File("out/img.actual.png"));
  EXPECT_EQ(actual.pixels, argb);
  platform::d3d::ArgbImage diff = Load(dir.File("out/img.diff.png"));
  ASSERT_EQ(diff.pixels.size(), argb.size());
  EXPECT_EQ(diff.pixels[1 * 8 + 2], kRed);
  EXPECT_EQ(diff.pixels[4 * 8 + 5], kRed);
  // The golden colour is 0xFF204080. Each colour channel is quartered (0x20 to 0x08, 0x40 to 0x10,
  // 0x80 to 0x20) and alpha stays at 0xFF, so the red marks stand out.
  EXPECT_EQ(diff.pixels[0], 0xFF081020u);  // an equal pixel: the golden one, darkened
  EXPECT_EQ(Load(dir.File("golden/img.png")).pixels, Plain(8, 6));  // the golden image stays
}

// The new image is 9 wide against 8. Column 8 exists in one image and has 6 rows, which gives 6
// pixels within (8,0)-(8,5), although the shared area is equal.
TEST_F(GoldenTest, SizeChangeCountsEveryPixelOnlyOneImageHas) {
  SGoldenResult r = Compare("img", Plain(9, 6), false, 9, 6);
  EXPECT_EQ(r.kind, SGoldenResult::kDiffers);
  EXPECT_EQ(r.nDiffering, 6);  // the new column
  EXPECT_EQ(std::vector<int>({r.nLeft, r.nTop, r.nRight, r.nBottom}), std::vector<int>({8, 0, 8, 5}));
  EXPECT_NE(r.strMessage.find("9x6 against 8x6"), std::string::npos) << r.strMessage;
  EXPECT_EQ(Load(dir.File("out/img.diff.png")).width, 9);
}

TEST_F(GoldenTest, MissingGoldenFailsAndKeepsTheActualImage) {
  SGoldenResult r = Compare("new", Plain(8, 6), false);
  EXPECT_EQ(r.kind, SGoldenResult::kMissing);
  EXPECT_FALSE(r.Passed());
  EXPECT_TRUE(Exists("out/new.actual.png"));
  // Without update mode no golden image may appear; otherwise the next run would compare the image
  // with itself and pass.
  EXPECT_FALSE(Exists("golden/new.png"));
}

// Update mode writes what differs or is missing, and that comparison fails and
// says so; the next run without update mode passes.
TEST_F(GoldenTest, UpdateModeRewritesButNeverPasses) {
  const std::vector<uint32_t> changed = Plain(8, 6, 0xFF00FF00);
  // "img" has a golden image that differs and "new" has none; both must end as kRewritten.
  for (const char* name : {"img", "new"}) {
    SGoldenResult r = Compare(name, changed, true);
    EXPECT_EQ(r.kind, SGoldenResult::kRewritten) << name;
    EXPECT_FALSE(r.Passed()) << name;
    EXPECT_NE(r.strMessage.find("rewritten"), std::string::npos) << r.strMessage;
    EXPECT_EQ(Load(dir.File(std::string("golden/") + name + ".png")).pixels, changed) << name;
    EXPECT_TRUE(Compare(name, changed, false).Passed()) << name;
  }
  EXPECT_FALSE(Exists("out/img.actual.png"));

  // Update mode does not create the missing golden folder, so the write fails and gets a result of
  // its own.
  SGoldenResult r = CompareGolden(dir.File("no/such/folder"), dir.File("out"), "img", changed, 8, 6, true);
  EXPECT_EQ(r.kind, SGoldenResult::kUnwritable);
  EXPECT_FALSE(r.Passed());
}

TEST(PngTest, PixelsAndAlphaRoundTripAndDamagedFilesAreRefused) {
  std::vector<uint32_t> argb(7 * 5);
  // The product is cut to 32 bits and spreads over all four bytes, alpha included, so swapped
  // channels or a lost alpha would show. Pixel 1, for example, is 0x9E3779B9.
  for (size_t i = 0; i < argb.size(); ++i) argb[i] = static_cast<uint32_t>(i * 0x9E3779B9u);
  const std::vector<uint8_t> png = test::EncodePng(argb.data(), 7, 5, 7);
  platform::d3d::ArgbImage image;
  ASSERT_TRUE(test::DecodePng(png.data(), png.size(), &image));
  EXPECT_EQ(image.width, 7);
  EXPECT_EQ(image.height, 5);
  EXPECT_EQ(image.pixels, argb);
  // The cuts leave nothing, the 8-byte signature alone, a header chunk broken off before its end
  // at byte 33, and a file without its 12-byte end chunk and the byte before that.
  for (size_t cut : {size_t{0}, size_t{8}, size_t{30}, png.size() - 13}) {
    EXPECT_FALSE(test::DecodePng(png.data(), cut, &image)) << cut;
  }
  std::vector<uint8_t> damaged = png;
  // The signature and header chunk take 33 bytes, and the next chunk's length and type 8 more, so
  // its data starts at 41.
  damaged[45] ^= 0xFF;  // inside the compressed rows
  EXPECT_FALSE(test::DecodePng(damaged.data(), damaged.size(), &image));
}
