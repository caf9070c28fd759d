// The teleport destinations of server message 1154: whole 20-byte records of
// a number and a NUL-padded name; the list pages them nine at a time.
#include <cstdint>
#include <vector>

#include "events/PrizeWnds.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<BYTE> bytes(data, data + size);  // exactly the message's bytes
  CJumpItemWnd list;
  list.AssignData(bytes.data(), static_cast<int>(bytes.size()));
  if (list.m_Destinations.size() != size / CJumpItemWnd::kRecordSize) fuzz::Fail("not one destination a record");
  for (const CJumpItemWnd::SDestination& d : list.m_Destinations) {
    if (d.strName.size() > 15) fuzz::Fail("a name longer than 15 bytes");
  }
  if (list.m_nPage != 0) fuzz::Fail("not on the first page");
  return 0;
}
