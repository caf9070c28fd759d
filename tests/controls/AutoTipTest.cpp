// The automatic tips: the tip strings the writer makes, cut into lines of at
// most 50 bytes, queued ten at most, centred on the screen with or without
// their OK button, counting down only while the pointer is off the panel,
// and removed by a click, the OK button or a right click, through the input
// queue of the main window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/AutoTip.h"
#include "gui/CtrlButton.h"
#include "support/app/GuiHarness.h"
#include "tools/packwriter/TipWriter.h"

namespace {

class AutoTipTest : public test::GuiTest {
 protected:
  void TearDown() override {
    g_AutoTip.RemoveAllTips();
    GuiTest::TearDown();
  }
  static bool Add(const packwriter::Tip& tip) {
    const packwriter::Bytes bytes = packwriter::TipBytes(tip);
    return g_AutoTip.AddTip(bytes.data(), static_cast<int>(bytes.size()));
  }
  static packwriter::Tip OneLine(const std::string& text, uint32_t life = 100, uint8_t flags = 0) {
    packwriter::Tip tip;
    tip.life = life;
    tip.flags = flags;
    tip.lines.push_back({text, 0xFF00FF00, 1, 1});
    return tip;
  }
  static std::vector<size_t> LineSizes(const STip& tip) {
    std::vector<size_t> sizes;
    for (const STipLine& line : tip.lines) sizes.push_back(line.strText.size());
    return sizes;
  }
};

TEST_F(AutoTipTest, LongTextsAreCutIntoLinesOfFiftyBytesNeverInsideACharacter) {
  const struct {
    std::string text;
    std::vector<size_t> sizes;
  } cases[] = {
      {std::string(120, 'a'), {50, 50, 20}},
      // A two-byte character starting at byte 49 moves to the next line.
      {std::string(49, 'a') + "\xD6\xD0" + std::string(10, 'b'), {49, 12}},
      // Byte 0x80 leads no pair (the font draws it alone), nor does a lead
      // byte before a byte that cannot follow one.
      {std::string(49, 'a') + "\x80\x41" + "c", {50, 2}},
      {std::string(49, 'a') + "\xD6\x30" + "c", {50, 2}},
      {"ab\ncd\n", {2, 2, 0}},
      {std::string(50, 'a'), {50}},
  };
  for (const auto& c : cases) {
    g_AutoTip.RemoveAllTips();
    ASSERT_TRUE(Add(OneLine(c.text)));
    EXPECT_EQ(LineSizes(g_AutoTip.Tips().front()), c.sizes) << c.text;
  }
  // At most 64 lines a tip.
  g_AutoTip.RemoveAllTips();
  std::string many;
  for (int i = 0; i < 70; i++) many += "x\n";
  ASSERT_TRUE(Add(OneLine(many)));
  EXPECT_EQ(g_AutoTip.Tips().front().lines.size(), 64u);
}

TEST_F(AutoTipTest, AnEleventhTipDropsTheOldestAndTheCountShowsInTheCorner) {
  for (int i = 0; i < 11; i++) ASSERT_TRUE(Add(OneLine("tip" + std::to_string(i))));
  ASSERT_EQ(g_AutoTip.TipCount(), 10);
  EXPECT_EQ(g_AutoTip.Tips().front().lines[0].strText, "tip1");
  const std::string frame = DrawFrame();
  const std::string corner =
      "text(10)@" + std::to_string(g_AutoTip.m_nScreenX + 2) + "," + std::to_string(g_AutoTip.m_nScreenY + 2);
  EXPECT_NE(frame.find(corner), std::string::npos) << frame;
  EXPECT_NE(frame.find("text(tip1)"), std::string::npos);
}

TEST_F(AutoTipTest, TheOkButtonMakesThePanelTallerWithoutMovingItsLines) {
  ASSERT_TRUE(Add(OneLine("plain")));
  const int y = g_AutoTip.m_nY, height = g_AutoTip.m_nHeight;
  EXPECT_EQ(height, 14 + 20);
  EXPECT_EQ(g_AutoTip.m_nWidth, 200);  // at least 200 wide
  EXPECT_EQ(g_AutoTip.m_nX, (800 - 200) / 2);
  EXPECT_EQ(y, (600 - height) / 2);
  EXPECT_FALSE(g_AutoTip.m_pOkButton->IsShow());
  g_AutoTip.RemoveAllTips();

  ASSERT_TRUE(Add(OneLine("with a button", 100, 1)));
  EXPECT_EQ(g_AutoTip.m_nHeight, height + 50);
  EXPECT_EQ(g_AutoTip.m_nY, y);
  EXPECT_TRUE(g_AutoTip.m_pOkButton->IsShow());
  EXPECT_EQ(g_AutoTip.m_pOkButton->m_nY, height + 50 - 38);
  // Its button removes the tip.
  g_AutoTip.Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(g_AutoTip.m_pOkButton));
  EXPECT_EQ(g_AutoTip.TipCount(), 0);
  EXPECT_FALSE(g_AutoTip.IsShow());
}

TEST_F(AutoTipTest, TheLifeCountsOnlyWhileThePointerIsOffThePanel) {
  ASSERT_TRUE(Add(OneLine("first", 3)));
  ASSERT_TRUE(Add(OneLine("second", 3)));
  const int cx = g_AutoTip.m_nScreenX + 10, cy = g_AutoTip.m_nScreenY + 10;
  Feed(260, cx, cy);
  ASSERT_EQ(m_pRoot->GetHoverWnd(), &g_AutoTip);
  for (int i = 0; i < 10; i++) DrawFrame();
  EXPECT_EQ(g_AutoTip.Tips().front().dwFrames, 3u);
  Feed(260, 5, 5);
  DrawFrame();
  DrawFrame();
  EXPECT_EQ(g_AutoTip.Tips().front().lines[0].strText, "first");
  DrawFrame();  // the third frame ends it: the next is shown
  EXPECT_EQ(g_AutoTip.Tips().front().lines[0].strText, "second");
}

TEST_F(AutoTipTest, AClickRemovesTheShownTipAndARightClickAllOfThem) {
  for (int i = 0; i < 3; i++) ASSERT_TRUE(Add(OneLine("tip" + std::to_string(i))));
  const int cx = g_AutoTip.m_nScreenX + 10, cy = g_AutoTip.m_nScreenY + 10;
  Click(cx, cy);
  EXPECT_EQ(g_AutoTip.TipCount(), 2);
  Feed(265, cx, cy);
  Feed(266, cx, cy);
  EXPECT_EQ(g_AutoTip.TipCount(), 0);
  EXPECT_FALSE(g_AutoTip.IsShow());
  EXPECT_EQ(DrawFrame().find("text(tip"), std::string::npos);
}

}  // namespace
