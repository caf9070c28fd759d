// The dating centre's server data: the first byte chooses the message (0 the
// lover-data block, 1 search results, 2 tree data, 3 a player search reply),
// the rest is its body. Whatever comes, the bond slots hold at most the
// names of the bond lists, every record's texts end inside their fields and
// every tree's texts too.
#include <cstdint>
#include <cstring>

#include "fuzz/support/FuzzSupport.h"
#include "model/social/LoverData.h"
#include "model/social/NameLists.h"

namespace fuzz_lover_data {

void CheckRecord(const CLoverData& record) {
  for (int tag : {0, 2, 100, 103, 203, 210, 300}) {
    if (std::strlen(record.GetText(tag)) >= 128) fuzz::Fail("a profile text runs past its field");
  }
}

}  // namespace fuzz_lover_data

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static CLoverDataMgr lover;
  const BYTE* body = data + 1;
  const int length = static_cast<int>(size - 1);
  switch (data[0] % 4) {
    case 0: lover.InitialData(body, length); break;
    case 1: lover.AddSearchData(data[0] % 5, body, length); break;
    case 2: lover.InitialTreeData(body, length); break;
    default:
      CPLayerSearchMgr::Instance().ClearSearchData();
      CPLayerSearchMgr::Instance().ParseSearchResult(body, length);
      break;
  }
  for (const auto& [name, record] : lover.m_Records) {
    if (name.size() > 15) fuzz::Fail("a record's name is longer than its field");
    fuzz_lover_data::CheckRecord(record);
  }
  for (const CLoverData& result : lover.m_Lists[1].results) fuzz_lover_data::CheckRecord(result);
  for (int i = 0; i < CPLayerSearchMgr::Instance().GetCount(); i++) {
    fuzz_lover_data::CheckRecord(*CPLayerSearchMgr::Instance().GetResult(i));
  }
  for (auto& [id, tree] : lover.m_Trees) {
    if (std::strlen(tree.GetText(CLoveTreeData::TAG_DISASTER)) > 511) fuzz::Fail("a disaster record runs past its field");
    if (!tree.m_bNotified) fuzz::Fail("a tree read gave no thought to its notice");
  }
  if (lover.m_Records.size() > 4096) lover.Clear(0);
  return 0;
}
