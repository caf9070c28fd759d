// JPEG decoding for pictures made from photographs: the whole image as
// 3-channel BGR rows, grey files expanded to three equal channels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::jpeg {

// Larger images are refused: a picture holds at most 16 x 16 tiles of 256.
constexpr int MAX_SIDE = 4096;

struct BgrImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * 3 bytes per row, top row first
};

// A game path (GBK, either separator). False for a missing, damaged or
// oversized file; the decoder is freed in every case.
bool DecodeFile(const char* path, BgrImage* out);
bool DecodeMemory(const uint8_t* data, size_t size, BgrImage* out);

}  // namespace platform::jpeg
