// The pack listing of the server: blocks of a pack number, a count and
// entries of a slot and a 156-byte image, placed into the packs.
#include <cstdint>

#include "data/Good.h"
#include "data/PackContents.h"
#include "fuzz/support/FuzzSupport.h"
#include "support/app/PackSet.h"

using test::Packs;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  const std::pair<int, int> packs[] = {{1, 43}, {2, 18}, {3, 2}, {4, 19}, {5, 2},
                                       {7, 75}, {8, 30}, {9, 39}, {30, 30}, {31, 2}};
  for (auto [pack, slots] : packs) Packs()[pack].resize(slots);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (auto& [pack, records] : Packs()) ClearGoods(records.data(), static_cast<int>(records.size()));
  const SPackListingResult result = PlacePackContents(data, static_cast<int>(size), test::LookupPack);
  // Each placed image holds 157 bytes of the body.
  if (result.nPlaced < 0 || static_cast<size_t>(result.nPlaced) * 157 > size) fuzz::Fail("more images than the body holds");
  return 0;
}
