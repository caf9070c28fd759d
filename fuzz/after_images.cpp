// The after-image table ("lastshadow.txt") read from a file's text: never more
// records than data lines, every record found again by its key (the first
// of the key), and every record read as a trail within 0-7 copies and 0-7
// colours, whatever its numbers.
#include <algorithm>
#include <cstdint>
#include <string>

#include "data/LastShadow.h"
#include "fuzz/support/FuzzSupport.h"
#include "world/Trails.h"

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
    STrailEntry trail;
    if (!FindTrailEntry(table, record.nKey, trail)) fuzz::Fail("a record is no trail");
    if (trail.nCopies < 0 || trail.nCopies > STrailEntry::MAX_COPIES) fuzz::Fail("copies out of range");
    if (trail.nColourCount < 0 || trail.nColourCount > STrailEntry::COLOURS) fuzz::Fail("colours out of range");
    const int phase = TrailColourPhase(record.nCycle, trail.nColourCount);
    if (phase < 0 || phase >= STrailEntry::COLOURS) fuzz::Fail("phase out of range");
  }
  return 0;
}
