// CRecvDataList: a table that a server reply carries as one text, cells ended
// by one control byte and rows by another, with the paging state of the list
// window that shows it.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/Types.h"

class CRecvDataList {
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
  int GetRowCount() const { return static_cast<int>(m_Rows.size()); }

  char m_cCellSep;
  char m_cRowSep;
  std::vector<std::vector<std::string>> m_Rows;
  int m_nPageSize;
  int m_nPage = 0;
  int m_nPageCount = 1;
  BYTE m_bLocked = 0;
  int m_nFurther = 0;
};
