// The task and activity trace titles: entries brought in line with the
// server's lists, their layout under the title and the block under a point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GbkText.h"
#include "help/TraceTitle.h"

namespace {

class TraceTitleTest : public ::testing::Test {
 protected:
  void TearDown() override {
    g_TraceTaskTitle.ClearChildren();
    g_TraceActivityTitle.ClearChildren();
    g_TraceTaskTitle.m_Expand.m_bExpanded = 1;
  }
  static std::vector<STraceTask> Tasks(const std::vector<std::string>& titles, const std::string& suffix = "") {
    std::vector<STraceTask> out;
    for (const std::string& n : titles) out.push_back({n, n + " text" + suffix});
    return out;
  }
  static std::string Entries(const CTraceTitle& title) {
    std::string out;
    for (const auto& e : title.m_Entries) out += (out.empty() ? "" : ",") + e->Title() + ":" + e->m_strText;
    return out;
  }
};

TEST_F(TraceTitleTest, UpdateTraceKeepsTheEntriesOrderAndKnowsThemByTheirWholeTitles) {
  const struct {
    std::vector<std::string> titles;
    const char* entries;
  } steps[] = {
      {{"a", "b", "c"}, "a:a text,b:b text,c:c text"},
      {{"c", "a", "b"}, "a:a text2,b:b text2,c:c text2"},  // another order changes none
      {{"a", "c", "d"}, "a:a text3,c:c text3,d:d text3"},  // b goes, d comes last
      {{"a", "c1", "d"}, "a:a text4,d:d text4,c1:c1 text4"},  // a trailing character: a new entry
      {{}, ""},
  };
  int round = 1;
  for (const auto& s : steps) {
    const std::string suffix = round == 1 ? "" : std::to_string(round);
    g_TraceTaskTitle.UpdateTrace(Tasks(s.titles, suffix));
    EXPECT_EQ(Entries(g_TraceTaskTitle), s.entries) << round;
    round++;
  }
}

TEST_F(TraceTitleTest, AnActivityThatStaysGetsItsSecondTextAndBodyAnew) {
  g_TraceActivityTitle.UpdateTrace({{"fair", "second", "body"}});
  const CTraceSingle* entry = g_TraceActivityTitle.m_Entries.at(0).get();
  g_TraceActivityTitle.UpdateTrace({{"fair", "new second", "new body"}, {"race", "r2", "r body"}});
  ASSERT_EQ(g_TraceActivityTitle.m_Entries.size(), 2u);
  EXPECT_EQ(g_TraceActivityTitle.m_Entries[0].get(), entry);
  const auto* fair = static_cast<const CTraceActivity*>(g_TraceActivityTitle.m_Entries[0].get());
  EXPECT_EQ(fair->m_Second.m_strText, "new second");
  EXPECT_EQ(fair->m_strText, "new body");
  EXPECT_EQ(fair->m_Title.m_dwColor, 0xFF00FFFFu);  // entry titles are cyan
  EXPECT_EQ(fair->m_Second.m_nKind, 2);
  EXPECT_EQ(g_TraceActivityTitle.m_Text.m_strText, "活动追踪");
  EXPECT_EQ(g_TraceTaskTitle.m_Text.m_strText, "任务追踪");
  EXPECT_EQ(g_TraceTaskTitle.m_Text.m_dwColor, 0xFFFFFF00u);
}

TEST_F(TraceTitleTest, LayoutStacksTheEntriesIndentedAndHitTestScrollsThem) {
  g_TraceTaskTitle.UpdateTrace({{"a", "short"}, {"b", "a much longer entry text than the title"}});
  CTraceTitle& title = g_TraceTaskTitle;
  title.Layout(10, 0);
  const int textWidth = STRLEN("任务追踪", 1);
  EXPECT_EQ(title.m_Text.m_nX, 10 + CTraceExpand::kWidth);
  EXPECT_EQ(title.m_Close.m_nX, 10 + CTraceExpand::kWidth + textWidth);
  EXPECT_EQ(title.m_nLines, 5);  // the row, two entries of two lines each
  EXPECT_EQ(title.m_nHeight, 5 * 18);
  EXPECT_EQ(title.m_Entries[0]->m_nX, 35);
  EXPECT_EQ(title.m_Entries[1]->m_nLine, 3);
  const int longLine = STRLEN("a much longer entry text than the title", 1);
  EXPECT_EQ(title.m_nWidth, std::max(textWidth + 2 * CTraceExpand::kWidth, 25 + CTraceExpand::kWidth + longLine));

  const CTraceBlock* firstLine = title.m_Entries[0]->m_Lines[0].get();
  const CTraceBlock* secondTitle = &title.m_Entries[1]->m_Title;
  const CTraceBlock* longLineBlock = title.m_Entries[1]->m_Lines[0].get();
  const int pastRow = title.m_Close.m_nX + title.m_Close.m_nWidth + 10;
  const struct {
    int x, y, firstLine;
    const CTraceBlock* hit;
  } cases[] = {
      {12, 5, 1, &title.m_Expand},
      {10 + CTraceExpand::kWidth + 1, 5, 1, &title.m_Text},
      {title.m_Close.m_nX + 2, 5, 1, &title.m_Close},
      {60, 2 * 18 + 5, 1, firstLine},
      {60, 3 * 18 + 5, 1, secondTitle},
      {60, 18 + 5, 3, secondTitle},        // scrolled two lines: the second entry's title under the first's place
      {40, 5, 3, &title.m_Text},           // the title row does not scroll
      {pastRow, 19, 4, longLineBlock},     // scrolled three lines: the long line just under the row
      {pastRow, 18, 4, nullptr},           // the row's bottom edge is the row's, not the scrolled entry's
      {5, 18 + 5, 1, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(title.HitTestAll(c.x, c.y, c.firstLine), c.hit) << c.x << "," << c.y << "," << c.firstLine;
  }

  // Folded, the title is one line and its entries are not hit.
  title.m_Expand.OnClick();
  title.Layout(10, 0);
  EXPECT_EQ(title.m_nLines, 1);
  EXPECT_EQ(title.HitTestAll(60, 2 * 18 + 5, 1), nullptr);
}

}  // namespace
