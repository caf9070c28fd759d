#include "engine/core/BoundedText.h"
#include "engine/core/GbkText.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Test sources are compiled to GBK: each Chinese character below is two bytes
// of 0x80 or above.

TEST(GbkText, NextGbkCharStepsBytesPairsAndStopsAtTheEnd) {
  struct Case {
    const char* text;
    int step;
  } cases[] = {
      {"A", 1}, {"中", 2}, {"\xFF" "A", 2}, {"\xFF\x05", 2}, {"\xB0", 0}, {"", 0},
      // The font's pairing: a lead byte 0x81-0xFE before a trail byte 0x40-0xFE.
      {"\x81\x40", 2}, {"\xFE\xFE", 2}, {"\x80\x41", 1}, {"\xB0\x3F", 1}, {"\xB0\xFF", 1},
      // A line break is never a second byte.
      {"\xB0\n", 1}, {"\xFF\n", 1}, {"\xFF\r", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(NextGbkChar(c.text) - c.text, c.step) << c.text;
  EXPECT_EQ(NextGbkChar(static_cast<const char*>(nullptr)), nullptr);
}

TEST(GbkText, CutGbkStringNeverSplitsACharacter) {
  struct Case {
    const char* text;
    int n;
    int length;
  } cases[] = {
      {"AB中", 3, 2},           // the cut would keep a lead byte alone
      {"中A", 2, 2},            // the whole character fits
      {"中A", 1, 0},
      {"A中", 2, 1},
      {"中中", 3, 2},           // trail bytes of 0x80 or above are not leads
      {"A中中", 4, 3},
      {"\xFF\x01" "A", 1, 0},   // icon pairs are characters too
      {"\xFF\x01" "A", 2, 2},
      {"\xB0" "0B", 1, 1},      // a lead byte before no trail byte stands alone
      {"A\xB0", 5, 2},          // not shorter than the text: unchanged
      {"ABC", 3, 3},
      {"ABC", 0, 0},
      {"ABC", -4, 0},
  };
  for (const Case& c : cases) {
    char buffer[16];
    strcpy(buffer, c.text);
    EXPECT_EQ(CutGbkString(buffer, c.n), c.length) << c.text << " cut to " << c.n;
    EXPECT_EQ(strlen(buffer), static_cast<size_t>(c.length)) << c.text << " cut to " << c.n;
    EXPECT_EQ(memcmp(buffer, c.text, c.length), 0);
  }
}

TEST(GbkText, BoundedGbkCopyCutsBeforeACharacterThatWouldNotFit) {
  struct Case {
    const char* text;
    int size;
    const char* copied;
  } cases[] = {
      {"AB中", 5, "AB中"}, {"AB中", 4, "AB"}, {"A中B", 4, "A中"}, {"\xFF\x05" "A", 3, "\xFF\x05"},
      {"A\xB0", 8, "A"}, {"ABC", 1, ""}, {nullptr, 4, ""},
  };
  for (const Case& c : cases) {
    char out[9];
    std::memset(out, '#', sizeof(out));
    EXPECT_EQ(BoundedGbkCopy(out, c.size, c.text), static_cast<int>(std::strlen(c.copied))) << c.copied;
    EXPECT_STREQ(out, c.copied);
    EXPECT_EQ(out[c.size], '#') << "wrote past the buffer: " << c.copied;
  }
}

// The fixed-field copies cut as the GBK copy does: never half a character,
// and a lead byte that lost its second byte is dropped.
TEST(GbkText, BoundedCopyAndAppendNeverEndInHalfACharacter) {
  struct Case {
    const char* start;
    const char* text;
    size_t size;
    const char* result;
  } cases[] = {
      {"", "AB中", 4, "AB"},         // the character's second byte would not fit
      {"", "AB中", 5, "AB中"},
      {"", "A\xB0", 8, "A"},         // a lone lead byte at the end
      {"", "A\x80", 8, "A"},
      {"", "\xFF\x05" "A", 2, ""},   // an icon pair is a character too
      {"X", "中文", 4, "X中"},        // appending cuts the same way
      {"XY", "中", 3, "XY"},
      {"XYZ", "A", 3, "XYZ"},        // no room left
  };
  for (const Case& c : cases) {
    char out[12];
    std::memset(out, '#', sizeof(out));
    std::strcpy(out, c.start);
    const size_t length = *c.start ? BoundedAppend(out, c.size, c.text) : BoundedCopy(out, c.size, c.text);
    EXPECT_STREQ(out, c.result) << c.start << "+" << c.text;
    EXPECT_EQ(length, std::strlen(c.result));
  }
}

TEST(GbkText, StrlenCountsHalfAFontPerByteAndSixteenPerIcon) {
  struct Case {
    const char* text;
    int font1;
    int font2;
  } cases[] = {
      {"AB", 12, 14},
      {"中", 12, 14},
      {"\xFF\x01", 16, 16},
      {"A\xB0", 6, 7},  // a lone lead byte at the end counts nothing
      {"", 0, 0},
      {"A中\xFF\x01", 34, 37},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(STRLEN(c.text, 1), c.font1) << c.text;
    EXPECT_EQ(STRLEN(c.text, 2), c.font2) << c.text;
  }
  EXPECT_EQ(STRLEN(nullptr, 1), 0);
}

TEST(GbkText, StrlenRangeCountsACharacterStartingBeforeTheEndWhole) {
  const char* text = "A中B";
  EXPECT_EQ(STRLENRANGE(text, text + 1, 1), 6);
  EXPECT_EQ(STRLENRANGE(text, text + 2, 1), 18);
  EXPECT_EQ(STRLENRANGE(text, text + 3, 1), 18);
  EXPECT_EQ(STRLENRANGE(text, text + 4, 1), 24);
}

TEST(GbkText, IsAllSpaceLooksAtTheFirstNBytesOnly) {
  EXPECT_TRUE(IsAllSpace("   ", 3));
  EXPECT_TRUE(IsAllSpace("  x", 2));
  EXPECT_FALSE(IsAllSpace("  x", 3));
  EXPECT_FALSE(IsAllSpace(" ", 3));  // the terminator is no blank
  EXPECT_TRUE(IsAllSpace("x", 0));
}

TEST(GbkText, LimitLineBreaksKeepsFiveAndCountsAll) {
  std::string out;
  EXPECT_EQ(LimitLineBreaks("a#r1#r2#r3#r4#r5#r6#rz", out), 7);
  EXPECT_EQ(out, "a#r1#r2#r3#r4#r56z");
  EXPECT_EQ(LimitLineBreaks("#r#", out), 1);
  EXPECT_EQ(out, "#r#");
  EXPECT_EQ(LimitLineBreaks(nullptr, out), 0);
  EXPECT_EQ(out, "");
}

TEST(GbkText, ParseStringToMultiLineBreaksByWidthAndLineEnds) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* text;
    int width;
    Lines lines;
  } cases[] = {
      {"ABCDEF", 24, {"ABCD", "EF"}},
      {"中文中", 24, {"中文", "中"}},
      {"A\r\nB\n\nC\rD", 100, {"A", "B", "C", "D"}},
      {"中A", 10, {"中", "A"}},  // a character wider than the line stands alone
      {"\xFF\x01\xFF\x02", 20, {"\xFF\x01", "\xFF\x02"}},
      {"AB\xB0", 100, {"AB"}},
      {"A\xFF\r\nB\xB0\nC", 100, {"A\xFF", "B\xB0", "C"}},  // a line break ends even a lone lead byte's line
      {"AB", 0, {}},
  };
  for (const Case& c : cases) {
    Lines lines{"stale"};
    ParseStringToMultiLine(c.text, c.width, 1, lines);
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}
