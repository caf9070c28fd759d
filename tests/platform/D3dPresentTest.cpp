// Present shows the back buffer in the device's window: a 32-bit one as it
// stands (the unused byte of X8R8G8B8 is not looked at), others through their
// ARGB copy. Headless (no window behind the handle) it succeeds and shows nothing.
#include <SDL.h>

#include "platform/d3d/D3d8.h"
#include "platform/d3d/D3dPixel.h"
#include "tests/platform/WindowRecorder.h"

// Fixture with one visible window and one device at a time. CreateDevice fills the back buffer and
// keeps its ARGB reading in expected; a test then calls Present and compares that with what Shown
// reads from the window.
class D3dPresent : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Video comes up before the window is made, so that the window has an SDL one behind it for
    // the next check.
    ASSERT_TRUE(platform::InitVideo());
    wnd = Make(WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight);
    ASSERT_NE(platform::NativeWindow(wnd), nullptr);
    platform::ResetD3dAdapter();
    d3d = Direct3DCreate8(D3D_SDK_VERSION);
  }
  void TearDown() override {
    // The checks matter because TearDown also runs after a failed SetUp or a test that already
    // released its device.
    if (device) device->Release();
    if (d3d) d3d->Release();
    platform::ShutdownVideo();  // other tests expect no video
    WindowTest::TearDown();
  }

  // A device on the window whose back buffer holds the given bytes.
  void CreateDevice(D3DFORMAT format, HWND window, const std::vector<uint8_t>& bytes) {
    D3DPRESENT_PARAMETERS p{};
    p.BackBufferWidth = kWidth;
    p.BackBufferHeight = kHeight;
    p.BackBufferFormat = format;
    p.Windowed = TRUE;
    p.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &p, &device), D3D_OK);
    IDirect3DSurface8* bb = nullptr;
    device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(bb->LockRect(&locked, nullptr, 0), D3D_OK);
    // One copy for the whole picture, so the bytes must be laid out with the surface's own pitch,
    // without padding between rows.
    memcpy(locked.pBits, bytes.data(), bytes.size());
    bb->UnlockRect();
    expected.assign(bb->Texels(), bb->Texels() + kWidth * kHeight);
    bb->Release();
  }

  // The window's pixels as 0x00RRGGBB.
  std::vector<uint32_t> Shown() {
    SDL_Surface* screen = SDL_GetWindowSurface(static_cast<SDL_Window*>(platform::NativeWindow(wnd)));
    std::vector<uint32_t> out;
    if (!screen) return out;
    for (int y = 0; y < screen->h; ++y) {
      for (int x = 0; x < screen->w; ++x) {
        Uint8 r, g, b;
        Uint32 v;
        // Four bytes a pixel are read, so the window surface must be a 32-bit one; SDL_GetRGB
        // sorts out its channel order.
        memcpy(&v, static_cast<uint8_t*>(screen->pixels) + y * screen->pitch + x * 4, 4);
        SDL_GetRGB(v, screen->format, &r, &g, &b);
        out.push_back(static_cast<uint32_t>(r) << 16 | g << 8 | b);
      }
    }
    return out;
  }

  static std::vector<uint8_t> Noise(size_t size) {
    std::vector<uint8_t> bytes(size);
    // The second term adds 17 every 128 bytes. Without it i * 131 repeats every 256 bytes, which
    // is one row of 64 32-bit pixels, and a row shown in the wrong place would go unnoticed.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 131 + (i >> 7) * 17);
    return bytes;
  }

  static constexpr int kWidth = 64, kHeight = 48;
  HWND wnd = nullptr;
  IDirect3D8* d3d = nullptr;
  IDirect3DDevice8* device = nullptr;
  std::vector<uint32_t> expected;
};

TEST_F(D3dPresent, ShowsEveryBackBufferFormatInTheWindow) {
  for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5}) {
    CreateDevice(format, wnd, Noise(static_cast<size_t>(kWidth) * kHeight * platform::d3d::BytesPerPixel(format)));
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    std::vector<uint32_t> shown = Shown();
    ASSERT_EQ(shown.size(), expected.size()) << format;
    // The top byte is masked off because Shown leaves it 0 while the back buffer's holds noise or
    // alpha.
    for (size_t i = 0; i < shown.size(); ++i) ASSERT_EQ(shown[i], expected[i] & 0xFFFFFF) << format << " pixel " << i;
    device->Release();
    // Cleared so that TearDown does not release the device a second time.
    device = nullptr;
  }
}

TEST_F(D3dPresent, WithoutAWindowPresentSucceedsAndLeavesTheWindowAlone) {
  CreateDevice(D3DFMT_X8R8G8B8, nullptr, std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight * 4, 0x7F));
  std::vector<uint32_t> before = Shown();
  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  EXPECT_EQ(Shown(), before);
}
