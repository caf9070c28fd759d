// Dating search answers (1096 part 1 bodies) read into result list 1, then
// every row of every page read back: the first byte picks the page, the rest
// is the body. Whatever comes, a row at or beyond the page size yields
// nothing, every row yielded lies in the list, and every text ends in its
// field.
#include <cstdint>
#include <cstring>

#include "fuzz/support/FuzzSupport.h"
#include "model/social/LoverData.h"

namespace fuzz_lover_records {

void CheckResult(const CLoverDataMgr& lovers, const CLoverData* record) {
  if (!record) return;
  const auto& results = lovers.m_Lists[1].results;
  if (record < results.data() || record >= results.data() + results.size()) fuzz::Fail("a row outside its list");
  for (int tag : {0, 100, 103, 104, 203, 208}) {
    if (std::strlen(record->GetText(tag)) >= 128) fuzz::Fail("a profile text runs past its field");
  }
}

}  // namespace fuzz_lover_records

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static CLoverDataMgr lovers;
  lovers.AddSearchData(1, data + 1, static_cast<int>(size - 1));
  lovers.m_Lists[1].wPage = data[0];
  for (int row = -1; row <= CLoverDataMgr::kRowsPerPage; row++) {
    const CLoverData* record = lovers.GetSearchResult(1, row);
    if ((row < 0 || row >= CLoverDataMgr::kRowsPerPage) && record) fuzz::Fail("a row beyond the page yields a record");
    fuzz_lover_records::CheckResult(lovers, record);
  }
  if (lovers.m_Lists[1].results.size() > 4096) lovers.ClearSearchData(1);
  return 0;
}
