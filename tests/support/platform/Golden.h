// Golden-image comparison, the one every pixel test uses.
//
// A golden image is <source>/<folder><name>.png (8-bit RGBA). A comparison
// that differs fails, and leaves two images in the test's working directory:
// <name>.actual.png (what was drawn) and <name>.diff.png (the golden image
// darkened, the differing pixels in red), and says how many pixels differ and
// where. To accept new images on purpose:
//   ORVEK_UPDATE_GOLDEN=1 ctest -R <tests>
// rewrites every golden image that differs (or is missing) and fails those
// comparisons, saying so: a run that rewrote images is never green. Run again
// without the variable to see them pass.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

struct SGoldenResult {
  enum EKind {
    kSame,       // equal to the golden image
    kMissing,    // no readable golden image
    kDiffers,    // pixels or size differ
    kRewritten,  // update mode wrote the golden image: a failure all the same
    kUnwritable, // update mode could not write it
  };
  EKind kind = kSame;
  int nDiffering = 0;  // differing pixels over the larger of both sizes
  int nLeft = 0, nTop = 0, nRight = -1, nBottom = -1;  // their bounding box, inclusive
  std::string strMessage;  // empty when the images are the same

  bool Passed() const { return kind == kSame; }
};

// Compares the ARGB pixels (top row first) with <goldenDir>/<name>.png. With
// update set, a missing or differing golden image is written instead
// (kRewritten); otherwise a difference writes <outDir>/<name>.actual.png and
// <outDir>/<name>.diff.png.
SGoldenResult CompareGolden(const std::string& goldenDir, const std::string& outDir, const std::string& name,
                            const std::vector<uint32_t>& argb, int width, int height, bool update);

}  // namespace test

// The test's comparison: folder is relative to the source root
// (ORVEK_SOURCE_DIR), update mode is ORVEK_UPDATE_GOLDEN=1, the images of a
// mismatch go to the working directory. A result other than kSame is a
// non-fatal failure carrying its message.
void ExpectGolden(const std::string& name, const std::vector<uint32_t>& argb, int width, int height,
                  const std::string& folder = "tests/platform/golden/");
