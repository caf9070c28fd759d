// BMP files (pictures built from BMP bytes, and the device's texture loader).
#include <cstdint>

#include "fuzz/support/FuzzSupport.h"
#include "platform/d3d/Bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::d3d::ArgbImage image;
  if (platform::d3d::DecodeBmp(data, size, &image) &&
      image.pixels.size() != static_cast<size_t>(image.width) * image.height)
    fuzz::Fail("decoded pixels differ from the size");
  return 0;
}
