// The option-text tokenizer of the help scripts.
#include <gtest/gtest.h>

#include <string>

#include "model/chat/ScriptToken.h"

namespace {

// Runs ReadScriptToken over small texts and checks the token, the result and the cursor together.
// The result is true when the delimiter ended the token. A bracket or a break is also stepped over
// but gives false: "one\r\ntwo" moves 4 bytes, past the CR and not the LF.
TEST(ScriptToken, TokensEndAtTheDelimiterABreakABracketOrTheEnd) {
  const struct {
    const char* text;
    char delimiter;
    const char* token;
    bool result;
    int advanced;  // cursor bytes moved
  } cases[] = {
      {"a,b", ',', "a", true, 2},
      {"b", ',', "b", false, 1},
      {",x,", ',', ",x", true, 3},  // the first byte is never a stop
      {"key<v>", ',', "key", false, 4},
      {"key>", ',', "key", false, 4},
      {"one\r\ntwo", ',', "one", false, 4},
      {"one\ntwo", ',', "one", false, 4},
      {"", ',', "", false, 0},
      {"<tag", ',', "<tag", false, 4},
  };
  for (const auto& c : cases) {
    // The junk shows that an empty text still writes an empty token.
    char out[32] = "junk";
    const char* cursor = c.text;
    EXPECT_EQ(ReadScriptToken(out, sizeof out, &cursor, c.delimiter), c.result) << c.text;
    EXPECT_STREQ(out, c.token) << c.text;
    EXPECT_EQ(cursor - c.text, c.advanced) << c.text;
  }
}

TEST(ScriptToken, AWholeTextReadsInTurnAndALongTokenIsCutToItsRoom) {
  const char* cursor = "a,b";
  char out[8];
  EXPECT_TRUE(ReadScriptToken(out, sizeof out, &cursor, ','));
  EXPECT_FALSE(ReadScriptToken(out, sizeof out, &cursor, ','));
  EXPECT_STREQ(out, "b");
  EXPECT_FALSE(ReadScriptToken(out, sizeof out, &cursor, ','));
  EXPECT_STREQ(out, "");
  const std::string chinese = "x\xC4\xE3\xC4\xE3\xC4\xE3\xC4\xE3,y";
  cursor = chinese.c_str();
  EXPECT_TRUE(ReadScriptToken(out, sizeof out, &cursor, ','));
  EXPECT_STREQ(out, "x\xC4\xE3\xC4\xE3\xC4\xE3");  // 7 bytes: the fourth character would split
  // The cut takes nothing from the next token: the cursor passes the dropped bytes and the comma.
  EXPECT_STREQ(cursor, "y");
}

}  // namespace
