/*
 * Paints a banded test picture, encodes it as a BMP and packs picture bytes through PackXml, which
 * takes them as a string.
 */
#include "tools/packwriter/IgaWriter.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/d3d/Bmp.h"
#include "tools/packwriter/DataFileWriter.h"

namespace packwriter {

Bytes IgaPacket(const Bytes& picture) { return PackXml(std::string(picture.begin(), picture.end())); }

Bytes DemoIgaPicture(int width, int height) {
  const uint32_t bands[] = {0xFF2050A0u, 0xFF3070C0u, 0xFFE0A030u, 0xFF40A060u};
  std::vector<uint32_t> argb(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      const bool frame = x < 3 || y < 3 || x >= width - 3 || y >= height - 3;
      // As y stays below height, the band index stays within 0-3: with height 100, row 24 gives 0
      // and row 25 gives 1.
      argb[static_cast<size_t>(y) * width + x] = frame ? 0xFFFFFFFFu : bands[y * 4 / height];
    }
  }
  return platform::d3d::EncodeBmp(argb.data(), width, height, width, false);
}

}  // namespace packwriter
