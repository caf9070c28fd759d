// The house description's property list and the popularity list: records
// {u16 id, u16 length, bytes}. Every field takes at most its own width, the
// texts at most the body, and the counts of the arrays stay within them.
#include <cstdint>

#include "fuzz/support/FuzzSupport.h"
#include "model/house/HomeDetail.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CHomeDetailMgr::CHomeProperty property;
  property.ParseData(data, static_cast<int>(size));
  if (property.m_strName.size() + property.m_strOwner.size() + property.m_strMood.size() > size)
    fuzz::Fail("property texts longer than the body");
  if (property.m_byWishCount > CHomeDetailMgr::CHomeProperty::WISH_SLOTS) fuzz::Fail("more wishes than slots");
  for (int i = 0; i < CHomeDetailMgr::CHomeProperty::GOOD_SLOTS; i++) GetPackHeadItem(property, i)->GetSerial();
  GetPrivacyName(property.m_byPrivacy);
  CHomeDetailMgr::CPopRandProperty records;
  records.ParseRecord(data, static_cast<int>(size));
  size_t total = 0;
  for (const auto& r : records.m_Records) total += r.strText.size();
  if (total > size) fuzz::Fail("popularity records longer than the body");
  return 0;
}
