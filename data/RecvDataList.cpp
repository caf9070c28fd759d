/*
 * Splits separated text into rows of cells and pages through them, with pages counted from 0.
 * AnalyseTheData appends rows while the list is unlocked, and NextPage reports how many rows the
 * new page needs. UpdateListPages locks the list once it is complete and corrects the page count;
 * Reset unlocks it.
 */
#include "data/RecvDataList.h"

#include <algorithm>
#include <cstring>

CRecvDataList::CRecvDataList(int pageSize, const char* text, int length, char cellSep, char rowSep)
    : CListPager(pageSize), m_cCellSep(cellSep), m_cRowSep(rowSep) {
  AnalyseTheData(text, length);
}

int CRecvDataList::AnalyseTheData(const char* text, int length) {
  if (!text || m_bLocked) return -1;
  const size_t n = length < 0 ? strlen(text) : static_cast<size_t>(length);
  int added = 0;
  std::vector<std::string> row;
  size_t start = 0;
  while (start < n) {
    size_t end = start;
    while (end < n && text[end] != m_cCellSep && text[end] != m_cRowSep) end++;
    // Empty cells are kept: with ',' and ';' as separators, "a,,b;" gives the cells "a", "" and
    // "b".
    row.emplace_back(text + start, end - start);
    // Only a row separator stores a row; cells after the last one are not added.
    if (end < n && text[end] == m_cRowSep) {
      m_Rows.push_back(std::move(row));
      row.clear();
      added++;
    }
    start = end + 1;
  }
  return added;
}

const char* CRecvDataList::GetItem(int row, int column) const {
  // A negative number turns large here, -1 into 65535, so the bounds check below also covers it.
  const size_t r = static_cast<WORD>(row), c = static_cast<WORD>(column);
  if (r >= m_Rows.size() || c >= m_Rows[r].size()) return nullptr;
  return m_Rows[r][c].c_str();
}

int CRecvDataList::FindRow(const char* text, int column, int first, int end) const {
  if (!text || column < 0) return -1;
  const int last = std::min(end, GetRowCount());
  for (int r = std::max(first, 0); r < last; r++) {
    const std::vector<std::string>& cells = m_Rows[static_cast<size_t>(r)];
    if (static_cast<size_t>(column) < cells.size() && cells[static_cast<size_t>(column)] == text) return r;
  }
  return -1;
}

int CListPager::GetPageBegin() const {
  const int n = GetCount(), s = m_nPageSize, p = m_nPage;
  // A page at or past the end falls back one page: with 20 rows of 10, page 2 begins at 10. The
  // clamp below handles an empty list, where this gives -10.
  const int begin = p * s >= n ? s * (p - 1) : s * p;
  return std::max(begin, 0);
}

int CListPager::GetPageEnd() const {
  const int n = GetCount(), s = m_nPageSize, p = m_nPage;
  return p * s < n ? std::min(n, s * (p + 1)) : n;
}

int CListPager::NextPage(int& held, int& needed) {
  held = needed = GetCount();
  if (m_nPageSize <= 0) return 0;
  // While more rows may come, a full last page is followed by one more: 20 rows of 10 count as 3
  // pages, so the player can move to page 2 and needed becomes 30.
  if (!m_bLocked) m_nPageCount = GetCount() / m_nPageSize + 1;
  m_nPage = std::max(0, std::min(m_nPageCount - 1, m_nPage + 1));
  if (!m_bLocked) needed = std::max(held, (m_nPage + 1) * m_nPageSize);
  return 1;
}

void CListPager::Reset() {
  m_nPage = 0;
  m_nPageCount = 0;
  m_bLocked = 0;
  m_Rows.clear();
  m_Rows.shrink_to_fit();
}

int UpdateListPages(CListPager& list, bool complete) {
  list.m_bLocked = complete ? 1 : 0;
  const int rows = list.GetCount();
  // Removes that extra page once no more rows will come: 20 rows of 10 become 2 pages, and a
  // reader on page 2 moves back to 1.
  if (complete && list.m_nPageSize > 0 && rows % list.m_nPageSize == 0) list.m_nPageCount = rows / list.m_nPageSize;
  if (list.m_nPage >= list.m_nPageCount) list.m_nPage = list.m_nPageCount - 1;
  return list.m_nPageCount;
}
