// The row and column text of a server reply: the first two bytes choose the
// cell and row separators, the rest is the text. Every row separator ends one
// added row, and every cell read back lies in the table and is found in its
// column.
#include <algorithm>
#include <cstdint>
#include <string>

#include "data/RecvDataList.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const char cell = static_cast<char>(data[0]), row = static_cast<char>(data[1]);
  const char* text = reinterpret_cast<const char*>(data + 2);
  const int length = static_cast<int>(size - 2);
  CRecvDataList list(5, nullptr, 0, cell, row);
  const int added = list.AnalyseTheData(text, length);
  if (added != static_cast<int>(std::count(text, text + length, row))) fuzz::Fail("rows differ from row separators");
  for (int r = 0; r < list.GetRowCount(); r++) {
    for (int c = 0; c < static_cast<int>(list.m_Rows[r].size()); c++) {
      if (!list.GetItem(r, c)) fuzz::Fail("a cell of the table is missing");
      // A cell is looked for as a C text: one holding a zero byte can't be named.
      if (list.m_Rows[r][c].find('\0') != std::string::npos) continue;
      if (list.FindRow(list.GetItem(r, c), c, 0, r + 1) < 0) fuzz::Fail("a cell is not found in its column");
    }
  }
  return 0;
}
