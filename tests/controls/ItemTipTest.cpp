// The item tooltip over records made by the item-image writer: each case's
// whole line list (text and colour), for the sections, their colours by the
// player's values and the item's properties, and the class descriptions.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "controls/ItemTip.h"
#include "controls/PropText.h"
#include "data/Good.h"
#include "data/WishMgr.h"
#include "data/XmlDocument.h"
#include "engine/core/EngineSettings.h"
#include "platform/win32/Clock.h"
#include "controls/PlayerTipFixture.h"
#include "tools/packwriter/DataFileWriter.h"
#include "world/Character.h"

namespace {

using packwriter::ItemImage;

// A record from the writer, with the bytes it has no field for patched in.
struct SRecord {
  ItemImage image;
  std::vector<std::pair<int, int>> bytes;  // offset, value
  int fromPack = 0;
};

tagGood MakeRecord(const SRecord& rec) {
  packwriter::Bytes bytes = packwriter::ItemImageBytes(rec.image);
  for (const auto& [offset, value] : rec.bytes) bytes[offset] = static_cast<uint8_t>(value);
  tagGood good;
  good.SetWire(bytes.data(), 1);
  good.SetFromPack(rec.fromPack);
  return good;
}

class ItemTipTest : public controls_test::PlayerTipTest {
 protected:
  void SetUp() override {
    PlayerTipTest::SetUp();
    player->SetLevel(50);
    player->SetSex(0);  // male
    player->SetInfoByte(PLAYER_PROFESSION, 0);
    clock.zoneMinutes = 8 * 60;
  }
  // The lines as "text#colour", the colour named when it is one of the tip's.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const CCtrlTip::SLine& line : tip->Lines()) lines.push_back(line.strText + "#" + ColorName(line.dwColor));
    return lines;
  }
  std::string ColorName(DWORD color) const {
    const struct {
      DWORD color;
      const char* name;
    } names[] = {{tip->m_dwColors[1], "N"},       {tip->m_dwColors[2], "W"}, {tip->m_dwColors[3], "H"},
                 {g_EngineSettings.Color(154), "P"}, {0xFF12C812, "T"},       {0xFF00FF00, "G"},
                 {0xFFFFFF00, "Y"}};
    for (const auto& n : names) {
      if (n.color == color) return n.name;
    }
    char hex[16];
    std::snprintf(hex, sizeof(hex), "%08X", color);
    return hex;
  }
  std::vector<std::string> Dump(const SRecord& rec) {
    const tagGood item = MakeRecord(rec);
    tip->DumpInfo(&item);
    return Lines();
  }

  platform::ScopedManualClock clock;
};

std::string Named(int palette) {
  char hex[16];
  std::snprintf(hex, sizeof(hex), "%08X", g_EngineSettings.Color(palette));
  return hex;
}

TEST_F(ItemTipTest, ARecordWithoutSerialShowsNothingAndTheRestaurantPackHasItsOwnTip) {
  SRecord empty;
  empty.image.name = "x";
  EXPECT_TRUE(Dump(empty).empty());
  EXPECT_FALSE(tip->IsShow());
  EXPECT_EQ(tip->m_nContentKind, 1);

  SRecord restaurant;
  restaurant.image.serial = 7;
  restaurant.image.name = "dish";
  restaurant.fromPack = 48;
  const std::vector<std::string> lines = Dump(restaurant);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "（注：餐厅中物品单击右键可选择导出到原人物包裹）#N");
  EXPECT_EQ(tip->m_dwContentKey, 7u);
}

// A weapon with every stat section: the durability raised by a timed
// property, the attack by a permanent one, the property lines, then the
// requirements a level-50 male hunter meets, the slot and the pack hint.
TEST_F(ItemTipTest, AFullWeaponListsItsSectionsInOrderAndColours) {
  SRecord weapon;
  ItemImage& i = weapon.image;
  i.serial = 1;
  i.name = "长剑";
  i.stdMode = 21;
  i.quality = 1 << 2;  // grade 1
  i.dura = 1950;
  i.duraMax = 3000;
  i.dc1 = 10;
  i.dc2 = 20;
  i.mc1 = 3;
  i.mc2 = 4;
  i.need = 1;
  i.needLevel = 40;
  i.enhance = 2;
  i.moneyType = 16;
  i.price = 300;
  weapon.bytes = {{GOOD_OFS_PROP_PAIRS, 50}, {GOOD_OFS_PROP_PAIRS + 1, 3}, {GOOD_OFS_PROP_PAIRS + 2, 9},
                  {GOOD_OFS_PROP_PAIRS + 3, 2}, {GOOD_OFS_TIMED_PROP, 60},     {GOOD_OFS_TIMED_PROP + 1, 5},
                  {GOOD_OFS_TIMED_SECONDS, 0x11}, {GOOD_OFS_TIMED_SECONDS + 1, 0x0E}};  // 3601 s
  const std::vector<std::string> expected = {
      "精纯的长剑 +2#" + Named(254),
      "持久力20/30#T",
      "攻击10-20#P",
      "魔攻3-4#N",
      "增加幸运值2点#P",
      "5%增加本装备持久力 1:01#T",
      "需要等级:40#N",
      "适用职业:猎奇士#N",
      "装备:武器栏#N",
      "（注：包裹中物品单击右键可选择进行拆分、销毁等操作）#N",
      " #N",
      "积分数量: 300#N",
  };
  EXPECT_EQ(Dump(weapon), expected);
  EXPECT_TRUE(tip->IsShow());
}

TEST_F(ItemTipTest, UnmetRequirementsWarnAndTurnTheNameBlockToTheWarningColour) {
  SRecord ring;
  ring.image.serial = 2;
  ring.image.name = "戒指";
  ring.image.stdMode = 22;
  ring.image.needLevel = 60;
  ring.image.need = 2;  // the other profession
  ring.bytes = {{GOOD_OFS_SUBTITLE, 'a'}};
  EXPECT_EQ(Dump(ring), (std::vector<std::string>{"戒指#W", "a#W", "需要等级:60#W", "适用职业:幻灵师#W", "装备:腰饰栏#N",
                                                  "（注：包裹中物品单击右键可选择进行拆分、销毁等操作）#N"}));
  // Met through a level-lowering property: the property colour.
  ring.image.needLevel = 45;
  ring.image.need = 1;
  ring.bytes = {{GOOD_OFS_PROP_PAIRS, 62}, {GOOD_OFS_PROP_PAIRS + 1, 5}};
  const std::vector<std::string> lines = Dump(ring);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "戒指#Y");
  EXPECT_EQ(lines[1], "装备需要等级降低5#P");
  EXPECT_EQ(lines[2], "需要等级:45#P");
}

TEST_F(ItemTipTest, GiftsPetsFurnitureAndPrices) {
  const auto tail = [](const std::vector<std::string>& lines, size_t n) {
    return std::vector<std::string>(lines.end() - std::min(n, lines.size()), lines.end());
  };
  SRecord gift;
  gift.image.serial = 3;
  gift.image.stdMode = 300;
  gift.image.name = "糖果(赠)";
  EXPECT_EQ(tail(Dump(gift), 4), (std::vector<std::string>{"此道具为免费赠品#G", "您可通过商城购买同类道具#G",
                                                            "体验精彩奥维生活#G",
                                                            "（注：包裹中物品单击右键可选择进行拆分、销毁等操作）#N"}));
  gift.image.name = "(赠)糖果";  // the mark elsewhere is no gift
  for (const std::string& line : Dump(gift)) EXPECT_EQ(line.find("免费赠品"), std::string::npos);

  packwriter::PetImage egg;
  egg.serial = 4;
  egg.name = "蛋";
  egg.hatch = 40;
  const tagGood pet = [&] {
    tagGood good;
    good.SetWire(packwriter::PetImageBytes(egg).data(), 1);
    return good;
  }();
  tip->DumpInfo(&pet);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"蛋#Y", "孵化度40%#N"}));

  SRecord furniture;
  furniture.image.serial = 5;
  furniture.image.stdMode = 209;
  furniture.image.name = "桌子";
  furniture.image.ac2 = 101;  // worn out
  for (const std::string& line : Dump(furniture)) EXPECT_EQ(line.find("风水"), std::string::npos) << line;
  furniture.image.ac2 = 0;
  furniture.image.elementLevels = 2 | 1 << 9;  // metal 2, fire 1
  const std::vector<std::string> lines = Dump(furniture);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "风水属性: 金金火#G"), lines.end());

  // A money type without a price text shows the gap and no price.
  SRecord odd;
  odd.image.serial = 6;
  odd.image.stdMode = 300;
  odd.image.name = "x";
  odd.image.price = 5;
  odd.image.moneyType = 3;
  EXPECT_EQ(tail(Dump(odd), 1), (std::vector<std::string>{" #N"}));
}

// Class descriptions built into the tooltip, each a whole line list.
TEST_F(ItemTipTest, ClassDescriptionsWithTheirContinuations) {
  const auto record = [](int stdMode, int shape, const std::function<void(ItemImage&)>& fill) {
    SRecord r;
    r.image.serial = 9;
    r.image.name = "n";
    r.image.stdMode = static_cast<uint16_t>(stdMode);
    r.image.shape = static_cast<uint16_t>(shape);
    fill(r.image);
    return r;
  };
  const std::string n = "n#Y";
  const std::string packHint = "（注：包裹中物品单击右键可选择进行拆分、销毁等操作）#N";
  const std::string point = GetMoneyName(2);
  const struct {
    SRecord record;
    std::vector<std::string> lines;
  } cases[] = {
      // A quest record without a time has no deadline line.
      {record(102, 2, [](ItemImage& i) { i.mac1 = 3; }), {n, "完成数量: 3#N", packHint}},
      // With a time (seconds since 1970 as AC1 high, AC2 low), in the fixed zone.
      {record(102, 5, [](ItemImage& i) { i.ac1 = 0; i.ac2 = 3600; }),
       {n, "截止时间:\n1970年01月01日\n09时00分00秒#N", packHint}},
      {record(165, 0, [](ItemImage& i) { i.ac1 = 10; i.ac2 = 100; i.mac1 = 50; i.mac2 = 100; }),
       {n, "可以放入金币的红包#N", "可放入金币：1000—5000#N", packHint}},
      // Products beyond an int.
      {record(165, 0, [](ItemImage& i) { i.ac1 = 65535; i.ac2 = 65535; i.mac1 = 1; i.mac2 = 1; }),
       {n, "可以放入金币的红包#N", "可放入金币：4294836225—1#N", packHint}},
      {record(166, 65, [](ItemImage& i) { i.dc1 = 30; i.dc2 = 5; }),
       {n, "现在葫芦中还有30万经验和一只宠物花狸猫，#N", "下一次您可获得的经验值为：5万，#N", "活动结束后葫芦将被回收#N",
        packHint}},
      // A hero record of grade 0 has no grade word.
      {record(102, 8, [](ItemImage& i) { i.dc2 = 7; i.mac1 = 3; i.mc2 = 50; }),
       {n, "英雄: 组7号选手  率领的3人团队#N", "金币: 50#N", packHint}},
      // The trade funds end the tooltip.
      {record(191, 0, [](ItemImage& i) { i.dc1 = 1; i.dc2 = 2; }), {n, "当前资金:65538#N", "商贸之路活动道具#N"}},
      // A leaf book by its exact name, then the requirements.
      {record(254, 0, [](ItemImage& i) { i.name = "咒叶书"; i.needLevel = 10; }),
       {"咒叶书#Y", "一定时间削弱多个角色防御力的叶子书#N", "需要等级:10#N", packHint}},
      // A pet size potion: the parts of its time that are set, the size
      // word of AC2 (none for a value without one), then the requirements.
      {record(270, 0, [](ItemImage& i) { i.ac2 = 2; i.mac1 = 30; i.needLevel = 5; }),
       {n, "使用后可以使宠物在2天30分钟内，#N", "处在娇小体型状态#N", "药效过后，宠物恢复正常大小#N", "需要等级:5#N",
        packHint}},
      {record(270, 0, [](ItemImage& i) { i.ac2 = 7; i.ac1 = 1; }),
       {n, "使用后可以使宠物在7天1小时内，#N", "药效过后，宠物恢复正常大小#N", packHint}},
      // Both quest sub-types 3 and 4 share two lines.
      {record(108, 4, [](ItemImage&) {}), {n, "活动道具#N", "活动结束后回收#N", packHint}},
      // A leaf on sale names what the point currency buys, when both are set.
      {record(252, 6, [](ItemImage& i) { i.ac1 = 3; i.ac2 = 10; }),
       {n, "商城道具#N", "使用后瞬间移动#N", "每10点" + point + "可购买3个#N", packHint}},
      {record(252, 6, [](ItemImage& i) { i.ac2 = 10; }), {n, "商城道具#N", "使用后瞬间移动#N", packHint}},
      // The veterans' chat ring has two lines of its own before the common one.
      {record(34, 30, [](ItemImage&) {}),
       {n, "老玩家纪念饰品#N", "感谢您一路相伴#N", "装备后显示特殊效果#N", "装备:宝贝栏#N", packHint}},
      {record(34, 2, [](ItemImage&) {}), {n, "装备后显示特殊效果#N", "装备:宝贝栏#N", packHint}},
      // A class without a row goes on at the stats.
      {record(300, 0, [](ItemImage& i) { i.dc1 = 1; i.dc2 = 2; }), {n, "攻击1-2#N", packHint}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Dump(c.record), c.lines) << c.record.image.stdMode << "/" << c.record.image.shape;
  }
}

// The player's reborn flag meets the reborn crystals' requirement; with the
// binding switch on, bound equipment says so.
TEST_F(ItemTipTest, RebornAndBindingFlagsOfThePlayer) {
  const auto item = [](uint32_t serial, const char* name, uint16_t stdMode, uint16_t shape) {
    SRecord r;
    r.image.serial = serial;
    r.image.name = name;
    r.image.stdMode = stdMode;
    r.image.shape = shape;
    return r;
  };
  const SRecord crystal = item(13, "晶", 13, 14);
  const auto requirement = [&] {
    for (const std::string& line : Dump(crystal)) {
      if (line.rfind("需要等级", 0) == 0) return line;
    }
    return std::string();
  };
  EXPECT_EQ(requirement(), "需要等级:一阶转生#W");
  player->m_Values.bReborn = true;
  EXPECT_EQ(requirement(), "需要等级:一阶转生#N");

  SRecord hat = item(14, "帽", 24, 0);
  hat.bytes = {{GOOD_OFS_ITEM_FLAGS, 1}};
  const auto bound = [&] {
    const std::vector<std::string> lines = Dump(hat);
    return std::find(lines.begin(), lines.end(), "已与角色绑定，不可交易#N") != lines.end();
  };
  EXPECT_FALSE(bound());
  player->m_Values.bBindingInfo = true;
  EXPECT_TRUE(bound());
}

TEST_F(ItemTipTest, AWishShowsItsLevelsEffectAndDuration) {
  CXmlDocument doc;
  const char xml[] = "<w><wish WishId=\"7\" Name=\"luck\"><lvl Effect=\"Luck\" EffectNum=\"5\" Dura=\"30\"/>"
                     "<lvl Effect=\"Luck\" EffectNum=\"9\" Dura=\"45\"/></wish></w>";
  ASSERT_TRUE(doc.Parse(xml, sizeof(xml) - 1));
  g_WishMgr.Init(doc.RootElement());
  SRecord wish;
  wish.image.serial = 12;
  wish.image.name = "w";
  wish.image.stdMode = 178;
  wish.image.ac1 = 7;
  wish.image.ac2 = 1;  // the second level
  wish.image.dc1 = 2;  // two uses
  const std::string packHint = "（注：包裹中物品单击右键可选择进行拆分、销毁等操作）#N";
  EXPECT_EQ(Dump(wish), (std::vector<std::string>{"w#Y", "Luck：9#N", "持续时间：1小时30分钟#N", "双击使用#N", packHint}));
  wish.image.ac2 = 2;  // no such level: no lines
  EXPECT_EQ(Dump(wish), (std::vector<std::string>{"w#Y", packHint}));
  g_WishMgr.Clear();
}

TEST_F(ItemTipTest, TheCrystalLevelOpensItsSkillsAndSkipsToTheSexLine) {
  SRecord crystal;
  crystal.image.serial = 10;
  crystal.image.name = "水晶";
  crystal.image.stdMode = 13;
  crystal.image.shape = 1;
  crystal.image.needLevel = 99;  // not asked: the requirements are skipped
  crystal.bytes = {{GOOD_OFS_PROP_PAIRS, 33}, {GOOD_OFS_PROP_PAIRS + 1, 1}, {GOOD_OFS_PROP_PAIRS + 2, 35},
                   {GOOD_OFS_PROP_PAIRS + 3, 1}, {GOOD_OFS_TIMED_PROP, 25},    {GOOD_OFS_TIMED_PROP + 1, 40}};
  const std::vector<std::string> lines = Dump(crystal);
  const std::vector<std::string> expected = {
      "25级水晶#Y",
      "魔水晶是蕴含神秘力量的晶石#N",
      "佩戴在护身符栏中生效#N",
      "在祭坛中挑战可以提升魔水晶等级#N",
      "等级越高，开启的技能越多#N",
      "成功挑战祭坛次数：0#N",
      "魔水晶等级：25( 40％)#N",
      "魔水晶属性：#P",
      "物理攻击0-0#N",
      "魔法攻击0-0#N",
      "物理防御0-0#N",
      "魔法防御0-0#N",
      "魔水晶技能：#P",
      "（只能在祭坛地图中使用）#P",
      "雷霆一击：攻击时一定概率出现击晕对方 [已开启]#P",
      "需要魔水晶等级：20#P",
      "真·雷霆一击：攻击时一定概率出现全屏震击 [未激活]#W",  // red is the warning colour
      "需要魔水晶等级：60#W",
      "装备:护身符栏#N",
      "（注：包裹中物品单击右键可选择进行拆分、销毁等操作）#N",
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
