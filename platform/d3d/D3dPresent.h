// Presenting the back buffer into the window (the one place that uses SDL for
// the device). Headless, without an SDL window behind the handle, nothing is shown.
#pragma once

#include "platform/d3d/D3d8Types.h"

#include <vector>

namespace platform::d3d {

// 32-bit pixel rows as the back buffer holds them: ARGB, or XRGB whose top
// byte is not looked at.
struct PresentImage {
  const void* pixels = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
  bool alpha = true;
};

// True when the handle has a window to show an image in.
bool CanPresentTo(HWND window);

// Shows the source rectangle of the image in the window's dest rectangle
// (both null: the whole image over the whole window). False when there is no
// window to show it in.
// changed (source and dest null): the window shows the image of the last
// present as it was, and only these areas of the image differ from it (none:
// nothing); they alone are copied and sent to the screen. The whole image is
// shown anyway when the window's pixels were lost or resized since.
bool PresentToWindow(HWND window, const PresentImage& image, const RECT* source, const RECT* dest,
                     const std::vector<RECT>* changed = nullptr);

}  // namespace platform::d3d
