// Help pages: the markup parsed into paragraphs and laid out into lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GbkText.h"
#include "model/help/ScriptData.h"
#include "model/help/ScriptPicture.h"

namespace {

// Pictures of pack 12 are 40 x 20, of pack 13 300 x 50; others do not load.
bool FakePictureSize(int package, int, int& width, int& height) {
  if (package == 12) {
    width = 40;
    height = 20;
    return true;
  }
  if (package == 13) {
    width = 300;
    height = 50;
    return true;
  }
  // Width and height are left unwritten here, so a caller must judge by the false return and not
  // by their values.
  return false;
}

class ScriptDataTest : public ::testing::Test {
 protected:
  // The size lookup is a global function pointer, so the pages parse without real picture packs.
  // TearDown puts the default back, or later tests in the same process would still get the fake
  // sizes.
  void SetUp() override { g_pfnScriptPictureSize = &FakePictureSize; }
  void TearDown() override { g_pfnScriptPictureSize = &DefaultScriptPictureSize; }

  CScriptData Page(const std::string& text, int width = 175) {
    CScriptData page;
    // The width goes in before the script, because the tests read m_Lines straight after SetScript
    // with no separate layout call in between.
    page.SetParam64(width, 16);
    page.SetScript(text.c_str());
    return page;
  }
};

// A CR ends a paragraph and a lone LF does not, so "a\nb" stays one text item. A CR at the very
// end opens no further paragraph, while two CRs with nothing between them leave one holding
// SCRIPT_EMPTY. An option line followed by its break leaves no paragraph at all.
TEST_F(ScriptDataTest, ParagraphsEndAtCrAndEmptyOnesHoldAnEmptyItem) {
  const struct {
    const char* text;
    std::vector<std::vector<int>> kinds;  // item kinds per paragraph
  } cases[] = {
      {"", {}},
      {"a\r\n\r\nb", {{SCRIPT_TEXT}, {SCRIPT_EMPTY}, {SCRIPT_TEXT}}},
      {"a\nb", {{SCRIPT_TEXT}}},
      {"a\r", {{SCRIPT_TEXT}}},
      {"x<r/color:ffff0000>y\r\n", {{SCRIPT_TEXT, SCRIPT_COLOR_TEXT, SCRIPT_TEXT}}},
      {"<option/color:ffffff00/height:18>\r\nabc", {{SCRIPT_TEXT}}},
      {"<a/area:1,2>\r<b/back:x><c/background:3,7><d/unknown:1>",
       {{SCRIPT_AREA}, {SCRIPT_LINK_BACK, SCRIPT_BACKGROUND, SCRIPT_TEXT}}},
  };
  for (const auto& c : cases) {
    CScriptData page = Page(c.text);
    std::vector<std::vector<int>> kinds;
    for (const SScriptLine& paragraph : page.m_Paragraphs) {
      kinds.emplace_back();
      for (const SScriptItem& item : paragraph.items) kinds.back().push_back(item.nKind);
    }
    EXPECT_EQ(kinds, c.kinds) << c.text;
  }
  // Empty input gives no lines, but an empty paragraph still takes one: "a", the blank and "b"
  // make three.
  EXPECT_TRUE(Page("").m_Lines.empty());
  EXPECT_EQ(Page("a\r\n\r\nb").m_Lines.size(), 3u);
}

TEST_F(ScriptDataTest, ItemsTakeColoursLinksAndValuesByKey) {
  const struct {
    const char* text;
    int kind;
    const char* shown;
    const char* link;
    DWORD value;
  } cases[] = {
      {"<红字/color:ffff0000>", SCRIPT_COLOR_TEXT, "红字", "", 0xFFFF0000},
      {"<红字/color:ff0000>", SCRIPT_COLOR_TEXT, "红字", "", 0xFFFFFFFF},
      {"<Key/COLOR:ff00ff00>", SCRIPT_COLOR_TEXT, "Key", "", 0xFF00FF00},
      {"plain", SCRIPT_TEXT, "plain", "", 0xFFFFFFFF},
      {"<帮助/local:help/a.txt>", SCRIPT_LINK_LOCAL, "帮助", "help/a.txt", 0xFFFFFFFF},
      {"<web/http://www.example.com/a>", SCRIPT_LINK_HTTP, "web", "http://www.example.com/a", 0xFFFFFFFF},
      {"<ie/ie:www.example.com>", SCRIPT_LINK_BROWSER, "ie", "http://www.example.com", 0xFFFFFFFF},
      {"<a/area:1,2,3>", SCRIPT_AREA, "a", "1,2,3", 0},
      {"<b/background:3,7>", SCRIPT_BACKGROUND, "b", "", 0x00030007},
      {"<option/color:ffffff00>\r\nyellow", SCRIPT_TEXT, "yellow", "", 0xFFFFFF00},
  };
  for (const auto& c : cases) {
    CScriptData page = Page(c.text, 340);
    // Both sizes are asserted before items[0] is read, as an empty vector there would be undefined
    // behaviour and not a plain failure.
    ASSERT_EQ(page.m_Lines.size(), 1u) << c.text;
    ASSERT_EQ(page.m_Lines[0].items.size(), 1u) << c.text;
    const SScriptItem& item = page.m_Lines[0].items[0];
    EXPECT_EQ(item.nKind, c.kind) << c.text;
    EXPECT_EQ(item.strText, c.shown) << c.text;
    EXPECT_EQ(item.strLink, c.link) << c.text;
    EXPECT_EQ(item.dwValue, c.value) << c.text;
  }
  // A background is stored twice, in its item and in the page's own m_dwBackId.
  EXPECT_EQ(Page("<b/background:3,7>").m_dwBackId, 0x00030007u);
  // The option paragraph itself vanishes, so its effect shows only in the page's settings. Its
  // keys work in either order.
  EXPECT_EQ(Page("<option/height:18/color:ff00ff00>\r\n").m_nLineHeight, 18);
}

TEST_F(ScriptDataTest, PicturesAreScaledAndTooWideOnesLeftOut) {
  CScriptData half = Page("<x/pic:12,5,0.5>");
  ASSERT_EQ(half.m_Lines.size(), 1u);
  const SScriptItem& picture = half.m_Lines[0].items[0];
  // The top byte holds the scale in 64ths, so 0.5 gives 32. Below it come the package in bits 16
  // to 23 and the picture number in the low 16 bits. The 40 x 20 picture thus measures 20 x 10.
  EXPECT_EQ(picture.dwValue, (32u << 24) | (12u << 16) | 5u);
  EXPECT_EQ(picture.nWidth, 20);
  EXPECT_EQ(picture.nHeight, 10);
  EXPECT_EQ(Page("<x/pic:12,5>").m_Lines[0].items[0].dwValue, (12u << 16) | 5u) << "scale 1.0 stores no byte";
  // At 300 pixels the picture exceeds the default page width of 175 and is dropped, leaving no
  // line. One that fails to load is treated differently: its item stays, with width 0.
  EXPECT_TRUE(Page("<x/pic:13,1>").m_Lines.empty()) << "wider than the page";
  EXPECT_EQ(Page("<x/pic:99,1>").m_Lines[0].items[0].nWidth, 0) << "a picture that does not load";
  EXPECT_EQ(Page("<x/pic:12,5,nan>").m_Lines[0].items[0].nWidth, 40) << "no scale from a non-number";
  // A picture that does not fit starts the next line, whose height it sets.
  CScriptData two = Page("<x/pic:12,1>" + std::string(25, 'a') + "<y/pic:12,2,2>", 200);
  // The pictures take 40 and 80 of the 200 pixels, and the 25 letters need more than the 80 left,
  // so the second picture wraps. Scaled by 2 it is 80 x 40, and the line heights 20 and 40 add up
  // to 60.
  ASSERT_EQ(two.m_Lines.size(), 2u);
  EXPECT_EQ(two.m_Lines[0].nHeight, 20);
  EXPECT_EQ(two.m_Lines[1].nHeight, 40);
  EXPECT_EQ(two.m_Lines[1].items[0].nWidth, 80);
  EXPECT_EQ(two.m_nTotalHeight, 60);
}

TEST_F(ScriptDataTest, LongTextWrapsWithoutSplittingACharacter) {
  std::string text;
  // One narrow character followed by two wide ones, repeated, so that a cut made at a fixed byte
  // count would sooner or later land inside a wide one.
  for (int i = 0; i < 20; i++) text += i % 3 ? "中" : "a";
  CScriptData page = Page("<" + text + "/color:ffff0000>", 50);
  // More than two lines means the single tagged item was cut at least twice. Each piece must then
  // carry the tag's kind and colour itself.
  ASSERT_GT(page.m_Lines.size(), 2u);
  std::string joined;
  for (const SScriptLine& line : page.m_Lines) {
    int width = 0;
    for (const SScriptItem& item : line.items) {
      EXPECT_EQ(item.nKind, SCRIPT_COLOR_TEXT);
      EXPECT_EQ(item.dwValue, 0xFFFF0000u);
      EXPECT_EQ(item.nWidth, STRLEN(item.strText.c_str(), 1));
      width += item.nWidth;
      joined += item.strText;
    }
    EXPECT_LE(width, 50);
  }
  EXPECT_EQ(joined, text) << "every piece ends on a character boundary";
  // A width narrower than one character still takes one a line.
  EXPECT_EQ(Page("中中", 5).m_Lines.size(), 2u);
}

// The text is cut to exactly kTokenBytes, yet the colour behind it is still read, so the cut drops
// only the surplus text and not the rest of the tag.
TEST_F(ScriptDataTest, TokensOverTheWorkBufferAreCut) {
  CScriptData page = Page("<" + std::string(5000, 'a') + "/color:ff00ff00>", 100000);
  ASSERT_EQ(page.m_Paragraphs.size(), 1u);
  EXPECT_EQ(page.m_Paragraphs[0].items[0].strText.size(), static_cast<size_t>(CScriptData::kTokenBytes));
  EXPECT_EQ(page.m_Paragraphs[0].items[0].dwValue, 0xFF00FF00u);
}

}  // namespace
