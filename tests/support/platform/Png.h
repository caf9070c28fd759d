// PNG reading and writing for the golden images: 8-bit RGBA, not interlaced.
// Golden images are kept as PNG because they are a tenth of the size of the
// same picture as BMP, and every image viewer shows them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/d3d/Bmp.h"

namespace test {

// The ARGB pixels (top row first, pitch in pixels) as a PNG file.
std::vector<uint8_t> EncodePng(const uint32_t* argb, int width, int height, int pitchPixels);

// Reads an 8-bit RGBA or RGB PNG (any row filter) into ARGB pixels; false for
// any other kind of PNG or for damaged data.
bool DecodePng(const uint8_t* data, size_t size, platform::d3d::ArgbImage* out);

}  // namespace test
