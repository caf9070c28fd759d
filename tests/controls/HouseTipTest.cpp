// The house and restaurant tooltips, each case's whole line list (text and
// colour): a placed piece of furniture by its flags, wear, elements and the
// tip flags of its class; a restaurant article; an item of the restaurant
// pack read against the employee chosen in the restaurant windows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "controls/PlayerTipFixture.h"
#include "data/Good.h"
#include "data/TipsMgr.h"
#include "engine/core/EngineSettings.h"
#include "model/house/Doodad.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "restaurant/RestaurantGoodCtrl.h"
#include "model/restaurant/RestaurantMgr.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/RestaurantWriter.h"

namespace {

class HouseTipTest : public controls_test::PlayerTipTest {
 protected:
  void TearDown() override {
    g_TipsMgr.Clear();
    g_RestaurantMgr.Reset();
    g_RestaurantEquipMgr.Clear();
    PlayerTipTest::TearDown();
  }
  // The lines as "text#colour": N the tip's normal slot (palette 255, the
  // normal colour of these tips), W its warning slot, T palette 150, G green,
  // Y yellow, else the hex value.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const CCtrlTip::SLine& line : tip->Lines()) {
      EXPECT_FALSE(line.bOutlined);
      lines.push_back(line.strText + "#" + ColorName(line.dwColor));
    }
    return lines;
  }
  std::string ColorName(DWORD color) const {
    const struct {
      DWORD color;
      const char* name;
    } names[] = {{g_EngineSettings.Color(255), "N"}, {tip->m_dwColors[2], "W"}, {g_EngineSettings.Color(150), "T"},
                 {0xFF00FF00, "G"},                   {0xFFFFFF00, "Y"}};
    for (const auto& n : names) {
      if (n.color == color) return n.name;
    }
    char hex[16];
    std::snprintf(hex, sizeof(hex), "%08X", color);
    return hex;
  }
};

using TipLines = std::vector<std::string>;

TEST_F(HouseTipTest, PlacedFurnitureByItsFlagsWearElementsAndClassTipFlags) {
  // Class 209's template gives the durability (a template line: not centred,
  // in the tip's normal colour); shape 7's tip flags hide the
  // template (16), the second-hand lines (1) and the state lines (2).
  ASSERT_TRUE(test::InitFromXml(g_TipsMgr,
                                "<Item><StdMode StdModeId=\"209\">持久 [DURA]<Shape ShapeId=\"7\" TipsFlag=\"19\"/>"
                                "</StdMode></Item>"));
  const std::string fresh = "摆放后与他人交易后将成为二手家具#W", fewer = "该家具所产生的功能效果将减少#W";
  const struct {
    const char* what;
    int prefix;
    WORD shape;
    DWORD flags;
    int wear;
    std::vector<int> elements;
    float rate;
    TipLines expected;
  } cases[] = {
      {"new and plain", 0, 4, 0, 0, {}, 0, {"桌子#T", "持久 20/30#N", fresh, fewer, "风水属性: 无#G"}},
      {"used by others, worn", 2, 4, 1, 101, {}, 0,
       {"神奇的桌子#T", "持久 20/30#N", "其他人用过的二手家具#W", fewer}},
      {"traded, not identified", 0, 4, 4 | 2, 100, {}, 0,
       {"桌子#T", "持久 20/30#N", "与他人交易后将成为二手家具#W", fewer, "未鉴定的家具，可在水晶球处鉴定#G"}},
      {"worn, not identified: no hint", 0, 4, 2, 101, {}, 0, {"桌子#T", "持久 20/30#N", fresh, fewer}},
      {"metal 2 and fire 1, growing", 3, 4, 0, 0, {2, 0, 0, 1, 0}, 12.5f,
       {"魔法的桌子#T", "持久 20/30#N", fresh, fewer, "风水属性: 金金火#G", "当前成长度12.50%#N"}},
      {"tip flags hide all but the rate", 0, 7, 1, 0, {1}, 3.0f, {"桌子#T", "当前成长度3.00%#N"}},
  };
  for (const auto& c : cases) {
    CDoodad doodad;
    DoodadRecord& record = doodad.Record();
    record.SetName("桌子");
    doodad.m_nMagicPrefix = c.prefix;
    record.SetU16(DoodadRecord::SHAPE, static_cast<WORD>(c.shape));
    record.SetU16(DoodadRecord::DURABILITY, 2000);
    record.SetU16(DoodadRecord::DURABILITY2, 3000);
    record.SetU16(DoodadRecord::IDENT, static_cast<WORD>(c.flags));
    record.SetU16(DoodadRecord::UPGRADE, static_cast<WORD>(c.wear));
    int levels = 0;
    for (size_t e = 0; e < c.elements.size(); e++) levels |= c.elements[e] << (3 * e);
    record.SetU16(DoodadRecord::FENG_SHUI, static_cast<WORD>(levels));
    record.SetU16(DoodadRecord::GROWTH, static_cast<WORD>(c.rate * 100 + 0.5f));
    tip->m_nContentKind = 4;
    tip->m_bFollowMouse = 0;
    tip->DumpDoodad(&doodad);
    EXPECT_EQ(Lines(), c.expected) << c.what;
    EXPECT_TRUE(tip->IsShow()) << c.what;
    EXPECT_TRUE(tip->m_bFollowMouse) << c.what;
    EXPECT_EQ(tip->m_nContentKind, 4) << c.what;  // left as it was
    EXPECT_EQ(tip->m_byColorIndex, 27) << c.what;
  }
  tip->DumpDoodad(nullptr);
  EXPECT_FALSE(tip->IsShow());
}

TEST_F(HouseTipTest, RestaurantArticlesShowTheirKindAndPriceAndCutLongTexts) {
  CRestaurantGoodEntry good;
  good.wGoodId = 101;
  good.dwPrice = 35;
  good.strName = "青菜";
  good.strTip = "新鲜的蔬菜";
  tip->DumpRestaurantInfo(&good, 0);
  EXPECT_EQ(Lines(), (TipLines{"青菜#Y", "食材原料#N", "价格：35#N", "新鲜的蔬菜#N"}));
  EXPECT_TRUE(tip->IsShow());
  tip->DumpRestaurantInfo(&good, 1);  // garden produce: no price
  EXPECT_EQ(Lines(), (TipLines{"青菜#Y", "花园果实#N", "新鲜的蔬菜#N"}));

  // 127 bytes then a two-byte character: the character does not fit in 128.
  good.strTip = std::string(127, 'a') + "菜";
  tip->DumpRestaurantInfo(&good, 1);
  ASSERT_EQ(tip->Lines().size(), 3u);
  EXPECT_EQ(tip->Lines()[2].strText, std::string(127, 'a'));

  good.wGoodId = 0;  // no article: the lines go
  tip->DumpRestaurantInfo(&good, 0);
  EXPECT_TRUE(tip->Lines().empty());
  tip->DumpRestaurantInfo(nullptr, 0);
}

// A goods cell of the restaurant windows claims the root's hover tip (kind
// -14) while it is drawn under the pointer; the root's frame builds the
// article's tip from the cell. Another owner of that kind builds nothing.
class SPlainCellProbe : public CControl {
 public:
  void Draw() override { GetRoot()->SetCursorType(-14, this); }
};

TEST_F(HouseTipTest, TheRootsFrameBuildsAGoodsCellsTipFromTheCell) {
  auto* cell = new CRestaurantGoodCtrl;
  m_pRoot->AddControl(cell, 0);
  ASSERT_TRUE(cell->Create(m_pRoot, 10, 10, CRestaurantGoodCtrl::KIND_QUICK_BUY, 0));
  CRestaurantGoodEntry good;
  good.wGoodId = 103;
  good.dwPrice = 12;
  good.strName = "苹果";
  good.strTip = "园中果实";
  cell->SetGood(good);
  CCtrlTip& hover = *m_pRoot->m_pHoverTip;
  auto lines = [&hover] {
    std::vector<std::string> out;
    for (const CCtrlTip::SLine& line : hover.Lines()) out.push_back(line.strText);
    return out;
  };
  DrawFrame();
  EXPECT_TRUE(lines().empty()) << "not under the pointer";
  m_pRoot->m_nPointerX = m_pRoot->m_nPointerY = 20;  // inside the cell
  m_pRoot->m_pHover = cell;
  DrawFrame();
  EXPECT_EQ(lines(), (TipLines{"苹果", "食材原料", "价格：12", "园中果实"}));
  m_pRoot->m_pHover = nullptr;
  m_pRoot->RemoveControl(&cell);

  auto* plain = new SPlainCellProbe;
  m_pRoot->AddControl(plain, 0);
  ASSERT_TRUE(plain->Create(m_pRoot, 10, 10, 49, 48, 0, 0, nullptr));
  hover.ClearLines();
  DrawFrame();
  EXPECT_TRUE(hover.Lines().empty());
  m_pRoot->RemoveControl(&plain);
}

// Items of the restaurant pack (48) are read against the chosen employee:
// job 0 (the first profession) and sex 1 (female).
// The shown restaurant, the own or a visited one, with employee 12 of that
// decoration class and sex.
static void ShowEmployee(bool visited, uint8_t decoration, uint8_t sex) {
  auto feed = [](const std::string& msg) {
    g_RestaurantMgr.ParseRestaurantMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
  };
  feed(packwriter::RestaurantMsg(1, 0, 0, 0, visited ? "Someone" : g_pCharacter->GetName()));
  packwriter::RestaurantEmployeeImage e;
  e.id = 12;
  e.decoration = decoration;
  e.sex = sex;
  feed(packwriter::RestaurantMsg(visited ? 2 : 3, 0, 0, 0,
                                 packwriter::PropList({{2, packwriter::RestaurantEmployeeBytes(e)}})));
}

TEST_F(HouseTipTest, RestaurantPackItemsAreReadAgainstTheChosenEmployee) {
  g_pCharacter->SetName("Ann");
  g_RestaurantEquipMgr.SubmitCurEmployeeId(12);
  const std::string note = "（注：餐厅中物品单击右键可选择导出到原人物包裹）#N";
  const struct {
    const char* what;
    uint16_t stdMode;
    uint8_t need, sex, quality;
    bool visited;
    TipLines expected;
  } cases[] = {
      {"a hat for her profession", 31, 1, 0, 0, false, {"帽子#Y", "适用职业:猎奇士#N", "装备:帽子栏#N", note}},
      {"another profession", 31, 2, 0, 0, false, {"帽子#Y", "适用职业:幻灵师#W", "装备:帽子栏#N", note}},
      {"female clothes, grade 1", 11, 1, 0, 1 << 2, false,
       {"精纯的帽子#" + ColorName(g_EngineSettings.Color(254)), "适用职业:女猎奇士#N", "装备:衣服栏#N", note}},
      {"male clothes: both warn", 10, 1, 0, 0, false, {"帽子#Y", "适用职业:男猎奇士#W", "装备:衣服栏#N", note}},
      {"a boy's jewel: the sex line", 24, 0, 0, 0, false, {"帽子#Y", "男孩饰用#W", "装备:帽子栏#N", note}},
      {"the record's sex", 300, 0, 2, 0, false, {"帽子#Y", "女孩饰用#N", note}},
      {"the visited restaurant's employee", 31, 2, 0, 0, true, {"帽子#Y", "适用职业:幻灵师#N", "装备:帽子栏#N", note}},
      {"cookware classes show nothing", 61, 1, 0, 0, false, {}},
  };
  for (const auto& c : cases) {
    if (c.visited) {
      ShowEmployee(true, 1, 0);
    } else {
      ShowEmployee(false, 0, 1);
    }
    packwriter::ItemImage image;
    image.serial = 8;
    image.name = "帽子";
    image.stdMode = c.stdMode;
    image.need = c.need;
    image.sex = c.sex;
    image.quality = c.quality;
    tagGood item;
    item.SetWire(packwriter::ItemImageBytes(image).data(), 1);
    item.SetFromPack(48);
    tip->DumpInfo(&item);  // the item tip hands it over
    EXPECT_EQ(Lines(), c.expected) << c.what;
    EXPECT_EQ(tip->IsShow(), !c.expected.empty()) << c.what;
  }
  // Without a chosen employee job and sex count as 0.
  g_RestaurantEquipMgr.Clear();
  packwriter::ItemImage image;
  image.serial = 8;
  image.name = "帽子";
  image.stdMode = 29;  // female, the grade's word not shown
  image.need = 1;
  image.quality = 1 << 2;
  tagGood item;
  item.SetWire(packwriter::ItemImageBytes(image).data(), 1);
  tip->DumpRestaurantGood(&item);
  // The grade's word is left out, its name colour is not.
  EXPECT_EQ(Lines(), (TipLines{"帽子#" + ColorName(g_EngineSettings.Color(254)), "适用职业:女猎奇士#W", "装备:外套栏#N",
                               note}));
}

}  // namespace
