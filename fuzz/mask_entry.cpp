// Mask entries of the pack "mask" (window shapes and hit masks): the first two
// bytes choose the window's size, the rest is the entry, read as the mini map
// reads its shape, then its picture area and its view through the shape.
#include <cstdint>
#include <vector>

#include "engine/gfx/Stream.h"
#include "fuzz/support/FuzzSupport.h"
#include "gui/Control.h"
#include "mainwnd/MiniMapWnd.h"
#include "tools/packwriter/PackWriter.h"
#include "world/GameMap.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int width = 1 + data[0] % 160, height = 1 + data[1] % 200;
  const std::string file = packwriter::LooseFilePath(".", "mask", CMiniMapWndQ::MASK_ENTRY, "tex").substr(2);
  fuzz::WriteGameFile(file, data + 2, size - 2);
  CStream stream;
  CStream* saved = g_pStream;
  g_pStream = &stream;
  int read = 0;
  BYTE* bits = ReadMaskEntry(kMaskPack, CMiniMapWndQ::MASK_ENTRY, width, height, read);
  g_pStream = saved;
  if (read > MaskBytes(width, height)) fuzz::Fail("read beyond the mask's size");
  if (!bits) {
    if (read >= MaskBytes(width, height) - 1) fuzz::Fail("a long enough entry was refused");
    return 0;
  }
  SMiniMapMask mask;
  mask.pBits.reset(bits);
  mask.nWidth = width;
  mask.nHeight = height;
  RECT area{};
  if (mask.Bounds(area)) {
    if (area.left < 0 || area.top < 0 || area.left + area.right > width || area.top + area.bottom > height)
      fuzz::Fail("the picture area leaves the window");
    bool firstColumnSet = false;
    for (int y = area.top; y < area.top + area.bottom; y++) firstColumnSet = firstColumnSet || mask.Bit(area.left, y);
    if (!firstColumnSet) fuzz::Fail("the area's first column holds no set bit");
  } else {
    area = {0, 0, width, height};
  }
  static std::vector<WORD> pixels(64 * 48, 0x1234);
  SMapPicture picture;
  picture.wWidth = 64;
  picture.wHeight = 48;
  picture.pPixels = pixels.data();
  std::vector<WORD> view;
  BuildMiniMapView(picture, 32 - area.right / 2, 24 - area.bottom / 2, area.right, area.bottom, mask, area.left, area.top, view);
  picture.pPixels = nullptr;
  return 0;
}
