#include "platform/d3d/D3dPresent.h"

#include "platform/win32/Window.h"

#include <SDL.h>

#include <algorithm>

// A weak reference: until the window layer is part of the program (its other
// functions pull it in) the device stays headless and keeps the back buffer in
// memory only.
namespace platform {
void* NativeWindow(HWND wnd) __attribute__((weak));
}

namespace platform::d3d {

static SDL_Window* WindowOf(HWND window) {
  if (!platform::NativeWindow || !window) return nullptr;
  return static_cast<SDL_Window*>(platform::NativeWindow(window));
}

bool CanPresentTo(HWND window) { return WindowOf(window) != nullptr; }

// Under this name the SDL window keeps the surface it was last shown a whole
// image in: a new window surface (SDL makes one when the size changes) holds
// none of it.
constexpr char kShownSurfaceData[] = "orvek.shown";

bool PresentToWindow(HWND window, const PresentImage& picture, const RECT* source, const RECT* dest,
                     const std::vector<RECT>* changed) {
  SDL_Window* sdlWindow = WindowOf(window);
  if (!sdlWindow || !picture.pixels) return false;
  SDL_Surface* screen = SDL_GetWindowSurface(sdlWindow);
  if (!screen) return false;
  int width = picture.width, height = picture.height;
  bool repaint = SDL_GetWindowData(sdlWindow, platform::kWindowRepaintData) != nullptr;
  bool areasOnly = changed && !source && !dest && !repaint && screen->w == width && screen->h == height &&
                   SDL_GetWindowData(sdlWindow, kShownSurfaceData) == screen;
  if (areasOnly && changed->empty()) return true;  // the window shows this image already
  SDL_Surface* image =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(picture.pixels), width, height, 32, picture.pitch,
                                         picture.alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888);
  if (!image) return false;
  SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
  bool ok = true;
  if (areasOnly) {
    std::vector<SDL_Rect> rects;
    rects.reserve(changed->size());
    for (const RECT& a : *changed) {
      int left = std::max<int>(a.left, 0), top = std::max<int>(a.top, 0);
      int right = std::min<int>(a.right, width), bottom = std::min<int>(a.bottom, height);
      if (left >= right || top >= bottom) continue;
      SDL_Rect r{left, top, right - left, bottom - top};
      SDL_Rect to = r;
      ok = SDL_BlitSurface(image, &r, screen, &to) == 0 && ok;
      rects.push_back(r);
    }
    SDL_FreeSurface(image);
    if (rects.empty()) return ok;
    return ok && SDL_UpdateWindowSurfaceRects(sdlWindow, rects.data(), static_cast<int>(rects.size())) == 0;
  }
  SDL_Rect from{0, 0, width, height}, to{0, 0, screen->w, screen->h};
  if (source) from = SDL_Rect{source->left, source->top, source->right - source->left, source->bottom - source->top};
  if (dest) {
    to = SDL_Rect{dest->left, dest->top, dest->right - dest->left, dest->bottom - dest->top};
  } else if (source) {
    to = from;
  }
  ok = (from.w == to.w && from.h == to.h) ? SDL_BlitSurface(image, &from, screen, &to) == 0
                                          : SDL_BlitScaled(image, &from, screen, &to) == 0;
  SDL_FreeSurface(image);
  ok = ok && SDL_UpdateWindowSurface(sdlWindow) == 0;
  // Only a whole image over the whole window is one that later areas can complete.
  bool wholeShown = ok && !source && !dest && screen->w == width && screen->h == height;
  SDL_SetWindowData(sdlWindow, kShownSurfaceData, wholeShown ? screen : nullptr);
  if (ok) SDL_SetWindowData(sdlWindow, platform::kWindowRepaintData, nullptr);
  return ok;
}

}  // namespace platform::d3d
