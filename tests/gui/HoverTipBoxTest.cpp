// The hover tip panel: colour runs cut from the "$" marks, widths of 6 or 8
// pixels a byte, every line placed again when a longer one widens the box,
// and the panel kept on the screen beside the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/HoverTipBox.h"
#include "support/app/GuiHarness.h"

namespace {

// The segments of a line as "text/colour".
std::vector<std::string> Segments(const CHoverTipBox& box, int line) {
  std::vector<std::string> out;
  for (const tagHoverTipSegment& s : box.Lines()[line].segments) out.push_back(s.text + "/" + std::to_string(s.color));
  return out;
}

TEST(HoverTipBoxTest, MarksCutALineIntoColouredSegments) {
  const struct {
    const char* text;
    std::vector<std::string> segments;
  } cases[] = {
      {"plain $004green$000 plain", {"plain /1", "green/4", " plain/1"}},
      {"$7cyan", {"cyan/7"}},
      {"$013over$-1", {"over/1", "-1/1"}},    // above 12 reads as 1; "$" without a digit ends the run
      {"a$$b", {"a/1", "$b/1"}},              // "$$" is one "$"
      {"$005", {}},                            // only a mark: an empty line
      {"x$003$004y", {"x/1"}},                // a run without text ends the cutting
  };
  for (const auto& c : cases) {
    CHoverTipBox box;
    box.AddLine(1, c.text);
    ASSERT_EQ(box.GetLineCount(), 1) << c.text;
    EXPECT_EQ(Segments(box, 0), c.segments) << c.text;
  }
  CHoverTipBox box;
  box.AddLine(1, "");
  EXPECT_EQ(box.GetLineCount(), 0);
  box.AddLine(1, "$005");
  EXPECT_EQ(box.Lines()[0].height, 0);
  // A negative default colour reads as 1.
  box.AddLine(-3, "n");
  EXPECT_EQ(box.Lines()[1].segments[0].color, 1);
  EXPECT_EQ(CHoverTipBox::FormatPrefixNumber("hp ", 4, 20), "hp $00420$000");
  EXPECT_EQ(CHoverTipBox::FormatText(15, "t"), "$001t$000");
}

TEST(HoverTipBoxTest, WidthsHeightsAndAlignmentFollowEveryAddedLine) {
  CHoverTipBox box;
  box.AddLine(1, "centred", 1);
  EXPECT_EQ(box.Lines()[0].width, 7 * 6);
  EXPECT_EQ(box.m_nWidth, 7 * 6 + 8);
  box.AddLine(1, std::string(20, 'a').c_str());
  EXPECT_EQ(box.Lines()[1].width, 120);
  EXPECT_EQ(box.m_nWidth, 128);
  EXPECT_EQ(box.m_nHeight, 8 + 15 + 15);
  // The centred line is centred again in the wider box.
  EXPECT_EQ(box.Lines()[0].x, 4 + (128 - 8 - 42) / 2);
  EXPECT_EQ(box.Lines()[1].y, 4 + 15);
  box.AddLine(1, "big", 2, 2);
  EXPECT_EQ(box.Lines()[2].width, 24);
  EXPECT_EQ(box.Lines()[2].height, 19);
  EXPECT_EQ(box.Lines()[2].x, 128 - 4 - 24);
  box.AddLine(1, "odd", 7);
  EXPECT_EQ(box.Lines()[3].x, 0);
}

class HoverTipDrawTest : public test::GuiTest {
 protected:
  void TearDown() override {
    g_HoverTipBox.Reset();
    GuiTest::TearDown();
  }
};

TEST_F(HoverTipDrawTest, ThePanelStaysOnTheScreenBesideThePointer) {
  g_HoverTipBox.AddLine(1, "a$004b");
  m_pRoot->m_nPointerX = 100;
  m_pRoot->m_nPointerY = 50;
  test::DrawLog().clear();
  g_HoverTipBox.Draw(10, 10);
  std::string frame = test::JoinDrawLog();
  EXPECT_NE(frame.find("text(a)@114,64#FFFFFFFF"), std::string::npos) << frame;
  EXPECT_NE(frame.find("text(b)@120,64#FF00FF00"), std::string::npos) << frame;
  m_pRoot->m_nPointerX = 795;
  m_pRoot->m_nPointerY = 595;
  test::DrawLog().clear();
  g_HoverTipBox.Draw(10, 10);
  frame = test::JoinDrawLog();
  const int x = 800 - g_HoverTipBox.m_nWidth, y = 600 - g_HoverTipBox.m_nHeight;
  EXPECT_NE(frame.find("text(a)@" + std::to_string(x + 4) + "," + std::to_string(y + 4)), std::string::npos) << frame;
}

}  // namespace
