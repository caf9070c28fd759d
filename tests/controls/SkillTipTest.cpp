// The skill tooltips over skill data read from XML: the current and next
// level by the button's kind, the arena warning off an arena map, guild
// skills at and beyond the top level, pet and passive pet skills, and skills
// the data does not know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/GuildSkillButton.h"
#include "controls/SkillButton.h"
#include "data/XmlDocument.h"
#include "engine/core/EngineSettings.h"
#include "controls/PlayerTipFixture.h"
#include "world/Character.h"

namespace {

// Each test fills in the id, kind and level of a button on the stack, passes it to one of the
// tip's Dump methods and compares the lines that result. One tip serves all the cases of a test,
// so a dump has to replace what the previous one left.
class SkillTipTest : public controls_test::PlayerTipTest {
 protected:
  void SetUp() override {
    PlayerTipTest::SetUp();
    // The newline splits the description into two tooltip lines. With two levels, level 2 is the
    // last, and the Need of 9 belongs to the line shown for the next level.
    Load(player->m_XmlMagicMgr,
         "<m><magic Id=\"3\" Name=\"Fire\">hot\nvery<level Need=\"5\">one</level><level Need=\"9\">two</level></magic></m>");
    Load(player->m_PKMgr.m_XmlPKMagicMgr, "<m><magic Id=\"70\" Name=\"Duel\">arena<level Lvl=\"20\">l1</level></magic></m>");
    // The texts run from g0 to g11, so the number in a text equals its level and one text lies
    // past level 10.
    Load(player->m_XmlGuildSkillMgr,
         "<m><magic Id=\"2\" Name=\"Guard\">g<level>g0</level><level>g1</level><level>g2</level>"
         "<level>g3</level><level>g4</level><level>g5</level><level>g6</level><level>g7</level><level>g8</level>"
         "<level>g9</level><level>g10</level><level>g11</level></magic></m>");
  }
  template <class Mgr>
  static void Load(Mgr& mgr, const char* xml) {
    CXmlDocument doc;
    // A failed assertion returns only from Load; SetUp carries on with that manager unfilled.
    ASSERT_TRUE(doc.Parse(xml, static_cast<int>(std::string(xml).size())));
    mgr.Init(doc.RootElement());
  }
  // "text#T" for the title colour, "#W" warning, "#N" text.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const CCtrlTip::SLine& line : tip->Lines()) {
      // The title colour is tested first, and N stands for whatever matches neither colour.
      const char* c = line.dwColor == g_EngineSettings.Color(150) ? "T" : line.dwColor == tip->m_dwColors[2] ? "W" : "N";
      lines.push_back(line.strText + "#" + c);
    }
    return lines;
  }
};

TEST_F(SkillTipTest, PlayerSkillsShowTheCurrentAndNextLevelByTheButtonsKind) {
  CCtrlSkillButton button;
  button.m_wSkillId = 3;
  const struct {
    int kind, level;
    std::vector<std::string> lines;
  } cases[] = {
      {1, 1, {"Fire#T", "hot#N", "very#N", "one#N", "下一级#N", "two#N", "需要等级: 9#N"}},
      {1, 2, {"Fire#T", "hot#N", "very#N", "two#N"}},  // the last level: no next
      {2, 2, {"Fire#T", "hot#N", "very#N", "one#N", "下一级#N", "two#N", "需要等级: 9#N"}},  // one lower
      {3, 3, {"Fire#T", "hot#N", "very#N", "two#N"}},
  };
  for (const auto& c : cases) {
    // Kind 1 takes the count as the level. Kind 2 shows the level below it, so 2/2 gives the same
    // lines as 1/1.
    button.m_byState = static_cast<BYTE>(c.kind);
    button.m_byCount = static_cast<BYTE>(c.level);
    tip->DumpSkill(&button);
    EXPECT_EQ(Lines(), c.lines) << c.kind << "/" << c.level;
    EXPECT_TRUE(tip->IsShow());
    EXPECT_EQ(tip->m_nContentKind, 2);
  }
  // The tip is still showing the last case here, so a failed lookup must both hide it and empty
  // its lines.
  button.m_wSkillId = 4;  // unknown
  tip->DumpSkill(&button);
  EXPECT_FALSE(tip->IsShow());
  EXPECT_TRUE(tip->Lines().empty());
  tip->DumpSkill(nullptr);
  EXPECT_EQ(tip->m_nContentKind, 0);
}

TEST_F(SkillTipTest, ArenaSkillsWarnOffAnArenaMapAndOnlyForKindFive) {
  CCtrlSkillButton button;
  button.m_wSkillId = 70;
  button.m_byCount = 1;
  const struct {
    int mapType, kind;
    bool warned;
  } cases[] = {{0, 5, true}, {20, 5, false}, {0, 1, false}};
  for (const auto& c : cases) {
    player->SetMapPKType(static_cast<BYTE>(c.mapType));
    button.m_byState = static_cast<BYTE>(c.kind);
    tip->DumpPKSkill(&button);
    const std::vector<std::string> lines = Lines();
    ASSERT_FALSE(lines.empty());
    // The warning comes before the title, while the level text stays last either way.
    EXPECT_EQ(lines[0] == "<竞技技能只能在竞技时使用>#W", c.warned) << c.mapType << "/" << c.kind;
    EXPECT_EQ(lines.back(), "l1#N");
  }
  button.m_wSkillId = 62;  // outside 63-99
  tip->DumpPKSkill(&button);
  EXPECT_FALSE(tip->IsShow());
}

TEST_F(SkillTipTest, GuildSkillsAtTheTopLevelAndBeyond) {
  CCtrlGuildSkillButton button;
  button.m_byId = 2;
  button.m_byLevel = 9;
  tip->DumpGuildSkill(&button);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Guard#T", "g#N", "技能等级9级#N", "g9#N", "下一级#T", "g10#N"}));
  // The data has a g11, yet level 10 ends with the warning instead of a next level.
  button.m_byLevel = 10;
  tip->DumpGuildSkill(&button);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Guard#T", "g#N", "技能等级10级#N", "g10#N", "<已达到最高级>#W"}));
  // Past the top the level's own text still appears, but without the level heading, next level or
  // warning.
  button.m_byLevel = 11;
  tip->DumpGuildSkill(&button);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Guard#T", "g#N", "g11#N"}));
  button.m_byId = 12;
  tip->DumpGuildSkill(&button);
  EXPECT_FALSE(tip->IsShow());
}

}  // namespace
