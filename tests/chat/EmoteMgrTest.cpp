// The emote table and its two expansions, and the word reader of the
// commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "model/chat/EmoteMgr.h"
#include "tools/packwriter/EmoteWriter.h"

namespace {

// Every word the reader gives for a text, with a buffer of `size` bytes.
std::vector<std::string> Words(const char* text, int size) {
  std::vector<std::string> words;
  SEmoteCursor cursor{text};
  // The fill is non-zero, so a word reads back right only if NextWord ends it with its own zero
  // byte.
  std::vector<char> buffer(size, 'x');
  // Each call has to move the cursor, even when the word it gives is empty, or this loop would not
  // end.
  while (*cursor.pText) {
    CEmoteMgr::NextWord(cursor, buffer.data(), size);
    words.emplace_back(buffer.data());
  }
  return words;
}

TEST(EmoteWords, WordsAreCutAtBlanksAndAtTheBuffer) {
  const std::string w63(63, 'w'), w7(7, 'w');
  // The cases below keep bare c_str() pointers, so these strings must outlive the table.
  const std::string seventy = w63 + w7, exact = w63 + " x";
  struct Case {
    const char* name;
    const char* text;
    int size;
    std::vector<std::string> words;
  };
  // A word takes one following blank with it: "hug  you" gives "hug", then stops at once on the
  // second blank for "", then "you". A 64-byte buffer holds 63 letters and the end mark, so 70
  // letters split into 63 and 7 with no blank between them.
  const std::vector<Case> cases = {
      {"two blanks", "hug  you", 64, {"hug", "", "you"}},
      {"one word", "wave", 64, {"wave"}},
      {"trailing blank", "wave ", 64, {"wave"}},
      {"leading blank", " wave", 64, {"", "wave"}},
      {"GBK", "\xB1\xA7 \xC4\xE3", 64, {"\xB1\xA7", "\xC4\xE3"}},
      {"long word", seventy.c_str(), 64, {w63, w7}},
      {"word of exactly the room", exact.c_str(), 64, {w63, "x"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Words(c.text, c.size), c.words) << c.name;
}

TEST(EmoteWords, NothingHappensWithoutATextOrABuffer) {
  char buffer[8] = "keep";
  SEmoteCursor none;
  // The addresses are compared because NextWord hands back the very cursor it was given.
  EXPECT_EQ(&CEmoteMgr::NextWord(none, buffer, sizeof buffer), &none);
  EXPECT_STREQ(buffer, "keep");
  SEmoteCursor cursor{"word"};
  CEmoteMgr::NextWord(cursor, nullptr, 8);
  EXPECT_STREQ(cursor.pText, "word");
  // At the end of the text the word is empty.
  SEmoteCursor end{""};
  // Unlike a null text, an empty one does write to the buffer: the end mark replaces "keep".
  CEmoteMgr::NextWord(end, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "");
}

class EmoteTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each row holds two command words, then the sentences for no target, for another player and
    // for oneself. The second and third rows leave fields empty to test missing words and
    // sentences.
    dir.Write("emotion.xml", packwriter::XmlDocumentText(packwriter::EmoteDocument({
                                 {"\xBB\xD3\xCA\xD6", "wave", "$N waves.", "$N waves at$n.", "$N waves at self."},
                                 {"", "bow", "$N bows.", "", ""},
                                 {"nod", "", "", "$N nods to$n.", ""},
                             })));
    ASSERT_TRUE(emotes.LoadFile(dir.File("emotion.xml").c_str()));
  }
  std::string Typed(const char* line, const char* target = "Ann") {
    // ParseSentence leaves its output alone when it refuses a line, so this marker survives and
    // shows the refusal.
    std::string out = "(none)";
    emotes.ParseSentence(line, "Me", target, out);
    return out;
  }
  TempDir dir;
  CEmoteMgr emotes;
};

TEST_F(EmoteTable, CommandsAreFoundByEitherWord) {
  ASSERT_EQ(emotes.Count(), 3);
  EXPECT_EQ(emotes.FindEmote("wave"), emotes.GetEmote(0));
  EXPECT_EQ(emotes.FindEmote("\xBB\xD3\xCA\xD6"), emotes.GetEmote(0));
  EXPECT_EQ(emotes.FindEmote("nod"), emotes.GetEmote(2));
  // Two rows have an empty command word, and an empty search must not match them.
  EXPECT_EQ(emotes.FindEmote(""), nullptr);
  EXPECT_EQ(emotes.FindEmote("jump"), nullptr);
  // Text without a leading backslash is no command and passes; with one, the word up to the blank
  // must be in the table.
  EXPECT_TRUE(emotes.IsValid("hello"));
  EXPECT_TRUE(emotes.IsValid("\\bow there"));
  EXPECT_FALSE(emotes.IsValid("\\jump"));
  // A missing file leaves the table empty and every expansion off.
  CEmoteMgr none;
  EXPECT_FALSE(none.LoadFile(dir.File("missing.xml").c_str()));
  std::string line = "Ann: \\wave";
  EXPECT_FALSE(none.AnalyseCommand(line));
}

TEST_F(EmoteTable, TypedEmotesChooseTheirSentenceByTheWordAfterTheCommand) {
  const std::string long64 = "^" + std::string(64, 'w');
  // $N and $n each put a blank on both sides of the name, so "$N waves at$n." becomes " Me " + "
  // waves at" + " Ann " + ".".
  const struct {
    const char* line;
    const char* target;
    std::string out;
  } cases[] = {
      {"^wave", "Ann", " Me  waves."},
      {"^wave u", "Ann", " Me  waves at Ann ."},
      {"^wave you", "Ann", " Me  waves at Ann ."},
      {"^\xBB\xD3\xCA\xD6 me", "Ann", " Me  waves at self."},
      {"^wave i", "Ann", " Me  waves at self."},
      {"^wave Bob", "Ann", "(none)"},
      {"^wave u", "", " Me  waves at."},  // no recent partner: $n is empty
      {"^bow u", "Ann", "(none)"},        // an empty sentence
      {"^jump", "Ann", "(none)"},
      {"wave", "Ann", "(none)"},
      {long64.c_str(), "Ann", "(none)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Typed(c.line, c.target), c.out) << c.line;
}

TEST_F(EmoteTable, RelayedEmotesAreExpandedWithHighlightedNames) {
  // Here any second word picks the sentence with a target, even the empty one between two blanks,
  // which leaves "#Y#D#n" without a name.
  const struct {
    std::string line;
    bool expanded;
    std::string out;
  } cases[] = {
      {"Ann: \\wave", true, "#Y#DAnn#n waves."},
      {"Ann: \\wave Bob", true, "#Y#DAnn#n waves at#Y#DBob#n."},
      {"Ann: \\wave  extra", true, "#Y#DAnn#n waves at#Y#D#n."},
      {"A#Rn#n: \\wave B#Yo#Db", true, "#Y#DAn#n waves at#Y#DBob#n."},  // names lose their own codes
      {"Ann: \\jump", false, "Ann: \\jump"},
      {"Ann: wave", false, "Ann: wave"},
      {"Ann: \\", false, "Ann: \\"},
      {"Ann: \\nod", false, "Ann: \\nod"},  // no to_none sentence
      {"no colon", false, "no colon"},
  };
  for (const auto& c : cases) {
    // AnalyseCommand rewrites its argument in place, so each case works on a copy; a refused line
    // must come back unchanged.
    std::string line = c.line;
    EXPECT_EQ(emotes.AnalyseCommand(line), c.expanded) << c.line;
    EXPECT_EQ(line, c.out) << c.line;
  }
}

}  // namespace
