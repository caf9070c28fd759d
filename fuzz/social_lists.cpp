// The social lists the server sends as property lists: the first byte
// chooses the list (0 the wedding register, 1 the common list, 2 the votes,
// 3 a page of blessings, 4 the pet-race records, whose size is the next
// byte, 0 included), the rest is its body. Couples, rows and candidates stay
// consistent: no row has more cells than columns (when there are columns),
// the vote order holds each candidate once and every rate lies in [0, 1]; a
// page adds at most ten blessings; every pet-race entry sits in its group.
#include <algorithm>
#include <cstdint>
#include <set>

#include "fuzz/support/FuzzSupport.h"
#include "social/ServerLists.h"
#include "social/SocialData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const BYTE* body = data + 1;
  const int length = static_cast<int>(size - 1);
  switch (data[0] % 5) {
    case 0: {
      CWeddingListMgr& weddings = CWeddingListMgr::Instance();
      weddings.ParseData(body, length);
      if (weddings.GetCount() > 2000) weddings.Clear();
      break;
    }
    case 1: {
      CCommonListMgr& list = CCommonListMgr::Instance();
      list.ParseData(body, length);
      if (list.m_ColumnTitles.size() != list.m_ColumnWidths.size()) fuzz::Fail("columns without widths");
      for (const auto& row : list.m_Rows) {
        if (!list.m_ColumnTitles.empty() && row.size() > list.m_ColumnTitles.size()) fuzz::Fail("a row beyond its columns");
        if (row.empty()) fuzz::Fail("an empty row");
      }
      break;
    }
    case 3: {
      const int before = CXmasBlessMgr::GetCount();
      CXmasBlessMgr::AssignData(body, length, data[0] >> 4, 1);
      if (CXmasBlessMgr::GetCount() - before > 10) fuzz::Fail("more than ten blessings on a page");
      if (CXmasBlessMgr::GetCount() > 1000) CXmasBlessMgr::Clear();
      break;
    }
    case 4: {
      if (length < 1) break;
      CPetRunMgr::AssignRecords(body + 1, body[0], length - 1);
      CPetRunMgr::UpdateRecord(body + 1, length - 1);
      size_t grouped = 0;
      for (int g = 0; g < CPetRunMgr::kGroups; g++) grouped += static_cast<size_t>(CPetRunMgr::GetCount(g));
      if (grouped != CPetRunMgr::s_Entries.size()) fuzz::Fail("an entry outside the groups");
      if (body[0] == 0 && !CPetRunMgr::s_Entries.empty()) fuzz::Fail("records of size 0 were read");
      break;
    }
    default: {
      CVoteMgr& votes = CVoteMgr::Instance();
      if (data[0] & 0x80) votes.Clear();
      votes.ParseData(body, length);
      const std::set<DWORD> ids(votes.m_Order.begin(), votes.m_Order.end());
      if (ids.size() != votes.m_Order.size()) fuzz::Fail("a candidate appears twice in the order");
      for (int k = 0; k < votes.GetCount(); k++) {
        const CVoteMgr::SItem* item = votes.GetItem(k);
        if (!item) fuzz::Fail("a candidate of the order has no item");
        if (item->fRate < 0.0f || item->fRate > 1.0f) fuzz::Fail("a rate outside 0 to 1");
      }
      if (votes.GetCount() > 4000) votes.Clear();
      break;
    }
  }
  return 0;
}
