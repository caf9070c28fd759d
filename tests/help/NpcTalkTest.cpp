// The NPC talk file: sections, values, conditions and the goods check.
#include "help/HelpFixture.h"
#include "model/help/NpcTalk.h"
#include "world/Character.h"

namespace {

using packwriter::NpcTalkSection;

// Parses talk text made by the pack writer and looks entries up for a player whose level the tests
// set.
class NpcTalkTest : public help_test::HelpTest {
 protected:
  void SetUp() override {
    HelpTest::SetUp();
    g_pCharacter = &player;
  }
  // Undoes SetUp in reverse: the player's pointer goes before the base fixture is taken down.
  void TearDown() override {
    g_pCharacter = nullptr;
    HelpTest::TearDown();
  }
  // Writes a section with a single key, parses it and returns a copy, since the table dies with
  // the call. If the parser made no entry, at(0) throws and the test fails.
  NpcTalkEntry Entry(const std::string& key, const std::string& value) {
    CNpcTalkTable table;
    ParseNpcTalk(packwriter::NpcTalkText({{"n", {{key, value}}}}), table);
    return table["n"].at(0);
  }

  CCharacter player;
};

TEST_F(NpcTalkTest, ValuesReadAsRangesNumbersColoursAndLines) {
  const struct {
    const char* key;
    const char* value;
    // A pointer to member names the condition that the key should fill, so one loop can check
    // different fields.
    NpcTalkCond NpcTalkEntry::*cond;
    NpcTalkCond expected;
  } ranges[] = {
      {"lvl", "20", &NpcTalkEntry::lvl, {1, 20, INT_MAX}}, {"LVL", "~20", &NpcTalkEntry::lvl, {1, 0, 20}},
      {"lvl", "30~10", &NpcTalkEntry::lvl, {1, 30, 31}},   {"money", "0", &NpcTalkEntry::money, {1, 0, INT_MAX}},
      {"time", "8000~15000", &NpcTalkEntry::time, {1, 8000, 15000}}, {"job", "0x1A", &NpcTalkEntry::job, {1, 0, 26}},
      {"sex", "1", &NpcTalkEntry::sex, {1, 0, 1}},         {"lvl", "2147483647~1", &NpcTalkEntry::lvl, {1, INT_MAX, INT_MAX}},
  };
  // A lone number is the lower bound for lvl and money but the upper bound for job and sex. An
  // upper bound not above the lower becomes lower + 1, so 30~10 reads as 30 to 31; at INT_MAX it
  // stays there instead of overflowing.
  for (const auto& r : ranges) {
    const NpcTalkCond got = Entry(r.key, r.value).*(r.cond);
    EXPECT_EQ(got.present, r.expected.present) << r.key << "=" << r.value;
    EXPECT_EQ(got.a, r.expected.a) << r.key << "=" << r.value;
    EXPECT_EQ(got.b, r.expected.b) << r.key << "=" << r.value;
  }
  // The file's alpha is replaced by 0xC0 and the colour itself is kept.
  EXPECT_EQ(Entry("color", "0xffff0000").colour, 0xC0FF0000u);
  EXPECT_EQ(Entry("start", "3000").startDelay, 3000u);
  EXPECT_LT(Entry("other", "1").startDelay, 4000u);
  // The empty text between two bars stays a line of its own, whereas a zero among the goods is
  // dropped.
  EXPECT_EQ(Entry("str", "a||b").lines, (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(Entry("goods", "12,0,13").goods, (std::vector<int32_t>{12, 13}));
  EXPECT_EQ(Entry("cur_mission", "9").curMission.satisfied, 1);
}

// A lone CR ends a line, a semicolon ends a value, and a bracket opens a section even in mid-line.
// The first name stops before the equals sign but keeps its closing bracket, so it is a different
// section from the second.
TEST_F(NpcTalkTest, SectionsEndAtTheNextBracketAndLinesAtCrOrLf) {
  CNpcTalkTable table;
  ParseNpcTalk("junk[村长]=ignored\rstr=你好|今天天气不错;tail\r  color=0xff00ff00;\n[村长\nstr=second;[Guard\r\n", table);
  ASSERT_EQ(table.size(), 3u);
  const NpcTalkEntry& bracket = table.at("村长]").at(0);
  EXPECT_EQ(bracket.lines, (std::vector<std::string>{"你好", "今天天气不错"}));
  EXPECT_EQ(bracket.colour, 0xC000FF00u);
  EXPECT_EQ(table.at("村长").at(0).lines, std::vector<std::string>{"second"});
  // A section with no values still gets an entry, with no lines to say.
  EXPECT_TRUE(table.at("Guard").at(0).lines.empty());
}

TEST_F(NpcTalkTest, TheFirstEntryWhoseConditionsHoldSpeaks) {
  CNpcTalkTable& table = global.m_NpcTalk;
  ParseNpcTalk(packwriter::NpcTalkText({{"Smith", {{"lvl", "20"}, {"str", "high|again"}}},
                                        {"Smith", {{"lvl", "~19"}, {"str", "low"}}},
                                        {"Trader", {{"goods", "533"}, {"str", "carried"}}},
                                        {"Trader", {{"goods", ""}, {"str", "anyone"}}}}),
               table);
  // Level 25 meets the first entry's minimum of 20; level 10 later fails it and falls to the
  // second, which takes 0 to 19.
  player.SetLevel(25);
  NpcTalkEntry* high = FindNpcTalk("Smith");
  ASSERT_NE(high, nullptr);
  EXPECT_STREQ(high->GetCurLine(), "high");
  // Moves the entry off its first line, so that the counter has something to lose when the level
  // no longer fits.
  high->NextLine();
  player.SetLevel(10);
  EXPECT_STREQ(FindNpcTalk("Smith")->GetCurLine(), "low");
  EXPECT_EQ(high->counter, 0) << "a failing entry starts again";
  EXPECT_STREQ(FindNpcTalk("Trader")->GetCurLine(), "anyone") << "the goods are not carried";
  EXPECT_EQ(FindNpcTalk("Nobody"), nullptr);
  // The refresh sets each goods flag anew: the entry asking for 533 fails, and the one with an
  // empty goods list holds for anyone.
  RefreshNpcTalkGoods();
  EXPECT_EQ(table["Trader"][0].goodsFlag.satisfied, 0);
  EXPECT_EQ(table["Trader"][1].goodsFlag.satisfied, 1);
}

TEST_F(NpcTalkTest, EmptyLinesSayNothingButCountAndIntervalsStayInRange) {
  NpcTalkEntry entry = Entry("str", "a||b");
  std::vector<std::string> said;
  // GetCurLine gives null for an empty line, and a string must not be built from null, so a dash
  // stands for it. The fourth step wraps round to the first of the three lines.
  for (int i = 0; i < 4; i++, entry.NextLine()) said.push_back(entry.GetCurLine() ? entry.GetCurLine() : "-");
  EXPECT_EQ(said, (std::vector<std::string>{"a", "-", "b", "a"}));
  EXPECT_EQ(entry.RandomInterval(), 0) << "no time range";
  NpcTalkEntry timed = Entry("time", "8000~8010");
  // The interval is drawn anew on each call, so twenty draws test the bounds; the upper one is
  // excluded, leaving 8000 to 8009.
  for (int i = 0; i < 20; i++) {
    const int interval = timed.RandomInterval();
    EXPECT_GE(interval, 8000);
    EXPECT_LT(interval, 8010);
  }
}

}  // namespace
