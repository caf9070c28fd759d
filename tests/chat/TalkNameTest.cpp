// The speaker's name at the start of a chat line.
#include <gtest/gtest.h>

#include <string>

#include "model/chat/TalkMgr.h"

namespace {

// Parses a speaker's name from the front of a line and compares it with the expected one, or with
// null where no name is found. A high byte followed by a colon does not swallow it as a second
// byte, so "A\xB0:hi" still ends there.
TEST(TalkName, TheNameEndsAtTheFirstSeparatorThatStartsACharacter) {
  const std::string twenty(20, 'n');
  struct Case {
    const char* name;
    std::string text;
    int kind;
    const char* speaker;  // null: none found
  } cases[] = {
      {"plain", "hero:hi", 7, "hero"},
      {"a Chinese name", "\xC4\xE3\xBA\xC3:hi", 7, "\xC4\xE3\xBA\xC3"},
      {"a lone high byte before the colon keeps the name", "A\xB0:hi", 7, "A\xB0"},
      {"a lone high byte at the end", "A\xB0", 7, nullptr},
      {"no separator", "hello", 7, nullptr},
      {"past 19 bytes", twenty + ":hi", 7, nullptr},
      {"kind 3 also tries row 7", "gm:hi", 3, "gm"},
  };
  for (const Case& c : cases) {
    // A new store for each case, so no earlier target carries over.
    CTalkMgr talk;
    const char* found = talk.ParseTalkName(c.text.c_str(), c.kind);
    if (!c.speaker) {
      EXPECT_EQ(found, nullptr) << c.name;
    } else {
      ASSERT_NE(found, nullptr) << c.name;
      EXPECT_STREQ(found, c.speaker) << c.name;
    }
  }
}

}  // namespace
