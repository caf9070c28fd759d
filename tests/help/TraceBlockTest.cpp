// The trace blocks: entries folding and unfolding, the piece or the line
// under the mouse, the edges of a block, and the one hovered block kept by
// line across body updates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GbkText.h"
#include "help/TraceBlock.h"
#include "help/TraceMarkup.h"

namespace {

class TraceBlockTest : public ::testing::Test {
 protected:
  // The hovered block is one static pointer shared by all blocks, so it is cleared here to keep
  // one test's hover out of the next.
  void TearDown() override { CTraceBlock::SetHovered(nullptr); }
};

// A block that writes down who entered and left it.
class TraceWitnessBlock : public CTraceBlock {
 public:
  // The log is borrowed, not owned, so the string must outlive the block. The hover test declares
  // its log before its blocks for this reason.
  explicit TraceWitnessBlock(std::string* log) : m_pLog(log) {}
  void OnMouseEnter(CTraceBlock*) override { *m_pLog += "enter;"; }
  void OnMouseLeave(CTraceBlock*) override { *m_pLog += "leave;"; }
  std::string* m_pLog;
};

TEST_F(TraceBlockTest, AnEntryCoversItsLinesOnlyWhileExpanded) {
  CTraceTask task;
  task.SetText("wolves", "first\nsecond\nthird\n");  // a feed at the end adds no line
  task.Layout(25, 1);
  EXPECT_EQ(task.m_nLines, 4);
  EXPECT_EQ(task.m_nHeight, 4 * 18);
  EXPECT_EQ(task.m_Lines[2]->m_nLine, 4);
  EXPECT_EQ(task.m_Lines[0]->m_nX, 25 + CTraceExpand::kWidth);
  EXPECT_EQ(task.m_nWidth, CTraceExpand::kWidth + std::max({STRLEN("wolves", 1), STRLEN("second", 1)}));

  // The click flips the expanded state and only reports that a relayout is due. Line count and
  // height change when the caller runs Layout again.
  EXPECT_EQ(task.m_Expand.OnClick(), CTraceBlock::CLICK_RELAYOUT);
  task.Layout(25, 1);
  EXPECT_EQ(task.m_nLines, 1);
  EXPECT_EQ(task.m_nHeight, 18);
  EXPECT_EQ(task.HitTest(50, 2 * 18 + 5), nullptr);  // the folded lines are not hit
  EXPECT_EQ(task.m_Expand.OnClick(), CTraceBlock::CLICK_RELAYOUT);
  task.Layout(25, 1);
  EXPECT_EQ(task.m_nLines, 4);
  EXPECT_EQ(task.HitTest(50, 2 * 18 + 5), task.m_Lines[0].get());

  CTraceClose close;
  // The close block closes nothing itself; it returns a code for its caller to act on.
  EXPECT_EQ(close.OnClick(), CTraceBlock::CLICK_CLOSE);
}

// The markup gives five pieces. An NPC or a place answers the hit test itself, while a plain piece
// hands the hit to its whole line. The Text tag counts as plain in spite of its own colour.
TEST_F(TraceBlockTest, NamesAndPlacesAreHoveredAloneAndPlainPiecesByTheirLine) {
  CTraceLine line;
  line.SetText("see <Npc Name=\"Ann\"/> at <Location Name=\"town\"/><Text Name=\"now\"/>");
  line.Layout(0, 2);
  ASSERT_EQ(line.m_Pieces.size(), 5u);
  const int y = 2 * 18 + 9;
  const struct {
    size_t piece;
    const CTraceBlock* hit;
  } cases[] = {
      {0, &line},                     // plain
      {1, line.m_Pieces[1].get()},    // NPC
      {2, &line},                     // plain
      {3, line.m_Pieces[3].get()},    // place
      {4, &line},                     // highlighted text is kind 0
  };
  for (const auto& c : cases) {
    const CTraceText& p = *line.m_Pieces[c.piece];
    EXPECT_EQ(line.HitTest(p.m_nX + p.m_nWidth / 2 + 1, y), c.hit) << c.piece;
  }
  EXPECT_EQ(line.HitTest(line.m_nWidth + 5, y), nullptr);
  EXPECT_EQ(line.m_Pieces[1]->m_nKind, TRACE_TEXT_NPC);
  EXPECT_EQ(line.m_Pieces[1]->m_bLinkStyle, 1);
  // A place can be hovered alone, yet it has no link style and its click returns 0, meaning
  // nothing to do.
  EXPECT_EQ(line.m_Pieces[3]->OnClick(), 0);  // a place does nothing
  EXPECT_EQ(line.m_Pieces[3]->m_bLinkStyle, 0);
}

TEST_F(TraceBlockTest, TheLeftAndTopEdgesMissAndTheRightAndBottomEdgesHit) {
  CTraceText text;
  text.SetText("edge");
  text.Layout(10, 2);
  const int right = 10 + text.m_nWidth, top = 2 * 18;
  const struct {
    int px, py;
    bool hit;
  } cases[] = {
      {10, top + 5, false}, {11, top + 5, true}, {right, top + 5, true}, {right + 1, top + 5, false},
      {12, top, false},     {12, top + 1, true}, {12, top + 18, true},   {12, top + 19, false},
  };
  for (const auto& c : cases) EXPECT_EQ(text.HitTest(c.px, c.py) != nullptr, c.hit) << c.px << "," << c.py;
}

TEST_F(TraceBlockTest, TheHoveredBlockIsToldAndForgottenWhenDeleted) {
  std::string log;
  // Allocated on the heap so that it can be deleted while it is the hovered block.
  auto* a = new TraceWitnessBlock(&log);
  TraceWitnessBlock b(&log);
  CTraceBlock::SetHovered(a);
  CTraceBlock::SetHovered(a);  // the same block again: nothing
  CTraceBlock::SetHovered(&b);
  // Three events from three calls: the repeated call adds none, and moving from a to b tells the
  // old block before the new one.
  EXPECT_EQ(log, "enter;leave;enter;");
  CTraceBlock::SetHovered(a);
  delete a;
  // Deleting the hovered block has to reset the static pointer, or the next SetHovered would call
  // OnMouseLeave on freed memory.
  EXPECT_EQ(CTraceBlock::GetHovered(), nullptr);
}

TEST_F(TraceBlockTest, ABodyUpdateKeepsTheHoveredLineByIndexAndAnUnchangedOneRebuildsNothing) {
  CTraceActivity activity;
  activity.SetText("fair", "at noon", "one\ntwo\nthree");
  CTraceLine* second = activity.m_Lines[1].get();
  CTraceBlock::SetHovered(second);

  activity.SetText("fair", "at noon", "one\ntwo\nthree");
  // Unchanged texts keep the same line objects, so pointers to them stay valid through a repeated
  // update.
  EXPECT_EQ(activity.m_Lines[1].get(), second);
  EXPECT_EQ(CTraceBlock::GetHovered(), second);

  activity.SetText("fair", "at one", "uno\ndos");
  ASSERT_EQ(activity.m_Lines.size(), 2u);
  // The changed body builds new lines, and the hover passes to whatever now stands at index 1,
  // here "dos". The comparison is with the new line, since the pointer taken from the earlier body
  // can no longer be relied on.
  EXPECT_EQ(CTraceBlock::GetHovered(), activity.m_Lines[1].get());
  EXPECT_EQ(activity.m_Lines[1]->m_strText, "dos");

  // A hovered third line that no longer exists leaves nothing hovered.
  activity.SetText("fair", "at one", "a\nb\nc");
  CTraceBlock::SetHovered(activity.m_Lines[2].get());
  activity.SetText("fair", "at one", "a");
  // Index 2 does not exist in a one-line body. The hover is dropped, not moved to the last line.
  EXPECT_EQ(CTraceBlock::GetHovered(), nullptr);

  // A line piece hovered goes with its line.
  CTraceLine line;
  line.SetText("<Npc Name=\"Ann\"/>");
  CTraceBlock::SetHovered(line.m_Pieces[0].get());
  // Setting a line's text replaces its pieces, and a hovered piece is not carried over by index as
  // a body line is.
  line.SetText("other");
  EXPECT_EQ(CTraceBlock::GetHovered(), nullptr);
}

TEST_F(TraceBlockTest, AnActivitysSecondTextFollowsItsTitleAndIsHitFirst) {
  CTraceActivity activity;
  activity.SetText("fair", "at noon", "a very long body line that is wider");
  activity.Layout(0, 1);
  // The second text shares the title's row, starting kSecondGap after the title ends.
  EXPECT_EQ(activity.m_Second.m_nX, CTraceExpand::kWidth + STRLEN("fair", 1) + CTraceActivity::kSecondGap);
  EXPECT_EQ(activity.m_Second.m_dwColor, 0xFF00FFFFu);
  // The width is that of the widest row. Here the long body line exceeds the title, gap and second
  // text together.
  EXPECT_EQ(activity.m_nWidth, CTraceExpand::kWidth + STRLEN("a very long body line that is wider", 1));
  EXPECT_EQ(activity.HitTest(activity.m_Second.m_nX + 2, 18 + 5), &activity.m_Second);
  EXPECT_EQ(activity.HitTest(CTraceExpand::kWidth + 2, 18 + 5), &activity.m_Title);
}

}  // namespace
