// The software device as the device benchmarks set it up: a back buffer, a
// sprite and the renderer's usual states (alpha blending of texture times
// diffuse, clamped), the threads it draws with, and the choice of the
// device's kernels per run.
#pragma once

#include "platform/d3d/D3d8.h"
#include "platform/d3d/D3dRowKernels.h"
#include "platform/d3d/D3dx8.h"

#include <benchmark/benchmark.h>

struct BenchDevice {
  IDirect3D8* d3d = nullptr;
  IDirect3DDevice8* device = nullptr;
  ID3DXSprite* sprite = nullptr;

  // threads: those the device draws with (1: no bands, the one-core figures);
  // bandMinPixels: the least a list touches to be drawn by the workers (0:
  // the device's own).
  BenchDevice(UINT width, UINT height, D3DFORMAT format, int threads = 1, unsigned bandMinPixels = 0) {
    platform::ResetD3dAdapter();
    platform::D3dAdapter().bandThreads = threads;
    if (bandMinPixels) platform::D3dAdapter().bandMinPixels = bandMinPixels;
    platform::D3dAdapter().keepUnchangedRows = false;  // every frame drawn: these measure the drawing
    d3d = Direct3DCreate8(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS p{};
    p.BackBufferWidth = width;
    p.BackBufferHeight = height;
    p.BackBufferFormat = format;
    p.Windowed = TRUE;
    p.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &device);
    D3DXCreateSprite(device, &sprite);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_DITHERENABLE, TRUE);  // on 16-bit targets only
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
  }
  ~BenchDevice() {
    sprite->Release();
    device->Release();
    d3d->Release();
  }
  BenchDevice(const BenchDevice&) = delete;
  BenchDevice& operator=(const BenchDevice&) = delete;
};

// The device's kernels for a benchmark's run, from its argument: 0 the general
// per-pixel path, 1 the portable row kernels, 2 the SSE2 ones, 3 the AVX2 ones
// (SSE2 where the processor has no AVX2).
struct BenchKernels {
  platform::d3d::RasterKernels saved = platform::d3d::ActiveRasterKernels();
  explicit BenchKernels(const benchmark::State& state) {
    platform::d3d::SetRasterKernels(static_cast<platform::d3d::RasterKernels>(state.range(0)));
  }
  ~BenchKernels() { platform::d3d::SetRasterKernels(saved); }
};
