/*
 * Decodes small JPEG files built by MakeJpeg, from memory and by path, and checks the pixel order,
 * the grey conversion and the refusals. Colour values are compared with a tolerance because the
 * format is lossy.
 */
#include "platform/jpeg/Jpeg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "support/platform/JpegFixture.h"

namespace {

using platform::jpeg::BgrImage;

TEST(JpegTest, DecodesColourAsBgrRows) {
  // Flat 16 x 8 halves survive quality 100 within a step or two.
  std::vector<uint8_t> rgb;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const uint8_t red[3] = {250, 10, 20}, blue[3] = {0, 40, 200};
      const uint8_t* c = y < 8 ? red : blue;
      rgb.insert(rgb.end(), c, c + 3);
    }
  }
  std::vector<uint8_t> file = MakeJpeg(16, 16, 3, rgb);
  BgrImage image;
  ASSERT_TRUE(platform::jpeg::DecodeMemory(file.data(), file.size(), &image));
  ASSERT_EQ(image.width, 16);
  ASSERT_EQ(image.height, 16);
  ASSERT_EQ(image.pixels.size(), 16u * 16 * 3);
  EXPECT_NEAR(image.pixels[0], 20, 3);   // blue first
  EXPECT_NEAR(image.pixels[2], 250, 3);  // red last
  // Row 12, column 3, at three bytes a pixel: (12 * 16 + 3) * 3 = 585, well inside the blue half.
  size_t lower = (12 * 16 + 3) * 3;
  EXPECT_NEAR(image.pixels[lower], 200, 3);
  EXPECT_NEAR(image.pixels[lower + 1], 40, 3);
}

TEST(JpegTest, GreyFilesBecomeThreeEqualChannelsAndFilesDecodeByGamePath) {
  std::vector<uint8_t> grey(8 * 8, 128);
  std::vector<uint8_t> file = MakeJpeg(8, 8, 1, grey);
  TempDir dir;
  dir.Write("pic/Face.jpg", std::string(file.begin(), file.end()));
  BgrImage image;
  // The file was written as pic/Face.jpg, so decoding has to go through the path matching that
  // handles backslashes and case.
  ASSERT_TRUE(platform::jpeg::DecodeFile((dir.Path() + "\\pic\\face.jpg").c_str(), &image));
  ASSERT_EQ(image.pixels.size(), 8u * 8 * 3);
  // JPEG subtracts 128 from each sample before coding, so a flat 128 becomes all zeros and comes
  // back exact.
  EXPECT_EQ(image.pixels[0], 128);
  EXPECT_EQ(image.pixels[1], 128);
  EXPECT_EQ(image.pixels[2], 128);
}

TEST(JpegTest, RefusesDamagedMissingAndOversizedFiles) {
  std::vector<uint8_t> file = MakeJpeg(8, 8, 1, std::vector<uint8_t>(64, 7));
  BgrImage image;
  EXPECT_FALSE(platform::jpeg::DecodeMemory(file.data(), 20, &image));
  std::vector<uint8_t> garbage(200, 0x55);
  EXPECT_FALSE(platform::jpeg::DecodeMemory(garbage.data(), garbage.size(), &image));
  EXPECT_FALSE(platform::jpeg::DecodeFile("/nonexistent/none.jpg", &image));
  // One row high and 8 pixels too wide, so the width alone is what breaks the limit.
  std::vector<uint8_t> wide = MakeJpeg(platform::jpeg::MAX_SIDE + 8, 1, 1,
                                       std::vector<uint8_t>(platform::jpeg::MAX_SIDE + 8, 0));
  EXPECT_FALSE(platform::jpeg::DecodeMemory(wide.data(), wide.size(), &image));
  // The same image went through every refused call, and none of them left a size in it.
  EXPECT_EQ(image.width, 0);
}

}  // namespace
