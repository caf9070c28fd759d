/*
 * Compares drawn pixels with a stored PNG and turns the outcome into a result that a gtest
 * expectation reports. CompareGolden decodes the golden image, lets Diff count mismatches and
 * paint the difference picture, and then either rewrites the golden image or leaves the actual and
 * difference images for inspection. ExpectGolden wraps it, taking the source root and update mode
 * from the environment. Equal images return before anything is encoded or written.
 */
#include "support/platform/Golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/d3d/Bmp.h"
#include "support/platform/Png.h"
#include "support/platform/TestProcess.h"

namespace test {

namespace {

constexpr uint32_t kDiffColor = 0xFFFF0000;

// An equal pixel of the diff image: the golden pixel at a quarter of its
// brightness, so the red differences stand out and the picture stays readable.
uint32_t Dimmed(uint32_t argb) { return 0xFF000000u | ((argb >> 2) & 0x003F3F3Fu); }

// Tests only the upper bounds, because Diff counts its coordinates up from zero.
bool Inside(int x, int y, int width, int height) { return x < width && y < height; }

// Counts the differing pixels over the larger of both sizes (a pixel that only
// one image has differs) and paints the diff image.
void Diff(const platform::d3d::ArgbImage& golden, const std::vector<uint32_t>& argb, int width, int height,
          SGoldenResult& r, platform::d3d::ArgbImage& diff) {
  // The canvas takes the larger width and height separately. A 4x2 golden image against a 3x3
  // actual one gives 4x3, where only the 3x2 overlap can match, so at least 6 of the 12 pixels
  // differ, including (3,2), which neither image has.
  diff.width = std::max(golden.width, width);
  diff.height = std::max(golden.height, height);
  // Everything starts out as a difference, so the loop has to paint only the pixels that match.
  diff.pixels.assign(static_cast<size_t>(diff.width) * diff.height, kDiffColor);
  for (int y = 0; y < diff.height; ++y) {
    for (int x = 0; x < diff.width; ++x) {
      const bool inGolden = Inside(x, y, golden.width, golden.height);
      const bool inActual = Inside(x, y, width, height);
      if (inGolden && inActual && golden.pixels[y * golden.width + x] == argb[y * width + x]) {
        diff.pixels[y * diff.width + x] = Dimmed(golden.pixels[y * golden.width + x]);
        continue;
      }
      // The first mismatch seeds the box. Without this the initial zeros would hold the left and
      // top edges at 0 wherever the difference lies.
      if (r.nDiffering++ == 0) {
        r.nLeft = r.nRight = x;
        r.nTop = r.nBottom = y;
      }
      r.nLeft = std::min(r.nLeft, x);
      r.nRight = std::max(r.nRight, x);
      r.nTop = std::min(r.nTop, y);
      r.nBottom = std::max(r.nBottom, y);
    }
  }
}

// Adds a slash only where one is needed; an empty directory leaves the file name relative to the
// working directory.
std::string Join(const std::string& dir, const std::string& file) {
  return dir.empty() || dir.back() == '/' ? dir + file : dir + "/" + file;
}

// Used for the paths in messages, so an error is not reported: an empty result falls back to the
// path as given.
std::string Absolute(const std::string& path) {
  std::error_code ignored;
  std::filesystem::path p = std::filesystem::absolute(path, ignored).lexically_normal();
  return p.empty() ? path : p.string();
}

}  // namespace

// Reads the golden image <name>.png; path is set to it whether or not it
// exists.
static bool ReadGolden(const std::string& goldenDir, const std::string& name, platform::d3d::ArgbImage* golden,
                       std::string* path) {
  std::vector<uint8_t> bytes;
  *path = Join(goldenDir, name + ".png");
  // A file that exists but does not decode also returns false, so the caller treats it as a
  // missing golden image.
  return platform::d3d::ReadFileBytes(*path, &bytes) && DecodePng(bytes.data(), bytes.size(), golden);
}

SGoldenResult CompareGolden(const std::string& goldenDir, const std::string& outDir, const std::string& name,
                            const std::vector<uint32_t>& argb, int width, int height, bool update) {
  SGoldenResult r;
  std::string goldenPath;
  platform::d3d::ArgbImage golden;
  const bool present = ReadGolden(goldenDir, name, &golden, &goldenPath);
  platform::d3d::ArgbImage diff;
  if (present) {
    Diff(golden, argb, width, height, r, diff);
    // The result is still the default kSame with an empty message, and update mode leaves a
    // matching golden file untouched.
    if (r.nDiffering == 0) return r;
  }
  const std::vector<uint8_t> encoded = EncodePng(argb.data(), width, height, width);
  const std::string where = present ? std::to_string(r.nDiffering) + " pixels differ within (" +
                                          std::to_string(r.nLeft) + "," + std::to_string(r.nTop) + ")-(" +
                                          std::to_string(r.nRight) + "," + std::to_string(r.nBottom) + ")"
                                    : "no golden image";
  // This comes before the missing and differing cases because update mode handles both: `where`
  // tells which it was, and no actual or difference image is written.
  if (update) {
    const bool written = platform::d3d::WriteFileBytes(goldenPath, encoded);
    r.kind = written ? SGoldenResult::kRewritten : SGoldenResult::kUnwritable;
    r.strMessage = written ? "golden " + name + " rewritten (" + where + "): " + Absolute(goldenPath) +
                                 "; look at it, then run again without ORVEK_UPDATE_GOLDEN"
                           : "golden " + name + " could not be written: " + Absolute(goldenPath);
    return r;
  }
  const std::string actualPath = Join(outDir, name + ".actual.png");
  platform::d3d::WriteFileBytes(actualPath, encoded);
  if (!present) {
    r.kind = SGoldenResult::kMissing;
    r.strMessage = "missing golden " + Absolute(goldenPath) + " (actual image: " + Absolute(actualPath) +
                   "); make it with ORVEK_UPDATE_GOLDEN=1";
    return r;
  }
  const std::string diffPath = Join(outDir, name + ".diff.png");
  platform::d3d::WriteFileBytes(diffPath, EncodePng(diff.pixels.data(), diff.width, diff.height, diff.width));
  r.kind = SGoldenResult::kDiffers;
  r.strMessage = "image differs from golden " + name + ": " + where + "; size " + std::to_string(width) + "x" +
                 std::to_string(height) + " against " + std::to_string(golden.width) + "x" +
                 std::to_string(golden.height) + "; actual " + Absolute(actualPath) + ", diff " + Absolute(diffPath);
  return r;
}

}  // namespace test

void ExpectGolden(const std::string& name, const std::vector<uint32_t>& argb, int width, int height,
                  const std::string& folder) {
  // Without the variable the golden folder is looked up under the current directory. Update mode
  // needs exactly "1"; any other value counts as off.
  const char* source = std::getenv("ORVEK_SOURCE_DIR");
  const char* update = std::getenv("ORVEK_UPDATE_GOLDEN");
  // The actual and difference images go to the folder the executable started in.
  const test::SGoldenResult r =
      test::CompareGolden(std::string(source ? source : ".") + "/" + folder, test::StartDirectory(), name, argb,
                          width, height, update && std::string(update) == "1");
  EXPECT_TRUE(r.Passed()) << r.strMessage;
}
