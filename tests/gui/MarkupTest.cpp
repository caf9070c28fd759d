// The two markup languages to blocks and text: angle-bracket tags, hash codes
// with their links and the trusted switch, and the chat-line preamble.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui/RichTextFixture.h"
#include "platform/win32/Clock.h"
#include "tools/server/ItemLink.h"

namespace {

using rich_test::Describe;
using rich_test::Hooks;
using rich_test::RichTextTest;

class MarkupTest : public RichTextTest {
 protected:
  std::string Angle(const char* text) {
    std::unique_ptr<CRichParagraph> p(angle.ParseRawText(text));
    return Describe(p.get());
  }
  // A line of kind 12 in colour 200 without label (the label is tested apart).
  std::string Hash(const std::string& text, int type = 12, int color = 200, DWORD flags = 0,
                   const int* key = nullptr, int fontMode = 1) {
    std::unique_ptr<CRichParagraph> p(hash.ParseRawText(text.c_str(), type, color, flags, key, -1, fontMode, 0));
    return Describe(p.get());
  }

  CSimpleBuilder angle;
  CSimpleBuilder2 hash;
};

TEST_F(MarkupTest, AngleTagsToBlocks) {
  struct Case {
    const char* text;
    const char* blocks;
  } cases[] = {
      {"<C12 a b>", "[a b]c4/b0"},
      {"<C12>", ""},
      {"x<C12 red>y", "[x]c255/b0 [red]c4/b0 [y]c255/b0"},
      // An unknown letter's value re-applies the enclosing tag; its ">" closes that tag.
      {"<C20 a<X5 t>b", "[a]c12/b0 [t]c253/b0 [b]c12/b0"},
      {"<U1 u><K1 k><B7 b><U0 n>", "[u]c255/b0/u [k]c255/b0/k [b]c255/b7 [n]c255/b0"},
      {"<I301>", "img(4:301)"},
      {"<I5>", "img(3:2661)"},  // pack 4 shows only its face and emblem pictures
      {"a<", "[a]c255/b0"},
      {"<C12 open", "[open]c4/b0"},
      {"\xD6\xD0<C13 \xCE\xC4>", "[\xD6\xD0]c255/b0 [\xCE\xC4]c5/b0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Angle(c.text), c.blocks) << c.text;
  EXPECT_EQ(Angle(nullptr), "null");
}

TEST_F(MarkupTest, AngleRunKeepsItsFirst511Bytes) {
  std::unique_ptr<CRichParagraph> p(angle.ParseRawText(std::string(600, 'x').c_str()));
  EXPECT_EQ(p->GetTextLength(), 511);
}

TEST_F(MarkupTest, HashCodesToBlocks) {
  hash.m_nTypeMarkIndent = 0;
  struct Case {
    std::string text;
    std::string blocks;
  } cases[] = {
      {"plain", "[plain]c200"},
      {"#Rred#nback", "[red]c200/#FF0000F9 [back]c200"},
      {"#Gg#Bb#Ll", "[g]c200/#FF0000FA [b]c200/#FF0000FE [l]c200/#FF0000FC"},
      {"#Kk#Ww", "[k]c200/#FF000000 [w]c200/#FFFFFFFF"},
      {"#uu#uv#bk", "[u]c200/u [v]c200 [k]c200/k"},
      {"a#rb", "[a]c200 br [b]c200"},
      {"#301#302", "img(4:301) img(4:302)"},
      {"#13015", "img(4:1301) [5]c200"},  // four digits at most
      {"a##b", "[a]c200 [#b]c200"},
      {"a#", "[a]c200"},
      {"#xyz", "[xyz]c200"},
      {"#i#m", ""},
      {"#Yy#Dd", "[y]c200 [d]c200"},  // untrusted: no yellow, no outline
      // NPC link: the name runs to the next "#"; the visible text up to "#t".
      {"#pGuard#ngo to him#t!", "npc[go to him]c250/u/o->Guard [!]c200"},
      // No "#" within 32 bytes: no link, the text shows.
      {"#p" + std::string(33, 'n'), "[" + std::string(33, 'n') + "]c200"},
      {"#j\x03" "123#ibuy#t", "sale[buy]c255/u=123"},
      {"#j\x09" "12", ""},  // a length past the end ends the walk
  };
  for (const Case& c : cases) EXPECT_EQ(Hash(c.text), c.blocks) << c.text;
}

TEST_F(MarkupTest, TrustedSwitchAllowsYellowAndOutline) {
  hash.m_nTypeMarkIndent = 0;
  Hooks::trusted = true;
  EXPECT_EQ(Hash("#Yname#n#Dd"), "[name]c200/#FF0000FB [d]c200/o");
}

TEST_F(MarkupTest, ItemLinks) {
  hash.m_nTypeMarkIndent = 0;
  BYTE image[kGoodImageSize] = {};
  image[0] = 9;  // the fixture's name colour
  image[12] = 'S';
  const std::string link = itemlink::Link(image, sizeof image, "sword");
  EXPECT_EQ(Hash("see " + link + " now"), "[see ]c200 item[sword]c255/#FF000009 [ now]c200");

  std::unique_ptr<CRichParagraph> p(hash.ParseRawText(("x" + link).c_str(), 12, 200, 0, nullptr, -1, 1, 0));
  CItemBlock* item = nullptr;
  for (CBlock* b : p->m_BufBlocks) {
    if (auto* found = dynamic_cast<CItemBlock*>(b); found && found->m_nEnd > found->m_nStart) item = found;
  }
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->GetGood(), nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(item->GetGood()), sizeof image),
            std::string(reinterpret_cast<const char*>(image), sizeof image));

  // A payload that does not inflate: nothing of the link shows.
  EXPECT_EQ(Hash("a#I\x04" "abcd#idead#t b"), "[a]c200 [ b]c200");
  // Length bytes past the end, and none at all, end the walk.
  EXPECT_EQ(Hash("x#I\x50" "abc"), "[x]c200");
  EXPECT_EQ(Hash("x#I"), "[x]c200");
}

TEST_F(MarkupTest, ColourCodeEndsALinksTextButNotTheLink) {
  hash.m_nTypeMarkIndent = 0;
  EXPECT_EQ(Hash("#pGuard#nab#Rcd#t"), "npc[ab]c250/u/o->Guard npc[cd]c250/u/o->Guard");
}

TEST_F(MarkupTest, PreambleByLineKind) {
  Hooks::statusMark = true;
  const int key[2] = {7, 8};
  struct Case {
    std::string text;
    int type;
    DWORD flags;
    const int* key;
    const char* blocks;
  } cases[] = {
      {"Bob: hi", 0, 0, nullptr, "mark(3:2630) name[Bob]c200 oo(3:2664) [: hi]c200"},
      // The local player's own name stays text, without a mark.
      {"Me: hi", 0, 0, nullptr, "mark(3:2630) [Me: hi]c200"},
      // Private lines and announcements keep the default colour, not the caller's.
      {"gmAnn: x", 3, 0, nullptr, "mark(3:2633) name[gmAnn]c255/b151 oo(3:2664) [: x]c255/b151"},
      {"Bob: x", 7, 1, nullptr, "mark(3:2637) name[Bob]c95/b0 oo(3:2664) [: x]c95/b0"},
      {"Bob: x", 4, 0, nullptr, "mark(3:2634) name[Bob]c255/b0 oo(3:2664) [: x]c255/b0"},
      {"Bob: x", 15, 0, nullptr, "mark(3:2645) name[Bob]c251/b0 oo(3:2664) [: x]c251/b0"},
      {"Bob: x", 15, 1, key, "mark(3:2645) name[Bob]c255/b0 oo(3:2664) [: x]c255/b0"},
      {"Nobody: x", 0, 0, nullptr, "mark(3:2630) [Nobody: x]c200"},
  };
  for (const Case& c : cases) EXPECT_EQ(Hash(c.text, c.type, 200, c.flags, c.key), c.blocks) << c.text;
}

TEST_F(MarkupTest, PrivateLinesTakeDatingColourMessengerMarkAndTimeStamp) {
  Hooks::dating = true;
  Hooks::imMember = true;
  Hooks::timeStamp = true;
  platform::ScopedManualClock clock;
  clock.local.wHour = 9;
  clock.local.wMinute = 5;
  EXPECT_EQ(Hash("Bob: x", 7), "mark(3:3152) mark(3:2637) name[Bob]c31/b0 [: x]c31/b0 [[09:05]]c31/b0");
  // A given speaker key always suppresses the messenger mark.
  const int key[2] = {1, 2};
  EXPECT_EQ(Hash("Bob: x", 7, 200, 0, key), "mark(3:2637) name[Bob]c31/b0 [: x]c31/b0 [[09:05]]c31/b0");
  // Other kinds take no stamp.
  EXPECT_EQ(Hash("Bob: x", 0), "mark(3:2630) name[Bob]c200 [: x]c200");
}

TEST_F(MarkupTest, FontModeAndBuilderMode) {
  EXPECT_EQ(Hash("a", 12, 200, 0, nullptr, 2), "mark(3:2642) [a]c200/f2");
  hash.m_nTypeMarkIndent = 0;
  std::unique_ptr<CRichParagraph> p(hash.ParseRawText("a", 12, 200, 0, nullptr, -1, 1, 0));
  EXPECT_EQ(p->m_nIndent, 0);
  EXPECT_EQ(Describe(p.get()), "[a]c200");
}

TEST_F(MarkupTest, NullTextGivesNullAndKeepsTheBaseStyle) {
  EXPECT_EQ(hash.ParseRawText(nullptr, 12, 200, 0, nullptr, -1, 1, 0), nullptr);
  ASSERT_EQ(hash.m_Styles.size(), 1u);
  EXPECT_EQ(hash.m_Styles.back().m_byColor, 200);
}

}  // namespace
