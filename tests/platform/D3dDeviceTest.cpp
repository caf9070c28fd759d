/*
 * Checks the platform's Direct3D 8 object and device: creation with its fallbacks, loss and reset,
 * texture memory, the rules for drawing, and the worker threads that draw in bands. The fixture
 * supplies the interface, the creation parameters and a working device. Tests steer the outcome by
 * writing to the shared settings in D3dAdapter() before the call that is to see them. A lost
 * device moves through fixed steps: the loss has to end before Reset can succeed, and Reset has to
 * succeed before Present does.
 */
#include "D3dFixture.h"
#include "platform/d3d/D3dBands.h"
#include "support/platform/ScopedEnv.h"
#include "support/platform/TestProcess.h"

#include <sched.h>

#include <algorithm>
#include <thread>

// The renderer walks HAL+hardware, HAL+software, then REF+software.
static HRESULT CreateWithFallbacks(IDirect3D8* d3d, D3DPRESENT_PARAMETERS params, IDirect3DDevice8** device,
                                   int* attempt) {
  struct Attempt {
    D3DDEVTYPE type;
    DWORD flags;
  };
  // Tried in this order, and the index of the first entry that works is what the caller gets in
  // attempt; -1 means none did.
  static const Attempt kChain[] = {{D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING},
                                   {D3DDEVTYPE_HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
                                   {D3DDEVTYPE_REF, D3DCREATE_SOFTWARE_VERTEXPROCESSING}};
  HRESULT hr = D3DERR_NOTAVAILABLE;
  for (int i = 0; i < 3; ++i) {
    // CreateDevice may write to the parameters, such as an unknown back buffer format, so each
    // attempt starts from a fresh copy.
    D3DPRESENT_PARAMETERS p = params;
    hr = d3d->CreateDevice(0, kChain[i].type, nullptr, kChain[i].flags, &p, device);
    if (SUCCEEDED(hr)) {
      *attempt = i;
      return hr;
    }
  }
  *attempt = -1;
  return hr;
}

TEST_F(D3dTest, CreationFallbackChainStopsAtFirstAttemptThatWorks) {
  struct Case {
    bool failHw, failSw, failRef;
    int expectedAttempt;
  };
  // The three failure switches, then the expected index: with both HAL entries failing, the
  // reference device at index 2 is left.
  const Case cases[] = {{false, false, false, 0}, {true, false, false, 1}, {true, true, false, 2}, {true, true, true, -1}};
  for (const Case& c : cases) {
    platform::D3dAdapter().failHardwareVertexProcessing = c.failHw;
    platform::D3dAdapter().failSoftwareVertexProcessing = c.failSw;
    platform::D3dAdapter().failReferenceDevice = c.failRef;
    IDirect3DDevice8* dev = nullptr;
    // Neither an index nor the -1 for failure, so a helper that never wrote it would show.
    int attempt = -2;
    HRESULT hr = CreateWithFallbacks(d3d, params, &dev, &attempt);
    EXPECT_EQ(attempt, c.expectedAttempt);
    if (c.expectedAttempt < 0) {
      EXPECT_EQ(hr, D3DERR_NOTAVAILABLE);
      EXPECT_EQ(dev, nullptr);
    } else {
      ASSERT_NE(dev, nullptr);
      dev->Release();
    }
  }
}

TEST_F(D3dTest, CreateObjectCanBeMadeToFail) {
  platform::D3dAdapter().failCreate = true;
  EXPECT_EQ(Direct3DCreate8(D3D_SDK_VERSION), nullptr);
}

TEST_F(D3dTest, CreateDeviceFillsUnknownBackBufferFormatFromDisplayMode) {
  // The mode has to be set before CreateDevice, which copies its format into p because the zeroed
  // BackBufferFormat means unknown.
  platform::D3dAdapter().displayMode = D3DDISPLAYMODE{800, 600, 75, D3DFMT_R5G6B5};
  D3DPRESENT_PARAMETERS p{};
  p.BackBufferWidth = 32;
  p.BackBufferHeight = 8;
  p.Windowed = TRUE;
  IDirect3DDevice8* dev = nullptr;
  ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &dev), D3D_OK);
  EXPECT_EQ(p.BackBufferFormat, D3DFMT_R5G6B5);
  IDirect3DSurface8* bb = nullptr;
  dev->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb);
  D3DSURFACE_DESC desc;
  bb->GetDesc(&desc);
  EXPECT_EQ(desc.Format, D3DFMT_R5G6B5);
  EXPECT_EQ(desc.Width, 32u);
  EXPECT_EQ(desc.Height, 8u);
  bb->Release();
  dev->Release();
  // Exactly one kind of vertex processing must be asked for.
  EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &p, &dev), D3DERR_INVALIDCALL);
}

TEST_F(D3dTest, LostDeviceAnswersLostThenNotResetThenOkAfterReset) {
  EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
  platform::LoseD3dDevice(device);
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  D3DPRESENT_PARAMETERS p = params;
  EXPECT_EQ(device->Reset(&p), D3DERR_DEVICELOST);  // too early

  platform::EndD3dDeviceLoss(device);
  // The loss is over, so Reset is now allowed, but Present goes on failing until it has succeeded.
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  EXPECT_EQ(device->Reset(&p), D3D_OK);
  EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST_F(D3dTest, ResetRefusesWhileDefaultPoolResourcesLiveAndKeepsManagedOnes) {
  IDirect3DTexture8* target = nullptr;
  IDirect3DTexture8* managed = nullptr;
  IDirect3DSurface8* backBuffer = nullptr;
  ASSERT_EQ(device->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &target), D3D_OK);
  ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &managed), D3D_OK);
  device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  // Both steps bring the device to the point where Reset is allowed, so the refusals below come
  // from the held references alone.
  platform::LoseD3dDevice(device);
  platform::EndD3dDeviceLoss(device);

  D3DPRESENT_PARAMETERS p = params;
  EXPECT_EQ(device->Reset(&p), D3DERR_INVALIDCALL);
  // A refused Reset leaves the device waiting for one, so it can be tried again once the
  // references are gone.
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  target->Release();
  EXPECT_EQ(device->Reset(&p), D3DERR_INVALIDCALL);  // the back buffer is still held
  backBuffer->Release();
  p.BackBufferWidth = 24;
  EXPECT_EQ(device->Reset(&p), D3D_OK);
  D3DSURFACE_DESC desc;
  EXPECT_EQ(managed->GetLevelDesc(0, &desc), D3D_OK);
  device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  backBuffer->GetDesc(&desc);
  EXPECT_EQ(desc.Width, 24u);
  backBuffer->Release();
  managed->Release();
}

TEST_F(D3dTest, TextureMemoryIsReportedAndDefaultPoolRunsOut) {
  // One 128 by 128 texture with 16-bit texels takes 128 * 128 * 2 = 32768 bytes, so three use up
  // the budget exactly and even the 2048 bytes of a 32 by 32 one no longer fit.
  platform::D3dAdapter().textureMemory = 3 * 32768;
  EXPECT_EQ(device->GetAvailableTextureMem(), 3u * 32768);
  IDirect3DTexture8* tex[3] = {};
  for (IDirect3DTexture8*& t : tex) {
    ASSERT_EQ(device->CreateTexture(128, 128, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_DEFAULT, &t), D3D_OK);
  }
  EXPECT_EQ(device->GetAvailableTextureMem(), 0u);
  IDirect3DTexture8* extra = nullptr;
  EXPECT_EQ(device->CreateTexture(32, 32, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_DEFAULT, &extra), D3DERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(extra, nullptr);
  // Managed and system-memory textures do not take video memory.
  EXPECT_EQ(device->CreateTexture(32, 32, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_SYSTEMMEM, &extra), D3D_OK);
  extra->Release();
  tex[1]->Release();
  EXPECT_EQ(device->GetAvailableTextureMem(), 32768u);
  tex[0]->Release();
  tex[2]->Release();
}

TEST_F(D3dTest, AdapterReportsConfiguredIdentityModeAndCaps) {
  snprintf(platform::D3dAdapter().description, sizeof(platform::D3dAdapter().description), "%s", "Intel 830M");
  platform::D3dAdapter().displayMode = D3DDISPLAYMODE{1024, 768, 72, D3DFMT_R5G6B5};
  // The fixture's device exists already, yet the setting takes effect: render targets are refused
  // both by the format check and by CreateTexture, while the check for a plain DXT1 texture still
  // passes.
  platform::D3dAdapter().refuseRenderTargets = true;
  D3DADAPTER_IDENTIFIER8 id;
  ASSERT_EQ(d3d->GetAdapterIdentifier(0, D3DENUM_NO_WHQL_LEVEL, &id), D3D_OK);
  EXPECT_STREQ(id.Description, "Intel 830M");
  D3DDISPLAYMODE mode;
  ASSERT_EQ(d3d->GetAdapterDisplayMode(0, &mode), D3D_OK);
  EXPECT_EQ(mode.RefreshRate, 72u);
  EXPECT_EQ(mode.Format, D3DFMT_R5G6B5);
  D3DCAPS8 caps;
  ASSERT_EQ(device->GetDeviceCaps(&caps), D3D_OK);
  EXPECT_TRUE(caps.TextureOpCaps & D3DTEXOPCAPS_MODULATE2X);
  EXPECT_GT(caps.MaxTextureBlendStages, 2u);
  EXPECT_TRUE(caps.SrcBlendCaps & D3DPBLENDCAPS_INVSRCCOLOR);
  EXPECT_EQ(d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, 0, D3DRTYPE_TEXTURE, D3DFMT_DXT1), D3D_OK);
  EXPECT_EQ(d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE,
                                   D3DFMT_A8R8G8B8),
            D3DERR_NOTAVAILABLE);
  IDirect3DTexture8* target = nullptr;
  EXPECT_EQ(device->CreateTexture(256, 256, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &target),
            D3DERR_NOTAVAILABLE);
}

TEST_F(D3dTest, SceneBracketAndDrawingRules) {
  // A white triangle over the corner of the target, already in screen coordinates. It covers pixel
  // (0, 0), which is read back below.
  Vertex28 v[3] = {{0, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0}, {4, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0}, {0, 4, 0.5f, 1, 0xFFFFFFFF, 0, 0}};
  EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, sizeof(Vertex28)), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->EndScene(), D3DERR_INVALIDCALL);
  ASSERT_EQ(device->BeginScene(), D3D_OK);
  EXPECT_EQ(device->BeginScene(), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
  device->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE);  // untransformed vertices are not drawn
  EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, sizeof(Vertex28)), D3DERR_INVALIDCALL);
  // Back to the screen-space format, or the refusals below would prove nothing about the buffer.
  device->SetVertexShader(kFvf28);

  // A vertex buffer that is locked, or too short for the call, is refused.
  IDirect3DVertexBuffer8* vb = nullptr;
  ASSERT_EQ(device->CreateVertexBuffer(3 * sizeof(Vertex28), D3DUSAGE_WRITEONLY, kFvf28, D3DPOOL_MANAGED, &vb), D3D_OK);
  BYTE* data = nullptr;
  ASSERT_EQ(vb->Lock(0, 0, &data, 0), D3D_OK);
  memcpy(data, v, sizeof(v));
  device->SetStreamSource(0, vb, sizeof(Vertex28));
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);
  vb->Unlock();
  // The buffer holds vertices 0 to 2; a triangle from vertex 1 needs 1 to 3 and runs past its end.
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 1), D3DERR_INVALIDCALL);
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
  EXPECT_EQ(Pixel(0, 0), 0xFFFFFFFFu);

  // While lost, drawing succeeds and draws nothing.
  platform::LoseD3dDevice(device);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
  // Still white and not blue, so the Clear made during the loss did not reach the pixels.
  EXPECT_EQ(Pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(device->EndScene(), D3D_OK);
  vb->Release();
}

TEST_F(D3dTest, ResourcesOutlivingTheDeviceAreDetached) {
  IDirect3DTexture8* tex = MakeTexture(D3DFMT_A8R8G8B8, 2, 2, {1, 2, 3, 4});
  device->SetTexture(0, tex);
  device->Release();
  device = nullptr;
  IDirect3DDevice8* owner = reinterpret_cast<IDirect3DDevice8*>(1);
  EXPECT_EQ(tex->GetDevice(&owner), D3DERR_INVALIDCALL);
  D3DLOCKED_RECT locked;
  EXPECT_EQ(tex->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  EXPECT_EQ(static_cast<uint32_t*>(locked.pBits)[3], 4u);
  tex->UnlockRect(0);
  // 0 means the device, on whose stage the texture was set, kept no reference to it.
  EXPECT_EQ(tex->Release(), 0u);
}

// A device drawing in bands starts its workers and, released with draws still
// recorded, draws them and leaves no thread behind.
TEST_F(D3dTest, BandWorkersEndWithTheDevice) {
  // The fixture's device goes first, so that no thread of its own is in the count taken as the
  // baseline.
  device->Release();
  device = nullptr;
  size_t before = test::ThreadCount();
  // Both settings have to stand before the device is made. A minimum of 0 pixels lets a target of
  // any size be drawn in bands.
  platform::D3dAdapter().bandThreads = 4;
  platform::D3dAdapter().bandMinPixels = 0;
  CreateDevice(kSize, kSize, D3DFMT_X8R8G8B8);
  EXPECT_EQ(device->BandThreads(), 4);
  // Four threads in all, but the calling one is among them, so three are new.
  EXPECT_EQ(test::ThreadCount(), before + 3);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699u, 1.0f, 0);  // recorded, not drawn yet
  IDirect3DSurface8* bb = nullptr;
  // Holding the back buffer keeps its texels readable after the device is gone.
  device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb);
  device->Release();
  device = nullptr;
  EXPECT_EQ(test::ThreadCount(), before);
  EXPECT_EQ(bb->Texels()[kSize * kSize - 1] & 0xFFFFFFu, 0x336699u);  // drawn before the workers went
  bb->Release();
}

// The setting's values: 1 (and what reads as no number) turns bands off; unset,
// the cores the thread may run on decide, at most four: one where it may run
// on one core only, whatever the machine has.
TEST(D3dBandSetting, ThreadsFromTheEnvironmentOrTheCores) {
  // A number above 16 is cut to 16, and 0 is raised to 1.
  const std::pair<const char*, int> kCases[] = {{"1", 1}, {"0", 1}, {"off", 1}, {"3", 3}, {"99", 16}};
  for (auto [value, threads] : kCases) {
    test::ScopedEnv env("ORVEK_RENDER_THREADS", value);
    EXPECT_EQ(platform::d3d::DefaultBandThreads(), threads) << value;
  }
  test::ScopedEnv unset("ORVEK_RENDER_THREADS", nullptr);
  struct Allowed {  // this thread's cores, given back however the test ends
    cpu_set_t cpus;
    Allowed() { sched_getaffinity(0, sizeof cpus, &cpus); }
    // Runs also when an assertion leaves the test early; otherwise the tests after it would stay
    // on the reduced set of cores.
    ~Allowed() { sched_setaffinity(0, sizeof cpus, &cpus); }
  } saved;
  const cpu_set_t& allowed = saved.cpus;
  EXPECT_EQ(platform::d3d::DefaultBandThreads(), std::clamp(CPU_COUNT(&allowed), 1, 4));
  // This thread held to its first one and to its first two allowed cores.
  cpu_set_t fewer;
  CPU_ZERO(&fewer);
  int kept = 0;
  // Each allowed core found is added to the set, which is applied at once, so the expected count
  // is 1 and then 2. A thread allowed a single core gets only the first check.
  for (int cpu = 0; cpu < CPU_SETSIZE && kept < 2; ++cpu) {
    if (!CPU_ISSET(cpu, &allowed)) continue;
    CPU_SET(cpu, &fewer);
    ++kept;
    ASSERT_EQ(sched_setaffinity(0, sizeof fewer, &fewer), 0);
    EXPECT_EQ(platform::d3d::DefaultBandThreads(), kept) << kept << " cores allowed";
  }
}
