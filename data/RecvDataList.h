// CRecvDataList: a table that a server reply carries as one text, cells ended
// by one control byte and rows by another, with the paging state of the list
// window that shows it.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/Types.h"

// The paging of a list whose rows arrive in batches: s rows a page, the
// page shown, the page count, and a lock that keeps the rows as they are.
class CListPager {
 public:
  explicit CListPager(int pageSize) : m_nPageSize(pageSize) {}
  int GetCount() const { return static_cast<int>(m_Rows.size()); }
  // The first row shown: a page that holds no rows yet shows the page before.
  int GetPageBegin() const;
  // One past the last row shown.
  int GetPageEnd() const;
  // On to the next page: the page count becomes n / s + 1 (unless locked),
  // so the page after the last full page is reachable. `held` gets the rows
  // held, `needed` the rows the new page needs (more than held: ask the
  // server for the next batch). 0 and nothing changes for a page size of 0
  // or less.
  int NextPage(int& held, int& needed);
  // Page 0 of 0, unlocked, every row freed.
  void Reset();

  std::vector<std::vector<std::string>> m_Rows;
  int m_nPageSize;
  int m_nPage = 0;
  int m_nPageCount = 1;
  BYTE m_bLocked = 0;
};

class CRecvDataList : public CListPager {
 public:
  // Page 0 of 1, not locked, then the text's rows (a null text adds none).
  CRecvDataList(int pageSize, const char* text, int length, char cellSep, char rowSep);

  // Appends the rows of the text: a cell runs to the next separator or the
  // text's end, the row separator ends its row too, and a last row that no
  // row separator ends is not added. A negative length reads to the text's
  // terminator. The number of rows added; -1 for a null text or while locked.
  int AnalyseTheData(const char* text, int length);
  // The cell, or null; row and column are taken as 16-bit unsigned numbers.
  const char* GetItem(int row, int column) const;
  // The first row in [first, end) whose cell in the column equals the text
  // (an end beyond the table means its end; short rows are skipped); -1 for
  // none or a null text.
  int FindRow(const char* text, int column, int first, int end) const;
  void Clear() { m_Rows.clear(); }
  int GetRowCount() const { return GetCount(); }

  char m_cCellSep;
  char m_cRowSep;
  int m_nFurther = 0;
};

// After rows were added: stores the complete mark; a complete list whose rows
// fill whole pages has rows / page-size pages (else the count stays); a page
// at or past the count moves back to the last one. The page count.
int UpdateListPages(CListPager& list, bool complete);
