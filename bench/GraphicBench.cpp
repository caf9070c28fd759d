// One frame of 500 picture draws through the renderer at 800 x 600: the tile
// walk, the texture memory lookups and the sprite draws of the software device.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchRenderer.h"
#include "engine/gfx/TestPicture.h"

namespace {

void BM_FrameOf500SpriteDraws(benchmark::State& state) {
  BenchRenderer bench;
  CGraphicD3Dn& renderer = bench.Renderer();
  // Interface-sized pictures of several size classes, one of two tiles.
  const int sizes[][2] = {{32, 32}, {64, 48}, {100, 100}, {24, 200}, {200, 120}, {300, 60}};
  std::vector<std::unique_ptr<gfx::TestPicture>> pictures;
  for (const auto& size : sizes) {
    auto p = std::make_unique<gfx::TestPicture>();
    p->AddPlainFrame(size[0], size[1], [](int x, int y) { return static_cast<uint16_t>(0x8000 | ((x * 7 + y) & 0xFFF)); });
    pictures.push_back(std::move(p));
  }
  for (auto _ : state) {
    bench.Frame([&] {
      for (int i = 0; i < 500; ++i)
        renderer.DrawTextureNL((i * 37) % 760, (i * 53) % 560, pictures[i % pictures.size()].get(), 0xFFFFFFFF);
    });
  }
  pictures.clear();
}
BENCHMARK(BM_FrameOf500SpriteDraws)->Unit(benchmark::kMillisecond);

}  // namespace
