// Record patches from the server: lists of {u16 length, u16 offset, bytes}
// applied to an item record and to its extension. Only the image and the
// extension may change; the client's own words stay.
#include <cstdint>
#include <cstring>

#include "data/Good.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tagGood good;
  good.SetFromPack(0x11223344);
  good.SetFromPos(0x55667788);
  good.ApplyPatch(data, static_cast<int>(size));
  BYTE before[GOOD_IMAGE_SIZE];
  memcpy(before, good.GetWire(), sizeof before);
  good.ApplyExtPatch(data, static_cast<int>(size));
  if (memcmp(before, good.GetWire(), sizeof before) != 0) fuzz::Fail("an extension patch wrote into the image");
  if (good.m_nFromPack != 0x11223344 || good.m_nFromPos != 0x55667788 || good.m_dwLive != 1)
    fuzz::Fail("a patch wrote past the image and the extension");
  return 0;
}
