// The data files of the demo install, at the sizes a live install has.
#include <cstdio>
#include <string>

#include "tools/packwriter/AutoPickWriter.h"
#include "tools/packwriter/DataFileWriter.h"

namespace packwriter {
namespace {

const char* const kItemNames[] = {"铁剑", "钢刀", "皮甲", "布衣", "头盔", "戒指", "项链", "药水", "魔法书", "宝石"};
const int kItemClasses[] = {5, 6, 10, 11, 15, 22, 19, 0, 4, 44};

std::string Numbered(const char* base, int n) { return std::string(base) + std::to_string(n); }

// 1,000 templates over ten classes, each with a description.
XmlElement ItemTemplates() {
  XmlElement root("items");
  for (int i = 1; i <= 1000; i++) {
    const int kind = i % 10;
    XmlElement& item = root.Add(XmlElement("item"));
    item.Attr("Name", Numbered(kItemNames[kind], i % 100))
        .Attr("Index", i)
        .Attr("StdMode", kItemClasses[kind])
        .Attr("Shape", i % 7)
        .Attr("Looks", 100 + i)
        .Attr("Need", i % 4)
        .Attr("Price", 10 * i)
        .Attr("MoneyType", i % 3)
        .Attr("Obtain", "商城购买")
        .Attr("Dura", 5000)
        .Attr("DuraMax", 5000)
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

// "count" elements named "name", each with an id, a name, a text and levels.
XmlElement Listing(const char* rootName, const char* name, const char* idKey, int count, const char* levelName) {
  XmlElement root(rootName);
  for (int i = 1; i <= count; i++) {
    XmlElement& e = root.Add(XmlElement(name));
    e.Attr(idKey, i).Attr("Name", Numbered("技能", i)).Text("效果说明文字，描述这个条目的作用。");
    if (!levelName) continue;
    for (int level = 1; level <= 5; level++) e.Add(XmlElement(levelName)).Attr("Need", level * 10).Text("等级说明");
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
  return root;
}

XmlElement AreaConfig() {
  XmlElement root("AreaConfig");
  root.Add(XmlElement("OnlineAward")).Attr("content", "在线奖励：再过%s可以领取第%d份奖励");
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
    {"magic.xml", false, [] { return Listing("magics", "magic", "Id", 200, "level"); }},
    {"petskill.xml", false, [] { return Listing("petskills", "petskill", "Id", 31, "level"); }},
    {"pkmagic.xml", false, [] { return Listing("pkmagics", "magic", "Id", 80, "level"); }},
    {"guildskill.xml", false, [] { return Listing("guildskills", "magic", "Id", 40, "level"); }},
    {"autocomposite.xml", false, [] { return Listing("methods", "method", "Id", 100, nullptr); }},
    {"ItemTips.xml", false, [] { return Listing("tips", "tip", "Id", 100, nullptr); }},
    {"autopick.xml", false, [] { return AutoPickDocument(DemoAutoPickGroups()); }},
    {"emotion.xml", false, [] { return Listing("emotions", "emote", "Id", 80, nullptr); }},
    {"nonsuchball.xml", false, [] { return Listing("nonsuchball", "type", "Id", 18, "item"); }},
    {"npclist.xml", false, NpcList},
    {"guildcard.pkt", true, [] { return Listing("cards", "card", "Id", 50, nullptr); }},
    {"furniture.pkt", true, [] { return Listing("furniture", "item", "Id", 400, nullptr); }},
    {"furniturecontent.pkt", true, [] { return Listing("content", "series", "Id", 60, "item"); }},
    {"magicwish.pkt", true, [] { return Listing("wishes", "wish", "WishId", 40, "lvl"); }},
    {"wndhelp.pkt", true, [] { return Listing("wndhelp", "wnd", "Width", 120, nullptr); }},
    {"volcano.pkt", true, [] { return Listing("volcano", "step", "Id", 50, nullptr); }},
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
  return ok;
}

}  // namespace packwriter
