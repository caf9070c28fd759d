// The zlib wrappers: compressed message bodies, item links and data files.
// Damaged input is refused; what is compressed inflates back unchanged.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/support/FuzzSupport.h"
#include "engine/core/Compress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<unsigned char> out(65536);
  // The length carries the buffer's room in and the inflated size out. Arbitrary bytes may be
  // refused, so neither result is checked here.
  unsigned long length = out.size();
  UncompressBuffer(out.data(), length, data, size);
  int inflated = 0;
  DeCompMsg(inflated, data, static_cast<int>(size));

  if (size == 0) return 0;
  int kind = data[0] % 4;
  // Leaves room for data that does not shrink: an input of 1000 bytes gets 1074.
  std::vector<unsigned char> packed(size + size / 100 + 64);
  unsigned long packedLength = packed.size();
  if (CompressBuffer(packed.data(), packedLength, data + 1, size - 1, kind) != 0)
    fuzz::Fail("compression refused room enough for it");
  // One byte more than the payload, so an input of one byte (an empty payload) still has a real
  // buffer to inflate into.
  std::vector<unsigned char> back(size);
  unsigned long backLength = back.size();
  if (UncompressBuffer(back.data(), backLength, packed.data(), packedLength) != 0 || backLength != size - 1 ||
      std::memcmp(back.data(), data + 1, size - 1) != 0)
    fuzz::Fail("round trip differs");
  int compLength = 0;
  unsigned char* comp = CompMsg(compLength, data + 1, static_cast<int>(size - 1));
  if (!comp) fuzz::Fail("CompMsg refused");
  // Copied first, so that DeCompMsg does not depend on CompMsg's returned buffer staying as it
  // was.
  std::vector<unsigned char> copy(comp, comp + compLength);
  unsigned char* again = DeCompMsg(inflated, copy.data(), compLength);
  if (!again || inflated != static_cast<int>(size - 1) || std::memcmp(again, data + 1, size - 1) != 0)
    fuzz::Fail("CompMsg round trip differs");
  return 0;
}
