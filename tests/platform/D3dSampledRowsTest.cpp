// The samples a drawing thread keeps by pixel row: a piece of a row is
// sampled once while its draw stays the same, only the pieces asked for are
// sampled (not the ones between), another draw's samples are its own, and two
// draws keep theirs side by side until a third takes the place of the one used
// longest ago.
#include "platform/d3d/D3dSampledRows.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using platform::d3d::SampledRows;
using platform::d3d::SampledRowsKey;

constexpr int kTargetWidth = 40, kTargetHeight = 3;  // two and a half pieces a row

// The draws differ in one field each: the texels' stamp, a plane, the target.
SampledRowsKey Draw(char name) {
  static const uint32_t texels[1] = {};
  static const uint32_t otherTarget[1] = {};
  SampledRowsKey k;
  k.texels = texels;
  k.stamp = 7;
  k.width = k.height = 1;
  k.targetWidth = kTargetWidth;
  k.targetHeight = kTargetHeight;
  if (name == 'B') k.stamp = 8;
  if (name == 'C') k.u[1] = 1;
  if (name == 'D') k.target = otherTarget;
  return k;
}

// A draw's sample of a pixel: its own for every draw.
uint32_t Sample(char draw, int y, int x) { return static_cast<uint32_t>(draw) << 16 | y << 8 | x; }

using Runs = std::vector<std::pair<int, int>>;  // (first column, count) of each sampling

std::string Show(const Runs& runs) {
  std::string s;
  for (auto [x, n] : runs) s += "(" + std::to_string(x) + "," + std::to_string(n) + ")";
  return s;
}

TEST(D3dSampledRows, PiecesAreSampledOnceForTheirDrawAndKeptForTwoDraws) {
  struct Step {
    char use;  // the draw used from this step on ('-': the last one)
    int y, x0, n;
    Runs sampled;
  };
  const Step steps[] = {
      {'A', 0, 5, 3, {{0, 16}}},
      {'-', 0, 10, 20, {{16, 16}}},             // the first piece kept
      {'-', 0, 30, 10, {{32, 8}}},              // the last piece ends at the target's edge
      {'-', 0, 0, 40, {}},                      // all kept
      {'-', 1, 0, 40, {{0, 40}}},               // another row: missing pieces sampled at once
      {'-', 2, 1, 2, {{0, 16}}},
      {'-', 2, 33, 3, {{32, 8}}},               // the piece between is not sampled ...
      {'-', 2, 0, 40, {{16, 16}}},              // ... until asked for
      {'B', 0, 0, 40, {{0, 40}}},               // other texels
      {'A', 0, 0, 40, {}},                      // A kept beside B
      {'C', 1, 0, 40, {{0, 40}}},               // another place: B, used longest ago, gives way
      {'B', 0, 0, 40, {{0, 40}}},               // B again: sampled afresh; A gives way
      {'C', 1, 0, 40, {}},
      {'A', 1, 20, 4, {{16, 16}}},              // A again, sampled afresh: B gives way
      {'D', 2, 0, 16, {{0, 16}}},               // another target
  };
  SampledRows rows;
  char draw = 0;
  for (const Step& step : steps) {
    if (step.use != '-') {
      draw = step.use;
      rows.Use(Draw(draw));
    }
    Runs runs;
    const uint32_t* row = rows.Samples(step.y, step.x0, step.n, [&](int x, int count, uint32_t* out) {
      runs.emplace_back(x, count);
      for (int i = 0; i < count; ++i) out[i] = Sample(draw, step.y, x + i);
    });
    std::string at = std::string("draw ") + draw + ", row " + std::to_string(step.y) + " from " + std::to_string(step.x0);
    EXPECT_EQ(Show(runs), Show(step.sampled)) << at;
    for (int x = step.x0; x < step.x0 + step.n; ++x) ASSERT_EQ(row[x], Sample(draw, step.y, x)) << at << ": column " << x;
  }
}

}  // namespace
