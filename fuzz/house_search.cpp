// The house search answer: NUL-separated tokens, four to a house. Every entry
// comes from four tokens of the body and the pages hold five entries each.
#include <cstdint>

#include "fuzz/support/FuzzSupport.h"
#include "model/house/HouseSearch.h"
#include "engine/game/MsgBoxMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CHouseSearchMgr::ParseList(data, static_cast<int>(size));
  const size_t entries = CHouseSearchMgr::s_Entries.size();
  size_t zeros = 0;
  for (size_t i = 0; i < size; i++) zeros += data[i] == 0;
  if (entries * 4 > zeros + 1) fuzz::Fail("more entries than tokens");
  if (static_cast<size_t>(CHouseSearchMgr::s_nPageCount) != (entries + 4) / 5) fuzz::Fail("a page count off its entries");
  CHouseSearchMgr::Clear();
  return 0;
}
