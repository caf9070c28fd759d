// The after-image table ("lastshadow.txt") read from a file's text: never more
// records than data lines, and every record found again by its key (the first
// of the key).
#include <algorithm>
#include <cstdint>
#include <string>

#include "data/LastShadow.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  SLastShadowTable table;
  ReadLastShadowTable(table, text);
  if (table.records.size() > static_cast<size_t>(std::count(text.begin(), text.end(), '\n'))) {
    fuzz::Fail("more records than data lines");
  }
  for (const tagLastShadow& record : table.records) {
    const tagLastShadow* found = FindLastShadow(table, record.nKey);
    if (!found || found->nKey != record.nKey || found > &record) fuzz::Fail("a record is not found by its key");
  }
  return 0;
}
