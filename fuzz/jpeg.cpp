// JPEG files (pictures made from photographs).
#include <cstdint>

#include "fuzz/support/FuzzSupport.h"
#include "platform/jpeg/Jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::jpeg::BgrImage image;
  // A refused input passes; a decoded one needs three bytes a pixel without row padding, so 5 by 2
  // gives 30.
  if (platform::jpeg::DecodeMemory(data, size, &image) &&
      image.pixels.size() != static_cast<size_t>(image.width) * image.height * 3)
    fuzz::Fail("decoded pixels differ from the size");
  return 0;
}
