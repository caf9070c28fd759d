// 1-bit mask entries of the pack "mask": the window shapes and hit masks.
#pragma once

#include <functional>

#include "tools/packwriter/PackWriter.h"

namespace packwriter {

// width x height bits, row after row without padding, the most significant
// bit of each byte first; `inside` says which bits are set.
Bytes MaskEntry(int width, int height, const std::function<bool(int x, int y)>& inside);

// A set rectangle (right and bottom exclusive) in an otherwise clear mask.
Bytes MaskRect(int width, int height, int left, int top, int right, int bottom);

// A set disc of the radius around (cx, cy).
Bytes MaskDisc(int width, int height, int cx, int cy, int radius);

}  // namespace packwriter
