// The word reader of the emote commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/EmoteMgr.h"

namespace {

// Every word the reader gives for a text, with a buffer of `size` bytes.
std::vector<std::string> Words(const char* text, int size) {
  std::vector<std::string> words;
  SEmoteCursor cursor{text};
  std::vector<char> buffer(size, 'x');
  while (*cursor.pText) {
    CEmoteMgr::NextWord(cursor, buffer.data(), size);
    words.emplace_back(buffer.data());
  }
  return words;
}

TEST(EmoteWords, WordsAreCutAtBlanksAndAtTheBuffer) {
  const std::string w63(63, 'w'), w7(7, 'w');
  const std::string seventy = w63 + w7, exact = w63 + " x";
  struct Case {
    const char* name;
    const char* text;
    int size;
    std::vector<std::string> words;
  };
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
  EXPECT_EQ(&CEmoteMgr::NextWord(none, buffer, sizeof buffer), &none);
  EXPECT_STREQ(buffer, "keep");
  SEmoteCursor cursor{"word"};
  CEmoteMgr::NextWord(cursor, nullptr, 8);
  EXPECT_STREQ(cursor.pText, "word");
  // At the end of the text the word is empty.
  SEmoteCursor end{""};
  CEmoteMgr::NextWord(end, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "");
}

}  // namespace
