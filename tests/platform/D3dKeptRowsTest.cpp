// Frames the bands keep: a device that keeps the rows of unchanged draws
// against one that draws every frame whole, frame after frame, through the
// changes a game makes between frames (a figure moves, a texture is rewritten,
// a light moves in the light map, the back buffer is written outside a frame,
// a draw comes or goes, the kernels change, a frame without a clear). After
// each frame both back buffers hold the same bytes.
#include "D3dFixture.h"

#include "platform/d3d/D3dRowKernels.h"
#include "platform/d3d/D3dx8.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSystem.h"

#include <SDL.h>

#include <functional>
#include <string>

namespace {

using platform::d3d::RasterKernels;

constexpr int kWidth = 96, kHeight = 64, kMapWidth = 24, kMapHeight = 16;

// What a frame draws.
struct FrameState {
  float figureX = 10, figureY = 6;
  D3DCOLOR figureColour = 0xFFFFFFFFu;
  float lightX = 4, lightY = 3;
  int extraFigures = 2;
  bool clear = true;
};

std::vector<uint32_t> Picture(int width, int height, const std::function<uint32_t(int, int)>& pixel) {
  std::vector<uint32_t> out;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) out.push_back(pixel(x, y));
  }
  return out;
}

// One device and the game's kind of frame on it: tiles, figures, a light
// map drawn and stretched four times over the frame with the multiplying
// blend, then text.
class World {
 public:
  World(IDirect3D8* d3d, bool keep, HWND window = nullptr, int threads = 3) {
    platform::D3dAdapter().bandThreads = threads;
    platform::D3dAdapter().bandMinPixels = 0;
    platform::D3dAdapter().keepUnchangedRows = keep;
    D3DPRESENT_PARAMETERS p{};
    p.BackBufferWidth = kWidth;
    p.BackBufferHeight = kHeight;
    p.BackBufferFormat = D3DFMT_X8R8G8B8;
    p.Windowed = TRUE;
    p.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &p, &device), D3D_OK);
    EXPECT_EQ(device->BandThreads(), threads);
    D3DXCreateSprite(device, &sprite);
    tile = Texture(D3DFMT_A4R4G4B4, 16, 8, Picture(16, 8, [](int x, int y) { return 0xFF000000u | ((x * 0x0F0B07u) ^ (y * 0x112233u)); }));
    figure = Texture(D3DFMT_A8R8G8B8, 12, 20, Picture(12, 20, [](int x, int y) {
                       return (x - 6) * (x - 6) + (y - 10) * (y - 10) / 3 < 30 ? 0xFF20A0E0u + x * 0x010300u : 0x00FFFFFFu;
                     }));
    glyphs = Texture(D3DFMT_A4R4G4B4, 16, 8, Picture(16, 8, [](int x, int y) { return ((x + y) % 3 ? 0xF0u : 0x30u) << 24 | 0xFFFFFFu; }));
    light = Texture(D3DFMT_A8R8G8B8, 4, 4, Picture(4, 4, [](int x, int y) { return 0xFF000000u | (x + y) * 0x181410u; }));
    EXPECT_EQ(device->CreateTexture(kMapWidth, kMapHeight, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT,
                                    &lightMap),
              D3D_OK);
    lightMap->GetSurfaceLevel(0, &mapSurface);
    device->GetRenderTarget(&backBuffer);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
  }
  ~World() {
    device->SetTexture(0, nullptr);
    sprite->Release();
    for (IDirect3DTexture8* t : {tile, figure, glyphs, light, lightMap}) t->Release();
    mapSurface->Release();
    backBuffer->Release();
    device->Release();
  }

  IDirect3DTexture8* Texture(D3DFORMAT format, int width, int height, const std::vector<uint32_t>& argb) {
    IDirect3DTexture8* tex = nullptr;
    EXPECT_EQ(device->CreateTexture(width, height, 1, 0, format, D3DPOOL_MANAGED, &tex), D3D_OK);
    Write(tex, argb);
    return tex;
  }

  static void Write(IDirect3DTexture8* tex, const std::vector<uint32_t>& argb) {
    D3DSURFACE_DESC desc;
    tex->GetLevelDesc(0, &desc);
    D3DLOCKED_RECT locked;
    EXPECT_EQ(tex->LockRect(0, &locked, nullptr, 0), D3D_OK);
    for (UINT y = 0; y < desc.Height; ++y) {
      platform::d3d::RowFromArgb(desc.Format, argb.data() + y * desc.Width,
                                 static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, static_cast<int>(desc.Width));
    }
    tex->UnlockRect(0);
  }

  void Blend(DWORD src, DWORD dst) {
    device->SetRenderState(D3DRS_SRCBLEND, src);
    device->SetRenderState(D3DRS_DESTBLEND, dst);
  }

  void Draw(const FrameState& f) {
    device->BeginScene();
    if (f.clear) device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030u, 1.0f, 0);
    sprite->Begin();
    Blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    for (int y = -3; y < kHeight; y += 8) {
      for (int x = -5; x < kWidth; x += 16) {
        D3DXVECTOR2 at(static_cast<float>(x), static_cast<float>(y));
        sprite->Draw(tile, nullptr, nullptr, nullptr, 0, &at, 0xFFFFFFFFu);
      }
    }
    for (int i = 0; i < f.extraFigures; ++i) {
      D3DXVECTOR2 at(40.0f + 13 * i, 30.0f - 5 * i);
      sprite->Draw(figure, nullptr, nullptr, nullptr, 0, &at, 0xC0FFFFFFu);
    }
    D3DXVECTOR2 at(f.figureX, f.figureY);
    sprite->Draw(figure, nullptr, nullptr, nullptr, 0, &at, f.figureColour);
    // The light map: an ambient clear and an added light, then stretched over the frame.
    sprite->End();
    device->SetRenderTarget(mapSurface, nullptr);
    sprite->Begin();
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF606060u, 1.0f, 0);
    Blend(D3DBLEND_ONE, D3DBLEND_ONE);
    D3DXVECTOR2 lit(f.lightX, f.lightY);
    sprite->Draw(light, nullptr, nullptr, nullptr, 0, &lit, 0xFFFFFFFFu);
    sprite->End();
    device->SetRenderTarget(backBuffer, nullptr);
    sprite->Begin();
    Blend(D3DBLEND_ZERO, D3DBLEND_SRCCOLOR);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    D3DXVECTOR2 four(4, 4);
    sprite->Draw(lightMap, nullptr, &four, nullptr, 0, nullptr, 0xFFFFFFFFu);
    Blend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    for (int i = 0; i < 6; ++i) {
      RECT cell{(i % 4) * 4, (i / 4) * 4, (i % 4) * 4 + 4, (i / 4) * 4 + 4};
      D3DXVECTOR2 at(4.0f + 5 * i, 54.0f);
      sprite->Draw(glyphs, &cell, nullptr, nullptr, 0, &at, 0xFFFFE080u);
    }
    sprite->End();
    device->EndScene();
  }

  std::vector<uint8_t> Bytes() {
    D3DLOCKED_RECT locked;
    EXPECT_EQ(backBuffer->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    const uint8_t* bits = static_cast<const uint8_t*>(locked.pBits);
    std::vector<uint8_t> out(bits, bits + kHeight * locked.Pitch);
    backBuffer->UnlockRect();
    return out;
  }

  IDirect3DDevice8* device = nullptr;
  ID3DXSprite* sprite = nullptr;
  IDirect3DTexture8 *tile = nullptr, *figure = nullptr, *glyphs = nullptr, *light = nullptr, *lightMap = nullptr;
  IDirect3DSurface8 *mapSurface = nullptr, *backBuffer = nullptr;
};

class D3dKeptRowsTest : public D3dTest {
 protected:
  RasterKernels savedKernels = platform::d3d::ActiveRasterKernels();
  ~D3dKeptRowsTest() override { platform::d3d::SetRasterKernels(savedKernels); }

  using Step = std::pair<const char*, std::function<void(FrameState&, World&)>>;
  // The changes a game makes between frames, one a step (or none).
  std::vector<Step> Steps() {
    auto recolour = [](World& w) {
      World::Write(w.figure, Picture(12, 20, [](int x, int y) { return x < 6 ? 0xFFE04010u + y : 0x80FFFFFFu; }));
    };
    auto scribble = [](World& w) {  // the back buffer written outside a frame, then an unchanged frame
      D3DLOCKED_RECT locked;
      RECT r{20, 20, 30, 24};
      ASSERT_EQ(w.backBuffer->LockRect(&locked, &r, 0), D3D_OK);
      for (int y = 0; y < 4; ++y) memset(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, 0x7F, 40);
      w.backBuffer->UnlockRect();
    };
    auto relight = [](World& w) {  // the light's picture rewritten: the same draws into the light map
      World::Write(w.light, std::vector<uint32_t>(16, 0xFF402000u));
    };
    RasterKernels fast = savedKernels;
    return {
        {"the first frame", [](FrameState&, World&) {}},
        {"the same frame", [](FrameState&, World&) {}},
        {"the figure moves", [](FrameState& s, World&) { s.figureX = 14.5f; }},
        {"the figure moves down", [](FrameState& s, World&) { s.figureY = 31; }},
        {"its colour changes", [](FrameState& s, World&) { s.figureColour = 0x80FF8080u; }},
        {"its texture is rewritten", [=](FrameState&, World& w) { recolour(w); }},
        {"the light moves", [](FrameState& s, World&) { s.lightX = 15; }},
        {"the light's texture is rewritten", [=](FrameState&, World& w) { relight(w); }},
        {"the back buffer is written", [=](FrameState&, World& w) { scribble(w); }},
        {"a figure less", [](FrameState& s, World&) { s.extraFigures = 1; }},
        {"a figure more", [](FrameState& s, World&) { s.extraFigures = 3; }},
        {"the general kernels", [](FrameState&, World&) { platform::d3d::SetRasterKernels(RasterKernels::kGeneral); }},
        {"the fast kernels", [=](FrameState&, World&) { platform::d3d::SetRasterKernels(fast); }},
        {"a frame without a clear", [](FrameState& s, World&) { s.clear = false; }},
        {"the clear again", [](FrameState& s, World&) { s.clear = true; }},
        {"the same frame once more", [](FrameState&, World&) {}},
    };
  }
};

}  // namespace

// Each step changes something (or nothing) and draws the next frame on both
// devices; the kept device must show the change wherever it lands. On three
// threads and on one (bands off: the draws are still recorded to keep rows).
TEST_F(D3dKeptRowsTest, KeptFramesShowEveryChangeAsAFrameDrawnWhole) {
  for (int threads : {3, 1}) {
    World kept(d3d, true, nullptr, threads), whole(d3d, false, nullptr, threads);
    FrameState f;
    for (const auto& [what, change] : Steps()) {
      FrameState before = f;
      change(f, kept);
      f = before;
      change(f, whole);
      kept.Draw(f);
      whole.Draw(f);
      std::vector<uint8_t> a = kept.Bytes(), b = whole.Bytes();
      size_t at = std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin();
      ASSERT_EQ(at, a.size()) << threads << " threads, " << what << ": byte " << at << " (row "
                              << at / (kWidth * 4) << ") differs";
    }
  }
}

// An unchanged frame draws nothing: the back buffer and the light map keep
// their stamps, which a changed frame renews. Without keeping, every frame
// renews them. On three threads and on one.
TEST_F(D3dKeptRowsTest, AnUnchangedFrameLeavesTheTargetsAsTheyWere) {
  for (int threads : {3, 1}) {
    for (bool keep : {true, false}) {
      World w(d3d, keep, nullptr, threads);
      FrameState f;
      w.Draw(f);
      uint64_t frame = w.backBuffer->m_nStamp, map = w.mapSurface->m_nStamp;
      w.Draw(f);
      EXPECT_EQ(w.backBuffer->m_nStamp == frame, keep) << threads << " threads";
      EXPECT_EQ(w.mapSurface->m_nStamp == map, keep) << threads << " threads";
      f.figureX += 1;
      w.Draw(f);
      EXPECT_NE(w.backBuffer->m_nStamp, frame);
      EXPECT_EQ(w.mapSurface->m_nStamp == map, keep) << threads << " threads";
    }
  }
}

// A present after a kept frame sends the window only the areas that changed.
// After every step of the game's changes, after a write into the back buffer
// between the frame and its present, and after the window lost its pixels
// (exposed), the window shows the back buffer pixel for pixel.
TEST_F(D3dKeptRowsTest, PresentsOfChangedAreasLeaveTheWindowShowingEachFrame) {
  platform::ResetWindowSystem();
  ASSERT_TRUE(platform::InitVideo());
  WNDCLASSEX wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "KeptPresent";
  ASSERT_NE(RegisterClassEx(&wc), 0);
  HWND wnd = CreateWindowEx(0, "KeptPresent", "t", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr,
                            nullptr, nullptr);
  auto* window = static_cast<SDL_Window*>(platform::NativeWindow(wnd));
  ASSERT_NE(window, nullptr);
  // On three threads and on one (bands off, the rows still kept).
  for (int threads : {3, 1}) {
    World w(d3d, true, wnd, threads);
    auto mismatch = [&]() -> std::string {
      SDL_Surface* screen = SDL_GetWindowSurface(window);
      if (!screen || screen->w != kWidth || screen->h != kHeight) return "no window surface of the frame's size";
      const uint32_t* frame = w.backBuffer->Texels();
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          Uint32 v;
          memcpy(&v, static_cast<uint8_t*>(screen->pixels) + y * screen->pitch + x * 4, 4);
          Uint8 r, g, b;
          SDL_GetRGB(v, screen->format, &r, &g, &b);
          if ((static_cast<uint32_t>(r) << 16 | g << 8 | b) != (frame[y * kWidth + x] & 0xFFFFFFu)) {
            return "pixel " + std::to_string(x) + "," + std::to_string(y) + " differs";
          }
        }
      }
      return "";
    };
    auto scribble = [](World& world) {
      D3DLOCKED_RECT locked;
      RECT r{60, 40, 70, 44};
      ASSERT_EQ(world.backBuffer->LockRect(&locked, &r, 0), D3D_OK);
      for (int y = 0; y < 4; ++y) memset(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, 0x3C, 40);
      world.backBuffer->UnlockRect();
    };
    auto lose = [&] {  // the window's pixels overwritten, and the system says so
      SDL_Surface* screen = SDL_GetWindowSurface(window);
      SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 0, 255));
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_EXPOSED;
      e.window.windowID = SDL_GetWindowID(window);
      SDL_PushEvent(&e);
      MSG m;
      while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    };
    FrameState f;
    for (const auto& [what, change] : Steps()) {
      change(f, w);
      w.Draw(f);
      ASSERT_EQ(w.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
      ASSERT_EQ(mismatch(), "") << what << ", " << threads << " threads";
    }
    lose();
    w.Draw(f);
    ASSERT_EQ(w.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(mismatch(), "") << "the window's pixels lost, " << threads << " threads";
    f.figureX += 3;
    w.Draw(f);
    scribble(w);
    ASSERT_EQ(w.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(mismatch(), "") << "the back buffer written between the frame and its present, " << threads << " threads";
  }
  DestroyWindow(wnd);
  platform::ShutdownVideo();
  platform::ResetWindowSystem();
}
