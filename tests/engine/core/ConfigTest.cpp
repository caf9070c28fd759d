/*
 * Checks which file and section each family of accessors uses, how text is lowered, and when a
 * default applies, on files in the fixture's folder.
 */
#include "engine/core/Config.h"

#include "SettingsFixture.h"

namespace {

using Config = SettingsFixture;

TEST_F(Config, StringsAreLoweredButGbkIsKept) {
  // 0xB0 0x41 is one GBK character whose second byte is an 'A'.
  WriteConfig("Name=\xB0\x41 MixedCase\r\nEmpty=\r\n");
  char out[32];
  EXPECT_TRUE(GetConfigString("NAME", out, sizeof out));
  EXPECT_STREQ(out, "\xB0\x41 mixedcase");
  // A key that is present but empty beats the default and returns false; a missing key takes the
  // default, which is lowered as well.
  EXPECT_FALSE(GetConfigString("Empty", out, sizeof out, "ignored"));
  EXPECT_STREQ(out, "");
  EXPECT_FALSE(GetConfigString("Missing", out, sizeof out));
  EXPECT_TRUE(GetConfigString("Missing", out, sizeof out, "Auto"));
  EXPECT_STREQ(out, "auto");
}

TEST_F(Config, EachFileHasItsOwnSection) {
  dir.Write("data/game.ini", "[Config]\r\nAreaID=7\r\nFeedBack=Bug.Example.COM\r\n");
  dir.Write("data/QZConfig.dat", "[Config]\r\nHint=wrong\r\n[ConfigEx]\r\nHint=NO\r\n");
  char out[32];
  EXPECT_EQ(GetGameIniInt("AreaID", 0), 7);
  // The same key is in game.ini only, so this accessor falls back to its default.
  EXPECT_EQ(GetConfigInt("AreaID", -1), -1);
  EXPECT_TRUE(GetGameIniString("FeedBack", out, sizeof out));
  EXPECT_STREQ(out, "bug.example.com");
  EXPECT_TRUE(GetConfigExString("Hint", out, sizeof out, "yes"));
  EXPECT_STREQ(out, "no");
}

TEST_F(Config, WritesGoToTheirFileAndSection) {
  EXPECT_TRUE(SetConfigInt("SoundVol", -5));
  EXPECT_TRUE(SetConfigString("Sound", "no"));
  EXPECT_TRUE(SetConfigExString("BuyKitchenwareHint", "no"));
  EXPECT_EQ(dir.Read("data/config.ini"), "[Config]\r\nSoundVol=-5\r\nSound=no\r\n");
  EXPECT_EQ(dir.Read("data/QZConfig.dat"), "[ConfigEx]\r\nBuyKitchenwareHint=no\r\n");
  // The stored -5 is read back with its sign, and the default of 80 is not used.
  EXPECT_EQ(GetConfigInt("SoundVol", 80), -5);
}

}  // namespace
