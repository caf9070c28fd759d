// Automatic crafting: the recipes, the counts of the bag and pack 7, the
// largest makeable number, the crafting request, the walk over the active
// recipes, the recipe display and the per-character settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "data/ACMethodMgr.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/handlers/MsgTable.h"
#include "support/app/GameWorld.h"
#include "support/app/XmlFixture.h"
#include "tools/server/GameScript.h"
#include "world/Character.h"

namespace crafting_test {

using packwriter::RecipeElement;
using packwriter::XmlElement;

constexpr DWORD kPetId = 900;

std::string AsText(const packwriter::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Four recipes of two crafts; the tips of two items.
XmlElement Recipes() {
  XmlElement root("autocomposite");
  root.children.push_back(RecipeElement("烹饪", "汤", 2, {"鱼汤", 2}, {{"鱼", 3}, {"水", 1}, {"锅", 1, true}}));
  root.children.push_back(RecipeElement("烹饪", "汤", 1, {"菜汤", 1}, {{"菜", 2}, {"水", 1}}));
  root.children.push_back(RecipeElement("烹饪", "饭", 1, {"米饭", 1}, {{"米", 12}}));
  root.children.push_back(RecipeElement("打造", "剑", 3, {"铁剑", 1}, {{"铁", 10}, {"木", 1}, {"炉", 1, true}}));
  root.children.push_back(RecipeElement("炼金", "药", 1, {"金丹", 1}, {{"金", 1}}));  // no such craft
  XmlElement noProduct("equation");
  noProduct.Attr("SkillName", "木匠").Attr("ItemType", "椅").Add(XmlElement("source")).Attr("iNum", 2).Text("木");
  root.children.push_back(noProduct);
  return root;
}

class CraftingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_pCharacter = &player;
    g_pGameControl = &control;
    g_pGameNet = &net;
    CMsgBoxMgr::Clear();
    ASSERT_TRUE(test::InitFromXml(mgr, Recipes()));
    XmlElement tips("tips");
    tips.Add(XmlElement("Tip")).Attr("ItemName", "鱼汤").Text("好喝的汤");
    tips.Add(XmlElement("Tip")).Attr("ItemName", "水").Text("清水");
    ASSERT_TRUE(test::InitFromXml(player.m_ACTipsMgr, tips));
    // A current pet whose cooking (10) and forging (11) may run.
    XmlElement skills("petskills");
    for (int id : {1, 10, 11}) skills.Add(XmlElement("petskill")).Attr("Id", id);
    ASSERT_TRUE(test::InitFromXml(player.m_XmlPetSkillMgr, skills));
    SetPetSkill(10, 2);
    SetPetSkill(11, 3);
    player.m_Items[PACKS_PET_EGGS].m_byWire[GOOD_OFS_KIND] = GOOD_KIND_PET;
    player.m_Items[PACKS_PET_EGGS].SetSerial(kPetId);
    player.m_Items[PACKS_PET_EGGS].m_byWire[GOOD_OFS_PET_MOOD] = 1;  // the pet that is out
  }
  void TearDown() override {
    g_pGameNet = nullptr;
    g_pGameControl = nullptr;
    g_pCharacter = nullptr;
    CMsgBoxMgr::Clear();
  }

  void SetPetSkill(int id, int level) {
    player.m_XmlPetSkillMgr.UpdateSkill(static_cast<WORD>(id | level << 10 | PETSKILL_PASSES));
  }
  // An item in a slot of a pack: its serial, name, amount, class and durability.
  static void Put(int pack, int slot, DWORD serial, const char* name, int amount, int stdMode = 0, int dura = 0) {
    tagGood& g = CCtrlGoodIcon::FindPackHead(pack)[slot];
    g.Clear();
    g.SetSerial(serial);
    g.SetName(name);
    g.SetAmount(amount);
    g.SetStdMode(stdMode);
    g.SetDura(dura);
  }
  CACMethod* Method(const char* craft, const char* group, const char* product) {
    return mgr.FindMethod(CACMethodMgr::FindCraft(craft), group, product);
  }
  int Count(const char* name) const {
    const SACCount* c = mgr.FindCount(name);
    return c ? c->nTotal : -1;
  }
  std::vector<std::string> Sent() {
    std::vector<std::string> sent = PendingPayloads(net);
    net.GetSlot(0)->nPending = 0;
    return sent;
  }
  // The crafting request: the pet, 5, the skill; the serials with their count first.
  static std::string Request(int skill, const std::vector<uint32_t>& serials) {
    std::string body;
    for (uint32_t v : std::vector<uint32_t>{static_cast<uint32_t>(serials.size())}) body.append(reinterpret_cast<const char*>(&v), 4);
    for (uint32_t v : serials) body.append(reinterpret_cast<const char*>(&v), 4);
    return gamescript::Message(1299, kPetId, 5, static_cast<uint16_t>(skill), 0, body);
  }
  void MakeFishSoup() {
    Put(1, 0, 11, "鱼", 2);
    Put(7, 5, 12, "鱼", 4);
    Put(1, 3, 13, "水", 1);
    Put(7, 0, 14, "锅", 1);
  }

  test::GameWorld world;
  CCharacter player;
  CACMethodMgr& mgr = player.m_ACMethodMgr;
  CGameControl control{kMsgFamilies, kMsgFamilyCount};
  CGameNet net{1, nullptr, 1124, 51};
};

TEST_F(CraftingTest, RecipesLoadIntoTheirCraftAndGroupInFileOrder) {
  const CACMethodMgr::Craft& cooking = mgr.GetCraft(CACMethodMgr::FindCraft("烹饪"));
  ASSERT_EQ(cooking.size(), 2u);
  ASSERT_EQ(cooking.at("汤").size(), 2u);
  EXPECT_EQ(cooking.at("汤")[1].m_Product.m_strText, "菜汤");
  const CACMethod* soup = Method("烹饪", "汤", "鱼汤");
  ASSERT_NE(soup, nullptr);
  EXPECT_EQ(soup->m_nSkillLvl, 2);
  EXPECT_EQ(soup->GetItem(0)->m_nRole, ACITEM_TARGET);
  EXPECT_EQ(soup->GetItem(0)->m_nNum, 2);
  EXPECT_EQ(soup->GetItem(1)->m_nRole, ACITEM_SOURCE);
  EXPECT_STREQ(soup->GetItem(3)->GetName(), "锅");
  EXPECT_EQ(soup->GetItem(3)->m_nRole, ACITEM_MODEL);
  EXPECT_EQ(soup->GetItem(4), nullptr);
  // A recipe of an unknown craft is dropped; one without a product keeps a product of role 3.
  EXPECT_EQ(CACMethodMgr::FindCraft("炼金"), -1);
  const CACMethod& chair = mgr.GetCraft(CACMethodMgr::FindCraft("木匠")).at("椅")[0];
  EXPECT_EQ(chair.GetItem(0)->m_nRole, ACITEM_NONE);
  EXPECT_EQ(CACMethodMgr::GetCraftPetSkill(CACMethodMgr::FindCraft("缝纫")), 13);
  EXPECT_EQ(mgr.m_dwRunState, CACMethodMgr::RUN_SWITCH);
}

TEST_F(CraftingTest, TheBagAndPack7AreCountedByName) {
  Put(1, 0, 1, "鱼", 2);
  Put(47, 42, 2, "鱼", 3);             // the bag's last slot
  Put(7, 74, 3, "鱼", 5);              // pack 7's last slot
  Put(1, 1, 4, "铁", 9, 201, 250);     // classes 201-245 count durability in hundreds
  Put(1, 2, 5, "铁", 9, 245, 1099);
  Put(7, 1, 6, "铁", 4, 201, 900);     // not in pack 7
  Put(2, 0, 7, "鱼", 50);              // other packs are not counted
  mgr.EnumPackage();
  EXPECT_EQ(Count("鱼"), 10);
  EXPECT_EQ(mgr.FindCount("鱼")->serials, (std::vector<DWORD>{1, 2, 3}));
  EXPECT_EQ(Count("铁"), 2 + 10 + 4);
  EXPECT_EQ(Count("水"), -1);
}

TEST_F(CraftingTest, TheLargestMakeableNumber) {
  CACMethod* soup = Method("烹饪", "汤", "鱼汤");
  const struct {
    int fish, water, pot, made;
  } cases[] = {{6, 1, 1, 2}, {7, 5, 1, 2}, {9, 2, 2, 4}, {9, 5, 5, 6}, {2, 1, 1, 0}, {9, 0, 1, 0}, {9, 1, 0, 0}};
  for (const auto& c : cases) {
    for (int pack : {1, 7}) ClearGoods(CCtrlGoodIcon::FindPackHead(pack), pack == 1 ? 43 : 75);
    if (c.fish) Put(1, 0, 1, "鱼", c.fish);
    if (c.water) Put(1, 1, 2, "水", c.water);
    if (c.pot) Put(7, 0, 3, "锅", c.pot);
    mgr.EnumPackage();
    EXPECT_EQ(soup->CalMax(), c.made) << c.fish << "/" << c.water << "/" << c.pot;
    EXPECT_EQ(soup->m_nMax, c.made);
  }
  // A material that needs less than 1 makes nothing.
  soup->m_Items[1].m_nNum = 0;
  EXPECT_EQ(soup->CalMax(), 0);
}

TEST_F(CraftingTest, SwitchingOnTwiceSwitchesOffAndTheTriggerNeedsItsThreshold) {
  CACMethod* soup = Method("烹饪", "汤", "鱼汤");
  CACMethod* rice = Method("烹饪", "饭", "米饭");
  EXPECT_TRUE(rice->ChangeActive());
  EXPECT_TRUE(soup->ChangeActive());
  EXPECT_EQ(mgr.GetActiveList(), (std::vector<CACMethod*>{rice, soup}));
  EXPECT_FALSE(rice->ChangeActive());
  EXPECT_EQ(mgr.GetActiveList(), std::vector<CACMethod*>{soup});
  EXPECT_EQ(mgr.SetConfig({{"鱼汤", {"鱼", 6}}, {"米饭", {"米", 1}}}), 1);  // only active recipes take one
  EXPECT_EQ(rice->m_strTrigger, "");
  Put(1, 0, 1, "鱼", 5);
  mgr.EnumPackage();
  EXPECT_FALSE(soup->NeedComposite());
  Put(1, 0, 1, "鱼", 6);
  mgr.EnumPackage();
  EXPECT_TRUE(soup->NeedComposite());
  soup->ChangeActive();
  EXPECT_FALSE(soup->NeedComposite());
}

TEST_F(CraftingTest, CraftingSendsThePetSkillWithEveryCountedSerialToolsIncluded) {
  MakeFishSoup();
  Put(7, 1, 15, "水", 1);
  // The held item goes back to its pack before the request leaves.
  player.m_HandItem.SetSerial(16);
  player.m_HandItem.SetFromPack(1);
  player.m_nHoldMode = 1;
  mgr.EnumPackage();
  CACMethod* soup = Method("烹饪", "汤", "鱼汤");
  EXPECT_TRUE(soup->DoComposite());
  EXPECT_EQ(Sent(), std::vector<std::string>{Request(10, {11, 12, 13, 15, 14})});
  EXPECT_EQ(player.m_nHoldMode, 0);
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(1)[1].GetSerial(), 16u);

  // Refusals send nothing: a material short, the skill too low, no pet.
  Put(1, 3, 13, "水", 0);
  Put(7, 1, 15, "泥", 1);
  mgr.EnumPackage();
  EXPECT_FALSE(soup->DoComposite());
  Put(1, 3, 13, "水", 1);
  mgr.EnumPackage();
  SetPetSkill(10, 1);
  EXPECT_FALSE(soup->DoComposite());
  SetPetSkill(10, 2);
  player.m_Items[PACKS_PET_EGGS].m_byWire[GOOD_OFS_PET_MOOD] = 0;  // no pet out
  EXPECT_FALSE(soup->DoComposite());
  EXPECT_TRUE(Sent().empty());
  // A skill that may not run now (no vigour) is refused with its alert.
  player.m_Items[PACKS_PET_EGGS].m_byWire[GOOD_OFS_PET_MOOD] = 1;
  player.m_XmlPetSkillMgr.UpdateSkill(10 | 2 << 10);
  EXPECT_FALSE(soup->DoComposite());
  EXPECT_EQ(CMsgBoxMgr::QueuedCount(), 1);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(CraftingTest, TheFirstTriggeredRecipeThatSendsIsCraftedOnce) {
  MakeFishSoup();
  Put(1, 10, 20, "铁", 20);
  Put(1, 11, 21, "木", 1);
  CACMethod* sword = Method("打造", "剑", "铁剑");
  CACMethod* soup = Method("烹饪", "汤", "鱼汤");
  sword->ChangeActive();
  soup->ChangeActive();
  mgr.SetConfig({{"铁剑", {"铁", 10}}, {"鱼汤", {"鱼", 1}}});
  mgr.m_dwRunState = CACMethodMgr::RUN_SWITCH;
  mgr.PackageUpdate();  // counts only while crafting does not run
  EXPECT_EQ(Count("铁"), 20);
  EXPECT_TRUE(Sent().empty());
  mgr.m_dwRunState = CACMethodMgr::RUN_CRAFT;
  mgr.PackageUpdate();  // the sword lacks its furnace: the soup is made
  EXPECT_EQ(Sent(), std::vector<std::string>{Request(10, {11, 12, 13, 14})});
  soup->ChangeActive();
  Put(7, 2, 22, "炉", 1);
  EXPECT_EQ(mgr.CheckAllMethod(), 0);  // the counts are those of the last recount
  mgr.PackageUpdate();
  EXPECT_EQ(Sent(), std::vector<std::string>{Request(11, {20, 21, 22})});
  sword->m_nThreshold = 21;
  mgr.PackageUpdate();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(CraftingTest, TheEquationAndTheTipUnderThePointer) {
  CACMethod* soup = Method("烹饪", "汤", "鱼汤");
  soup->m_Items[0].m_nNum = 12;
  MakeFishSoup();
  mgr.EnumPackage();
  soup->CalMax();
  char equation[128], tip[64];
  soup->SprintfEquation(equation, sizeof equation, tip, sizeof tip, 0, 0);
  EXPECT_STREQ(equation, "鱼汤(0) = 鱼*12 + 水 + 锅");
  // "鱼汤" 24 px, "(0)" 18 px, " = " 18 px; then 鱼 12 + 36, 水 12 + 18, 锅 12 + 18.
  const struct {
    int x, y;
    const char* tip;
  } cases[] = {{0, 0, "好喝的汤"},   {23, 11, "好喝的汤"}, {24, 5, "您可以合成的数量"}, {41, 5, "您可以合成的数量"},
               {50, 5, ""},          {60, 5, ""},        {107, 5, ""},                {108, 5, "清水"},
               {137, 5, "清水"},     {138, 5, ""},       {24, 12, ""}};
  for (const auto& c : cases) {
    soup->SprintfEquation(equation, sizeof equation, tip, sizeof tip, c.x, c.y);
    EXPECT_STREQ(tip, c.tip) << c.x << "," << c.y;
  }
  // Nothing is written without a product or without materials.
  const CACMethod& chair = mgr.GetCraft(CACMethodMgr::FindCraft("木匠")).at("椅")[0];
  std::strcpy(equation, "kept");
  chair.SprintfEquation(equation, sizeof equation, tip, sizeof tip, 0, 0);
  EXPECT_STREQ(equation, "kept");
  CACMethod bare;
  bare.m_Product.m_nRole = ACITEM_TARGET;
  bare.SprintfEquation(equation, sizeof equation, tip, sizeof tip, 0, 0);
  EXPECT_STREQ(equation, "kept");
}

// ---- The settings file --------------------------------------------------------

class CraftSettingsTest : public CraftingTest {
 protected:
  // An install has its help folder; the settings folder is made when needed.
  void SetUp() override {
    CraftingTest::SetUp();
    std::filesystem::create_directories(world.dir.File("data/help"));
  }
  std::string Path(const std::string& name) const { return world.dir.File("data/help/AutoComposite/" + name + ".cfg"); }
  void WriteSettings(const std::string& name, const packwriter::Bytes& bytes) {
    ASSERT_TRUE(packwriter::WriteFileBytes(Path(name), bytes));
  }
  // A fresh login: nothing active, the file may be read again.
  void Relogin() { mgr.ResetUse(); }
  std::vector<std::string> ActiveProducts() const {
    std::vector<std::string> out;
    for (const CACMethod* m : mgr.GetActiveList()) out.push_back(m->m_Product.m_strText + ":" + m->m_strTrigger + ":" + std::to_string(m->m_nThreshold));
    return out;
  }
};

TEST_F(CraftSettingsTest, SavedRecipesComeBackActiveInTheirOrderWithTheirTriggers) {
  Method("打造", "剑", "铁剑")->ChangeActive();
  Method("烹饪", "汤", "鱼汤")->ChangeActive();
  mgr.SetConfig({{"铁剑", {"铁", 10}}, {"鱼汤", {"鱼", 3}}});
  ASSERT_EQ(mgr.SaveConfigFile("hero"), ACCFG_WRITTEN);
  EXPECT_EQ(world.dir.Read("data/help/AutoComposite/hero.cfg"),
            AsText(packwriter::CraftSettingsFile({{"打造", "剑", "铁剑", "铁", "10"}, {"烹饪", "汤", "鱼汤", "鱼", "3"}})));
  Relogin();
  EXPECT_TRUE(mgr.GetActiveList().empty());
  EXPECT_EQ(Method("打造", "剑", "铁剑")->m_strTrigger, "");
  EXPECT_EQ(mgr.LoadConfigFile("hero"), ACCFG_READ);
  EXPECT_EQ(ActiveProducts(), (std::vector<std::string>{"铁剑:铁:10", "鱼汤:鱼:3"}));
  EXPECT_EQ(Method("打造", "剑", "铁剑")->m_byActive, 1);
  // A second read without reloading the recipes is refused.
  Relogin();
  mgr.m_bLoadPermit = 0;
  EXPECT_EQ(mgr.LoadConfigFile("hero"), ACCFG_NOT_PERMITTED);
  EXPECT_TRUE(mgr.GetActiveList().empty());

  // With nothing active: a header of no records and an empty body.
  ASSERT_EQ(mgr.SaveConfigFile("empty"), ACCFG_WRITTEN);
  EXPECT_EQ(world.dir.Read("data/help/AutoComposite/empty.cfg"), AsText(packwriter::CraftSettingsFile({})));
}

TEST_F(CraftSettingsTest, NamesThatCouldLeaveTheFolderAreRefusedAndNothingIsWritten) {
  const char* refused[] = {"", "../hero", "a/b", "a\\b", "a..b", "bad\x01name", "tab\tname"};
  for (const char* name : refused) {
    EXPECT_EQ(mgr.SaveConfigFile(name), ACCFG_BAD_NAME) << name;
    Relogin();
    EXPECT_EQ(mgr.LoadConfigFile(name), ACCFG_BAD_NAME) << name;
  }
  EXPECT_EQ(mgr.SaveConfigFile(nullptr), ACCFG_BAD_NAME);
  EXPECT_FALSE(std::filesystem::exists(world.dir.File("data/help/hero.cfg")));
  EXPECT_FALSE(std::filesystem::exists(world.dir.File("data/help/AutoComposite/a")));
  // 0x5C as the second byte of a two-byte character is part of the name.
  const char gbk[] = "\x81\x5C\xB1\xA6";
  EXPECT_EQ(mgr.SaveConfigFile(gbk), ACCFG_WRITTEN);
  Relogin();
  EXPECT_EQ(mgr.LoadConfigFile(gbk), ACCFG_READ);
}

TEST_F(CraftSettingsTest, EachFailureHasItsCode) {
  using packwriter::CraftSettingsFile;
  const packwriter::Bytes good = CraftSettingsFile({{"烹饪", "汤", "鱼汤", "鱼", "3"}});
  auto patched = [&](int at, uint8_t value) {
    packwriter::Bytes b = good;
    b[static_cast<size_t>(at)] = value;
    return b;
  };
  packwriter::Bytes cut = good;
  cut.resize(cut.size() - 1);  // the last text does not end inside the file
  packwriter::Bytes shortBody = good;
  shortBody[16] = static_cast<uint8_t>(good.size() - 20 - 2);  // the body ends inside the last text
  packwriter::Bytes huge = good;
  huge[16] = 0, huge[17] = 0, huge[18] = 0x20;  // a body of 2 MiB
  const struct {
    const char* name;
    packwriter::Bytes file;
    int code;
    std::vector<std::string> active;
  } cases[] = {
      {"good", good, ACCFG_READ, {"鱼汤:鱼:3"}},
      {"magic", patched(0, 'X'), ACCFG_BAD_RECORD, {}},
      {"version", patched(7, 2), ACCFG_BAD_RECORD, {}},
      {"texts", patched(12, 4), ACCFG_BAD_RECORD, {}},
      {"huge body", huge, ACCFG_BAD_RECORD, {}},
      {"cut file", cut, ACCFG_BAD_RECORD, {}},
      {"short body", shortBody, ACCFG_BAD_RECORD, {}},
      {"two counted, one there", patched(8, 2), ACCFG_BAD_RECORD, {"鱼汤:鱼:3"}},
      {"header only", packwriter::Bytes(good.begin(), good.begin() + 12), ACCFG_BAD_RECORD, {}},
      {"unknown craft then a good one", CraftSettingsFile({{"炼金", "药", "金丹", "金", "1"}, {"烹饪", "汤", "鱼汤", "鱼", "3"}}),
       ACCFG_BAD_RECORD, {}},
      {"good then an unknown group", CraftSettingsFile({{"烹饪", "汤", "鱼汤", "鱼", "3"}, {"烹饪", "面", "拉面", "面", "1"}}),
       ACCFG_NO_GROUP, {"鱼汤:鱼:3"}},
      {"a product no longer there is skipped",
       CraftSettingsFile({{"烹饪", "汤", "肉汤", "肉", "2"}, {"打造", "剑", "铁剑", "铁", "x"}}), ACCFG_READ, {"铁剑:铁:0"}},
  };
  for (const auto& c : cases) {
    Relogin();
    WriteSettings("hero", c.file);
    EXPECT_EQ(mgr.LoadConfigFile("hero"), c.code) << c.name;
    EXPECT_EQ(ActiveProducts(), c.active) << c.name;
  }
  Relogin();
  EXPECT_EQ(mgr.LoadConfigFile("nobody"), ACCFG_NO_FILE);
  Relogin();
  Method("烹饪", "饭", "米饭")->ChangeActive();
  EXPECT_EQ(mgr.LoadConfigFile("hero"), ACCFG_ALREADY_ACTIVE);
  Relogin();
  EXPECT_EQ(mgr.LoadConfigFile(""), ACCFG_BAD_NAME);
  EXPECT_EQ(mgr.LoadConfigFile("hero"), ACCFG_NOT_PERMITTED);  // the empty name used the permission up
}

}  // namespace crafting_test
