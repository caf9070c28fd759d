#include "platform/win32/Text.h"

#include <gtest/gtest.h>

using platform::GbkToUtf8;
using platform::Utf8ToGbk;

TEST(Text, ConvertsBothWays) {
  struct Case {
    const char* gbk;
    const char* utf8;
  };
  const Case cases[] = {
      {"", ""},
      {"plain ascii 123", "plain ascii 123"},
      {"\xD6\xD0", "\xE4\xB8\xAD"},                                 // U+4E2D
      {"a\xD6\xD0" "b\xCE\xC4", "a\xE4\xB8\xAD" "b\xE6\x96\x87"},   // mixed with ASCII
      {"\xA1\xA1", "\xE3\x80\x80"},                                 // ideographic space
      {"\x81\x40", "\xE4\xB8\x82"},                                 // first GBK extension code
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8) << c.gbk;
    EXPECT_EQ(Utf8ToGbk(c.utf8), c.gbk) << c.utf8;
  }
}

TEST(Text, LongTextRoundTripsThroughTheChunkedBuffer) {
  std::string gbk;
  for (int i = 0; i < 2000; ++i) gbk += "\xD6\xD0x";
  EXPECT_EQ(Utf8ToGbk(GbkToUtf8(gbk)), gbk);
}

TEST(Text, BadBytesAreReplacedAndTheRestKept) {
  const std::string replacement = "\xEF\xBF\xBD";
  EXPECT_EQ(GbkToUtf8("a\xD6"), "a" + replacement);                      // lead byte cut off at the end
  EXPECT_EQ(GbkToUtf8("\xFF" "b"), replacement + "b");                   // never a GBK byte
  EXPECT_EQ(GbkToUtf8(std::string_view("x\0y", 3)), std::string("x\0y", 3));
  EXPECT_EQ(Utf8ToGbk("a\xE4\xB8"), "a?");                                // cut character
  EXPECT_EQ(Utf8ToGbk("\xF0\x9F\x98\x80" "z"), "?z");                     // no GBK form: one '?'
  EXPECT_EQ(Utf8ToGbk("\x80\x80" "c"), "??c");                            // stray continuation bytes
}
