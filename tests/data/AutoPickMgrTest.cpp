// The automatic pick-up and use settings: the groups of "autopick.xml" and
// their defaults, the flag rules, the per-character settings file with its
// name and record checks, and the choice of equipment from the bag.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "data/AutoPickMgr.h"
#include "data/Good.h"
#include "support/app/GameWorld.h"
#include "tools/packwriter/AutoPickWriter.h"
#include "world/AutoFight.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

using packwriter::AutoPickGroup;
using packwriter::ItemConfigRecord;

// Checks the pick-up settings from two sources: a group file with the defaults for all characters,
// and a settings file per character that holds what differs from them. Each test first loads the
// groups, then changes settings, flags or thresholds, and reads the result back through the
// manager or from the bytes on disk. The current player is global state: its name selects the
// settings file, its maxima give the default thresholds, and its status word, level, sex and
// profession decide what is allowed.
constexpr int kAutoPlayAllowed = 1 << 10;

class AutoPickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(world.dir.File("data/help"));
    g_pCharacter = &player;
    player.SetName("Ann");
    // The maxima feed the default thresholds, which are cut to whole numbers: 1001 gives 700 and
    // 333 gives 66.
    player.SetInfoU16(PLAYER_HP_MAX, 1001);
    player.SetInfoU16(PLAYER_MP_MAX, 333);
    // Each item is name, pick-up, drug amount, semi-automatic use. A positive amount puts it in
    // the first drug list, a negative one in the second, 0 in neither. 金创药 stands in two groups on
    // purpose of the duplicate checks below.
    groups = {
        {"药品", {{"金创药", 1, 200, 1}, {"小金创药", 0, 50, 0}, {"魔法药", 1, -300, 1}, {"小魔法药", 1, -100, 0}}},
        {"装备", {{"铁剑", 1, 0, 0}, {"皮甲", 0, 0, 1}}},
        {"杂物", {{"石头", 0, 0, 0}, {"金创药", 1, 200, 1}}},
    };
    WriteGroups();
  }
  // The player is a member of the fixture, so the global pointer must be dropped before the
  // fixture is destroyed.
  void TearDown() override { g_pCharacter = nullptr; }

  void WriteGroups() {
    ASSERT_TRUE(packwriter::WriteXmlFile(world.dir.File("data/help/autopick.xml"), packwriter::AutoPickDocument(groups)));
  }
  // The groups must be loaded before ClearConfig, after which the tests find the file's defaults
  // as the current settings.
  void Load() {
    ASSERT_TRUE(mgr.LoadFile(kAutoPickPath));
    mgr.ClearConfig();
  }
  std::string ConfigPath(const char* name = "Ann") const { return world.dir.File(std::string("data/help/item.") + name + ".cfg"); }
  void WriteConfig(const std::vector<ItemConfigRecord>& records, const char* name = "Ann") {
    ASSERT_TRUE(packwriter::WriteFileBytes(ConfigPath(name), packwriter::ItemConfigFile(records)));
  }
  std::vector<uint8_t> ReadBack() const {
    std::ifstream in(ConfigPath(), std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  // Members are destroyed in reverse order, so the world and its folder outlive the player and the
  // manager.
  test::GameWorld world;
  CCharacter player;
  std::vector<AutoPickGroup> groups;
  CXmlAutoPickMgr mgr;
};

TEST_F(AutoPickTest, GroupsGiveTheCurrentSettingsAndTheSortedDrugLists) {
  Load();
  EXPECT_EQ(mgr.GetTypeByIndex(1)->m_strName, "装备");
  EXPECT_STREQ(mgr.GetTypeByIndex(1)->GetItemName(1), "皮甲");
  EXPECT_EQ(mgr.GetTypeByIndex(3), nullptr);
  EXPECT_EQ(mgr.GetTypeByIndex(0)->GetItemName(4), nullptr);
  std::vector<std::string> first, second;
  for (const CXmlAutoPickItem& d : mgr.GetDrugList(false)) first.push_back(d.m_strName + ":" + std::to_string(d.m_nSemiDrug));
  for (const CXmlAutoPickItem& d : mgr.GetDrugList(true)) second.push_back(d.m_strName + ":" + std::to_string(d.m_nSemiDrug));
  // Sorted by rising amount, not in file order, and a name in two groups is listed twice.
  EXPECT_EQ(first, (std::vector<std::string>{"小金创药:50", "金创药:200", "金创药:200"}));
  // Negative amounts come out without their sign: -100 sorts before -300 as 100 before 300.
  EXPECT_EQ(second, (std::vector<std::string>{"小魔法药:100", "魔法药:300"}));
  // Names without a setting count as switched on; a null name is never used semi-automatically.
  EXPECT_EQ(mgr.IsItemPickOn("石头"), 0);
  EXPECT_EQ(mgr.IsItemPickOn("unknown"), 1);
  EXPECT_EQ(mgr.IsItemPickOn(nullptr), 1);
  EXPECT_EQ(mgr.IsUseSemiOn(nullptr), 0);
  EXPECT_EQ(mgr.IsUseSemiOn("unknown"), 1);
}

TEST_F(AutoPickTest, AWholeGroupSwitchesEveryItemOfIt) {
  Load();
  // The prefix 全部 followed by a group's exact name addresses the whole group. 铁剑 starts switched
  // on, so it is the item that shows the effect.
  mgr.SetItemPickOn("全部装备", 0);
  EXPECT_EQ(mgr.IsItemPickOn("铁剑"), 0);
  EXPECT_EQ(mgr.IsItemPickOn("皮甲"), 0);
  EXPECT_EQ(mgr.IsItemPickOn("金创药"), 1);
  // Another group's name: only the literal name's own setting, when there is one.
  mgr.SetItemPickOn("全部杂货", 0);
  EXPECT_EQ(mgr.IsItemPickOn("石头"), 0);
  EXPECT_EQ(mgr.IsItemPickOn("金创药"), 1);
  EXPECT_EQ(mgr.IsItemPickOn("全部杂货"), 1);
}

TEST_F(AutoPickTest, SemiAutomaticUseOnlyForDrugs) {
  Load();
  // 皮甲 has a drug amount of 0, so the call is ignored and its setting stays 1.
  mgr.SetUseSemiOn("皮甲", 0);
  EXPECT_EQ(mgr.IsUseSemiOn("皮甲"), 1);
  EXPECT_EQ(mgr.FindSetting("皮甲")->m_nUseSemiOn, 1);
  mgr.SetUseSemiOn("金创药", 0);
  EXPECT_EQ(mgr.IsUseSemiOn("金创药"), 0);
}

TEST_F(AutoPickTest, FlagRules) {
  Load();
  // Automatic play needs status bit 10 (a new player's status word has it).
  player.m_SelfHelper.SetStatusWord(0);
  mgr.SetAutoFlagOn(AUTOPICK_AUTO_FIGHT, true);
  EXPECT_EQ(mgr.IsAutoFlagOn(0), 0);
  // The counter is static and may already have moved, so only the difference counts. It is read
  // after the refused attempt above.
  const int resets = CAutoFight::StatResets();
  player.m_SelfHelper.SetStatusWord(kAutoPlayAllowed);
  mgr.SetAutoFlagOn(AUTOPICK_AUTO_FIGHT, true);
  EXPECT_EQ(mgr.IsAutoFlagOn(0), 1);
  EXPECT_EQ(mgr.IsAutoFlagOn(16), 1);
  EXPECT_EQ(CAutoFight::StatResets(), resets + 1);
  // Without the status bit it cannot stay on.
  player.m_SelfHelper.SetStatusWord(0);
  // Asking for the flag without the status bit does more than refuse: it clears the flag that was
  // on.
  mgr.SetAutoFlagOn(AUTOPICK_AUTO_FIGHT, true);
  EXPECT_EQ(mgr.IsAutoFlagOn(0), 0);
  // The two pick-up modes exclude each other.
  mgr.SetAutoFlagOn(11, true);
  mgr.SetAutoFlagOn(12, true);
  EXPECT_EQ(mgr.IsAutoFlagOn(11), 0);
  EXPECT_EQ(mgr.IsAutoFlagOn(12), 1);
  mgr.SetAutoFlagOn(11, true);
  EXPECT_EQ(mgr.IsAutoFlagOn(12), 0);
  // Bits are taken modulo 32.
  EXPECT_EQ(mgr.IsAutoFlagOn(43), 1);
  // The defaults: 1-11, 14 and 16 on, bit 0 kept.
  player.m_SelfHelper.SetStatusWord(kAutoPlayAllowed);
  mgr.SetAutoFlagOn(AUTOPICK_AUTO_FIGHT, true);
  // Flag 15 is not among the defaults, so setting it first shows that SetDefaultFlag clears it.
  mgr.SetAutoFlagOn(15, true);
  mgr.SetDefaultFlag();
  // Bits 0 to 11 make 0xFFF, bit 14 adds 0x4000 and bit 16 adds 0x10000.
  EXPECT_EQ(mgr.m_dwFlags, 0x14FFFu);
  // The skills automatic play casts, each by its flag.
  const std::pair<int, int> skills[] = {{60, 1}, {62, 2}, {61, 3}, {50, 4}, {6, 5}, {2, 6}};
  for (const auto& [skill, flag] : skills) {
    EXPECT_TRUE(mgr.IsAutoMagicOn(skill)) << skill;
    mgr.SetAutoFlagOn(flag, false);
    EXPECT_FALSE(mgr.IsAutoMagicOn(skill)) << skill;
  }
  // A skill without a flag is never cast, whatever the flags are.
  EXPECT_FALSE(mgr.IsAutoMagicOn(7));
  // Clearing keeps only bit 0.
  mgr.Clear();
  EXPECT_EQ(mgr.m_dwFlags, 1u);
}

TEST_F(AutoPickTest, WithoutAFileTheThresholdsAndFlagsAreTheDefaults) {
  Load();
  mgr.ReadConfig();
  EXPECT_EQ(mgr.GetAutoDrinkValue(0), 700);  // 1,001 x 0.7 in single precision, truncated
  EXPECT_EQ(mgr.GetAutoDrinkValue(1), 66);
  EXPECT_EQ(mgr.GetAutoDrinkValue(2), 0);
  // The same defaults as 0x14FFF but without bit 0, which was not on beforehand.
  EXPECT_EQ(mgr.m_dwFlags, 0x14FFEu);
}

TEST_F(AutoPickTest, AFileOfFlagsAloneKeepsTheDefaultThresholds) {
  Load();
  WriteConfig({{"Flags", 1}});
  mgr.ReadConfig();
  // The stored word replaces the default flags as a whole; it is not merged into them.
  EXPECT_EQ(mgr.m_dwFlags, 1u);
  EXPECT_EQ(mgr.GetAutoDrinkValue(0), 700);
  EXPECT_EQ(mgr.GetAutoDrinkValue(1), 66);
  // "Flags" must be the whole key.
  WriteConfig({{"FlagsX", 7}});
  mgr.ReadConfig();
  // The unknown key is skipped. Since a file exists, the defaults are not applied either, and the
  // flags keep the 1 read before.
  EXPECT_EQ(mgr.m_dwFlags, 1u);
}

TEST_F(AutoPickTest, SavingRightAfterTheDefaultsWritesOnlyThresholdsAndFlags) {
  Load();
  mgr.SetAutoDrinkValue(1, 0);
  mgr.SetAutoDrinkValue(2, 90);
  mgr.m_dwFlags = 0x10006;
  mgr.SaveConfig();
  // Thresholds of 0 are left out, so only the third one is written, and no item appears because
  // none differs from its group default.
  EXPECT_EQ(ReadBack(), packwriter::ItemConfigFile({{"活力:", 90}, {"Flags", 0x10006}}));
}

TEST_F(AutoPickTest, ChangesSurviveTheFileRoundTrip) {
  Load();
  mgr.SetItemPickOn("金创药", 0);
  mgr.SetItemPickOn("皮甲", 1);
  mgr.SetUseSemiOn("小魔法药", 1);
  mgr.SetAutoDrinkValue(0, 512);
  mgr.m_dwFlags = 0x20802;
  mgr.SaveConfig();
  // An item of two groups is written once.
  EXPECT_EQ(ReadBack(), packwriter::ItemConfigFile({{"金创药", 1}, {"小魔法药", 2}, {"皮甲", 1}, {"体力:", 512},
                                                     {"Flags", 0x20802}}));
  CXmlAutoPickMgr other;
  ASSERT_TRUE(other.LoadFile(kAutoPickPath));
  // The file holds only differences, so the second manager needs the group defaults in place
  // before it reads them.
  other.ClearConfig();
  other.ReadConfig();
  for (const char* name : {"金创药", "小金创药", "魔法药", "小魔法药", "铁剑", "皮甲", "石头"}) {
    EXPECT_EQ(other.IsItemPickOn(name), mgr.IsItemPickOn(name)) << name;
    EXPECT_EQ(other.IsUseSemiOn(name), mgr.IsUseSemiOn(name)) << name;
  }
  EXPECT_EQ(other.GetAutoDrinkValue(0), 512);
  EXPECT_EQ(other.m_dwFlags, 0x20802u);
}

TEST_F(AutoPickTest, NamesThatWouldLeaveTheFolderGiveNoFile) {
  Load();
  struct SCase {
    const char* name;
    bool file;
  } cases[] = {
      {"Ann", true},          {"\xB0\x5C" "b", true},  // a two-byte character whose second byte is 0x5C
      {"a/b", false},         {"a\\b", false},         {"..", false},      {"a..b", false},
      {"a\tb", false},        {"", false},             {"\xB0", false},    {"\xB0/", false},
  };
  // Names are checked by character, not by byte: 0x5C as a second byte is no backslash, while a
  // lead byte with nothing or a slash after it is no valid character.
  for (const SCase& c : cases) {
    char path[300];
    EXPECT_EQ(MakeItemConfigPath(c.name, path, sizeof path), c.file) << c.name;
  }
  // A refused name reads the defaults and writes nothing.
  player.SetName("..\\x");
  // The file is there with flags of 1, so getting the defaults back shows that it was not opened.
  WriteConfig({{"Flags", 1}}, "..\\x");
  mgr.ReadConfig();
  EXPECT_EQ(mgr.m_dwFlags, 0x14FFEu);
  const auto before = std::distance(std::filesystem::directory_iterator(world.dir.File("data/help")), {});
  mgr.SaveConfig();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(world.dir.File("data/help")), {}), before);
}

TEST_F(AutoPickTest, ADamagedRecordEndsTheReadingAndKeepsWhatWasRead) {
  Load();
  packwriter::Bytes good = packwriter::ItemConfigFile({{"魔力:", 44}});
  // A record is a four-byte length, the key and a four-byte value. Each tail breaks one of these
  // rules after an intact record; in the first, a valid Flags record follows and must not be
  // reached.
  const std::pair<std::string, packwriter::Bytes> damages[] = {
      {"long key", packwriter::ItemConfigFile({{std::string(256, 'k'), 1}, {"Flags", 3}})},
      {"short value", packwriter::Bytes{5, 0, 0, 0, 'F', 'l', 'a', 'g', 's', 3, 0}},
      {"short key", packwriter::Bytes{9, 0, 0, 0, 'F', 'l'}},
      {"negative length", packwriter::Bytes{0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}},
  };
  for (const auto& [what, tail] : damages) {
    packwriter::Bytes file = good;
    file.insert(file.end(), tail.begin(), tail.end());
    ASSERT_TRUE(packwriter::WriteFileBytes(ConfigPath(), file));
    // Zeroed each round so that a flag word taken from the damaged part would show.
    mgr.m_dwFlags = 0;
    mgr.ReadConfig();
    EXPECT_EQ(mgr.GetAutoDrinkValue(1), 44) << what;
    EXPECT_EQ(mgr.m_dwFlags, 0u) << what;
  }
  // A key of 255 bytes is still a key.
  WriteConfig({{std::string(255, 'k'), 1}, {"Flags", 3}});
  mgr.ReadConfig();
  EXPECT_EQ(mgr.m_dwFlags, 3u);
}

TEST_F(AutoPickTest, TheBestWearableItemOfTheSlotKindIsChosen) {
  player.SetLevel(20);
  player.SetSex(1);
  player.SetInfoByte(PLAYER_PROFESSION, 2);
  CAutoFight::SetMinDura(10);
  // Points at the bag's own records, so filling them below changes what the search sees.
  tagGood* bag = CCtrlGoodIcon::FindPackHead(1);
  ASSERT_NE(bag, nullptr);
  // Slot, class, level byte, need, level requirement, durability.
  struct SItem {
    int slot, stdMode, level, need, needLevel, dura;
  } items[] = {
      {0, 21, 5, 0, 0, 50},   // kind 1
      {1, 21, 9, 2, 0, 50},   // another profession
      {2, 21, 9, 0, 25, 50},  // level too high
      {3, 21, 9, 0, 0, 5},    // worn out
      {4, 21, 7, 3, 20, 50},  // the best
      {5, 21, 7, 0, 0, 50},   // a tie: the first stays
      {6, 10, 9, 0, 0, 50},   // a man's coat
      {7, 11, 3, 0, 0, 50},   // a woman's coat
      {8, 20, 6, 0, 0, 50},   // kind 5
      {9, 18, 0, 0, 0, 50},   // kind 7 without a level
  };
  // Slot 4 passes on the limits: its required level 20 equals the player's, and its need of 3 fits
  // profession 2, while a need of 2 does not and 0 suits everyone.
  for (const SItem& i : items) {
    tagGood& g = bag[i.slot];
    g.SetSerial(100 + i.slot);
    g.SetStdMode(i.stdMode);
    g.SetLevel(i.level);
    g.SetNeed(i.need);
    g.m_byWire[GOOD_OFS_NEED_LEVEL] = static_cast<BYTE>(i.needLevel);
    g.SetDura(i.dura);
  }
  // Each pair is a kind and the expected slot, -1 for none. Class 20 serves both kinds 5 and 6,
  // and the level 0 item in slot 9 is not offered for kind 7.
  const std::pair<int, int> cases[] = {{1, 4}, {0, 7}, {6, 8}, {5, 8}, {8, -1}, {7, -1}, {2, -1}};
  for (const auto& [kind, expected] : cases) {
    // Fresh for each case, so a result left from the previous kind cannot pass as a find.
    tagGood* record = nullptr;
    int slot = -1;
    EXPECT_EQ(mgr.FindSuitableItem(kind, &record, &slot), expected >= 0) << kind;
    if (expected >= 0) {
      EXPECT_EQ(slot, expected) << kind;
      // The search hands out the record in the bag itself, not a copy.
      EXPECT_EQ(record, &bag[expected]) << kind;
    }
  }
  // The durability limit is static and would carry over into later tests.
  CAutoFight::SetMinDura(0);
}

}  // namespace
