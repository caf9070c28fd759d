// Presenting the back buffer into the window (the one place that uses SDL for
// the device). Headless, without an SDL window behind the handle, nothing is shown.
#pragma once

#include "platform/d3d/D3d8Types.h"

namespace platform::d3d {

// Shows the source rectangle of the ARGB image in the window's dest rectangle
// (both null: the whole image over the whole window). False when there is no
// window to show it in.
bool PresentToWindow(HWND window, const uint32_t* argb, int width, int height, const RECT* source, const RECT* dest);

}  // namespace platform::d3d
