// The row and column table of a server reply.
#include <gtest/gtest.h>

#include <string>

#include "data/RecvDataList.h"

namespace {

// Cells end with form feed (12), rows with carriage return (13).
std::string Rows(const CRecvDataList& list) {
  std::string out;
  for (const auto& row : list.m_Rows) {
    for (const std::string& cell : row) out += "[" + cell + "]";
    out += "/";
  }
  return out;
}

TEST(RecvDataListTest, TextsSplitIntoRows) {
  struct Case {
    std::string text;
    int added;
    std::string rows;
  };
  const Case cases[] = {
      {"A\fB\r", 1, "[A][B]/"},
      {"A\r\r", 2, "[A]/[]/"},
      {"A\fB\rC\fD", 1, "[A][B]/"},  // the last row has no row separator
      {"", 0, ""},
      {"\f\r", 1, "[][]/"},
      {"A\f", 0, ""},
      {std::string("A\0B\r", 4), 1, std::string("[A\0B]/", 6)},
  };
  for (const Case& c : cases) {
    CRecvDataList list(6, nullptr, 0, '\f', '\r');
    EXPECT_EQ(list.AnalyseTheData(c.text.data(), static_cast<int>(c.text.size())), c.added) << Rows(list);
    EXPECT_EQ(Rows(list), c.rows);
  }
}

TEST(RecvDataListTest, RowsAccumulateUnlessLocked) {
  CRecvDataList list(5, "a\fb\r", -1, '\f', '\r');
  EXPECT_EQ(list.m_nPage, 0);
  EXPECT_EQ(list.m_nPageCount, 1);
  EXPECT_EQ(list.AnalyseTheData("c\r", -1), 1);
  EXPECT_EQ(Rows(list), "[a][b]/[c]/");
  list.m_bLocked = 1;
  EXPECT_EQ(list.AnalyseTheData("d\r", -1), -1);
  EXPECT_EQ(list.GetRowCount(), 2);
  list.m_bLocked = 0;
  EXPECT_EQ(list.AnalyseTheData(nullptr, 3), -1);
  list.Clear();
  EXPECT_EQ(list.GetRowCount(), 0);
}

TEST(RecvDataListTest, CellsAndRowSearches) {
  CRecvDataList list(10, "x\f1\ry\ry\f2\rz\f3\r", -1, '\f', '\r');
  EXPECT_STREQ(list.GetItem(0, 1), "1");
  EXPECT_EQ(list.GetItem(1, 1), nullptr);
  EXPECT_EQ(list.GetItem(4, 0), nullptr);
  EXPECT_STREQ(list.GetItem(65536 + 3, 0), "z");  // row and column are 16-bit
  EXPECT_EQ(list.GetItem(-1, 0), nullptr);
  EXPECT_EQ(list.FindRow("y", 0, 0, 100), 1);
  EXPECT_EQ(list.FindRow("y", 0, 2, 100), 2);
  EXPECT_EQ(list.FindRow("2", 1, 0, 100), 2);  // row 1 is too short for column 1
  EXPECT_EQ(list.FindRow("z", 0, 0, 3), -1);   // the end row is not searched
  EXPECT_EQ(list.FindRow(nullptr, 0, 0, 100), -1);
  EXPECT_EQ(list.FindRow("Y", 0, 0, 100), -1);
}

}  // namespace
