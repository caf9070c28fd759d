#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TempDir.h"
#include "engine/app/App.h"
#include "engine/core/Config.h"

namespace {

// Points the game's base path at a temporary folder for one test.
class BasePath {
 public:
  explicit BasePath(const std::string& path) {
    std::memcpy(m_saved, g_szBasePath, sizeof(m_saved));
    std::snprintf(g_szBasePath, sizeof(g_szBasePath), "%s/", path.c_str());
  }
  ~BasePath() { std::memcpy(g_szBasePath, m_saved, sizeof(m_saved)); }

 private:
  char m_saved[sizeof(g_szBasePath)];
};

std::string VersionFrom(const TempDir& dir, const std::string* bytes) {
  if (bytes) dir.Write("web/vers.ver", *bytes);
  BasePath base(dir.Path());
  char text[32];
  ReadVersionText(text, sizeof(text));
  return text;
}

}  // namespace

TEST(Startup, BuildNumberGivesTheVersionText) {
  struct Case {
    std::string bytes;
    bool present;
    const char* version;
  } cases[] = {
      {std::string("\xD2\x04\x00\x00", 4), true, "3.0.0.1234"},
      {std::string("\x00\x00\x00\x00", 4), true, "3.0.0.52"},  // 0: the default
      {std::string("\x07\x00", 2), true, "3.0.0.52"},          // too short to hold a number
      {"", false, "3.0.0.52"},                                  // no file
  };
  for (const Case& c : cases) {
    TempDir dir;
    EXPECT_EQ(VersionFrom(dir, c.present ? &c.bytes : nullptr), c.version);
  }
}

TEST(Startup, TitleCaptionAndPackedVersion) {
  EXPECT_EQ(MakeWindowTitle("3.0.0.52"), 0x03000034u);
  EXPECT_STREQ(g_App.szTitle, "《奥维克境》官方正版-v3.0.0.52");
  EXPECT_EQ(std::string(g_App.szCaption), std::string(g_App.szTitle) + "R");
  EXPECT_EQ(MakeWindowTitle("3.0.0.1234"), 0x030000D2u);  // each field keeps its low byte
  // The title is GBK: the first character is two bytes.
  EXPECT_EQ(static_cast<unsigned char>(g_App.szTitle[0]), 0xA1u);
}
