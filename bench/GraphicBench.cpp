// One frame of 500 picture draws through the renderer at 800 x 600: the tile
// walk, the texture memory lookups and the sprite draws of the software device.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/gfx/GraphicD3D.h"
#include "engine/gfx/TestPicture.h"
#include "platform/d3d/D3d8.h"
#include "platform/win32/Display.h"

namespace {

void BM_FrameOf500SpriteDraws(benchmark::State& state) {
  platform::ResetD3dAdapter();
  platform::SimulateDisplay();
  CGraphicD3Dn renderer;
  g_pGraphic = &renderer;
  renderer.CreateWindowDX(nullptr, 0, 0, 800, 600, 3, 0, -1);
  renderer.InitTexMemoryCache(-1);
  // Interface-sized pictures of several size classes, one of two tiles.
  const int sizes[][2] = {{32, 32}, {64, 48}, {100, 100}, {24, 200}, {200, 120}, {300, 60}};
  std::vector<std::unique_ptr<gfx::TestPicture>> pictures;
  for (const auto& size : sizes) {
    auto p = std::make_unique<gfx::TestPicture>();
    p->AddPlainFrame(size[0], size[1], [](int x, int y) { return static_cast<uint16_t>(0x8000 | ((x * 7 + y) & 0xFFF)); });
    pictures.push_back(std::move(p));
  }
  for (auto _ : state) {
    renderer.Clear(nullptr, 0xFF000000);
    renderer.BeginScene(1, 0);
    for (int i = 0; i < 500; ++i)
      renderer.DrawTextureNL((i * 37) % 760, (i * 53) % 560, pictures[i % pictures.size()].get(), 0xFFFFFFFF);
    renderer.EndScene(nullptr, nullptr);
  }
  pictures.clear();
  g_pGraphic = nullptr;
}
BENCHMARK(BM_FrameOf500SpriteDraws)->Unit(benchmark::kMillisecond);

}  // namespace
