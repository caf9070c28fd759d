// The bubble, number and chart helpers: layouts as tables, drawings as golden
// images on the headless renderer with pictures from an interface pack.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FontFixture.h"
#include "GraphicFixture.h"
#include "engine/gfx/DrawHelpers.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Stream.h"
#include "engine/gfx/TexManage.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/PackWriter.h"

namespace {

const int kPack = 3;
const int kFirstDigit = 100;   // digits 100-109, minus 97
const int kNarrowDigits = 7319;  // a digit set whose '1' is picture 7320
const int kMarker = 500;

// Builds a picture of one frame by asking pixel for each point, row by row from the top. A value
// of 0 leaves the point blank, while the drawn colours here have F in their top four bits.
packwriter::Bytes Picture(int w, int h, const std::function<uint16_t(int, int)>& pixel) {
  packwriter::ImageFrame frame;
  frame.width = w;
  frame.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) frame.pixels.push_back(pixel(x, y));
  return packwriter::ImageRecord({frame}, packwriter::ImageOptions());
}

// Bubble tiles: a colour per row and column kind, with a dark rim so the grid shows.
packwriter::Bytes BubbleTile(int rowKind, int columnKind) {
  return Picture(36, 20, [=](int x, int y) -> uint16_t {
    if (x == 0 || y == 0) return 0xF444;
    // Row and column kinds 0 to 2 become 5, 10 and 15 in two separate nibbles, so the nine tiles
    // have nine colours and a misplaced one shows. Row 2, column 1 gives 0xFFAC.
    return static_cast<uint16_t>(0xF00C | (rowKind * 5 + 5) << 8 | (columnKind * 5 + 5) << 4);
  });
}

// An 8 x 8 wedge, pointing down or up.
packwriter::Bytes Pointer(bool down, uint16_t colour) {
  return Picture(8, 8, [=](int x, int y) -> uint16_t {
    int row = down ? 7 - y : y;
    // The left side measures the distance from the middle pair of columns, doubled. Row 0 takes
    // only x 3 and 4, row 2 takes x 2 to 5, and rows 6 and 7 are full.
    return 2 * (x < 4 ? 3 - x : x - 4) <= row ? colour : 0;
  });
}

// A digit: its own colour with a dark last column.
packwriter::Bytes Digit(int d) {
  return Picture(8, 12, [=](int x, int) -> uint16_t {
    // Both nibbles stay within 15 for digits 0 to 9: a 9 gives 15 - 9 = 6 and 9 + 5 = 14, hence
    // 0xF6E8.
    return x == 7 ? 0xF000 : static_cast<uint16_t>(0xF000 | (15 - d) << 8 | (d + 5) << 4 | 0x8);
  });
}

// Gives each test a data folder with fonts and a small picture pack, and sets the globals the
// drawing functions work through. A test calls Start first, then draws between Begin and End.
// Bubble tiles and chart markers are only queued by the first frame; LoadQueued brings them in,
// and a second frame shows them for comparison with the golden image.
class DrawHelpersTest : public gfx::GraphicTest {
 protected:
  void SetUp() override {
    GraphicTest::SetUp();
    WriteFonts(dir.Path() + "/data");
    packwriter::PackWriter pack;
    // The nine tiles take consecutive numbers row by row: row 2, column 1 is 4467.
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 3; ++column) pack.Add(4460 + 3 * row + column, BubbleTile(row, column));
    pack.Add(4469, Pointer(true, 0xFF22));
    pack.Add(4470, Pointer(false, 0xF2F2));
    for (int d = 0; d < 10; ++d) {
      pack.Add(kFirstDigit + d, Digit(d));
      // The colours run the other way round in this set, so drawing from the wrong set changes the
      // image.
      pack.Add(kNarrowDigits + d, Digit(9 - d));
    }
    pack.Add(kFirstDigit - 3, Picture(8, 12, [](int, int y) -> uint16_t { return y == 6 ? 0xFFFF : 0; }));
    pack.Add(kMarker, Picture(8, 8, [](int x, int y) -> uint16_t {
               // A round dot around the centre of the 8 x 8 picture: (2, 1) gives 2 + 6 = 8 and is
               // inside, (1, 1) gives 6 + 6 = 12 and is not.
               return (x - 3) * (x - 4) + (y - 3) * (y - 4) <= 8 ? 0xFF0F : 0;
             }));
    ASSERT_TRUE(pack.Write(dir.Path() + "/data/interface.sgl"));
    stream = std::make_unique<CStream>();
    g_pStream = stream.get();
  }
  // Undoes the setup in reverse. Each global is cleared before its object goes, so it never points
  // at a destroyed one, and the base class that was set up first comes last.
  void TearDown() override {
    g_pFontCache = nullptr;
    fonts.reset();
    g_pTexManage = nullptr;
    textures.reset();
    g_pStream = nullptr;
    stream.reset();
    GraphicTest::TearDown();
  }
  // The renderer, then the texture manager (its loader run by hand) and fonts.
  void Start(int width, int height) {
    Create(width, height);
    textures = std::make_unique<CTexManage>(false);
    g_pTexManage = textures.get();
    fonts = std::make_unique<CFontCacheD3D>();
    g_pFontCache = fonts.get();
  }
  void LoadQueued() {
    // Runs until the loader reports no more work, so the next frame finds all queued pictures.
    while (textures->RunLoaderOnce()) {
    }
  }
  void ExpectFrame(const char* name) {
    gfx::ExpectGoldenFrame(name, BackBuffer(), renderer->GetWidth(), renderer->GetHeight());
  }

  std::unique_ptr<CStream> stream;
  std::unique_ptr<CTexManage> textures;
  std::unique_ptr<CFontCacheD3D> fonts;
};

using Lines = std::vector<std::string>;

TEST(BubbleText, SplitsAtLineFeedsAndNeverInsideACharacter) {
  const std::string x62(62, 'x'), x63(63, 'x');
  struct Case {
    std::string text;
    Lines lines;
  };
  // A line holds at most 63 bytes, so 127 become 63 + 63 + 1. A two-byte character after 61 others
  // just fits; after 62 it moves to the next line whole.
  const Case cases[] = {
      {"AB", {"AB"}},
      {"A\nB", {"A", "B"}},
      {"A\n\nB", {"A", "", "B"}},
      {"A\n", {"A"}},
      {"\n", {""}},
      {x63, {x63}},
      {x63 + "yz", {x63, "yz"}},
      {std::string(127, 'x'), {x63, x63, "x"}},
      {x62 + kZhong, {x62, kZhong}},          // the character would end at byte 64
      {x62 + "\xFF\x05" + "y", {x62, "\xFF\x05y"}},  // an icon pair moves whole too
      {std::string(61, 'x') + kZhong + "y", {std::string(61, 'x') + kZhong, "y"}},
      {"A\xD6", {"A"}},                       // a lone lead byte at the end
      {"A\xB0\nB", {"A\xB0", "B"}},            // a line feed after a lone lead byte breaks
      {"A\xFF\nB", {"A\xFF", "B"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    Lines lines{"stale"};
    SplitBubbleText(c.text.c_str(), lines);
    EXPECT_EQ(lines, c.lines) << c.text;
  }
  Lines lines{"stale"};
  SplitBubbleText(nullptr, lines);
  EXPECT_TRUE(lines.empty());
}

// Font 1: 6 pixels a byte, 12 high. "AB" is 12 wide: a 138-pixel span, three
// tiles; twenty bytes are 120 wide: 162, four tiles.
TEST(BubbleLayout, StandsAboveThePointUnlessAskedOrPushedBelow) {
  const std::string wide(20, 'A');
  struct Case {
    const char* name;
    int x, y;
    std::string text;
    bool below;
    int left, top, columns, rows;
    bool isBelow;
    int pointerTex, pointerY, textX, textY;
  };
  // A bubble has one tile row more than it has lines, each 20 high. Above the point, the top is y
  // - 20 * rows: 100 - 40 = 60 for one line and 100 - 80 = 20 for three. Below, it is y + 20. With
  // y at 30 the top would be -10, so the bubble flips and the point counts as 50, giving a top of
  // 70 and a pointer at 56. A top of exactly 0 does not flip.
  const Case cases[] = {
      {"one line above", 200, 100, "AB", false, 179, 60, 3, 2, false, 4469, 94, 205, 73},
      {"one line below", 200, 100, "AB", true, 179, 120, 3, 2, true, 4470, 106, 205, 134},
      {"pushed below at the top", 200, 30, "AB", false, 179, 70, 3, 2, true, 4470, 56, 205, 84},
      {"three lines above", 200, 100, "AB\nA\nB", false, 179, 20, 3, 4, false, 4469, 94, 205, 34},
      {"three lines below", 200, 100, "AB\nA\nB", true, 179, 120, 3, 4, true, 4470, 106, 205, 134},
      {"wide first line", 200, 100, wide, false, 172, 60, 4, 2, false, 4469, 94, 183, 73},
      {"top exactly at zero", 50, 40, "A", false, 29, 0, 3, 2, false, 4469, 34, 56, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    STalkBubbleLayout l;
    ASSERT_TRUE(LayoutTalkBubble(c.x, c.y, c.text.c_str(), c.below, l));
    EXPECT_EQ(l.nLeft, c.left);
    EXPECT_EQ(l.nTop, c.top);
    // The column count drops the remainder: 138 / 36 gives 3 and 162 / 36 gives 4.
    EXPECT_EQ(l.nColumns, c.columns);
    EXPECT_EQ(l.nRows, c.rows);
    EXPECT_EQ(l.bBelow, c.isBelow);
    EXPECT_EQ(l.nPointerTex, c.pointerTex);
    // The pointer stays at the x asked for, however wide the bubble is.
    EXPECT_EQ(l.nPointerX, c.x);
    EXPECT_EQ(l.nPointerY, c.pointerY);
    EXPECT_EQ(l.nTextX, c.textX);
    EXPECT_EQ(l.nTextY, c.textY);
    EXPECT_EQ(l.nLineStep, 20);
  }
  STalkBubbleLayout l;
  EXPECT_FALSE(LayoutTalkBubble(10, 100, "", false, l));
  EXPECT_FALSE(LayoutTalkBubble(10, 100, nullptr, false, l));
}

TEST_F(DrawHelpersTest, BubbleTilesWaitForTheirPicturesThenMatchTheGolden) {
  Start(120, 144);
  // Both frames draw through this one function, so they differ only in whether the pictures have
  // arrived.
  auto draw = [] {
    DrawTalkBubble(24, 46, "AB\xD6\xD0", false);
    DrawTalkBubble(30, 64, "B\nAA", true);
  };
  Begin();
  draw();
  End();
  // The first point lies where a bubble will be, the second in an empty corner; equal colours mean
  // that nothing was drawn there yet.
  EXPECT_EQ(Pixel(60, 30), Pixel(118, 2)) << "tiles still loading are left out";
  LoadQueued();
  Begin();
  draw();
  End();
  ExpectFrame("helper_talk_bubbles");
}

TEST_F(DrawHelpersTest, NumbersAlignAndMatchTheGolden) {
  Start(64, 48);
  Begin();
  EXPECT_EQ(DrawNumTex(2, 1, 1203, kPack, kFirstDigit, 0), 4);
  // The result counts the minus sign too, so -45 gives 3. The golden is compared after this first
  // frame, with no LoadQueued before it.
  EXPECT_EQ(DrawNumTex(32, 16, -45, kPack, kFirstDigit, 1), 3);
  EXPECT_EQ(DrawNumTex(52, 31, 17, kPack, kNarrowDigits, 2), 2);  // the narrow '1' leaves a gap
  EXPECT_EQ(DrawNumTex(2, 31, 0, kPack, 9000, 0), 1);             // no pictures: nothing drawn
  End();
  ExpectFrame("helper_numbers");
}

TEST(CurveChart, PointsSpreadOverTheWidthAndRiseWithTheValues) {
  struct Case {
    std::vector<DWORD> values;
    DWORD maximum;
    std::vector<std::pair<float, float>> points;
  };
  // The chart starts at x 10 with its base at y 50 and is 40 wide and 40 high. A value of 25 out
  // of 100 rises 10, to y 40; 300 out of 200 rises 60, to -10, so values over the maximum are not
  // held back. A lone value stands at the left edge, and a maximum of 0 gives no points.
  const Case cases[] = {
      {{0, 50, 100}, 100, {{10, 50}, {30, 30}, {50, 10}}},
      {{25}, 100, {{10, 40}}},
      {{0, 300}, 200, {{10, 50}, {50, -10}}},
      {{}, 100, {}},
      {{10, 20}, 0, {}},
      {{0, 0, 0, 0}, 100, {{10, 50}, {23, 50}, {36, 50}, {49, 50}}},  // 40 / 3 steps in whole pixels
      {{3000000000u}, 4000000000u, {{10, 20}}},                        // u32 values above 2^31
  };
  for (const Case& c : cases) {
    // The point put in beforehand must be gone after the call, even where no points are expected.
    // No renderer or texture manager is set up here, so the points are worked out without them.
    std::vector<CurvePoint> points{{1, 1, 1}};
    DrawCurveChart(10, 50, 40, 40, c.values, c.maximum, 0xFFFFFFFF, kPack, kMarker, points);
    ASSERT_EQ(points.size(), c.points.size()) << c.values.size();
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_FLOAT_EQ(points[i].x, c.points[i].first);
      EXPECT_FLOAT_EQ(points[i].y, c.points[i].second);
    }
  }
}

TEST_F(DrawHelpersTest, ChartMarkersWaitForTheirPictureThenMatchTheGolden) {
  Start(64, 48);
  std::vector<CurvePoint> points;
  // Five values make four steps of 52 / 4 = 13 pixels, and they include both ends of the scale, 0
  // and 100.
  const std::vector<DWORD> values{20, 80, 50, 100, 0};
  Begin();
  DrawCurveChart(6, 42, 52, 36, values, 100, 0xFF40FF40, kPack, kMarker, points);
  End();
  // The first point is at x 6 and about y 35, as 20 out of 100 rises some 7 of the 36 pixels from
  // 42. The pixel just beside it must still match the empty corner.
  EXPECT_EQ(Pixel(3, 35), Pixel(62, 2)) << "no marker while it loads";
  LoadQueued();
  Begin();
  DrawCurveChart(6, 42, 52, 36, values, 100, 0xFF40FF40, kPack, kMarker, points);
  End();
  ExpectFrame("helper_curve_chart");
}

}  // namespace
