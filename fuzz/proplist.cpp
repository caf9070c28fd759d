// Property lists of server messages: records of a u16 type, a u16 length and
// the bytes. Every record handed out must lie inside the list.
#include <cstdint>
#include <vector>

#include "fuzz/support/FuzzSupport.h"
#include "net/GameControl.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<SPropRecord> records;
  int count = ReadPropList(data, static_cast<int>(size), records);
  if (count != static_cast<int>(records.size())) fuzz::Fail("record count differs from the records");
  for (const SPropRecord& record : records) {
    if (record.wLength == 0) continue;
    if (record.pData < data || record.pData + record.wLength > data + size) fuzz::Fail("record outside the list");
    volatile BYTE last = record.pData[record.wLength - 1];
    (void)last;
  }
  return 0;
}
