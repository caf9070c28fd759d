// Linear samples of a texture stretched along pixel rows (the light map drawn
// four times its size over the frame), kept by pixel row of the target.
//
// Such a draw's sample at a pixel is a function of the pixel alone, given the
// texture's texels and the draw's texel planes (the place and size it is
// drawn at). When the bands draw an area again under a draw that changed (a
// pulsing button, a figure's next picture), the stretched texture under it is
// the same as last frame: its samples are taken from here instead of being
// filtered again from the texels. The key names the texels by their stamp,
// which changes with every write into them, and the planes exactly, so a
// changed light map or a light map drawn elsewhere is sampled afresh.
//
// Each drawing thread keeps its own: nothing here is shared or locked. The
// samples of a few draws are kept at once; a new draw takes the place of the
// one used longest ago, whose rows are freed.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::d3d {

struct SampledRowsKey {
  const uint32_t* texels = nullptr;
  uint64_t stamp = 0;
  int32_t width = 0, height = 0;  // the texture's
  uint32_t addressU = 0, addressV = 0;
  // Each texel plane: its value at its origin, its steps along x and y, and the origin.
  int64_t u[3] = {}, v[3] = {};
  int32_t uOrigin[2] = {}, vOrigin[2] = {};
  const void* target = nullptr;  // the target's pixels and size
  int32_t targetWidth = 0, targetHeight = 0;
  bool operator==(const SampledRowsKey&) const = default;
};

class SampledRows {
 public:
  static constexpr int kPiece = 16;  // columns sampled and kept together
  static constexpr int kDraws = 2;   // draws kept at once

  // The draw whose samples the next calls give: kept ones when the key is a
  // kept draw's, else none yet.
  void Use(const SampledRowsKey& key);

  // The samples of row y (one for each column of the target, indexed by the
  // column), of which those of columns [x0, x0 + n) are valid: the pieces
  // among them not kept yet are first sampled by sample(x, count, out), which
  // writes the samples of columns [x, x + count) to out. Columns and rows lie
  // within the target.
  template <class Sample>
  const uint32_t* Samples(int y, int x0, int n, Sample&& sample) {
    Draw& d = *m_pDraw;
    std::unique_ptr<uint32_t[]>& row = d.rows[static_cast<size_t>(y)];
    if (!row) row.reset(new uint32_t[static_cast<size_t>(d.key.targetWidth)]);
    uint64_t* kept = d.kept.data() + static_cast<size_t>(y) * d.words;
    auto isKept = [kept](int p) { return (kept[p >> 6] >> (p & 63) & 1) != 0; };
    const int last = (x0 + n - 1) / kPiece;
    for (int p = x0 / kPiece; p <= last;) {
      if (isKept(p)) {
        ++p;
        continue;
      }
      int end = p;  // pieces [p, end) are missing: sampled at once
      for (; end <= last && !isKept(end); ++end) kept[end >> 6] |= uint64_t{1} << (end & 63);
      const int from = p * kPiece, to = end * kPiece < d.key.targetWidth ? end * kPiece : d.key.targetWidth;
      sample(from, to - from, row.get() + from);
      p = end;
    }
    return row.get();
  }

 private:
  struct Draw {
    SampledRowsKey key;
    uint64_t used = 0;  // the count of Use() calls when it was last used; 0: empty
    size_t words = 0;   // of the kept pieces' bits, a row
    std::vector<std::unique_ptr<uint32_t[]>> rows;  // a row's samples once one of its pieces is sampled
    std::vector<uint64_t> kept;  // a bit a piece, `words` a row
  };
  std::array<Draw, kDraws> m_Draws;
  Draw* m_pDraw = &m_Draws[0];
  uint64_t m_nUses = 0;
};

}  // namespace platform::d3d
