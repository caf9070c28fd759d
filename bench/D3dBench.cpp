// Fill rate of the software device at the game's resolution.
#include "platform/d3d/D3d8.h"
#include "platform/d3d/D3dx8.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Scene {
  IDirect3D8* d3d = nullptr;
  IDirect3DDevice8* device = nullptr;
  ID3DXSprite* sprite = nullptr;
  IDirect3DTexture8* picture = nullptr;

  Scene() {
    platform::ResetD3dAdapter();
    d3d = Direct3DCreate8(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS p{};
    p.BackBufferWidth = 800;
    p.BackBufferHeight = 600;
    p.BackBufferFormat = D3DFMT_X8R8G8B8;
    p.Windowed = TRUE;
    d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &device);
    D3DXCreateSprite(device, &sprite);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->CreateTexture(32, 32, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &picture);
    D3DLOCKED_RECT locked;
    picture->LockRect(0, &locked, nullptr, 0);
    uint16_t* pixels = static_cast<uint16_t*>(locked.pBits);
    for (int i = 0; i < 32 * 32; ++i) pixels[i] = static_cast<uint16_t>(((i % 3) ? 0xF000 : 0x8000) | (i * 37 & 0xFFF));
    picture->UnlockRect(0);
  }
  ~Scene() {
    picture->Release();
    sprite->Release();
    device->Release();
    d3d->Release();
  }
};

void BM_Sprites1000At800x600(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.device->BeginScene();
    scene.sprite->Begin();
    for (int i = 0; i < 1000; ++i) {
      D3DXVECTOR2 at(static_cast<float>((i * 53) % 768), static_cast<float>((i * 29) % 568));
      scene.sprite->Draw(scene.picture, nullptr, nullptr, nullptr, 0, &at, i % 4 ? 0xFFFFFFFF : 0xC0FF8040);
    }
    scene.sprite->End();
    scene.device->EndScene();
  }
  state.SetItemsProcessed(state.iterations() * 1000 * 32 * 32);
}
BENCHMARK(BM_Sprites1000At800x600)->Unit(benchmark::kMillisecond);

void BM_RotatedSprites1000(benchmark::State& state) {
  Scene scene;
  D3DXVECTOR2 centre(16, 16);
  for (auto _ : state) {
    scene.device->BeginScene();
    for (int i = 0; i < 1000; ++i) {
      D3DXVECTOR2 at(static_cast<float>((i * 53) % 768), static_cast<float>((i * 29) % 568));
      scene.sprite->Draw(scene.picture, nullptr, nullptr, &centre, 0.3f * i, &at, 0xFFFFFFFF);
    }
    scene.device->EndScene();
  }
  state.SetItemsProcessed(state.iterations() * 1000 * 32 * 32);
}
BENCHMARK(BM_RotatedSprites1000)->Unit(benchmark::kMillisecond);

void BM_FullScreenClear(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0);
  state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_FullScreenClear);

}  // namespace
