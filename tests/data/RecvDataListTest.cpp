// The row and column table of a server reply.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// n rows of one cell each, in a table of page size s.
CRecvDataList PagedRows(int s, int n) {
  std::string text;
  for (int i = 0; i < n; i++) text += std::to_string(i) + "\r";
  return CRecvDataList(s, text.c_str(), -1, '\f', '\r');
}

TEST(RecvDataListTest, PagerStepsPastTheRowsHeldAndAsksForMore) {
  struct Step {
    int page, begin, end;
    bool asks;  // the step to this page needed more rows than held
  };
  struct Case {
    int held;
    std::vector<Step> steps;  // after each next page
  } cases[] = {
      // Six held: page 1 asks and shows rows 0 to 5 again until they come.
      {6, {{1, 0, 6, true}, {1, 0, 6, true}}},
      // Thirteen held: 6, 6 and 1 rows; page 2 asks already and stays.
      {13, {{1, 6, 12, false}, {2, 12, 13, true}, {2, 12, 13, true}}},
      {0, {{0, 0, 0, true}}},
  };
  for (const Case& c : cases) {
    CRecvDataList list = PagedRows(6, c.held);
    EXPECT_EQ(list.GetPageBegin(), 0);
    EXPECT_EQ(list.GetPageEnd(), std::min(6, c.held));
    for (const Step& step : c.steps) {
      int held = -1, needed = -1;
      EXPECT_EQ(list.NextPage(held, needed), 1);
      EXPECT_EQ(held, c.held);
      EXPECT_EQ(list.m_nPage, step.page) << c.held;
      EXPECT_EQ(list.GetPageBegin(), step.begin) << c.held;
      EXPECT_EQ(list.GetPageEnd(), step.end) << c.held;
      EXPECT_EQ(needed > held, step.asks) << c.held;
    }
  }
  // Locked: the page count stays and nothing more is needed.
  CRecvDataList locked = PagedRows(6, 13);
  locked.m_bLocked = 1;
  int held = 0, needed = 0;
  locked.NextPage(held, needed);
  EXPECT_EQ(locked.m_nPage, 0);  // a page count of 1 from the constructor
  EXPECT_EQ(needed, 13);
  // No page size: nothing changes.
  CRecvDataList empty = PagedRows(0, 3);
  EXPECT_EQ(empty.NextPage(held, needed), 0);
  EXPECT_EQ(empty.m_nPage, 0);
  locked.Reset();
  EXPECT_EQ(locked.GetCount(), 0);
  EXPECT_EQ(locked.m_nPageCount, 0);
  EXPECT_EQ(locked.m_bLocked, 0);
}

}  // namespace
