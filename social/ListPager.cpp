/*
 * Works out the rows a page spans and the rows still to be fetched, from the counters kept in the
 * list itself.
 */
#include "social/ListPager.h"

#include <algorithm>

#include "data/RecvDataList.h"

int CListPager::GetCount(const CRecvDataList& list) { return list.GetRowCount(); }

int CListPager::GetPageBegin(const CRecvDataList& list) {
  const int n = list.GetRowCount(), s = list.m_nPageSize, p = list.m_nPage;
  // Just past the rows, the page before is used: 25 rows, size 10, page 3 begins at 20.
  return std::max(0, p * s >= n ? s * (p - 1) : s * p);
}

int CListPager::GetPageEnd(const CRecvDataList& list) {
  const int n = list.GetRowCount(), s = list.m_nPageSize, p = list.m_nPage;
  return p * s < n ? std::min(n, s * (p + 1)) : n;
}

bool CListPager::NextPage(CRecvDataList& list, int& held, int& needed) {
  const int n = list.GetRowCount(), s = list.m_nPageSize;
  held = needed = n;
  if (s <= 0) return false;
  // Until the lock, one page beyond the full ones stays reachable: 20 rows of 10 give 3 pages.
  if (!list.m_bLocked) list.m_nPageCount = n / s + 1;
  list.m_nPage = std::min(list.m_nPageCount - 1, list.m_nPage + 1);
  needed = (list.m_nPage + 1) * s;
  if (needed < n || list.m_bLocked) needed = n;
  return true;
}

void CListPager::Reset(CRecvDataList& list) {
  list.m_nPage = 0;
  list.m_nPageCount = 0;
  list.m_bLocked = 0;
  list.Clear();
}

void UpdateListPages(CRecvDataList& list, bool complete) {
  list.m_bLocked = complete ? 1 : 0;
  if (complete && list.m_nPageSize > 0) {
    // Rounds up: 25 rows of 10 make 3 pages, no rows make 1.
    list.m_nPageCount = std::max(1, (list.GetRowCount() + list.m_nPageSize - 1) / list.m_nPageSize);
  }
}
