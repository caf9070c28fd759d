// The pop-up balloons: how a text is cut into lines and sized in tiles, where
// each arrow kind puts the box and its arrow, and how long a balloon lives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BalloonFixture.h"
#include "controls/PopInfo.h"

namespace {

using balloon_test::BalloonTest;

// Two bytes that must stay together: appended to 33 letters it gives a 35-byte line, one byte over
// the limit of 34.
constexpr char kTwoByte[] = "\xB0\xA1";  // one GBK character

TEST_F(BalloonTest, TextsAreCutIntoLinesAndSizedInTiles) {
  struct SCase {
    const char* what;
    std::string text;
    // The limit is checked where a character begins, so a line may end one byte past it. Line
    // feeds end a line sooner.
    WORD bytesPerLine;
    // Byte length of each expected line, without its line feed. Near the cap of 1,024 bytes the
    // expected line stops at 1,023, and one more single byte goes to a line of its own.
    std::vector<size_t> lineBytes;
    // In these cases rows are one more than the lines, so three lines give 4, but no lines give 0
    // by 0. Columns follow the longest line and do not go below 2 once there is a line.
    int rows, cols;
  };
  const SCase cases[] = {
      {"40 bytes at 34 a line", std::string(40, 'a'), 34, {34, 6}, 3, 7},
      {"one short line", "hi", 34, {2}, 2, 2},
      {"empty", "", 34, {}, 0, 0},
      {"a closing line feed leaves an empty line", "abc\n", 34, {3, 0}, 3, 2},
      {"line feeds end lines and are dropped", "ab\n\ncd", 34, {2, 0, 2}, 4, 2},
      {"a character begun before the limit stays whole", std::string(33, 'a') + kTwoByte + "b", 34, {35, 1}, 3, 8},
      {"only the first 1,024 bytes", std::string(1500, 'a'), 2000, {1023, 1}, 3, 193},
      {"the limit never splits a character", std::string(1023, 'a') + kTwoByte + "tail", 2000, {1023}, 2, 193},
      {"a character begun at byte 1,022 stays whole", std::string(1022, 'a') + kTwoByte, 1500, {1024}, 2, 193},
  };
  for (const SCase& c : cases) {
    tagPopInfo pop;
    pop.wPicture = 2641;
    pop.strText = c.text;
    pop.wBytesPerLine = c.bytesPerLine;
    // The layout call gets nothing but the record, so the picture number has to be set before it.
    CCtrlPopInfo::InitPopInfoLayout(pop);
    CCtrlPopInfo::DealPopString(pop);
    std::vector<size_t> bytes;
    for (const std::string& line : pop.lines) bytes.push_back(line.size());
    EXPECT_EQ(bytes, c.lineBytes) << c.what;
    EXPECT_EQ(pop.nRows, c.rows) << c.what;
    EXPECT_EQ(pop.nCols, c.cols) << c.what;
  }
}

TEST_F(BalloonTest, EachArrowKindPlacesTheBoxAndItsArrow) {
  struct SCase {
    const char* what;
    const char* text;
    WORD picture;
    int arrowKind;
    // The whole draw log in order: box tiles row by row, then the arrow, then the text. With
    // 16-pixel tiles, two columns around x 300 start at 300 - 16 = 284.
    const char* drawn;
  };
  const SCase cases[] = {
      {"kind 2: above the anchor, 200 - 32 - 14 = 154, arrow at 186", "hello", 2641, 2,
       "tex(3:2641)@284,154#FFFFFFFF\ntex(3:2643)@316,154#FFFFFFFF\n"
       "tex(3:2647)@284,170#FFFFFFFF\ntex(3:2649)@316,170#FFFFFFFF\n"
       "tex(3:2650)@300,186#FFFFFFFF\ntext(hello)@301,163#FFFF0000/f1\n"},
      {"kind 1: below the anchor, arrow pointing up at it", "hello", 2641, 1,
       "tex(3:2641)@284,214#FFFFFFFF\ntex(3:2643)@316,214#FFFFFFFF\n"
       "tex(3:2647)@284,230#FFFFFFFF\ntex(3:2649)@316,230#FFFFFFFF\n"
       "tex(3:2651)@300,200#FFFFFFFF\ntext(hello)@301,223#FFFF0000/f1\n"},
      {"another kind: the box ends at the anchor, no arrow", "hello", 2641, 0,
       "tex(3:2641)@284,168#FFFFFFFF\ntex(3:2643)@316,168#FFFFFFFF\n"
       "tex(3:2647)@284,184#FFFFFFFF\ntex(3:2649)@316,184#FFFFFFFF\n"
       "text(hello)@301,177#FFFF0000/f1\n"},
      {"the 36 x 20 set overlaps its arrow by 6", "hi", 4460, 1,
       "tex(3:4460)@282,214#FFFFFFFF\ntex(3:4462)@318,214#FFFFFFFF\n"
       "tex(3:4466)@282,234#FFFFFFFF\ntex(3:4468)@318,234#FFFFFFFF\n"
       "tex(3:4470)@300,200#FFFFFFFF\ntext(hi)@312,225#FFFF0000/f1\n"},
      {"an empty text draws only the arrow", "", 2641, 2, "tex(3:2650)@300,186#FFFFFFFF\n"},
  };
  for (const SCase& c : cases) {
    // A fresh control for each case, since a push replaces the balloon already shown.
    CCtrlPopInfo balloons;
    balloons.PushBack(c.text, 300, 200, 1, c.picture, 0xFFFF0000, 3000, c.arrowKind, 34);
    EXPECT_EQ(Drawn([&] { balloons.DrawPop(); }), c.drawn) << c.what;
  }
}

TEST_F(BalloonTest, ANewBalloonReplacesTheShownOneAndLivesFromItsOwnPush) {
  CCtrlPopInfo balloons;
  balloons.PushBack("first", 100, 100, 1, 2641, 0xFF000000, 3000, 2, 34);
  // The second push comes at 1000, so its life of 3000 runs to 4000; counted from the first push
  // it would already be over at 3000.
  clock.Advance(1000);
  balloons.PushBack("second", 100, 100, 1, 2641, 0xFF000000, 3000, 2, 34);
  ASSERT_EQ(balloons.Pops().size(), 1u);
  EXPECT_EQ(balloons.Pops().front().strText, "second");
  clock.Advance(3000);  // exactly its life: still shown
  EXPECT_NE(Drawn([&] { balloons.DrawPop(); }).find("text(second)"), std::string::npos);
  EXPECT_EQ(balloons.Pops().size(), 1u);
  // At an age of 3001 the balloon is past its life, but it stays in the list until a draw removes
  // it.
  clock.Advance(1);
  balloons.DrawPop();  // drawn a last time, then gone
  EXPECT_TRUE(balloons.Pops().empty());
  EXPECT_EQ(Drawn([&] { balloons.DrawPop(); }), "");
  balloons.PushBack("third", 100, 100, 1, 2641, 0xFF000000, 3000, 2, 34);
  // Clear empties the list at once, with no time passed and no draw.
  balloons.Clear();
  EXPECT_TRUE(balloons.Pops().empty());
}

}  // namespace
