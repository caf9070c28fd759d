#include "platform/d3d/D3dPresent.h"

#include "platform/win32/Window.h"

#include <SDL.h>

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

bool PresentToWindow(HWND window, const PresentImage& picture, const RECT* source, const RECT* dest) {
  SDL_Window* sdlWindow = WindowOf(window);
  if (!sdlWindow || !picture.pixels) return false;
  SDL_Surface* screen = SDL_GetWindowSurface(sdlWindow);
  if (!screen) return false;
  int width = picture.width, height = picture.height;
  SDL_Surface* image =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(picture.pixels), width, height, 32, picture.pitch,
                                         picture.alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888);
  if (!image) return false;
  SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
  SDL_Rect from{0, 0, width, height}, to{0, 0, screen->w, screen->h};
  if (source) from = SDL_Rect{source->left, source->top, source->right - source->left, source->bottom - source->top};
  if (dest) {
    to = SDL_Rect{dest->left, dest->top, dest->right - dest->left, dest->bottom - dest->top};
  } else if (source) {
    to = from;
  }
  bool ok = (from.w == to.w && from.h == to.h) ? SDL_BlitSurface(image, &from, screen, &to) == 0
                                               : SDL_BlitScaled(image, &from, screen, &to) == 0;
  SDL_FreeSurface(image);
  return ok && SDL_UpdateWindowSurface(sdlWindow) == 0;
}

}  // namespace platform::d3d
