// DDS files and the DXT blocks inside them: the device's texture loader and
// the converter of DXT1 pictures.
#include <cstdint>
#include <vector>

#include "fuzz/support/FuzzSupport.h"
#include "engine/gfx/TextureD3Df.h"
#include "platform/d3d/Bmp.h"
#include "platform/d3d/Dxt.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::d3d::DdsImage dds;
  if (platform::d3d::ParseDds(data, size, &dds)) {
    if (dds.bits < data || dds.bits + dds.size > data + size) fuzz::Fail("level outside the file");
    if (dds.width > 0 && dds.height > 0 && dds.width <= 1024 && dds.height <= 1024) {
      std::vector<uint32_t> argb(static_cast<size_t>(dds.width) * dds.height);
      platform::d3d::DecodeDxt(dds.format, dds.bits, dds.size, dds.width, dds.height, argb.data(), dds.width);
    }
  }
  CTextureD3Df picture;
  picture.CreateTexFromDxt(0, data, 1, static_cast<int>(size));
  return 0;
}
