// The guild card file: cards by family and ID, levels in file order, the
// element names matched with case, and lookups of missing keys.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "model/guild/GuildCards.h"
#include "tools/packwriter/GuildWriter.h"

namespace guild_test {
namespace {

using packwriter::GuildCard;

TEST(GuildCardsTest, CardsFillTheirFamiliesByIdAndLevelsInFileOrder) {
  std::vector<GuildCard> cards = packwriter::DemoGuildCards();
  cards.push_back({"Skill", "second", 1, 0, 0, "replaces", {}});
  cards.push_back({"skill", "lower case", 7, 0, 0, "", {}});
  cards.push_back({"Other", "other", 8, 0, 0, "", {}});
  TempDir dir;
  ASSERT_TRUE(packwriter::WritePktFile(dir.File("guildcard.pkt"), packwriter::GuildCardDocument(cards)));
  CGuildCardData data;
  data.AutoLoadFile(dir.File("guildcard").c_str());

  ASSERT_EQ(data.buildings.size(), 5u);  // the function window's five buildings
  EXPECT_EQ(data.powers.count(2), 1u);     // and the power it shows
  const CCommenCard& castle = data.Building(1);
  EXPECT_EQ(castle.name, "旅团主城");
  EXPECT_EQ(castle.GetDesc(), std::string("旅团的主建筑，决定旅团等级。"));
  ASSERT_EQ(castle.GetLevelCount(), 3);
  EXPECT_EQ(castle.GetLevel(2)->coreCost, 300);
  EXPECT_EQ(castle.GetLevel(2)->castleLevelNeed, 2);
  EXPECT_EQ(castle.GetLevel(2)->levelNeed, 40);
  EXPECT_EQ(castle.GetLevel(3), nullptr);
  EXPECT_EQ(castle.GetLevel(-1), nullptr);
  const CLvlDetail* skill = data.Skill(1).GetLevel(0);
  EXPECT_EQ(data.Skill(1).name, "second");  // the repeated ID replaced the first
  EXPECT_EQ(skill, nullptr);
  EXPECT_EQ(data.skills.count(7), 0u);      // "skill": not a card
  EXPECT_EQ(data.Power(9).coreCost, 10);
  EXPECT_EQ(data.Power(9).maxUse, 3);
  // A missing key gives an empty card and keeps it.
  EXPECT_EQ(data.powers.count(4), 0u);
  EXPECT_EQ(data.Power(4).name, "");
  EXPECT_EQ(data.Power(4).GetLevelCount(), 0);
  EXPECT_EQ(data.powers.count(4), 1u);
}

TEST(GuildCardsTest, APlainFileServesAndAMissingOneLeavesNoCards) {
  TempDir dir;
  ASSERT_TRUE(packwriter::WriteXmlFile(dir.File("guildcard.xml"),
                                       packwriter::GuildCardDocument({{"Skill", "坚韧", 2, 0, 0, "", {{5, 0, 0, 6, 7, 8, "lv"}}}})));
  CGuildCardData data;
  data.AutoLoadFile(dir.File("guildcard").c_str());
  ASSERT_EQ(data.Skill(2).GetLevelCount(), 1);
  EXPECT_EQ(data.Skill(2).GetLevel(0)->coreCostSelf, 6);
  EXPECT_EQ(data.Skill(2).GetLevel(0)->honorNeed, 7);
  EXPECT_EQ(data.Skill(2).GetLevel(0)->GetText(), std::string("lv"));
  CGuildCardData none;
  none.AutoLoadFile(dir.File("missing").c_str());
  EXPECT_TRUE(none.buildings.empty() && none.skills.empty() && none.powers.empty());
}

}  // namespace
}  // namespace guild_test
