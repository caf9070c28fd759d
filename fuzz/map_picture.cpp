// The pictures of the image pack "mmap" (small maps and map pictures): a u16,
// the width and the height (10 to 3000 each), then 16-bit pixels.
#include <cstdint>

#include "fuzz/support/FuzzSupport.h"
#include "world/GameMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SMapPicture picture;
  if (!ReadMapPicture(data, static_cast<int>(size), picture)) {
    if (picture.pPixels) fuzz::Fail("a refused picture kept pixels");
    return 0;
  }
  const int sides[] = {picture.wWidth, picture.wHeight};
  for (int side : sides) {
    if (side < CGameMap::PICTURE_MIN_SIDE || side > CGameMap::PICTURE_MAX_SIDE) fuzz::Fail("a side out of range");
  }
  volatile WORD last = picture.pPixels[picture.wWidth * picture.wHeight - 1];
  (void)last;
  FreeMapPixels(picture);
  return 0;
}
