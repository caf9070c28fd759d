// Image files of the device layer: BMP reading and writing (screenshots and the
// golden images of tests), TGA and DDS reading, DDS writing. Every reader checks
// each field against the data length and refuses damaged files.
#pragma once

#include "platform/d3d/D3d8Types.h"

#include <cstddef>
#include <string>
#include <vector>

namespace platform::d3d {

// Decoded pixels, ARGB, top row first.
struct ArgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// 32-bit BMPs keep the alpha in the fourth byte; 24-bit ones are written when
// withAlpha is false (and read as opaque).
std::vector<uint8_t> EncodeBmp(const uint32_t* argb, int width, int height, int pitchPixels, bool withAlpha);
bool DecodeBmp(const uint8_t* data, size_t size, ArgbImage* out);
bool DecodeTga(const uint8_t* data, size_t size, ArgbImage* out);

// A DDS image: the first level's pixels in their own format.
struct DdsImage {
  D3DFORMAT format = D3DFMT_UNKNOWN;
  int width = 0;
  int height = 0;
  const uint8_t* bits = nullptr;  // into the decoded data
  size_t size = 0;
};
bool ParseDds(const uint8_t* data, size_t size, DdsImage* out);
std::vector<uint8_t> EncodeDds(D3DFORMAT format, const uint8_t* bits, int pitch, int width, int height);

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* out);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace platform::d3d
