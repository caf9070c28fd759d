/*
 * Tests the ini file functions by writing a.ini byte for byte, calling them, and comparing the
 * values or the whole file afterwards. Whole-file comparisons show that a write leaves the other
 * lines, comments and line ends as they were. Section and key names match without regard to ASCII
 * case, so the tests often read or write under another spelling than the file has.
 */
#include "platform/win32/Profile.h"

#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"

namespace {

class Profile : public ::testing::Test {
 protected:
  TempDir dir;
  // Must stay below dir: members are initialised in the order they are declared, and this one
  // calls dir.
  std::string file = dir.File("a.ini");

  std::string Get(const char* section, const char* key, const char* def = "DEF") {
    char out[64];
    GetPrivateProfileString(section, key, def, out, sizeof out, file.c_str());
    return out;
  }
};

// Blanks around a name or value are dropped, but a pair of quotes keeps the blanks inside it and
// is itself removed. A quote that is not closed stays part of the value.
TEST_F(Profile, ReadsValuesWhateverTheCaseOfNamesAndTheBlanks) {
  dir.Write("a.ini",
            "; settings\r\n"
            "[Config]\r\n"
            "  Sound  =  yes  \r\n"
            "Name=\"  quoted  \"\r\n"
            "Half=\"open\r\n"
            "Empty=\r\n"
            "[Other]\r\n"
            "Sound=no\r\n");
  EXPECT_EQ(Get("config", "SOUND"), "yes");
  EXPECT_EQ(Get("CONFIG", "name"), "  quoted  ");
  EXPECT_EQ(Get("Config", "Half"), "\"open");
  // The key exists, so its empty value counts and the default is not used.
  EXPECT_EQ(Get("Config", "Empty"), "");
  EXPECT_EQ(Get("Other", "Sound"), "no");
  EXPECT_EQ(Get("Config", "Missing"), "DEF");
  EXPECT_EQ(Get("Missing", "Sound"), "DEF");
  // A null default reads as an empty string, and a default loses its trailing blanks.
  EXPECT_EQ(Get("Config", "Missing", nullptr), "");
  EXPECT_EQ(Get("Config", "Missing", "def  "), "def");
}

TEST_F(Profile, MissingFileGivesDefaults) {
  EXPECT_EQ(Get("Config", "Sound", "yes"), "yes");
  EXPECT_EQ(GetPrivateProfileInt("Config", "Sound", 80, file.c_str()), 80u);
}

// The second bytes 0x41 and 0x61 are also ASCII 'A' and 'a', so folding byte by byte would wrongly
// make the two names equal.
TEST_F(Profile, GbkSecondBytesAreNotFoldedInNames) {
  // 0x81 0x41 and 0x81 0x61 are two different GBK characters.
  dir.Write("a.ini", "[S]\r\n\x81\x41=1\r\n");
  EXPECT_EQ(Get("s", "\x81\x41"), "1");
  EXPECT_EQ(Get("s", "\x81\x61"), "DEF");
}

TEST_F(Profile, OutputIsCutToTheBufferAndTheCountIsWhatWasCopied) {
  dir.Write("a.ini", "[S]\nk=abcdef\n");
  // Filled with 'x' so that a missing terminator would show. Four bytes hold "abc" and the
  // terminator, and the count, 3, leaves the terminator out.
  char out[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(GetPrivateProfileString("S", "k", "", out, sizeof out, file.c_str()), 3u);
  EXPECT_STREQ(out, "abc");
  EXPECT_EQ(GetPrivateProfileString("S", "k", "", out, 1, file.c_str()), 0u);
  EXPECT_STREQ(out, "");
  // With size 0 there is no room even for a terminator.
  EXPECT_EQ(GetPrivateProfileString("S", "k", "", out, 0, file.c_str()), 0u);
}

TEST_F(Profile, IntegerTakesSignAndLeadingDigits) {
  struct Case {
    const char* value;
    // "abc" has no leading digits and gives 0, while an empty value gives the default, 99.
    int expected;
  } cases[] = {{"12abc", 12}, {"abc", 0}, {" -7 ", -7}, {"+5", 5}, {"", 99}, {"1024", 1024}};
  for (const Case& c : cases) {
    dir.Write("a.ini", std::string("[S]\r\nk=") + c.value + "\r\n");
    // The function returns an unsigned number; the cast turns it back into -7 for the signed case.
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("S", "K", 99, file.c_str())), c.expected) << c.value;
  }
}

TEST_F(Profile, WriteKeepsOtherLinesAndReplacesInPlace) {
  dir.Write("a.ini",
            "; top comment\r\n"
            "[Config]\r\n"
            "A=1\r\n"
            "\r\n"
            "; about b\r\n"
            "b = 2\r\n"
            "C=3\r\n");
  // The line is rewritten with the caller's spelling and without blanks, "b = 2" becoming "B=20",
  // but it keeps its place under its comment. The section header is not respelled.
  EXPECT_TRUE(WritePrivateProfileString("CONFIG", "B", "20", file.c_str()));
  EXPECT_EQ(dir.Read("a.ini"),
            "; top comment\r\n"
            "[Config]\r\n"
            "A=1\r\n"
            "\r\n"
            "; about b\r\n"
            "B=20\r\n"
            "C=3\r\n");
}

TEST_F(Profile, WriteAddsKeyAtEndOfItsSectionAndNewSectionAtEnd) {
  dir.Write("a.ini",
            "[One]\n"
            "a=1\n"
            "\n"
            "[Two]\n"
            "b=2");  // no line end on the last line
  // The new key goes after the section's last entry and before the blank line that separates it
  // from the next section.
  EXPECT_TRUE(WritePrivateProfileString("one", "x", "9", file.c_str()));
  // The last line gets its missing line end first, or the new header would run on behind "b=2".
  // New lines use the file's own "\n".
  EXPECT_TRUE(WritePrivateProfileString("Three", "y", "\xD6\xD0", file.c_str()));
  EXPECT_EQ(dir.Read("a.ini"),
            "[One]\n"
            "a=1\n"
            "x=9\n"
            "\n"
            "[Two]\n"
            "b=2\n"
            "[Three]\n"
            "y=\xD6\xD0\n");
}

TEST_F(Profile, FirstWriteCreatesFileWithWindowsLineEnds) {
  EXPECT_TRUE(WritePrivateProfileString("Config", "ScreenMode", "800", file.c_str()));
  EXPECT_TRUE(WritePrivateProfileString("Config", "Sound", "yes", file.c_str()));
  // A new file has no line ends to follow, so it gets "\r\n", and the second write adds to the
  // same section.
  EXPECT_EQ(dir.Read("a.ini"), "[Config]\r\nScreenMode=800\r\nSound=yes\r\n");
}

TEST_F(Profile, NullValueDeletesKeyAndNullKeyDeletesSection) {
  dir.Write("a.ini", "[A]\r\nk=1\r\nj=2\r\n[B]\r\nm=3\r\n");
  EXPECT_TRUE(WritePrivateProfileString("A", "K", nullptr, file.c_str()));
  EXPECT_EQ(dir.Read("a.ini"), "[A]\r\nj=2\r\n[B]\r\nm=3\r\n");
  EXPECT_TRUE(WritePrivateProfileString("a", nullptr, nullptr, file.c_str()));
  EXPECT_EQ(dir.Read("a.ini"), "[B]\r\nm=3\r\n");
  // Deleting a key that is not there still succeeds and leaves the file as it was.
  EXPECT_TRUE(WritePrivateProfileString("B", "missing", nullptr, file.c_str()));
  EXPECT_EQ(dir.Read("a.ini"), "[B]\r\nm=3\r\n");
}

TEST_F(Profile, BackslashPathsAndUnwritableFiles) {
  std::string backslashed = dir.Path() + "\\b.ini";
  EXPECT_TRUE(WritePrivateProfileString("S", "k", "v", backslashed.c_str()));
  EXPECT_EQ(dir.Read("b.ini"), "[S]\r\nk=v\r\n");
  // Writing creates a missing file but not missing folders.
  std::string nowhere = dir.File("no/such/dir/c.ini");
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", nowhere.c_str()));
}

TEST_F(Profile, EmptySectionsCanBeAddedAndSeen) {
  EXPECT_FALSE(platform::ProfileHasSection("Key", file.c_str()));
  EXPECT_TRUE(platform::ProfileAddSection("Key", file.c_str()));
  // The second call finds the section under its other spelling, so the file keeps one header,
  // spelled as it was first written.
  EXPECT_TRUE(platform::ProfileAddSection("KEY", file.c_str()));
  EXPECT_TRUE(platform::ProfileHasSection("key", file.c_str()));
  EXPECT_EQ(dir.Read("a.ini"), "[Key]\r\n");
}

}  // namespace
