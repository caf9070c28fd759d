// Rich-text layout and documents: lines at a width (GBK pairs, icons,
// pictures, line breaks, indents), bottom alignment, the 256-paragraph limit,
// resizing, selection and copy, and what clicks on the blocks do.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GbkText.h"
#include "engine/game/GlobalData.h"
#include "gui/RichTextFixture.h"
#include "platform/win32/Clock.h"
#include "support/app/Globals.h"
#include "tools/server/ItemLink.h"
#include "world/SelfHelper.h"

namespace {

using rich_test::HookLog;
using rich_test::Hooks;
using rich_test::Layout;
using rich_test::RichTextTest;

class RichLayoutTest : public RichTextTest {
 protected:
  void SetUp() override {
    RichTextTest::SetUp();
    test::FakeImages()[test::ImageKey(3, 2642)] = {16, 16, 0, 0};
    test::FakeImages()[test::ImageKey(4, 301)] = {16, 16, 0, 0};
    test::FakeImages()[test::ImageKey(4, 1301)] = {20, 20, 0, 0};
    test::FakeImages()[test::ImageKey(3, 2661)] = {18, 18, 0, 0};
    doc.SetBuilderMode(0);
  }
  // The layout of one line pushed into a document of that width.
  std::string Lines(const std::string& text, int width) {
    doc.Clear();
    doc.SizeView(width, 100);
    doc.PushMsg(12, text.c_str(), 255, 0, nullptr, -1, 1, 0);
    return Layout(doc.Paragraph(0));
  }
  // Paragraphs "p1", "p2", ... of one line each at width 200.
  void Fill(int count) {
    doc.SizeView(200, 100);
    for (int i = 1; i <= count; i++) doc.PushMsg(12, ("p" + std::to_string(i)).c_str(), 255, 0, nullptr, -1, 1, 0);
  }

  CTextContext doc;
};

TEST_F(RichLayoutTest, LinesAtAWidth) {
  struct Case {
    std::string text;
    int width;
    std::string lines;
  } cases[] = {
      {"abcdefgh", 30, "0,0:abcde | 0,16:fgh"},
      {"\xD6\xD0\xCE\xC4\xD7\xD6", 30, "0,0:\xD6\xD0\xCE\xC4 | 0,16:\xD7\xD6"},  // pairs are never split
      {"ab\xD6\xD0", 20, "0,0:ab | 0,16:\xD6\xD0"},
      {"\xFF\x01\xFF\x02", 20, "0,0:\xFF\x01 | 0,16:\xFF\x02"},  // icons are 16 pixels
      // Not one character fits: one still goes on each line, so layout ends.
      {"\xD6\xD0\xCE\xC4", 10, "0,0:\xD6\xD0 | 0,16:\xCE\xC4"},
      {"a#rb", 100, "0,0:a | 0,16:b"},
      {"a#r#rb", 100, "0,0:a | 0,16:b"},           // two breaks leave no empty line...
      {"a#r #rb", 100, "0,0:a | 0,16:  | 0,32:b"},  // ...unless something stands between them
      {"abcde#301", 40, "0,0:abcde | 0,16:#301"},    // a 16-pixel picture at width - 10 moves down
      {"ab#1301", 100, "0,8:ab | 12,0:#1301"},       // tall faces are 24 high; the line shares its bottom
      {"#400", 100, "0,0:#2661"},                     // a face pack 4 may not show
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text;
}

// The buffer block whose text holds a byte of the paragraph's text.
const CBlock* RunOf(const CRichParagraph& para, int offset) {
  for (const CBlock* b : para.m_BufBlocks) {
    const auto* run = dynamic_cast<const CTextBlock*>(b);
    if (run && run->m_nStart <= offset && offset < run->m_nEnd) return b;
  }
  return nullptr;
}

// Whatever the text and the width: every piece of a line fits it as the font
// measures the piece (or is a lone character at the line's start), and the
// character that starts the next line would not have fitted behind it.
TEST_F(RichLayoutTest, EachPieceIsTheLongestThatFitsItsLine) {
  const std::string texts[] = {
      "abcdefghijklmnopqrstuvwxyz0123456789",
      "\xD6\xD0\xCE\xC4" "ab\xD7\xD6" "c\xFF\x01\xFF\x02" "de\xD6\xD0\xCE\xC4\xD7\xD6" "fgh",
      "a\x81" "0b\x81\x7F\x80\x80\xFE\xFE" "x\xD6",  // lead bytes without their pair, one at the end
      "ab\xD6\xD0#rcd\xFF\x03\xFF\x03\xFF\x03\xFF\x03" "ef#r\xCE\xC4\xCE\xC4\xCE\xC4\xCE\xC4",
  };
  for (const std::string& text : texts) {
    for (int width = 6; width <= 80; width += 5) {
      doc.Clear();
      doc.SizeView(width, 100);
      doc.PushMsg(12, text.c_str(), 255, 0, nullptr, -1, 1, 0);
      const CRichParagraph* para = doc.Paragraph(0);
      const char* all = para->GetText();
      const CTextBlock* before = nullptr;
      for (const CBlock* b : para->m_Children) {
        const auto* piece = dynamic_cast<const CTextBlock*>(b);
        if (!piece) continue;
        const char* start = all + piece->m_nStart;
        const char* end = all + piece->m_nEnd;
        const bool lone = NextGbkCharIn(start, end) == end && piece->m_nX == 0;
        EXPECT_TRUE(lone || piece->m_nX + STRLENRANGE(start, end, 1) <= width) << text << " at " << width;
        if (before && before->m_nEnd == piece->m_nStart && piece->m_nY > before->m_nY &&
            RunOf(*para, before->m_nStart) == RunOf(*para, piece->m_nStart)) {
          const char* grown = NextGbkCharIn(start, all + para->GetTextLength());
          EXPECT_GT(before->m_nX + STRLENRANGE(all + before->m_nStart, grown, 1), width) << text << " at " << width;
        }
        before = piece;
      }
    }
  }
}

TEST_F(RichLayoutTest, ContinuationLinesStartAtTheLabelIndent) {
  doc.SetBuilderMode(16);
  EXPECT_EQ(Lines("abcdefghij", 60), "0,0:#2642 | 16,0:abcdefg | 16,16:hij");
  EXPECT_EQ(doc.Paragraph(0)->m_nHeight, 32);
  EXPECT_EQ(doc.m_nHeight, 32);
}

TEST_F(RichLayoutTest, ADocumentWithoutWidthLaysOutNothing) {
  doc.PushMsg(12, "abc", 255, 0, nullptr, -1, 1, 0);
  ASSERT_EQ(doc.ParagraphCount(), 1);
  EXPECT_EQ(doc.Paragraph(0)->m_nHeight, 0);
  EXPECT_TRUE(doc.Paragraph(0)->m_Children.empty());
  doc.PushMsg(12, nullptr, 255, 0, nullptr, -1, 1, 0);
  EXPECT_EQ(doc.ParagraphCount(), 1);
}

TEST_F(RichLayoutTest, KeepsTheLast256Paragraphs) {
  Fill(300);
  ASSERT_EQ(doc.ParagraphCount(), 256);
  EXPECT_EQ(doc.Paragraph(0)->m_nId, 45);
  EXPECT_EQ(doc.Paragraph(0)->m_strText, "p45");
  EXPECT_EQ(doc.Paragraph(0)->AbsY(), 0);
  EXPECT_EQ(doc.Paragraph(255)->AbsY(), 255 * 16);
  EXPECT_EQ(doc.m_nHeight, 256 * 16);
  doc.Clear();
  doc.PushMsg(12, "again", 255, 0, nullptr, -1, 1, 0);
  EXPECT_EQ(doc.Paragraph(0)->m_nId, 1);
}

// Every laid-out block of a document, "x,y wxh" in document coordinates, in
// drawing order.
std::string Placement(const CBlock& block) {
  std::string out;
  for (const CBlock* b : block.m_Children) {
    out += std::to_string(b->AbsX()) + "," + std::to_string(b->AbsY()) + " " + std::to_string(b->m_nWidth) + "x" +
           std::to_string(b->m_nHeight) + "\n" + Placement(*b);
  }
  return out;
}

// A box that has dropped its oldest lines places every block where a box that
// only ever held its current lines does: lines of one, two and three rows and
// a tall face, each dropped line moving everything after it up.
TEST_F(RichLayoutTest, AFullBoxPlacesItsLinesAsAFreshBoxWould) {
  const std::string kinds[] = {"short", "abcdefghijklmnopqrstuvwxyz", "ab#1301cd", "x#ry#rz"};
  auto line = [&](int i) { return kinds[i * 7 % 4] + std::to_string(i); };
  const int kLimit = 8;
  for (int total : {kLimit, kLimit + 1, 3 * kLimit + 5}) {
    CTextContext rolling;
    rolling.m_nParagraphLimit = kLimit;
    rolling.SetBuilderMode(16);
    rolling.SizeView(60, 100);
    for (int i = 0; i < total; i++) rolling.PushMsg(12, line(i).c_str(), 255, 0, nullptr, -1, 1, 0);

    CTextContext fresh;
    fresh.SetBuilderMode(16);
    fresh.SizeView(60, 100);
    for (int i = total - kLimit; i < total; i++) fresh.PushMsg(12, line(i).c_str(), 255, 0, nullptr, -1, 1, 0);

    ASSERT_EQ(rolling.Paragraphs(), fresh.Paragraphs()) << total;
    EXPECT_EQ(Placement(rolling), Placement(fresh)) << total;
    EXPECT_EQ(rolling.m_nHeight, fresh.m_nHeight) << total;
  }
}

// A box that drops lines for a long session stacks its lines from 0 again
// before their origin drifts out of range, and still places every block
// where a box that only ever held its current lines does.
TEST_F(RichLayoutTest, ALongRunningBoxStacksItsLinesAgainBeforeTheirPlacesDrift) {
  std::string tall;
  for (int i = 0; i < 255; i++) tall += "x#r";  // 256 rows with the number below
  const int height = 256 * 16;
  auto line = [&](int i) { return tall + std::to_string(i); };
  const int total = CTextContext::kOriginDrift / height + 3;
  CTextContext rolling;
  rolling.m_nParagraphLimit = 2;
  rolling.SetBuilderMode(0);
  rolling.SizeView(60, 100);
  int restacks = 0;
  for (int i = 0; i < total; i++) {
    const int before = rolling.m_nY;
    rolling.PushMsg(12, line(i).c_str(), 255, 0, nullptr, -1, 1, 0);
    restacks += rolling.m_nY > before;
    ASSERT_GE(rolling.m_nY, -CTextContext::kOriginDrift) << i;
  }
  EXPECT_EQ(restacks, 1);

  CTextContext fresh;
  fresh.SetBuilderMode(0);
  fresh.SizeView(60, 100);
  for (int i = total - 2; i < total; i++) fresh.PushMsg(12, line(i).c_str(), 255, 0, nullptr, -1, 1, 0);
  ASSERT_EQ(rolling.Paragraphs(), fresh.Paragraphs());
  EXPECT_EQ(Placement(rolling), Placement(fresh));
  EXPECT_EQ(rolling.m_nHeight, 2 * height);
}

TEST_F(RichLayoutTest, ResizingLaysOutAgainOnlyForANewWidth) {
  doc.SizeView(30, 100);
  doc.PushMsg(12, "abcdefgh", 255, 0, nullptr, -1, 1, 0);
  CBlock* firstPiece = doc.Paragraph(0)->m_Children.front();
  doc.SetSelStart(1, 0, 0);
  doc.SetSelEnd(1, 2, 12);
  doc.SizeView(30, 50);
  EXPECT_EQ(doc.Paragraph(0)->m_Children.front(), firstPiece);
  EXPECT_FALSE(doc.HasSelection());
  doc.SizeView(60, 50);
  EXPECT_EQ(Layout(doc.Paragraph(0)), "0,0:abcdefgh");
  EXPECT_EQ(doc.m_nHeight, 16);
  EXPECT_EQ(doc.m_nViewBottom - doc.m_nViewTop, 50);
}

TEST_F(RichLayoutTest, CopiesTheSelectionInDocumentOrder) {
  Fill(3);
  doc.SetSelStart(3, 1, 0);
  doc.SetSelEnd(1, 1, 0);
  ASSERT_NE(doc.CopySelection(), nullptr);
  EXPECT_STREQ(doc.CopySelection(), "1\np2\np");
  doc.ClearSelection();
  EXPECT_EQ(doc.CopySelection(), nullptr);
}

TEST_F(RichLayoutTest, ACopyThatWouldReach512BytesFailsWhole) {
  doc.SizeView(4000, 100);
  for (int length : {511, 512, 600}) {
    doc.Clear();
    // Runs keep 511 bytes each: the paragraph is made of two.
    doc.PushMsg(12, (std::string(256, 'x') + "#n" + std::string(length - 256, 'x')).c_str(), 255, 0, nullptr, -1, 1,
                0);
    ASSERT_EQ(doc.Paragraph(0)->GetTextLength(), length);
    doc.SetSelStart(1, 0, 0);
    doc.SetSelEnd(1, length, 0);
    const char* copy = doc.CopySelection();
    if (length == 511) {
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(strlen(copy), 511u);
    } else {
      EXPECT_EQ(copy, nullptr) << length;
    }
  }
  // Two paragraphs of 255 and their line feed make 511.
  doc.Clear();
  doc.PushMsg(12, std::string(255, 'a').c_str(), 255, 0, nullptr, -1, 1, 0);
  doc.PushMsg(12, std::string(255, 'b').c_str(), 255, 0, nullptr, -1, 1, 0);
  doc.SetSelStart(1, 0, 0);
  doc.SetSelEnd(2, 255, 0);
  ASSERT_NE(doc.CopySelection(), nullptr);
  EXPECT_EQ(strlen(doc.CopySelection()), 511u);
}

TEST_F(RichLayoutTest, SelectionByMouseOperationsFollowsCharacters) {
  doc.SizeView(200, 100);
  doc.PushMsg(12, "ab\xD6\xD0" "cd", 255, 0, nullptr, -1, 1, 0);
  // The character under a point is the first whose right edge reaches it.
  doc.SelParagraph(7, 5, BLOCK_SEL_START);   // "b": 6..12
  doc.SelParagraph(13, 5, BLOCK_SEL_EXTEND);  // the pair: 12..24
  EXPECT_EQ(doc.SelFirst().nOffset, 1);
  EXPECT_EQ(doc.SelFirst().nX, 6);
  EXPECT_EQ(doc.SelLast().nOffset, 4);
  EXPECT_EQ(doc.SelLast().nX, 24);
  EXPECT_STREQ(doc.CopySelection(), "b\xD6\xD0");
}

TEST_F(RichLayoutTest, ClicksOnNamesStatusMarksItemsAndNpcLinks) {
  doc.SetBuilderMode(0);
  Hooks::statusMark = true;
  test::FakeImages()[test::ImageKey(3, 2664)] = {16, 16, 0, 0};
  doc.SizeView(400, 200);
  const int key[2] = {41, 42};
  doc.PushMsg(3, "Bob: hi", 255, 1, key, -1, 1, 0);  // "Bob" 0..18, mark 18..34
  BYTE image[kGoodImageSize] = {7};
  doc.PushMsg(12, ("x" + itemlink::Link(image, sizeof image, "ring") + "#pGuard#ngo#t").c_str(), 255, 0, nullptr,
              -1, 1, 0);
  doc.SelParagraph(5, 5, BLOCK_CLICK);
  doc.SelParagraph(5, 5, BLOCK_RCLICK);
  doc.SelParagraph(20, 5, BLOCK_CLICK);
  doc.SelParagraph(20, 5, BLOCK_RCLICK);
  doc.SelParagraph(10, 20, BLOCK_CLICK);  // "ring": 6..30
  doc.SelParagraph(34, 20, BLOCK_CLICK);  // "go": 30..42
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"name2:Bob/41/1", "name3:Bob/41/1", "status0:Bob/5",
                                                 "status1:Bob/5", "item:7", "route:Guard"}));
}

// A paragraph copied from a document that builds lines alike is what pushing
// the line there builds: its blocks, text, kind, indent, speaker key and
// flags, and laid out alike.
TEST_F(RichLayoutTest, ACopiedParagraphIsTheLinePushedAgain) {
  Hooks::statusMark = Hooks::timeStamp = true;
  test::FakeImages()[test::ImageKey(3, 2664)] = {16, 16, 0, 0};
  BYTE image[kGoodImageSize] = {7};
  const int key[2] = {41, 42};
  const struct {
    int type;
    std::string text;
    DWORD flags;
    const int* key;
  } lines[] = {
      {3, "Bob: hi #Rthere#n \xD6\xD0#301", 1, key},
      {12, "x" + itemlink::Link(image, sizeof image, "ring") + "#pGuard#ngo#t#j\x02" "12sale#t", 0, nullptr},
      {1, "gmAnn: a#rb#u under#b blink", 0, nullptr},
  };
  for (int indent : {0, 16}) {
    for (const auto& line : lines) {
      CTextContext source, copy, pushed;
      for (CTextContext* d : {&source, &copy, &pushed}) {
        d->SetBuilderMode(indent);
        d->SizeView(120, 100);
      }
      source.PushMsg(line.type, line.text.c_str(), 200, line.flags, line.key, -1, 1, 0);
      ASSERT_TRUE(copy.BuildsLike(source));
      copy.InsertCopy(*source.Paragraph(0));
      pushed.PushMsg(line.type, line.text.c_str(), 200, line.flags, line.key, -1, 1, 0);
      const CRichParagraph* a = copy.Paragraph(0);
      const CRichParagraph* b = pushed.Paragraph(0);
      ASSERT_TRUE(a && b);
      EXPECT_EQ(Describe(copy.Paragraph(0)), Describe(pushed.Paragraph(0))) << line.text;
      EXPECT_EQ(Placement(copy), Placement(pushed)) << line.text;
      EXPECT_EQ(Layout(copy.Paragraph(0)), Layout(pushed.Paragraph(0))) << line.text;
      EXPECT_EQ(a->m_strText, b->m_strText);
      EXPECT_EQ(a->m_nType, b->m_nType);
      EXPECT_EQ(a->m_nIndent, b->m_nIndent);
      EXPECT_EQ(a->m_nId, 1);
      EXPECT_EQ(a->m_SpeakerKey[0], b->m_SpeakerKey[0]);
      EXPECT_EQ(a->m_SpeakerKey[1], b->m_SpeakerKey[1]);
      EXPECT_EQ(a->m_dwFlags, b->m_dwFlags);
      EXPECT_EQ(copy.m_nHeight, pushed.m_nHeight);
    }
  }
  CTextContext labelled, plain;
  plain.SetBuilderMode(0);
  EXPECT_FALSE(plain.BuildsLike(labelled));
}

TEST_F(RichLayoutTest, AnNpcLinkRoutesOnceASecond) {
  platform::ScopedManualClock clock;
  clock.now = 50000;
  doc.SizeView(400, 100);
  doc.PushMsg(12, "#pGuard#ngo#t", 255, 0, nullptr, -1, 1, 0);
  doc.SelParagraph(4, 4, BLOCK_CLICK);
  clock.Advance(999);
  doc.SelParagraph(4, 4, BLOCK_CLICK);
  clock.Advance(1);
  doc.SelParagraph(4, 4, BLOCK_CLICK);
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"route:Guard", "route:Guard"}));
}

TEST_F(RichLayoutTest, NamesOf64BytesOrMoreAreNotClickableAndIconsAreSkipped) {
  doc.SizeView(1000, 100);
  const std::string longName = "Long" + std::string(60, 'n');
  doc.PushMsg(0, (longName + ": x").c_str(), 255, 0, nullptr, -1, 1, 0);
  doc.SelParagraph(5, 5, BLOCK_CLICK);
  EXPECT_TRUE(HookLog().empty());
  doc.Clear();
  doc.PushMsg(0, "\xFF\x9A Ann: x", 255, 0, nullptr, -1, 1, 0);
  doc.SelParagraph(20, 5, BLOCK_CLICK);
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"name2:Ann/0/0"}));
}

TEST(TextColorTest, KindsToPaletteIndexesAndStyles) {
  const int expected[] = {158, 125, 251, 128, 251, 1, 251, 251, 87, 0};
  for (int kind = 0; kind < 10; kind++) EXPECT_EQ(CTextColor::GetColorIndex(kind), expected[kind]) << kind;
  EXPECT_EQ(CTextColor::GetColorIndex(-1), 0);
  BYTE style[6];
  CTextColor::GetTextStyle(style, 6);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(style), 6), std::string("\x01\x00\xFB\x00\x00\x00", 6));
  CTextColor::GetTextStyle(style, 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(style), 6), std::string("\x00\x00\x80\x00\x00\x00", 6));
}

}  // namespace

namespace {

// The game's own hooks behind the links: the talk target and code 2055 for a
// name, the item record and code 906 a frame later for an item link.
class GameLinkTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    g_pGlobalData = new CGlobalData;
    CSelfHelper::FrameMsgs().clear();
    test::EventLog().clear();
  }
  void TearDown() override {
    CSelfHelper::FrameMsgs().clear();
    test::Free(g_pGlobalData);
    GuiTest::TearDown();
  }
};

TEST_F(GameLinkTest, NameAndItemLinksReachTheGame) {
  CTextContext doc;
  doc.SetBuilderMode(0);
  doc.SizeView(400, 100);
  doc.PushMsg(3, "Bob: hi", 255, 1, nullptr, -1, 1, 0);
  BYTE image[kGoodImageSize] = {};
  image[4] = 0x2A;
  doc.PushMsg(12, ("x" + itemlink::Link(image, sizeof image, "ring")).c_str(), 255, 0, nullptr, -1, 1, 0);
  g_pGlobalData->m_TalkMgr.SetTalkTarget("nobody");

  doc.SelParagraph(5, 5, BLOCK_CLICK);
  EXPECT_STREQ(g_pGlobalData->m_TalkMgr.GetTalkTarget(), "Bob");
  EXPECT_EQ(test::JoinEvents(), "root:2055(1,0)");  // the name-menu flag of a whisper line

  doc.SelParagraph(10, 20, BLOCK_CLICK);
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  const SFrameMsg& item = CSelfHelper::FrameMsgs()[0];
  EXPECT_EQ(item.nCode, 906u);
  EXPECT_EQ(item.nType, 1);
  EXPECT_EQ(item.pTarget, nullptr);
  EXPECT_EQ(reinterpret_cast<const tagGood*>(item.nData)->GetSerial(), 0x2Au);
}

}  // namespace
