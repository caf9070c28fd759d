/*
 * Feeds whole command lines to ParseCommandLine and inspects the global g_CommandLine that it
 * fills, then tests ExtractToken and WipePasswordArguments directly. The global is reset before
 * each parse, since a key that is absent or ignored would otherwise show the value of an earlier
 * case. The lines sit in writable buffers because the parser blanks the password in the text it is
 * given.
 */
#include "engine/core/CommandLine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Taking the text by value gives the parser its own buffer to write in, and returning a copy keeps
// a result intact through the next call.
SCommandLine Parse(std::string text) {
  g_CommandLine = SCommandLine{};
  ParseCommandLine(text.data());
  return g_CommandLine;
}

}  // namespace

TEST(CommandLine, StoresEveryKnownKey) {
  SCommandLine c = Parse("-ip:10.1.2.3 -PORT:7000 -servername:east -user:alice -password:secret "
                         "-areaname:north -imenable:1 -follow:42");
  EXPECT_TRUE(c.bGiven);
  EXPECT_STREQ(c.szIp, "10.1.2.3");
  EXPECT_EQ(c.nPort, 7000);
  EXPECT_STREQ(c.szServerName, "east");
  EXPECT_STREQ(c.szUser, "alice");
  EXPECT_STREQ(c.szPassword, "secret");
  EXPECT_STREQ(c.szAreaName, "north");
  EXPECT_EQ(c.nImEnable, 1);
  EXPECT_EQ(c.nFollow, 42);
}

TEST(CommandLine, ValuesAtOrOverTheLimitAreIgnored) {
  SCommandLine c = Parse("-ip:123.123.123.1234 -user:0123456789012345678901234567890 -port:12345678");
  EXPECT_STREQ(c.szIp, "");  // 16 bytes: not shorter than 16
  EXPECT_STREQ(c.szUser, "0123456789012345678901234567890");  // 31 bytes fit
  // The eight digits are dropped whole, not cut to a shorter number.
  EXPECT_EQ(c.nPort, 0);
}

TEST(CommandLine, EmptyLineClearsTheFlagAndUnknownKeysAreSkipped) {
  EXPECT_FALSE(Parse("").bGiven);
  SCommandLine c = Parse("-colour:blue -user:bob");
  EXPECT_TRUE(c.bGiven);
  EXPECT_STREQ(c.szUser, "bob");
}

TEST(CommandLine, StopsAtAKeyOrValueWithoutCharacters) {
  SCommandLine c = Parse("-user:ann -:x -ip:1.2.3.4");
  EXPECT_STREQ(c.szUser, "ann");
  // The empty key ended the parse, so -ip was not reached, while the user stored before it stays.
  EXPECT_STREQ(c.szIp, "");
  c = Parse("-user: -ip:1.2.3.4");
  EXPECT_STREQ(c.szUser, "");
  EXPECT_STREQ(c.szIp, "");
}

TEST(CommandLine, GbkSecondByteEqualToColonStaysInTheKey) {
  // 0x81 0x3A is one two-byte character: the key does not end at its second byte.
  std::string text = "-k\x81:x:v -user:u";
  SCommandLine c = Parse(text);
  EXPECT_STREQ(c.szUser, "u");
  char out[16] = {};
  // The result is the offset where the token ends: '-' is 0, 'k' 1, the two-byte character 2 and
  // 3, 'x' 4, and the closing colon 5.
  EXPECT_EQ(ExtractToken("-k\x81:x:v", '-', ':', out, sizeof(out)), 5);
  EXPECT_STREQ(out, "k\x81:x");
}

TEST(CommandLine, ExtractTokenRefusals) {
  char out[8] = "keep";
  EXPECT_EQ(ExtractToken("", '-', ':', out, sizeof(out)), 0);
  EXPECT_EQ(ExtractToken("x-a:", '-', ':', out, sizeof(out)), 0);
  EXPECT_EQ(ExtractToken("-a:", '-', '-', out, sizeof(out)), 0);
  EXPECT_EQ(ExtractToken("-:", '-', ':', out, sizeof(out)), 0);
  // None of the four refusals wrote to the buffer.
  EXPECT_STREQ(out, "keep");
  EXPECT_EQ(ExtractToken(":value", ':', ' ', out, sizeof(out)), 6);  // up to the end
  EXPECT_STREQ(out, "value");
  // Only seven characters and the terminator fit, yet the result counts the whole token, so a
  // caller can still step past it.
  EXPECT_EQ(ExtractToken(":a-long-value", ':', ' ', out, sizeof(out)), 13);  // bounded copy
  EXPECT_STREQ(out, "a-long-");
}

TEST(CommandLine, PasswordIsWipedFromTheLineAndFromArgv) {
  std::string line = "-user:u -password:hunter2 -ip:1.2.3.4";
  g_CommandLine = SCommandLine{};
  ParseCommandLine(line.data());
  EXPECT_STREQ(g_CommandLine.szPassword, "hunter2");
  EXPECT_EQ(line.find("hunter2"), std::string::npos);
  EXPECT_STREQ(g_CommandLine.szIp, "1.2.3.4");

  char a0[] = "orvek", a1[] = "-PassWord:hunter2", a2[] = "-user:u";
  char* argv[] = {a0, a1, a2};
  WipePasswordArguments(3, argv);
  // One asterisk per character, so the argument keeps its length; the key matches in mixed case.
  EXPECT_STREQ(a1, "-PassWord:*******");
  EXPECT_STREQ(a2, "-user:u");
}

// A blank after the colon leaves the key without a value (which ends the
// parse), but the word typed after it is the password all the same: it is
// blanked in the line and in argv.
TEST(CommandLine, PasswordAfterABlankIsWipedToo) {
  std::string line = "-user:u -password: SECRET -ip:1.2.3.4";
  g_CommandLine = SCommandLine{};
  ParseCommandLine(line.data());
  EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
  EXPECT_STREQ(g_CommandLine.szUser, "u");
  EXPECT_STREQ(g_CommandLine.szPassword, "");

  char a0[] = "orvek", a1[] = "-password:", a2[] = "SECRET", a3[] = "-user:u";
  char* argv[] = {a0, a1, a2, a3};
  WipePasswordArguments(4, argv);
  EXPECT_STREQ(a2, "******");
  // Only the word straight after the bare key is taken for the password.
  EXPECT_STREQ(a3, "-user:u");
}
