// The guild cards: building indexes and ids, requirement colours, the head's
// and the learner's buttons, one request per confirmation with the level of
// the moment, and the text wrapping the cards share.
#include <gtest/gtest.h>

#include "engine/core/GbkText.h"
#include "gui/CtrlButton.h"
#include "model/guild/GuildRequests.h"
#include "GuildWndFixture.h"

namespace guild_test {
namespace {

constexpr char kRed[] = "#FFFF0000";
constexpr char kGreen[] = "#FF00FF00";

class GuildCardTest : public GuildWndTest {
 protected:
  void SetUp() override {
    GuildWndTest::SetUp();
    test::FakeImages()[test::ImageKey(kInterfacePack, 4140)] = {137, 196};
    test::FakeImages()[test::ImageKey(kInterfacePack, 4141)] = {137, 196};
    test::FakeImages()[test::ImageKey(kInterfacePack, 4142)] = {285, 187};
  }
  template <class Card>
  Card* Make(int number) {
    Card* card = new Card(number);
    m_pRoot->AddControl(card, -1);
    card->Create(m_pRoot, 10, 20, 137, 196, CS_NOBACK, 0, nullptr);
    return card;
  }
  static bool Visible(CCtrlButtonS* button) { return button && button->IsShow() && button->IsEnable(); }
};

TEST_F(GuildCardTest, BuildingIndexesFourAndFiveAreIdsFiveAndSix) {
  const struct {
    int index, id, picture;
    const char* name;
  } cases[] = {{1, 1, 4144, "主城"}, {3, 3, 4146, "学堂"}, {4, 5, 4147, "工坊"}, {5, 6, 4148, "祭坛"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    Mgr().buildings.clear();
    SetLevel(Mgr().buildings, c.index, 7);  // read for index 4 and 5 only by mistake
    SetLevel(Mgr().buildings, c.id, 0);
    CConstructionCard* card = Make<CConstructionCard>(c.index);
    const std::string log = Drawn(*card);
    EXPECT_TRUE(Has(log, "tex(3:" + std::to_string(c.picture) + ")@39,46")) << log;
    EXPECT_TRUE(Has(log, std::string("text(") + c.name + ")@25,30#FFFFFF00")) << log;
    EXPECT_TRUE(Has(log, "text(0级)@110,30#FFFFFF00")) << log;
    EXPECT_TRUE(Visible(card->m_pUpgrade));

    card->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(card->m_pUpgrade));
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, std::string("您确定要升级至1级") + c.name + "吗？");
    EXPECT_EQ(boxes[0].nOkCode, CConstructionCard::kReplyUpgrade);
    EXPECT_EQ(boxes[0].nOkType, c.index);
    EXPECT_TRUE(TakeSent().empty());
    // The level rose meanwhile: the reply asks for the level after it.
    SetLevel(Mgr().buildings, c.id, 2);
    m_pRoot->Msg(boxes[0].nOkCode, boxes[0].nOkType, boxes[0].nOkData);
    EXPECT_EQ(TakeSent(), std::vector<std::string>{packwriter::GuildMessage(GUILD_REQ_BUILDING_UP, c.id, 3)});
    m_pRoot->DeleteControl(card);
  }
}

TEST_F(GuildCardTest, BuildingRequirementsAreRedUntilMetAndGoAtTheTopLevel) {
  CConstructionCard* card = Make<CConstructionCard>(4);  // 40 cores, main building 2
  SetLevel(Mgr().buildings, 1, 1);
  Mgr().stateBlock.coreStock = 39;
  std::string log = Drawn(*card);
  EXPECT_TRUE(Has(log, "text(升级条件：)@52,156#FFFFFFFF")) << log;
  EXPECT_TRUE(Has(log, "text(消耗魔核：40颗)@")) << log;
  EXPECT_TRUE(Has(log, std::string("@") + std::to_string(10 + 70 - STRLEN("消耗魔核：40颗", 1) / 2) + ",168" + kRed));
  EXPECT_TRUE(Has(log, std::string(",180") + kRed)) << log;  // main building 1 < 2
  SetLevel(Mgr().buildings, 1, 2);
  Mgr().stateBlock.coreStock = 40;
  log = Drawn(*card);
  EXPECT_TRUE(Has(log, std::string(",168") + kGreen) && Has(log, std::string(",180") + kGreen)) << log;

  // Level 1 of a one-level building: no entry, no lines, no button.
  SetLevel(Mgr().buildings, 5, 1);
  log = Drawn(*card);
  EXPECT_FALSE(Has(log, "升级条件")) << log;
  EXPECT_FALSE(Visible(card->m_pUpgrade));
  // A member who is not the head never gets the button.
  Mgr().info.headName = "boss";
  CConstructionCard* member = Make<CConstructionCard>(2);
  Drawn(*member);
  EXPECT_FALSE(Visible(member->m_pUpgrade));
}

TEST_F(GuildCardTest, ASkillAtGuildLevelZeroShowsNoEffectAndOffersLevelOne) {
  CGuildSkillCard* card = Make<CGuildSkillCard>(1);
  std::string log = Drawn(*card);
  EXPECT_TRUE(Has(log, "tex(3:4101)@59,26")) << log;  // 4098 + 3
  EXPECT_TRUE(Has(log, "text(坚韧0级)")) << log;
  EXPECT_FALSE(Has(log, "效果")) << log;
  EXPECT_TRUE(Has(log, "text(下一级：DEF+5)@26,120")) << log;
  EXPECT_TRUE(Has(log, "text(学堂等级：1级)")) << log;
  EXPECT_TRUE(Visible(card->m_pUpgrade));
  EXPECT_FALSE(Visible(card->m_pLearn));
  card->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(card->m_pUpgrade));
  auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "您确定要升级至1级坚韧吗？");
  EXPECT_EQ(boxes[0].nOkCode, CGuildSkillCard::kReplyUpgrade);
  EXPECT_EQ(boxes[0].nOkType, 1);
  SetLevel(Mgr().guildSkills, 1, 1);
  m_pRoot->Msg(boxes[0].nOkCode, boxes[0].nOkType, 0);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{packwriter::GuildMessage(GUILD_REQ_SKILL_UP, 1, 2)});

  // At the guild level 1 the effect of level 1 shows; at 2 (the top) no
  // button stays.
  log = Drawn(*card);
  EXPECT_TRUE(Has(log, "text(效果：DEF+5)@26,92")) << log;
  SetLevel(Mgr().guildSkills, 1, 2);
  Drawn(*card);
  EXPECT_FALSE(Visible(card->m_pUpgrade));
  EXPECT_FALSE(Visible(card->m_pLearn));
}

TEST_F(GuildCardTest, LearnModeComparesTheOwnLevelWithTheGuildsAndTheBag) {
  CGuildSkillCard* card = Make<CGuildSkillCard>(1);
  CGuildSkillCard::s_bLearnMode = 1;
  m_Player.SetLevel(20);
  const struct {
    int guild, own;
    bool canLearn;
    const char* skillLine;
    const char* colour;
  } cases[] = {{1, 1, false, "旅团技能：2级", kRed}, {1, 0, true, "旅团技能：1级", kGreen}, {0, 0, false, "旅团技能：1级", kRed}};
  for (const auto& c : cases) {
    SetLevel(Mgr().guildSkills, 1, c.guild);
    SetLevel(Mgr().selfSkills, 1, c.own);
    EXPECT_EQ(card->CanUpGradeSelfSkill(), c.canLearn);
    const std::string log = Drawn(*card);
    EXPECT_TRUE(Has(log, std::string("text(") + c.skillLine + ")")) << log;
    EXPECT_TRUE(Has(log, std::string(",176") + c.colour)) << log;
    EXPECT_TRUE(Visible(card->m_pLearn));
    EXPECT_FALSE(Visible(card->m_pUpgrade));
  }
  // Own level 0 of entry 0: 5 bag cores (none in the bag), 10 honour points
  // (none), character level 20 (met).
  const std::string log = Drawn(*card);
  EXPECT_TRUE(Has(log, "text(学习要求：)@52,120")) << log;
  EXPECT_TRUE(Has(log, std::string(",134") + kRed) && Has(log, std::string(",148") + kRed)) << log;
  EXPECT_TRUE(Has(log, std::string(",162") + kGreen)) << log;

  card->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(card->m_pLearn));
  auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "您确定要学习1级坚韧吗？");
  EXPECT_EQ(boxes[0].nOkCode, CGuildSkillCard::kReplyLearn);
  m_pRoot->Msg(boxes[0].nOkCode, boxes[0].nOkType, 0);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{packwriter::GuildMessage(GUILD_REQ_LEARN_SKILL, 1, 1)});

  // A new card clears the shared mode.
  Make<CGuildSkillCard>(2);
  EXPECT_EQ(CGuildSkillCard::s_bLearnMode, 0);
}

TEST_F(GuildCardTest, ThePowerCardNamesItsCostUsesAndCommand) {
  EXPECT_STREQ(CTheoPowerCard::ArgumentWord(1), "玩家名");
  EXPECT_STREQ(CTheoPowerCard::ArgumentWord(2), "");
  EXPECT_STREQ(CTheoPowerCard::ArgumentWord(3), "道具名");
  EXPECT_STREQ(CTheoPowerCard::ArgumentWord(6), "玩家名");
  CTheoPowerCard* card = Make<CTheoPowerCard>(2);
  std::string log = Drawn(*card);
  EXPECT_TRUE(Has(log, "tex(3:4134)@131,27")) << log;
  EXPECT_TRUE(Has(log, "text(不消耗魔核)")) << log;
  EXPECT_TRUE(Has(log, "text(每天可使用次数：3)")) << log;
  EXPECT_TRUE(Has(log, "text(神权指令：@神谕 )")) << log;
  card->m_wKind = 3;  // no card: no name, the creation line
  log = Drawn(*card);
  EXPECT_TRUE(Has(log, "text(创造不同的道具，消耗的魔核数量不同。)")) << log;
  EXPECT_FALSE(Has(log, "每天可使用次数")) << log;
}

TEST(GuildWrapTest, LinesEndAtTheWidthAt127BytesAndNeverSplitACharacter) {
  // Font 1: 6 pixels a byte. Width 92 ends a line at 60 pixels: 10 bytes.
  EXPECT_EQ(WrapTextLines("abcdefghijklmnopqrstuvw", 92),
            (std::vector<std::string>{"abcdefghij", "klmnopqrst", "uvw"}));
  // Line feeds are skipped.
  EXPECT_EQ(WrapTextLines("abc\ndef\n", 92), std::vector<std::string>{"abcdef"});
  // A pair that straddles the edge stays whole (at 9 bytes one more pair
  // passes the limit).
  const std::vector<std::string> pairs = WrapTextLines("abcdefghi中文", 92);
  EXPECT_EQ(pairs, (std::vector<std::string>{"abcdefghi中", "文"}));
  // A 200-byte line within a wide card: 127 bytes, then the rest.
  const std::string longLine(200, 'x');
  const auto cut = WrapTextLines(longLine.c_str(), 100000);
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[0].size(), 127u);
  EXPECT_EQ(cut[1].size(), 73u);
  // Two-byte characters past 127 bytes: 126 bytes, not half a character.
  std::string wide = "a";
  for (int i = 0; i < 100; i++) wide += "中";
  const auto wideCut = WrapTextLines(wide.c_str(), 100000);
  ASSERT_EQ(wideCut.size(), 2u);
  EXPECT_EQ(wideCut[0].size(), 127u);
  EXPECT_EQ(wideCut[1].size(), 74u);
  std::string even;
  for (int i = 0; i < 100; i++) even += "中";
  EXPECT_EQ(WrapTextLines(even.c_str(), 100000)[0].size(), 126u);
  EXPECT_TRUE(WrapTextLines("", 92).empty());
  EXPECT_TRUE(WrapTextLines(nullptr, 92).empty());
}

}  // namespace
}  // namespace guild_test
