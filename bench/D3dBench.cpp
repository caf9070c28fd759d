// Fill rate of the software device at 800 x 600: 1,000 pictures of 32 x 32
// drawn plain, rotated, scaled (point and linear), onto a 16-bit target and
// alpha tested, each through the general per-pixel path and the row kernels.
#include "D3dBenchDevice.h"

#include <functional>

namespace {

// Adds one 32 x 32 picture to the device and sprite of BenchDevice. Each benchmark builds its own
// Scene, so the states it sets end with it.
struct Scene : BenchDevice {
  IDirect3DTexture8* picture = nullptr;

  explicit Scene(D3DFORMAT target = D3DFMT_X8R8G8B8) : BenchDevice(800, 600, target) {
    device->CreateTexture(32, 32, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &picture);
    D3DLOCKED_RECT locked;
    picture->LockRect(0, &locked, nullptr, 0);
    uint16_t* pixels = static_cast<uint16_t*>(locked.pBits);
    // The top four bits are the alpha: 8 for every third texel, F for the others. The low twelve
    // are a colour pattern: i = 1 gives 0xF025, i = 3 gives 0x806F.
    for (int i = 0; i < 32 * 32; ++i) pixels[i] = static_cast<uint16_t>(((i % 3) ? 0xF000 : 0x8000) | (i * 37 & 0xFFF));
    picture->UnlockRect(0);
  }
  // Runs before the base destructor, so the picture is released while its device still exists.
  ~Scene() { picture->Release(); }

  // 1,000 pictures over the screen, each drawn as the function says.
  void Draw(const std::function<void(int, const D3DXVECTOR2&)>& draw) {
    device->BeginScene();
    sprite->Begin();
    // 768 and 568 are the screen less one picture, so an unscaled one stays inside: the largest x,
    // 767, ends at pixel 799.
    for (int i = 0; i < 1000; ++i) draw(i, D3DXVECTOR2(static_cast<float>((i * 53) % 768), static_cast<float>((i * 29) % 568)));
    sprite->End();
    device->EndScene();
  }
};

void RunSprites(benchmark::State& state, Scene& scene, const std::function<void(int, const D3DXVECTOR2&)>& draw) {
  // Needs the benchmark's first argument, 0 to 3; the earlier kernels come back when this function
  // returns.
  BenchKernels kernels(state);
  for (auto _ : state) scene.Draw(draw);
  state.SetItemsProcessed(state.iterations() * 1000 * 32 * 32);
}

void BM_Sprites1000At800x600(benchmark::State& state) {
  Scene scene;
  RunSprites(state, scene, [&](int i, const D3DXVECTOR2& at) {
    // White leaves the texture as it is; every fourth picture is tinted and its alpha scaled by
    // 192/255.
    scene.sprite->Draw(scene.picture, nullptr, nullptr, nullptr, 0, &at, i % 4 ? 0xFFFFFFFF : 0xC0FF8040);
  });
}
BENCHMARK(BM_Sprites1000At800x600)->ArgName("kernels")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_RotatedSprites1000(benchmark::State& state) {
  Scene scene;
  // The middle of the picture, so each one turns in place, 0.3 radians further than the one
  // before.
  D3DXVECTOR2 centre(16, 16);
  RunSprites(state, scene, [&](int i, const D3DXVECTOR2& at) {
    scene.sprite->Draw(scene.picture, nullptr, nullptr, &centre, 0.3f * i, &at, 0xFFFFFFFF);
  });
}
BENCHMARK(BM_RotatedSprites1000)->ArgName("kernels")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Scaled by 1.5 x 1.25 (items count the texels, not the larger pixel area).
void BM_ScaledSprites1000(benchmark::State& state) {
  Scene scene;
  // Each picture covers 48 x 40 pixels, 1,920 against the 1,024 texels counted, and those near the
  // right or bottom edge are clipped.
  D3DXVECTOR2 scale(1.5f, 1.25f);
  RunSprites(state, scene, [&](int, const D3DXVECTOR2& at) {
    scene.sprite->Draw(scene.picture, nullptr, &scale, nullptr, 0, &at, 0xFFFFFFFF);
  });
}
BENCHMARK(BM_ScaledSprites1000)->ArgName("kernels")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_LinearScaledSprites1000(benchmark::State& state) {
  Scene scene;
  scene.device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
  scene.device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
  D3DXVECTOR2 scale(1.5f, 1.25f);
  RunSprites(state, scene, [&](int, const D3DXVECTOR2& at) {
    scene.sprite->Draw(scene.picture, nullptr, &scale, nullptr, 0, &at, 0xFFFFFFFF);
  });
}
BENCHMARK(BM_LinearScaledSprites1000)->ArgName("kernels")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// A 16-bit back buffer with the ordered dither.
void BM_SpritesOn16BitTarget1000(benchmark::State& state) {
  // Draws the same pictures as BM_Sprites1000At800x600, so the two differ only in the target
  // format.
  Scene scene(D3DFMT_R5G6B5);
  RunSprites(state, scene, [&](int i, const D3DXVECTOR2& at) {
    scene.sprite->Draw(scene.picture, nullptr, nullptr, nullptr, 0, &at, i % 4 ? 0xFFFFFFFF : 0xC0FF8040);
  });
}
BENCHMARK(BM_SpritesOn16BitTarget1000)->ArgName("kernels")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The alpha test of the renderer's states (greater than 170) before the blend.
void BM_AlphaTestedSprites1000(benchmark::State& state) {
  Scene scene;
  scene.device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  scene.device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
  // The texel alphas widen to 255 and 136, so every third texel fails. The tint lowers them to 192
  // and 102, which leaves the same texels passing.
  scene.device->SetRenderState(D3DRS_ALPHAREF, 170);
  RunSprites(state, scene, [&](int i, const D3DXVECTOR2& at) {
    scene.sprite->Draw(scene.picture, nullptr, nullptr, nullptr, 0, &at, i % 4 ? 0xFFFFFFFF : 0xC0FF8040);
  });
}
BENCHMARK(BM_AlphaTestedSprites1000)->ArgName("kernels")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Takes no kernel argument and runs with the kernels already active; no rectangles means the whole
// target, 480,000 pixels a clear.
void BM_FullScreenClear(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0);
  state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_FullScreenClear);

}  // namespace
