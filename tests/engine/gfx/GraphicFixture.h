// A headless renderer on the software device with a small back buffer, test
// pictures built from hand-made tiles, and golden-image comparison.
//
// Golden images live in tests/engine/gfx/golden/. To regenerate them on purpose:
//   ORVEK_UPDATE_GOLDEN=1 ctest -R engine
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CrashTestSupport.h"
#include "engine/core/SettingsFixture.h"
#include "TestPicture.h"
#include "platform/D3dFixture.h"
#include "engine/core/ConfigData.h"
#include "engine/core/EngineSettings.h"
#include "engine/gfx/GraphicD3D.h"
#include "engine/gfx/Texture.h"
#include "platform/d3d/D3d8.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Display.h"
#include "platform/win32/MessageBox.h"

namespace gfx {

// The renderer with a view of its inner state for the tests.
class ProbeGraphic : public CGraphicD3Dn {
 public:
  DWORD NextFrameTime() const { return m_nNextFrameTime; }
  IDirect3DTexture8* CursorTexture() const { return m_pCursorTex; }
  BYTE ManyStages() const { return m_bManyStages; }
  // The device format the renderer names for A1R5G5B5 pictures.
  void SetTexFormatA1(int format) { m_nTexFormatA1 = format; }
  // Keeps only the first `count` textures of a class (all must be free).
  void LimitClass(int cls, int count) {
    TexClassPool& pool = m_Classes[cls];
    while (pool.nCount > count) {
      pool.textures.back()->Release();
      pool.textures.pop_back();
      --pool.nCount;
    }
    pool.nLastFree = pool.nCount - 1;
  }
};

// Compares the image, made opaque (the back buffer has no alpha), with
// tests/engine/gfx/golden/<name>.png.
inline void ExpectGoldenFrame(const std::string& name, std::vector<uint32_t> argb, int width, int height) {
  for (uint32_t& p : argb) p |= 0xFF000000u;
  ExpectGolden(name, argb, width, height, "tests/engine/gfx/golden/");
}

// The renderer under test, created on demand by Create(). Settings files go to
// a temporary game folder; boxes are answered by `boxAnswer` and recorded,
// program ends throw ProgramExited; the clock is manual.
class GraphicTest : public SettingsFixture {
 public:
  void SetUp() override {
    SettingsFixture::SetUp();
    SetExceptionLogPath(dir.File("exception.log").c_str());
    platform::ResetD3dAdapter();
    platform::D3dAdapter().textureMemory = 8 * 1024 * 1024;
    platform::ResetSimulatedDisplay();
    platform::SimulateDisplay();
    savedCeiling = g_nTexBudgetCeiling;
    RecordedBoxes().clear();
    SetMessageBoxFunction(RecordBox);
    SetExitFunction(ThrowOnExit);
    platform::SetMessageBoxHook([this](const char* text, const char*, UINT) {
      boxes.push_back(text ? text : "");
      return boxAnswer;
    });
  }

  void TearDown() override {
    Destroy();
    platform::SetMessageBoxHook(nullptr);
    SetExitFunction(nullptr);
    SetMessageBoxFunction(nullptr);
    SetExceptionLogPath(nullptr);
    g_nTexBudgetCeiling = savedCeiling;
    platform::ResetSimulatedDisplay();
    platform::ResetD3dAdapter();
    SettingsFixture::TearDown();
  }

  // Creates the device (width x height back buffer) and fills the texture memory.
  void Create(int width = 48, int height = 40) {
    CreateDevice(width, height);
    ASSERT_EQ(renderer->InitTexMemoryCache(-1), 1);
  }
  void CreateDevice(int width, int height) {
    renderer = std::make_unique<ProbeGraphic>();
    g_pGraphic = renderer.get();
    ASSERT_EQ(renderer->CreateWindowDX(nullptr, 0, 0, width, height, 3, 0, -1), 1);
  }

  void Destroy() {
    pictures.clear();
    renderer.reset();
    g_pGraphic = nullptr;
  }

  // Opens a scene cleared to the colour (the frame gate off).
  void Begin(DWORD background = 0xFF203040) {
    renderer->Clear(nullptr, background);
    renderer->BeginScene(1, 0);
  }
  void End() { renderer->EndScene(nullptr, nullptr); }

  // The back buffer's pixels, read in place: valid until the next draw. A
  // test that reads a few pixels or rows reads them here, not through a copy
  // of the whole buffer each time (a large block to map and fill under ASan).
  const uint32_t* BackTexels() {
    IDirect3DSurface8* bb = nullptr;
    renderer->GetDevice()->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb);
    const uint32_t* texels = bb->Texels();
    bb->Release();
    return texels;
  }
  // A copy of the back buffer. Copied with memcpy: ASan's memmove, which
  // std::copy of plain values becomes, moves a byte at a time.
  std::vector<uint32_t> BackBuffer() {
    IDirect3DSurface8* bb = nullptr;
    renderer->GetDevice()->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb);
    const uint32_t* texels = bb->Texels();
    std::vector<uint32_t> out(static_cast<size_t>(bb->m_nWidth) * bb->m_nHeight);
    std::memcpy(out.data(), texels, out.size() * sizeof(uint32_t));
    bb->Release();
    return out;
  }
  uint32_t Pixel(int x, int y) { return BackTexels()[y * renderer->GetWidth() + x] | 0xFF000000u; }

  TestPicture* Keep(std::unique_ptr<TestPicture> p) {
    pictures.push_back(std::move(p));
    return pictures.back().get();
  }

  platform::ScopedManualClock clock;
  std::unique_ptr<ProbeGraphic> renderer;
  std::vector<std::unique_ptr<TestPicture>> pictures;
  std::vector<std::string> boxes;
  int boxAnswer = IDCANCEL;
  int savedCeiling = 0;
};

}  // namespace gfx
