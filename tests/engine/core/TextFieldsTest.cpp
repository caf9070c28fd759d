/*
 * Tests the functions that take text apart at slashes, line feeds or a chosen separator. The slash
 * and line readers keep their place in a position owned by the caller: a successful call moves it
 * past the separator, so repeating the call walks the text until it reports the end. ParseString
 * instead shortens its source, and ParsePara fills a whole list at once.
 */
#include "engine/core/TextFields.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

TEST(TextFields, SlashFieldsWalkEmptyFieldsAndStopAtTheEnd) {
  const char* text = "名字/12//end";
  int pos = 0;
  char field[16];
  std::vector<std::string> fields;
  while (GetSlashField(text, pos, field)) fields.push_back(field);
  EXPECT_EQ(fields, (std::vector<std::string>{"名字", "12", "", "end"}));
  EXPECT_FALSE(GetSlashField(nullptr, pos, field));
  pos = -1;
  EXPECT_FALSE(GetSlashField(text, pos, field));
  pos = 0;
  // A trailing slash ends the field before it and opens no new one, unlike the double slash above,
  // which yields an empty field.
  EXPECT_TRUE(GetSlashField("a/", pos, field));
  EXPECT_FALSE(GetSlashField("a/", pos, field));  // nothing after the last '/'
}

TEST(TextFields, AFieldLongerThanItsDestinationIsRefusedWhole) {
  char small[4];
  int pos = 0;
  // Four bytes hold three characters and the terminator. The position stays at 0, so the same
  // field can be read again into a larger buffer.
  EXPECT_FALSE(GetSlashField("abcd/x", pos, small));
  EXPECT_EQ(pos, 0);
  EXPECT_TRUE(GetSlashField("abc/x", pos, small));
  EXPECT_STREQ(small, "abc");
  EXPECT_EQ(pos, 4);
}

TEST(TextFields, SlashFieldNReadsAnUnterminatedBodyWithinItsEnd) {
  const char body[] = {'a', 'b', '/', 'c', 'd', 'X', 'Y'};  // no terminator
  int pos = 0;
  char field[8];
  ASSERT_TRUE(GetSlashFieldN(body, pos, field, 5));
  EXPECT_STREQ(field, "ab");
  // The last argument is an end offset from the start of the body, not a remaining length: this
  // call starts at 3, and 5 still stops it before the 'X'.
  ASSERT_TRUE(GetSlashFieldN(body, pos, field, 5));
  EXPECT_STREQ(field, "cd");
  EXPECT_FALSE(GetSlashFieldN(body, pos, field, 5));

  unsigned value = 0;
  const char numbers[] = {'4', '2', '/', '7', 'Z'};
  pos = 0;
  EXPECT_TRUE(GetSlashFieldUInt(numbers, pos, value, 4));
  EXPECT_EQ(value, 42u);
  EXPECT_TRUE(GetSlashFieldUInt(numbers, pos, value, 4));
  EXPECT_EQ(value, 7u);
  pos = 3;
  // An end of 5 lets the 'Z' at index 4 into the field, which the end of 4 kept out.
  EXPECT_FALSE(GetSlashFieldUInt(numbers, pos, value, 5));  // "7Z" is no number
}

TEST(TextFields, SlashFieldNumbers) {
  struct Case {
    const char* text;
    bool digits;
    bool ok;
    int value;
  } cases[] = {
      {"1234/", true, true, 1234},
      {"/", true, true, 0},                    // an empty field is 0
      {"12a/", true, false, 0},
      {"-5/", true, false, 0},
      {"ABCDEF/", false, true, 0x44434241},    // the first four bytes as they are
      {"AB/", false, true, 0x4241},            // zero-padded
  };
  // With digits false the bytes are taken lowest first: 'A' is 0x41 and 'B' 0x42, so "AB" gives
  // 0x4241.
  for (const Case& c : cases) {
    int pos = 0;
    int value = -1;
    EXPECT_EQ(GetSlashFieldInt(c.text, pos, value, c.digits), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
  int pos = 0;
  int value = 0;
  EXPECT_FALSE(GetSlashFieldInt(std::string(128, '1').c_str(), pos, value, true));

  struct UCase {
    const char* text;
    bool ok;
    unsigned value;
  } ucases[] = {
      {"4000000000/1", true, 4000000000u}, {" 17x", true, 17u}, {"x17", false, 0}, {"", false, 0},
  };
  // GetSlashFieldU stops at the first character that is no digit, so " 17x" is 17, while
  // GetSlashFieldInt refuses "12a".
  for (const UCase& c : ucases) {
    int upos = 0;
    unsigned uvalue = 0;
    EXPECT_EQ(GetSlashFieldU(c.text, upos, uvalue), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(uvalue, c.value) << c.text;
    }
  }
}

TEST(TextFields, TextLinesSplitAtLineFeeds) {
  const char* text = "one\n\nthree";
  int pos = 0;
  std::vector<std::string> lines;
  while (const char* line = GetTextLine(text, pos)) lines.push_back(line);
  // An empty line comes back as an empty string, not as nullptr, or the loop would end before
  // "three".
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "", "three"}));
  pos = -1;
  EXPECT_EQ(GetTextLine(text, pos), nullptr);
  pos = 0;
  EXPECT_EQ(GetTextLine(nullptr, pos), nullptr);
}

TEST(TextFields, ParseStringAndParaSplitAtSeparators) {
  std::string source = "a,b,c";
  std::string token;
  EXPECT_EQ(ParseString(token, source, ','), "a");
  EXPECT_EQ(source, "b,c");
  ParseString(token, source, ';');
  // Without the separator in it, the whole rest becomes the token and the source is used up.
  EXPECT_EQ(token, "b,c");
  EXPECT_EQ(source, "");

  std::vector<std::string> pieces{"stale"};
  const char body[] = {'x', '\0', '\0', 'y', 'z', '\0'};
  // Three separators make four pieces, the last one empty. The "stale" entry is gone, so the list
  // is replaced, not extended.
  EXPECT_EQ(ParsePara(pieces, body, 6, '\0'), 4);
  EXPECT_EQ(pieces, (std::vector<std::string>{"x", "", "yz", ""}));
  EXPECT_EQ(ParsePara(pieces, body, 0, '\0'), 1);
  EXPECT_EQ(ParsePara(pieces, nullptr, 4, '\0'), 0);
}
