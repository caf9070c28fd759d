// The data files of the demo install, every file of the data file table, at
// the sizes a live install has.
#include <cstdio>
#include <iterator>
#include <string>

#include "tools/packwriter/AutoPickWriter.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/DemoInterface.h"
#include "tools/packwriter/EmoteWriter.h"
#include "tools/packwriter/GuildWriter.h"
#include "tools/packwriter/GardenWriter.h"
#include "tools/packwriter/HandbookWriter.h"
#include "tools/packwriter/HelpFileWriter.h"
#include "tools/packwriter/RestaurantWriter.h"

namespace packwriter {
namespace {

const char* const kItemNames[] = {"铁剑", "钢刀", "皮甲", "布衣", "头盔", "戒指", "项链", "药水", "魔法书", "宝石"};
const int kItemClasses[] = {5, 6, 10, 11, 15, 22, 19, 0, 4, 44};

std::string Numbered(const char* base, int n) { return std::string(base) + std::to_string(n); }

}  // namespace

// The templates' names, each its own and without digits: the kind (铁剑,
// 钢刀, ...) by the last digit of the index, a make before it by the tens
// and a rank before that by the hundreds ("钢刀", "精制钢刀", "熟练精制钢刀").
std::string DemoItemName(int index) {
  static const char* const kMakes[] = {"", "精制", "上等", "优质", "坚固", "华丽", "古朴", "神秘", "传说", "远古"};
  static const char* const kRanks[] = {"", "新手", "学徒", "熟练", "高级", "大师", "宗师", "英雄", "王者", "至尊", "天界"};
  return std::string(kRanks[index / 100 % 11]) + kMakes[index / 10 % 10] + DemoItemKind(index);
}
std::string DemoItemKind(int index) { return kItemNames[index % 10]; }
int DemoItemLooks(int index) { return 100 + index; }

namespace {

int DemoItemClass(int index) { return kItemClasses[index % 10]; }
int DemoItemShape(int index) { return index % 7; }
constexpr int kDemoItemDura = 5000;

}  // namespace

ItemImage DemoTemplateItem(int index, uint32_t serial) {
  ItemImage item;
  item.serial = serial;
  item.index = static_cast<uint16_t>(index);
  item.name = DemoItemName(index);
  item.stdMode = static_cast<uint16_t>(DemoItemClass(index));
  item.shape = static_cast<uint16_t>(DemoItemShape(index));
  item.looks = static_cast<uint16_t>(DemoItemLooks(index));
  item.dura = item.duraMax = kDemoItemDura;
  return item;
}

namespace {

// 1,000 templates over ten classes, each with a description.
XmlElement ItemTemplates() {
  XmlElement root("items");
  for (int i = 1; i <= kDemoItemTemplates; i++) {
    XmlElement& item = root.Add(XmlElement("item"));
    item.Attr("Name", DemoItemName(i))
        .Attr("Index", i)
        .Attr("StdMode", DemoItemClass(i))
        .Attr("Shape", DemoItemShape(i))
        .Attr("Looks", DemoItemLooks(i))
        .Attr("Need", i % 4)
        .Attr("Price", 10 * i)
        .Attr("MoneyType", i % 3)
        .Attr("Obtain", "商城购买")
        .Attr("Dura", kDemoItemDura)
        .Attr("DuraMax", kDemoItemDura)
        .Attr("DC1", i % 50)
        .Attr("DC2", i % 50 + 5)
        .Attr("AC1", i % 30);
    item.Text("一件普通的道具，可以在商城或者怪物身上获得。\n使用后效果持续一段时间。");
  }
  return root;
}

// A class rule for each class with a rule for each of seven sub-types.
XmlElement TipRules() {
  XmlElement root("tips");
  for (int std = 0; std <= 350; std += 5) {
    XmlElement& rule = root.Add(XmlElement("StdMode"));
    rule.Attr("StdModeId", std).Attr("Use", std % 2).Attr("Split", 1).Attr("Vender", 1).Attr("TipsFlag", std % 32);
    rule.Text("耐久: [DURA]\n攻击: [DC]-[DC2]\n防御: [AC]-[AC2]");
    for (int shape = 0; shape < 7; shape++) {
      rule.Add(XmlElement("Shape"))
          .Attr("ShapeId", shape)
          .Attr("TipsFlag", shape)
          .Text("魔法: [MC]-[MC2]\n需要等级: [NEEDLEVEL]\n[EX]");
    }
  }
  return root;
}

XmlElement ForgeItems() {
  XmlElement root("items");
  for (int i = 0; i < 300; i++) {
    root.Add(XmlElement("item")).Attr("Name", Numbered("锻造", i)).Attr("ForgeNeed", "铁矿石 x 3, 木材 x 2");
  }
  return root;
}

XmlElement NpcList() {
  XmlElement root("npclist");
  for (int map = 1; map <= 60; map++) {
    XmlElement& m = root.Add(XmlElement("map"));
    m.Attr("Index", map).Attr("Name", Numbered("地图", map));
    for (int n = 0; n < 12; n++) m.Add(XmlElement("npc")).Attr("Name", Numbered("商人", n)).Attr("X", n * 10).Attr("Y", 20);
  }
  // The demo map's village head, whom the demo's trace names.
  root.children[0].Add(XmlElement("npc")).Attr("Name", "村长").Attr("X", 23).Attr("Y", 23);
  return root;
}

// Skills with a name, a description and five levels; the arena skills every
// fourth passive, the guild skills on a page of five columns.
XmlElement Magic() {
  XmlElement root("magics");
  for (int i = 1; i <= 200; i++) {
    XmlElement& m = root.Add(XmlElement("magic"));
    m.Attr("Id", i).Attr("Job", i % 4).Attr("PosX", i % 6).Attr("PosY", i / 6).Attr("Name", Numbered("技能", i));
    m.Text("对目标造成伤害，并有几率使其眩晕。");
    for (int level = 1; level <= 5; level++) m.Add(XmlElement("level")).Attr("Need", level * 10).Text("伤害提高");
  }
  return root;
}

// The arena skills' definitions, from the first arena skill's id (63): the
// skills of the professions' trees (1-62 and the camp and house skills,
// 100-102) have none, or a definition would hide their buttons' count and
// key badges.
XmlElement PKMagic() {
  XmlElement root("pkmagics");
  constexpr int kFirstArenaSkill = 63, kFirstTreeSkillAfter = 100, kTreeSkillsAfter = 3;
  for (int i = 1; i <= 80; i++) {
    XmlElement& m = root.Add(XmlElement("magic"));
    const int id = kFirstArenaSkill - 1 + i;
    m.Attr("Id", id < kFirstTreeSkillAfter ? id : id + kTreeSkillsAfter).Attr("Job", i % 4).Attr("Passive", i % 4 == 0 ? 1 : 0).Attr("Natrue", i % 3).Attr("PosX", i % 5)
        .Attr("PosY", i / 5).Attr("Icon", 100 + i).Attr("Name", Numbered("竞技技能", i));
    m.Text("竞技场中使用的技能。");
    for (int level = 1; level <= 5; level++) {
      m.Add(XmlElement("level")).Attr("Lvl", 30 + level * 5).Attr("Money", level * 1000).Attr("Reputation", level * 50)
          .Text("效果增强");
    }
  }
  return root;
}

XmlElement GuildSkills() {
  XmlElement root("guildskills");
  for (int i = 1; i <= 40; i++) {
    XmlElement& m = root.Add(XmlElement("magic"));
    const SDemoPlace place = DemoGuildSkillPlace(i);
    m.Attr("Id", i).Attr("PosX", place.x).Attr("PosY", place.y).Attr("Tex", 900 + i)
        .Attr("Name", Numbered("帮派技能", i));
    m.Text("帮派成员共享的技能。");
    for (int level = 1; level <= 5; level++) {
      m.Add(XmlElement("level")).Attr("Lvl", level).Attr("attack", level * 3).Attr("contribution", level * 200)
          .Attr("time", level * 60).Text("攻击提高");
    }
  }
  return root;
}

// The 31 active pet skills (1 the bag skill, 10-13 and 19 the crafts), with
// passive skills and passive items.
XmlElement PetSkills() {
  XmlElement root("petskills");
  for (int id = 1; id <= 31; id++) {
    XmlElement& s = root.Add(XmlElement("petskill"));
    s.Attr("Id", id).Attr("Name", id == 1 ? std::string("背包") : Numbered("宠物技能", id)).Text("宠物宝宝的技能。");
    for (int level = 1; level <= 5; level++) {
      s.Add(XmlElement("level")).Attr("Need", Numbered("宠物等级", level * 10)).Text("效率提高");
    }
  }
  for (int id = 1; id <= 20; id++) {
    root.Add(XmlElement("passivepetskill")).Attr("Id", id).Attr("HiddenId", 50 + id).Attr("Name", Numbered("被动技能", id));
    root.Add(XmlElement("passivepetitem")).Attr("Id", id).Attr("HiddenId", 80 + id).Attr("Name", Numbered("被动道具", id));
  }
  return root;
}

const char* const kCrafts[] = {"烹饪", "缝纫", "打造", "加工", "木匠"};

// Twenty recipes per craft in four groups, from materials of a shared list.
XmlElement Recipes() {
  XmlElement root("autocomposite");
  for (int craft = 0; craft < 5; craft++) {
    for (int i = 0; i < 20; i++) {
      const std::string group = Numbered("类别", i % 4);
      root.children.push_back(RecipeElement(kCrafts[craft], group, 1 + i % 5, {Numbered("成品", craft * 100 + i), 1},
                                            {{Numbered("原料", i % 12), 2}, {Numbered("原料", (i + 5) % 12), 1},
                                             {Numbered("模具", craft), 1, true}}));
    }
  }
  return root;
}

XmlElement RecipeTips() {
  XmlElement root("tips");
  for (int i = 0; i < 12; i++) root.Add(XmlElement("Tip")).Attr("ItemName", Numbered("原料", i)).Text("可以在野外采集获得。");
  return root;
}

const char* const kUpgradeSlots[] = {"战士武器",  "法师武器",  "帽子",  "衣服",  "外套",  "腰带",
                                     "胸针",      "手套",      "戒指",  "宝石",  "战士武器1", "法师武器1",
                                     "帽子1",     "外套1",     "戒指1", "胸针1", "玉佩1"};

XmlElement UpgradeOptions() {
  XmlElement root("nonsuchball");
  root.Attr("name", "升级选项");
  int mode = 5;
  for (const char* slot : kUpgradeSlots) {
    XmlElement& type = root.Add(XmlElement("type"));
    type.Attr("name", slot);
    for (int i = 0; i < 2; i++) type.Add(XmlElement("stdmode")).Text(std::to_string(mode++));
    for (int i = 1; i <= 3; i++) type.Add(XmlElement("item")).Text(Numbered("提升属性", i));
  }
  return root;
}

XmlElement Wishes() {
  XmlElement root("wishes");
  root.Text("魔法愿望");
  for (int i = 1; i <= 40; i++) {
    XmlElement& w = root.Add(XmlElement("wish"));
    w.Attr("Name", Numbered("愿望", i)).Attr("WishId", i).Attr("WishTex", 300 + i).Attr("Tips", "在壁炉前许愿").Attr("Open", i % 3 ? 1 : 0);
    w.Text("实现一个小小的愿望。");
    for (int level = 1; level <= 3; level++) {
      w.Add(XmlElement("lvl")).Attr("Effect", "经验").Attr("EffectNum", level * 10).Attr("PowerCost", level * 5)
          .Attr("Dura", level * 90).Attr("NeedGeoIndex", level);
    }
  }
  return root;
}

// Help for a few automatically managed windows, one of them sized.
XmlElement WindowHelp() {
  XmlElement root("wndhelp");
  for (const char* name : {"CNonsuchBallWnd", "CNpcListWnd", "CTreasureBoxWnd", "CLinkeItemSaleWnd"}) {
    root.Add(XmlElement("wnd")).Attr("Name", name).Text("这里是窗口的帮助说明。\n点击右上角的按钮关闭帮助。");
  }
  root.children[1].Attr("Width", 260).Attr("Height", 160);
  return root;
}

XmlElement AreaConfig() {
  XmlElement root("AreaConfig");
  root.Add(XmlElement("OnlineAward")).Attr("content", "在线奖励：再过%s可以领取第%d份奖励");
  return root;
}

// The sixteen explanation texts of the volcano island's windows, one element
// each; "/" centres the sale texts piece by piece.
XmlElement VolcanoScripts() {
  static const char* const kScripts[][2] = {
      {"SoleBall", "聚魂宝石吸收怪物的灵魂，储存为经验。"},
      {"AltarBasic", "远古祭坛在黑暗巫师逃跑后开放。"},
      {"AltarClose", "祭坛将在[AltarTIME]分钟后开放。"},
      {"AltarOpen", "祭坛已经开放，还剩[AltarTIME]分钟。"},
      {"Coin", "复活币可以让你原地复活。"},
      {"FullDrug", "全满药水补满体力和魔力。"},
      {"PubSoulBallExp", "公共灵魂球储存全体玩家获得的经验。"},
      {"Protection", "你要保护[TargetName]吗？"},
      {"ProtectionDetail", "保护[TargetName]需要消耗一枚复活币。"},
      {"Unprotect", "[TargetName]正受到保护。"},
      {"ConfirmUnprotect", "确定解除对[TargetName]的保护吗？"},
      {"SaleReviveCoin", "复活币/每个2点券"},
      {"SaleFullDrug", "全满药水/每瓶1点券"},
      {"Sale2855", "小喇叭/每个1点券"},
      {"Sale3690", "幸运符/每个5点券"},
      {"Sale3486", "经验球/每个3点券"},
  };
  XmlElement root("volcano");
  for (const auto& script : kScripts) root.Add(XmlElement(script[0])).Text(script[1]);
  return root;
}

struct DemoFile {
  const char* path;  // under data/help/
  bool packed;
  XmlElement (*build)();
};

const DemoFile kDemoFiles[] = {
    {"itemtemplate.pkt", true, ItemTemplates},
    {"item.pkt", true, TipRules},
    {"item.xml", false, ForgeItems},
    {"AreaConfigMgr.pkt", true, AreaConfig},
    {"magic.xml", false, Magic},
    {"petskill.xml", false, PetSkills},
    {"pkmagic.xml", false, PKMagic},
    {"guildskill.xml", false, GuildSkills},
    {"autocomposite.xml", false, Recipes},
    {"ItemTips.xml", false, RecipeTips},
    {"autopick.xml", false, [] { return AutoPickDocument(DemoAutoPickGroups()); }},
    {"emotion.xml", false, [] { return EmoteDocument(DemoEmotes()); }},
    {"nonsuchball.xml", false, UpgradeOptions},
    {"npclist.xml", false, NpcList},
    {"guildcard.pkt", true, [] { return GuildCardDocument(DemoGuildCards()); }},
    {"furniture.pkt", true, [] { return HandbookDocument(DemoHandbook()); }},
    {"furniturecontent.pkt", true, [] { return HandbookContentsDocument("家具图鉴", DemoHandbook()); }},
    {"magicwish.pkt", true, Wishes},
    {"wndhelp.pkt", true, WindowHelp},
    {"volcano.pkt", true, VolcanoScripts},
    {"GardenMgr.xml", false, [] { return GardenDataDocument(DemoGardenPlants()); }},
    {"RestaurantMgr.xml", false, DemoRestaurantDataXml},
};

}  // namespace

bool WriteDemoDataFiles(const std::string& dataDir) {
  bool ok = true;
  for (const DemoFile& f : kDemoFiles) {
    const std::string path = dataDir + "/help/" + f.path;
    const XmlElement root = f.build();
    if (!(f.packed ? WritePktFile(path, root) : WriteXmlFile(path, root))) {
      std::fprintf(stderr, "can't write %s\n", path.c_str());
      ok = false;
    }
  }
  // The passive arena skill costs of levels 30-99 and the after-images.
  std::vector<SkillCost> costs;
  for (int row = 0; row < 70; row++) costs.push_back({100 + row * 10, 1000 + row * 500});
  std::vector<AfterImage> images;
  for (int key = 1; key <= 20; key++) images.push_back({key, 2 + key % 4, 4 + key % 3, {0xFF8080u, 0x80FF80u, 0x8080FFu, 0u, 0u, 0u, 0u}});
  // With the help files: the important help, the tips, the NPCs' talk and the
  // help viewer's pages (the restaurant's help button opens its own).
  const std::string text[] = {SkillCostTable(costs), AfterImageTable(images), DemoImportHelp(), DemoLocalTips(),
                              DemoNpcTalk(), DemoHelpMain(), DemoHelpTopic(), DemoHelpRestaurant()};
  const std::string paths[] = {dataDir + "/help/PKSkillConsume.txt", dataDir + "/lastshadow.txt",
                               dataDir + "/help/importhelp.txt", dataDir + "/help/localtips.txt",
                               dataDir + "/help/NpcTalk.txt", dataDir + "/help/main.txt", dataDir + "/help/topic.txt",
                               dataDir + "/help/restaurantmain.txt"};
  for (size_t i = 0; i < std::size(paths); i++) {
    if (WriteFileBytes(paths[i], Bytes(text[i].begin(), text[i].end()))) continue;
    std::fprintf(stderr, "can't write %s\n", paths[i].c_str());
    ok = false;
  }
  return ok;
}

}  // namespace packwriter
