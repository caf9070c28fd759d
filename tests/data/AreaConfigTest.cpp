// The area configuration file and the online-award text it gives the HUD.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "data/AreaConfig.h"
#include "tools/packwriter/DataFileWriter.h"

namespace {

using packwriter::XmlElement;

// Exercises the configuration loader and the award line it formats, on a .pkt file written into a
// temporary folder. The loaded state is what decides a second LoadFile: a missing file leaves it
// unset, so the next call tries again, while a file that opened sets it even when nothing usable
// came out. The text is then checked as a format before it is filled in. The folder member must
// stay above the path, which is built from it.
class AreaConfigTest : public ::testing::Test {
 protected:
  void WriteConfig(std::initializer_list<const char*> awards, const char* name = "OnlineAward") {
    XmlElement root("AreaConfig");
    for (const char* text : awards) root.Add(XmlElement(name)).Attr("content", text);
    ASSERT_TRUE(packwriter::WritePktFile(path, root));
  }
  TempDir dir;
  const std::string path = dir.File("AreaConfigMgr.pkt");
  CAreaConfigMgrMgr config;
};

TEST_F(AreaConfigTest, AMissingFileIsLookedForAgainTheLaterAwardWins) {
  config.LoadFile(path.c_str());
  EXPECT_FALSE(config.IsLoaded());
  WriteConfig({"first %s %d", "再过%s领取第%d份奖励"});
  config.LoadFile(path.c_str());
  EXPECT_TRUE(config.IsLoaded());
  EXPECT_STREQ(config.GetOnlineAwardText(), "再过%s领取第%d份奖励");
  // Loaded once: a changed file is not read again.
  WriteConfig({"other %s %d"});
  config.LoadFile(path.c_str());
  EXPECT_STREQ(config.GetOnlineAwardText(), "再过%s领取第%d份奖励");
}

TEST_F(AreaConfigTest, AFileThatOpensButCannotBeReadIsNeverReadAgain) {
  WriteConfig({"a %s %d"});
  // Growing the file pads it with zero bytes, so it still opens but yields no award text.
  std::filesystem::resize_file(path, 1048576);
  config.LoadFile(path.c_str());
  EXPECT_TRUE(config.IsLoaded());
  EXPECT_STREQ(config.GetOnlineAwardText(), "");
  WriteConfig({"a %s %d"});
  config.LoadFile(path.c_str());
  EXPECT_STREQ(config.GetOnlineAwardText(), "");
  // The element name is exact.
  CAreaConfigMgrMgr other;
  WriteConfig({"b %s %d"}, "onlineaward");
  other.LoadFile(path.c_str());
  EXPECT_TRUE(other.IsLoaded());
  EXPECT_STREQ(other.GetOnlineAwardText(), "");
}

TEST_F(AreaConfigTest, OnlyATextWithOneStringThenOneNumberConversionFormatsTheLine) {
  // An accepted text has one plain %s, then one plain %d. "%%" counts as literal text; a width,
  // another conversion, a lone trailing % or a null pointer is refused.
  const std::pair<const char*, bool> formats[] = {
      {"再过%s领取第%d份奖励", true}, {"%%%s%d%%", true}, {"%s%d", true},
      {"%d %s", false},               {"%s", false},      {"%s %d %s", false},
      {"%s %n", false},               {"%5s %d", false},  {"%s %x", false},
      {"", false},                    {"%s %d%", false},  {nullptr, false},
  };
  for (const auto& [format, ok] : formats) EXPECT_EQ(IsOnlineAwardFormat(format), ok) << (format ? format : "null");

  char line[128] = "x";
  // A refusal also empties the buffer, so the old "x" must be gone.
  EXPECT_FALSE(config.FormatOnlineAward(line, sizeof line, "1分钟", 3));  // no text yet
  EXPECT_STREQ(line, "");
  config.m_OnlineAward.m_strContent = "再过%s领取第%d份奖励";
  ASSERT_TRUE(config.FormatOnlineAward(line, sizeof line, "1分钟", 3));
  EXPECT_STREQ(line, "再过1分钟领取第3份奖励");
  // As a printf format this would consume arguments the call never passes, so it has to be refused
  // before formatting.
  config.m_OnlineAward.m_strContent = "%s%s%s%s%n";
  EXPECT_FALSE(config.FormatOnlineAward(line, sizeof line, "1分钟", 3));
}

}  // namespace
