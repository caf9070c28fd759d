// The skill families: magic, pet skills with their state and availability
// test, arena magic with the passive cost table, and guild skills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "data/XmlGuildSkillMgr.h"
#include "data/XmlMagicMgr.h"
#include "data/XmlPKMagicMgr.h"
#include "data/XmlPetSkillMgr.h"
#include "engine/game/MsgBoxMgr.h"
#include "support/app/GameWorld.h"
#include "support/app/MsgBoxes.h"
#include "support/app/XmlFixture.h"
#include "world/Character.h"

namespace skill_data_test {

using packwriter::XmlElement;

// A skill element with levels of one name, each a "Need" and a text.
XmlElement Skill(const char* name, int id, const char* levelName, int levels) {
  // Need is ten times the level's number, so the level at index 1 must read back as Need 20 with
  // the text 等级2.
  XmlElement e(name);
  e.Attr("Id", id).Attr("Name", "技能" + std::to_string(id)).Text("描述" + std::to_string(id));
  for (int i = 1; i <= levels; i++) e.Add(XmlElement(levelName)).Attr("Need", i * 10).Text("等级" + std::to_string(i));
  return e;
}

// FindMagic looks a skill up by its Id attribute. Element names match with case, so Magic and
// Level are passed over, and a repeated id neither replaces the first entry nor adds its levels.
TEST(MagicData, ExactNamesTheFirstOfAnIdAndLevelsInFileOrder) {
  XmlElement root("magics");
  root.Add(Skill("magic", 7, "level", 2)).Attr("Job", 3).Attr("Passive", 1).Attr("PosX", 4).Attr("PosY", 5);
  root.Add(Skill("magic", 7, "level", 5));  // a second magic of the id: dropped
  root.Add(Skill("Magic", 8, "level", 1));  // not a magic
  XmlElement& mixed = root.Add(Skill("magic", 9, "level", 1));
  mixed.Add(XmlElement("Level")).Attr("Need", 99);  // not a level
  CXmlMagicMgr magic;
  ASSERT_TRUE(test::InitFromXml(magic, root));

  const CXmlMagic* m = magic.FindMagic(7);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->m_strName, "技能7");
  EXPECT_STREQ(m->GetDesc(), "描述7");
  EXPECT_EQ(m->m_nJob, 3);
  EXPECT_EQ(m->m_nPassive, 1);
  EXPECT_EQ(m->m_nPosY, 5);
  // Two levels means the first magic 7 stands; the dropped one had five.
  ASSERT_EQ(m->GetLevelCount(), 2);
  EXPECT_EQ(m->GetLevel(1)->m_nNeed, 20);
  EXPECT_STREQ(m->GetLevel(1)->GetText(), "等级2");
  // Levels are indexed from 0, so 2 is one past the end. An index outside the range gives null
  // instead of the nearest level.
  EXPECT_EQ(m->GetLevel(2), nullptr);
  EXPECT_EQ(m->GetLevel(-1), nullptr);
  EXPECT_EQ(magic.FindMagic(8), nullptr);
  EXPECT_EQ(magic.FindMagic(9)->GetLevelCount(), 1);
  // Four elements went in, but only ids 7 and 9 count: the repeated 7 and the capitalised Magic
  // add nothing.
  EXPECT_EQ(magic.GetCount(), 2);
}

// The mixed case of CONTRIBUTION and time is deliberate input: both must reach their fields. The
// repeated id 3 must leave the first skill's name in place.
TEST(GuildSkillData, LevelAttributesMatchInAnyCaseAndASkillMayHaveNoLevels) {
  XmlElement root("guildskills");
  XmlElement& s = root.Add(XmlElement("magic"));
  s.Attr("Id", 3).Attr("PosX", 60).Attr("PosY", 80).Attr("Tex", 905).Attr("Name", "守护").Text("守护全帮");
  s.Add(XmlElement("level")).Attr("Lvl", 1).Attr("Attack", 12).Attr("CONTRIBUTION", 300).Attr("time", 60).Text("一级");
  root.Add(XmlElement("magic")).Attr("Id", 3).Attr("Name", "重复");
  root.Add(XmlElement("magic")).Attr("Id", 4);
  CXmlGuildSkillMgr guild;
  ASSERT_TRUE(test::InitFromXml(guild, root));
  const CXmlGuildSkillData* skill = guild.FindSkill(3);
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->m_strName, "守护");
  EXPECT_EQ(skill->m_nTex, 905);
  const CXmlGuildSkillLevel* level = skill->GetLevel(0);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->m_nAttack, 12);
  EXPECT_EQ(level->m_nContribution, 300);
  EXPECT_EQ(level->m_nTime, 60);
  // Skill 4 is still found although it has no level elements; asking for its first level gives
  // null.
  EXPECT_EQ(guild.FindSkill(4)->GetLevel(0), nullptr);
}

// ---- Arena magic and the passive cost table --------------------------------

class PKMagicTest : public ::testing::Test {
 protected:
  // The cost getters take the level and the spent points from the global player, so it must be set
  // before CostsAt is called. The player is a member of the fixture, so TearDown clears the
  // pointer before the player is destroyed.
  void SetUp() override { g_pCharacter = &player; }
  void TearDown() override { g_pCharacter = nullptr; }

  // The costs at a player level and spent passive points.
  std::pair<int, int> CostsAt(int level, int points) {
    // Both inputs are set before either getter runs, because each call works out the row anew from
    // the player's current state. The pair is reputation first, then money.
    player.SetLevel(level);
    player.m_byPassivePoints = static_cast<BYTE>(points);
    return {pk.GetPassiveReputation(), pk.GetPassiveMoney()};
  }
  void WriteCosts(const std::string& text) { world.dir.Write("data/help/PKSkillConsume.txt", text); }

  // Declared first, so it is destroyed last, after the player and the skill manager.
  test::GameWorld world;
  CCharacter player;
  CXmlPKMagicMgr pk;
};

// LoadFile reads the cost table as well as the skills, which is why this test checks costs without
// first calling LoadConsume.
TEST_F(PKMagicTest, SkillsLoadAndTheCostTableFollowsAfterwards) {
  XmlElement root("pkmagics");
  XmlElement& m = root.Add(XmlElement("magic"));
  m.Attr("Id", 12).Attr("Passive", 1).Attr("Natrue", 2).Attr("Icon", 77).Attr("Name", "疾风").Text("加速");
  m.Add(XmlElement("level")).Attr("Lvl", 35).Attr("Money", 500).Attr("Reputation", 20);
  root.Add(XmlElement("magic")).Attr("Id", 12).Attr("Name", "later");
  ASSERT_TRUE(packwriter::WriteXmlFile(world.dir.File("data/help/pkmagic.xml"), root));
  WriteCosts(packwriter::SkillCostTable({{40, 400}}));
  EXPECT_TRUE(pk.LoadFile("../data/help/pkmagic.xml"));
  const CXmlPKMagic* magic = pk.FindMagic(12);
  ASSERT_NE(magic, nullptr);
  EXPECT_EQ(magic->m_strName, "疾风");
  EXPECT_EQ(magic->m_nNatrue, 2);
  EXPECT_EQ(magic->m_nIcon, 77);
  EXPECT_EQ(magic->GetLevel(0)->m_nReputation, 20);
  // Level 30 less 1 point less 29 is row 0, the one row written.
  EXPECT_EQ(CostsAt(30, 1), std::make_pair(40, 400));

  // Without the skill file the cost table is read all the same.
  EXPECT_FALSE(pk.LoadFile("../data/help/missing.xml"));
  EXPECT_EQ(CostsAt(30, 1), std::make_pair(40, 400));
  // Without the cost file every cost is 0.
  std::filesystem::remove(world.dir.File("data/help/PKSkillConsume.txt"));
  // Reading again with the file gone must also wipe the costs loaded before, or row 0 would still
  // give 40 and 400.
  pk.LoadConsume();
  EXPECT_EQ(CostsAt(30, 1), std::make_pair(0, 0));
}

// The table holds 70 rows, and a row outside 0 to 69 costs 0. Level 28 gives row -1 and level 99
// gives row 70, both free; level 98 gives row 69, the last, with 169 and 1069. Level 120 with 60
// points gives row 31.
TEST_F(PKMagicTest, TheRowIsTheLevelLessThePointsLess29) {
  std::vector<packwriter::SkillCost> rows;
  for (int i = 0; i < 80; i++) rows.push_back({100 + i, 1000 + i});
  WriteCosts(packwriter::SkillCostTable(rows));  // 80 lines: rows 0-69 from lines 1-70
  pk.LoadConsume();
  const struct {
    int level, points, reputation, money;
  } cases[] = {{30, 1, 100, 1000}, {29, 0, 100, 1000}, {28, 0, 0, 0}, {98, 0, 169, 1069}, {99, 0, 0, 0}, {120, 60, 131, 1031}};
  for (const auto& c : cases) {
    EXPECT_EQ(CostsAt(c.level, c.points), std::make_pair(c.reputation, c.money)) << c.level << "/" << c.points;
  }
  // With no player there is no row to work out, and the cost is 0.
  g_pCharacter = nullptr;
  EXPECT_EQ(pk.GetPassiveMoney(), 0);
}

// Rows are filled by position; the first number of a line is read past and does not choose the
// row. A line is taken in pieces of at most 1,023 bytes, and each piece uses up a row.
TEST_F(PKMagicTest, LongLinesTakeARowForEachPieceAndShortLinesLeaveZeros) {
  // The first piece is the 5 characters and 1,018 of the blanks. The other 82 blanks and "9 5 6"
  // form the second piece, which fills row 1, not row 9.
  const std::string longLine = "0 7 8" + std::string(1100, ' ') + "9 5 6\n";  // two pieces: rows 0 and 1
  pk.ReadConsume(nullptr, 0);
  const std::string text = longLine + "2 30\n" + "x 1 2\n" + "3 -4 99999999999\r\n";
  pk.ReadConsume(text.data(), text.size());
  // Row 2 has no third number, so its money is 0. Row 3 starts with a letter, which stops the
  // reading before 1 and 2, so both its values are 0.
  const int reputation[] = {7, 5, 30, 0, -4};
  // 99999999999 does not fit an int and ends at the largest int value.
  const int money[] = {8, 6, 0, 0, 2147483647};
  for (int row = 0; row < 5; row++) {
    EXPECT_EQ(pk.m_nReputation[row], reputation[row]) << row;
    EXPECT_EQ(pk.m_nMoney[row], money[row]) << row;
  }
  // A line of exactly 1,023 bytes then its line feed: the line feed alone takes the next row.
  const std::string exact = "0 1 2" + std::string(1018, ' ') + "\n" + "0 3 4\n";
  pk.ReadConsume(exact.data(), exact.size());
  EXPECT_EQ(pk.m_nReputation[0], 1);
  // Row 1 held 5 after the read before, so the 0 also shows that old values do not linger.
  EXPECT_EQ(pk.m_nReputation[1], 0);
  EXPECT_EQ(pk.m_nReputation[2], 3);
}

// ---- Pet skills --------------------------------------------------------------

class PetSkillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_pCharacter = &player;
    // The message boxes are shared by the whole program, so they are emptied before and after each
    // test to keep one test's alerts out of the next.
    CMsgBoxMgr::Clear();
    XmlElement root("petskills");
    for (int id : {1, 2, 5, 7, 16, 20}) root.Add(Skill("petskill", id, "level", 3));
    root.Add(Skill("petskill", 5, "level", 1)).Attr("Name", "again");  // kept out, but listed
    root.Add(XmlElement("passivepetskill")).Attr("Id", 4).Attr("HiddenId", 9).Attr("Name", "被动").Text("说明");
    root.Add(XmlElement("passivepetskill")).Attr("Id", 4).Attr("HiddenId", 10);
    // The same id as the passive skill above, but passive items have a map of their own, so both
    // are kept.
    root.Add(XmlElement("passivepetitem")).Attr("Id", 4).Attr("HiddenId", 11);
    root.Add(XmlElement("PetSkill")).Attr("Id", 30);  // names are exact
    ASSERT_TRUE(test::InitFromXml(skills, root));
  }
  void TearDown() override {
    g_pCharacter = nullptr;
    CMsgBoxMgr::Clear();
  }
  std::vector<std::string> Alerts() { return test::TakeMsgBoxTexts(); }
  // Packs a state word: the id in the low 10 bits, the learned level from bit 10 up, then the flag
  // bits. Word(5, 2) is 5 + 2048 = 2053. An id of 1024 or more would run into the level.
  static WORD Word(int id, int level, WORD bits = 0) { return static_cast<WORD>(id | level << 10 | bits); }

  CCharacter player;
  CXmlPetSkillMgr skills;
};

TEST_F(PetSkillTest, TheIdListKeepsRepeatsWhileTheMapsKeepTheFirst) {
  EXPECT_EQ(skills.GetSkillIds(), (std::vector<int>{1, 2, 5, 7, 16, 20, 5}));
  // The count follows the id list, so the repeated 5 is included although the map holds it once.
  EXPECT_EQ(skills.GetSkillCount(), 7);
  EXPECT_EQ(skills.FindSkill(5)->GetLevelCount(), 3);
  EXPECT_EQ(skills.FindSkill(5)->m_byFlag, 1);
  EXPECT_EQ(skills.FindSkill(30), nullptr);
  EXPECT_EQ(skills.FindPassiveSkill(4)->m_nHiddenId, 9);
  EXPECT_EQ(skills.FindPassiveSkill(4)->m_strText, "说明");
  EXPECT_EQ(skills.FindPassiveItem(4)->m_nHiddenId, 11);
  // 9 is a HiddenId of a passive skill; the lookup goes by Id only.
  EXPECT_EQ(skills.FindPassiveItem(9), nullptr);
}

TEST_F(PetSkillTest, StateWordsFeesAndFlagsFollowThePet) {
  EXPECT_TRUE(skills.UpdateSkill(Word(5, 2, PETSKILL_SHOWN)));
  EXPECT_EQ(skills.FindSkill(5)->GetLearnedLevel(), 2);
  EXPECT_FALSE(skills.UpdateSkill(Word(9, 3)));  // no skill 9: nothing changes
  const int fees[] = {100, 200, 300, 400, 500};
  // The two fees beyond the third level are ignored.
  skills.SetSkillFee(5, fees, 5);  // three levels take three fees
  skills.SetSkillFee(9, fees, 5);
  skills.SetSkillFlag(5, 0);
  const CXmlPetSkill* five = skills.FindSkill(5);
  EXPECT_EQ(five->GetLevel(0)->m_nFee, 100);
  EXPECT_EQ(five->GetLevel(2)->m_nFee, 300);
  EXPECT_EQ(five->m_byFlag, 0);
  // RestoreSkill clears the state word and puts the fees back to -1, but keeps the skill itself,
  // so the pointer taken above stays usable.
  skills.RestoreSkill();
  EXPECT_EQ(five->m_wState, 0);
  EXPECT_EQ(five->GetLevel(2)->m_nFee, -1);
  EXPECT_EQ(five->m_byFlag, 0);  // the flag is the server's until it says otherwise
}

// An unknown, unlearned or passing skill is available. Otherwise the answer is false, and at most
// one alert tells why. A missing bag skill is reported ahead of missing vigour, and vigour on any
// skill but 1 silences the vigour alert without making the skill available.
TEST_F(PetSkillTest, CheckAvailableAnswersAndTellsWhy) {
  const char* kBagSkill = "你的宠物宝宝必须先学习背包技能！";
  const char* kBagFull = "你的宠物宝宝包裹已满！";
  const char* kVigour = "你的宠物宝宝需要补充活力！";
  const struct {
    const char* name;
    int skill;
    WORD skillWord, bagWord, otherWord;  // the skill's, skill 1's and skill 20's words
    int petBagItems;
    bool available;
    const char* alert;
  } cases[] = {
      {"unknown skill", 30, 0, 0, 0, 0, true, nullptr},
      {"not learned", 5, Word(5, 0), 0, 0, 0, true, nullptr},
      {"passes", 5, Word(5, 2, PETSKILL_PASSES), Word(1, 1), 0, 0, true, nullptr},
      {"no vigour", 5, Word(5, 2), Word(1, 1), 0, 0, false, kVigour},
      {"vigour on another", 5, Word(5, 2), Word(1, 1), Word(20, 1, PETSKILL_VIGOUR), 0, false, nullptr},
      {"vigour on 1 only", 5, Word(5, 2), Word(1, 1, PETSKILL_VIGOUR), 0, 0, false, kVigour},
      {"bag skill missing", 5, Word(5, 2), Word(1, 0), 0, 0, false, kBagSkill},
      {"bag skill missing, not needed", 20, Word(20, 2), Word(1, 0), 0, 0, false, kVigour},
      {"bag full", 16, Word(16, 1), Word(1, 1), Word(20, 1, PETSKILL_VIGOUR), 18, false, kBagFull},
      {"bag nearly full", 16, Word(16, 1), Word(1, 1), Word(20, 1, PETSKILL_VIGOUR), 17, false, nullptr},
      {"bag full, skill 7 fills none", 7, Word(7, 1), Word(1, 1), 0, 18, false, kVigour},
  };
  tagGood* bag = CCtrlGoodIcon::FindPackHead(2);
  for (const auto& c : cases) {
    // States, bag and boxes outlive a case, so each one is reset here before the next is set up.
    skills.RestoreSkill();
    for (WORD w : {c.skillWord, c.bagWord, c.otherWord}) {
      // A word of 0 means nothing is sent. Word(1, 0) is 1, so it is still sent and sets skill 1
      // to level 0.
      if (w) skills.UpdateSkill(w);
    }
    ClearGoods(bag, 18);
    // A serial makes a slot count as taken; 18 taken slots are a full bag, 17 are not.
    for (int i = 0; i < c.petBagItems; i++) bag[i].SetSerial(100 + i);
    static int box;
    // One tracked box is open before the call, so a count of 0 afterwards shows that the alert
    // closed it.
    CMsgBoxMgr::AddMsgBoxTrack(&box);
    EXPECT_EQ(skills.CheckAvailable(c.skill), c.available) << c.name;
    const std::vector<std::string> alerts = Alerts();
    EXPECT_EQ(alerts, c.alert ? std::vector<std::string>{c.alert} : std::vector<std::string>{}) << c.name;
    // The open boxes close before the one alert, and only then.
    EXPECT_EQ(CMsgBoxMgr::TrackedCount(), c.alert ? 0 : 1) << c.name;
    CMsgBoxMgr::Clear();
  }
}

TEST_F(PetSkillTest, ThePetBagCountsItsItemsPutAsideOnce) {
  skills.UpdateSkill(Word(2, 1));
  skills.UpdateSkill(Word(1, 1));
  // Without vigour on some skill other than 1, the vigour alert would appear and the first check
  // below would not be silent.
  skills.UpdateSkill(Word(20, 1, PETSKILL_VIGOUR));
  tagGood* bag = CCtrlGoodIcon::FindPackHead(2);
  for (int i = 0; i < 16; i++) bag[i].SetSerial(100 + i);
  // A seventeenth item taken out of the pet's bag into the main bag (which
  // shows as packs 1, 6 and 47) counts once.
  tagGood& moved = CCtrlGoodIcon::FindPackHead(47)[40];
  moved.SetSerial(300);
  moved.SetFromPack(2);
  // 16 in the bag and 1 moved make 17, so no alert. Counted once for each of the three packs, the
  // moved item would make 19 and raise the full bag alert.
  EXPECT_FALSE(skills.CheckAvailable(2));
  EXPECT_TRUE(Alerts().empty());
  player.m_HandItem.SetSerial(301);  // the eighteenth, on the pointer
  player.m_HandItem.SetFromPack(2);
  EXPECT_FALSE(skills.CheckAvailable(2));
  EXPECT_EQ(Alerts(), std::vector<std::string>{"你的宠物宝宝包裹已满！"});
}

// With nothing loaded, each id is an unknown skill, and those are answered as available.
TEST(PetSkillData, WithoutTheFileEverySkillIsAvailable) {
  CXmlPetSkillMgr skills;
  EXPECT_FALSE(skills.LoadFile("no/such/petskill.xml"));
  EXPECT_EQ(skills.FindSkill(1), nullptr);
  for (int id : {0, 1, 2, 16, 31}) EXPECT_TRUE(skills.CheckAvailable(id)) << id;
}

}  // namespace skill_data_test
