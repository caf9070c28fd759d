// Cursors: the arrow, monochrome cursors made from AND/XOR planes, the current
// cursor and the show counter.
#include <SDL.h>

#include <vector>

#include "platform/win32/Window.h"
#include "platform/win32/WindowSystem.h"

// A cursor handle. Without video (or where SDL has no cursors, as with the dummy
// driver) it is a token that carries no SDL cursor.
struct HCURSOR__ {
  SDL_Cursor* sdl = nullptr;
  bool shared = false;  // the system arrow, never freed
};

static const char kArrowName[] = "IDC_ARROW";
const char* const IDC_ARROW = kArrowName;

namespace platform {
namespace {

HCURSOR__ g_arrow{nullptr, true};
HCURSOR g_current = nullptr;
int g_showCount = 0;
std::vector<HCURSOR> g_created;  // SDL frees its cursors when video stops

void ApplyCursor() {
  if (!VideoAvailable()) return;
  if (g_current && g_current->sdl) SDL_SetCursor(g_current->sdl);
  SDL_ShowCursor(g_current && g_showCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace

// Windows pixel = (AND, XOR): (1,0) screen, (0,0) black, (0,1) white, (1,1) inverted.
// SDL pixel = (data, mask): (0,0) transparent, (1,1) black, (0,1) white, (1,0) inverted.
// So mask = !AND and data = !(AND ^ XOR).
CursorBits ConvertCursorPlanes(int width, int height, const uint8_t* andPlane, const uint8_t* xorPlane) {
  CursorBits out;
  if (width <= 0 || height <= 0 || !andPlane || !xorPlane) return out;
  int sourceStride = (width + 15) / 16 * 2;
  out.paddedWidth = (width + 7) / 8 * 8;
  int stride = out.paddedWidth / 8;
  out.data.assign(static_cast<size_t>(stride) * height, 0);
  out.mask.assign(static_cast<size_t>(stride) * height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int bit = 7 - x % 8;
      size_t from = static_cast<size_t>(y) * sourceStride + x / 8;
      bool a = (andPlane[from] >> bit) & 1;
      bool o = (xorPlane[from] >> bit) & 1;
      size_t to = static_cast<size_t>(y) * stride + x / 8;
      if (!a) out.mask[to] |= static_cast<uint8_t>(1 << bit);
      if (a == o) out.data[to] |= static_cast<uint8_t>(1 << bit);
    }
  }
  return out;
}

void ResetCursors() {
  g_current = nullptr;
  g_showCount = 0;
  g_arrow.sdl = nullptr;
}

void ForgetNativeCursors() {
  for (HCURSOR c : g_created) c->sdl = nullptr;
  g_arrow.sdl = nullptr;
}

}  // namespace platform

HCURSOR LoadCursor(HINSTANCE, const char* name) {
  if (name != IDC_ARROW) return nullptr;
  platform::g_arrow.sdl = platform::VideoAvailable() ? SDL_GetDefaultCursor() : nullptr;
  return &platform::g_arrow;
}

HCURSOR CreateCursor(HINSTANCE, int hotX, int hotY, int width, int height, const void* andPlane,
                     const void* xorPlane) {
  platform::CursorBits bits = platform::ConvertCursorPlanes(width, height, static_cast<const uint8_t*>(andPlane),
                                                            static_cast<const uint8_t*>(xorPlane));
  if (bits.paddedWidth == 0) return nullptr;
  HCURSOR cursor = new HCURSOR__;
  if (platform::VideoAvailable()) {
    cursor->sdl = SDL_CreateCursor(bits.data.data(), bits.mask.data(), bits.paddedWidth, height, hotX, hotY);
  }
  platform::g_created.push_back(cursor);
  return cursor;
}

BOOL DestroyCursor(HCURSOR cursor) {
  if (!cursor) return FALSE;
  if (cursor->shared) return TRUE;
  if (cursor == platform::g_current) {
    platform::g_current = nullptr;
    platform::ApplyCursor();
  }
  if (cursor->sdl) SDL_FreeCursor(cursor->sdl);
  std::erase(platform::g_created, cursor);
  delete cursor;
  return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = platform::g_current;
  platform::g_current = cursor;
  if (cursor != old) platform::ApplyCursor();
  return old;
}

int ShowCursor(BOOL show) {
  platform::g_showCount += show ? 1 : -1;
  platform::ApplyCursor();
  return platform::g_showCount;
}
