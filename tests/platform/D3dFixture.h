// A software device with a small lockable back buffer, textures made from ARGB
// pixels, and golden-image comparison for the device tests (golden images in
// tests/platform/golden/; see support/platform/Golden.h).
#pragma once

#include "platform/d3d/Bmp.h"
#include "platform/d3d/D3d8.h"
#include "platform/d3d/D3dPixel.h"
#include "support/platform/Golden.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

struct Vertex28 {
  float x, y, z, rhw;
  D3DCOLOR color;
  float u, v;
};
constexpr DWORD kFvf28 = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

class D3dTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetD3dAdapter();
    d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    CreateDevice(kSize, kSize, D3DFMT_X8R8G8B8);
  }

  void TearDown() override {
    if (device) device->Release();
    if (d3d) d3d->Release();
    platform::ResetD3dAdapter();
  }

  void CreateDevice(UINT width, UINT height, D3DFORMAT format) {
    if (device) device->Release();
    device = nullptr;
    params = D3DPRESENT_PARAMETERS{};
    params.BackBufferWidth = width;
    params.BackBufferHeight = height;
    params.BackBufferFormat = format;
    params.BackBufferCount = 1;
    params.SwapEffect = D3DSWAPEFFECT_COPY;
    params.Windowed = TRUE;
    params.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params, &device),
              D3D_OK);
    device->SetVertexShader(kFvf28);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
  }

  // A managed texture holding the pixels (ARGB, row by row) in the format.
  IDirect3DTexture8* MakeTexture(D3DFORMAT format, int width, int height, const std::vector<uint32_t>& argb) {
    IDirect3DTexture8* tex = nullptr;
    EXPECT_EQ(device->CreateTexture(width, height, 1, 0, format, D3DPOOL_MANAGED, &tex), D3D_OK);
    D3DLOCKED_RECT locked;
    EXPECT_EQ(tex->LockRect(0, &locked, nullptr, 0), D3D_OK);
    for (int y = 0; y < height; ++y) {
      platform::d3d::RowFromArgb(format, argb.data() + y * width, static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch,
                                 width);
    }
    tex->UnlockRect(0);
    return tex;
  }

  // The back buffer's pixels, read in place: valid until the next draw.
  const uint32_t* BackTexels() {
    IDirect3DSurface8* bb = nullptr;
    device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb);
    const uint32_t* texels = bb->Texels();
    bb->Release();
    return texels;
  }
  // A copy, made with memcpy (ASan's memmove, which std::copy of plain values
  // becomes, moves a byte at a time).
  std::vector<uint32_t> BackBuffer() {
    IDirect3DSurface8* bb = nullptr;
    device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb);
    const uint32_t* texels = bb->Texels();
    std::vector<uint32_t> out(static_cast<size_t>(bb->m_nWidth) * bb->m_nHeight);
    std::memcpy(out.data(), texels, out.size() * sizeof(uint32_t));
    bb->Release();
    return out;
  }

  uint32_t Pixel(int x, int y) { return BackTexels()[y * params.BackBufferWidth + x]; }

  void Quad(float x0, float y0, float x1, float y1, D3DCOLOR color, float u0 = 0, float v0 = 0, float u1 = 1,
            float v1 = 1) {
    Vertex28 v[4] = {{x0, y0, 0.5f, 1, color, u0, v0},
                     {x1, y0, 0.5f, 1, color, u1, v0},
                     {x0, y1, 0.5f, 1, color, u0, v1},
                     {x1, y1, 0.5f, 1, color, u1, v1}};
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(Vertex28)), D3D_OK);
  }

  static constexpr UINT kSize = 16;
  IDirect3D8* d3d = nullptr;
  IDirect3DDevice8* device = nullptr;
  D3DPRESENT_PARAMETERS params;
};
