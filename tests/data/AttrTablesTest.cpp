// Every data class's attribute table as the data files' schemas give it: the
// attributes in table order with their kinds and defaults, and the table each
// one links to. A wrong default shows only in an element that leaves its
// attribute out, which the demo files never do.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "model/chat/EmoteMgr.h"
#include "data/ACMethodMgr.h"
#include "data/AreaConfig.h"
#include "data/AutoPickMgr.h"
#include "data/ItemTemplates.h"
#include "data/NonsuchBallMgr.h"
#include "data/NpcListMgr.h"
#include "data/TipsMgr.h"
#include "data/WindowHelpMgr.h"
#include "data/WishMgr.h"
#include "data/XmlGuildSkillMgr.h"
#include "data/XmlMagicMgr.h"
#include "data/XmlObj.h"
#include "data/XmlPKMagicMgr.h"
#include "data/XmlPetSkillMgr.h"
#include "garden/XmlGardenMgr.h"
#include "model/guild/GuildCards.h"
#include "help/TraceMarkup.h"
#include "model/house/HomeHelp.h"
#include "model/restaurant/XmlRestaurantMgr.h"

namespace {

// One table: the class, its table, the table it links to, and its
// attributes in order, each "kind:name" or "kind:name=default" with the kinds
// t(ext), d(ecimal), h(exadecimal); no default means empty text or 0.
struct SAttrTableRow {
  // Only names the row in a failure message; nothing is looked up by it.
  const char* className;
  const tagXmlAttrTable* table;
  // Compared by address, so it must be the very table the class links to, not one with equal
  // contents.
  const tagXmlAttrTable* next;
  // Compared as one string, so order, single spaces, kind letters and spelling all have to match
  // what AttrTableText builds.
  const char* attrs;
};

// Takes both the name and the table from the class, so the two cannot drift apart. It fits only
// classes that link straight to CXmlObj; a class that links elsewhere needs its row written out,
// as CStdMode does with CShape.
#define ATTR_ROW(C, attrs) {#C, &C::s_AttrTable, &CXmlObj::s_AttrTable, attrs}

// The test walks these rows and nothing else, so a new data class stays unchecked until it gets a
// row here. When an attribute is added to a class, its entry goes at the same position in the
// string as in the table. Hexadecimal defaults need 0x and eight upper-case digits.
const SAttrTableRow kAttrTableRows[] = {
    // Items, tips, crafting, pick-up, emotes, decoration ball
    ATTR_ROW(CXmlSimItem,
             "t:Name d:Index d:StdMode d:Shape d:Looks d:Need d:PkNeed d:Price d:MoneyType t:Obtain d:Dura d:DuraMax "
             "d:AC1 d:AC2 d:DC1 d:DC2 d:MAC1 d:MAC2 d:MC1 d:MC2 d:SEX"),
    ATTR_ROW(CXmlItem, "t:Name t:ForgeNeed"),
    ATTR_ROW(CShape, "d:ShapeId d:Use=-1 d:Split=-1 d:BackColor d:Vender=-1 d:TipsFlag"),
    {"CStdMode", &CStdMode::s_AttrTable, &CShape::s_AttrTable, "d:StdModeId"},
    ATTR_ROW(CACTips, "t:ItemName"),
    ATTR_ROW(CACMethod, "t:SkillName t:ItemType d:SkillLvl d:ItemLvl d:ItemJob=7"),
    ATTR_ROW(CACItem, "d:iNum"),
    ATTR_ROW(CXmlAutoPickType, "t:Name"),
    ATTR_ROW(CXmlAutoPickItem, "t:Name d:Pick=1 d:SemiDrug d:UseSemiOn"),
    ATTR_ROW(CEmote, "t:Chn t:Eng"),
    ATTR_ROW(CType, "t:name"),
    ATTR_ROW(CNonsuchBallMgr, "t:name"),
    // Magic, skills, guild cards, wishes
    ATTR_ROW(CXmlMagic, "d:Id d:Job d:Passive d:PosX d:PosY t:Name"),
    ATTR_ROW(CXmlPetSkill, "t:Name d:Id"),
    ATTR_ROW(CXmlPKMagic, "d:Id d:Job d:Passive d:Natrue d:PosX d:PosY d:Icon t:Name"),
    ATTR_ROW(CXmlGuildSkillData, "d:Id d:PosX d:PosY d:Tex t:Name"),
    ATTR_ROW(CxmlMagicLevel, "d:Need"),
    ATTR_ROW(CXmlPetSkillDetail, "t:Need d:Fee=-1"),
    ATTR_ROW(CxmlPKMagicLevel, "d:Lvl d:Money d:Reputation"),
    ATTR_ROW(CXmlGuildSkillLevel, "d:Lvl d:attack d:contribution d:time"),
    ATTR_ROW(CXmlPassivePetSkill, "t:Name d:Id d:HiddenId"),
    ATTR_ROW(CCommenCard, "t:Name d:ID d:MCrystalSpend d:MaxUse"),
    ATTR_ROW(CLvlDetail, "d:MCrystalSpend d:CastlelvlNeed d:SchoolLvlNeed d:MCrystalSpend1 d:HonorNeed d:LevelNeed"),
    ATTR_ROW(CMagicWish, "t:Name d:WishId d:WishTex t:Tips d:Open"),
    ATTR_ROW(CWishLevel, "t:Effect d:EffectNum d:PowerCost d:Dura d:NeedGeoIndex"),
    // Furniture handbook
    ATTR_ROW(CFurnitureSeries, "t:Name d:SeriesId"),
    ATTR_ROW(CFurniture, "t:Name t:Description"),
    ATTR_ROW(CFurnitureGrade, "t:Name d:GradeButtonIndex=1 d:ItemTex=1 d:ItemIndex t:Recommend"),
    ATTR_ROW(CResourceIndex, "d:Index"),
    ATTR_ROW(CSeriesContentMgr, "t:Name t:More d:MaxPetNum"),
    ATTR_ROW(CCardHelper, "t:Name t:SurName"),
    ATTR_ROW(CHomeHelpText, "t:Name"),
    ATTR_ROW(CSeriesFolder, "d:FolderId t:Name"),
    ATTR_ROW(CSeriesIdInContent, "t:SuitablePet d:SeriesId d:PicId t:Name"),
    // Restaurant
    ATTR_ROW(CWashReward, "d:level d:min d:max"),
    ATTR_ROW(CWashEvent, "d:type d:tex"),
    ATTR_ROW(CNpcTime, "d:id t:name h:num d:tex"),
    ATTR_ROW(CKitchenwareLevel, "d:id d:min d:max"),
    ATTR_ROW(CChefNameColor, "d:min d:max h:color=0xFFFFFFFF"),
    ATTR_ROW(CFluctuation, "d:value h:color=0xFFFFFFFF"),
    ATTR_ROW(CQuality, "d:min d:max h:color=0xFFFFFFFF"),
    ATTR_ROW(CDish, "d:id t:name d:tex d:type d:price d:popularity d:choose d:knife d:season d:cook d:cost d:starlevel "
                    "d:cheflevel"),
    ATTR_ROW(CRestaurantGood, "d:id d:tex d:price t:name t:tip"),
    ATTR_ROW(CRestaurantNPC, "d:id=1 t:name d:shape=2 d:type d:offset"),
    ATTR_ROW(CRestaurantLvlInfo,
             "d:lvl=1 d:tablemoney d:tablerepute d:gardenlvl d:restaurantmoney d:restaurantrepute"),
    ATTR_ROW(CRestaurantTest, "d:id=1"),
    ATTR_ROW(CStrenthenLvlInfo, "d:lvl=1 d:SucProb d:StrengthenValue d:ExpAdd"),
    ATTR_ROW(CPlusItem, "t:name d:value d:time"),
    ATTR_ROW(CMaterial, "d:id t:name d:num"),
    // Garden
    ATTR_ROW(CPlantItem, "d:id d:tex t:name d:type d:need_garden_level d:growth_cycle d:probability d:multiple "
                         "d:base_yield d:buy_price d:sale_price d:temperature d:light d:humidity d:adaptability"),
    ATTR_ROW(CToolCardStoreItem, "d:id t:rule"),
    ATTR_ROW(CBackgroundItem, "d:id t:name t:tips d:tex"),
    ATTR_ROW(CAnimationItem, "d:id t:name=操作动画 d:tex d:speed=100 d:loop=1"),
    ATTR_ROW(CLevelDetail, "d:lvl d:LoveNeed d:YieldNeed1 d:YieldNeed2 d:YieldLvl d:TimeNeed"),
    ATTR_ROW(CLandKaifa, "d:garden_level d:kaifa_price"),
    ATTR_ROW(CLandOper, "d:cur_level d:levelup_plus d:levelup_price"),
    ATTR_ROW(CGardenHint, "d:id t:hint"),
    ATTR_ROW(CStealConfig, "d:lvl=1 d:exp=99999 d:strength=10 d:strength_daily=10"),
    ATTR_ROW(CSpecialPlantGuard, "d:id d:guard_time"),
    ATTR_ROW(CLevel, "d:lvl d:probability d:multiple d:guard_time_5 d:guard_time_8 d:guard_time_12 d:guard_time_16"),
    ATTR_ROW(CVisitCellHint, "d:id t:str"),
    ATTR_ROW(CCellLevel, "d:level d:honey d:min_id d:max_id d:tex d:frame_tex"),
    ATTR_ROW(CCellProperty, "d:id t:name0 t:name1 d:tex0 d:tex1 d:pos"),
    ATTR_ROW(CCellTex, "d:id d:tex0 d:tex1"),
    ATTR_ROW(CCell, "d:row d:col d:number d:id d:level"),
    // Window help, NPC list, online award, trace items
    ATTR_ROW(CXmlWndHelp, "t:Name d:Width d:Height"),
    ATTR_ROW(CMapNode, "d:Index t:Name"),
    ATTR_ROW(CNpcNode, "t:Name t:Job d:X d:Y"),
    ATTR_ROW(CMonsterNode, "t:Name d:X d:Y"),
    ATTR_ROW(COnlineAward, "t:content"),
    ATTR_ROW(CTaskNpcItem, "t:Name h:Color=0xFF00FF00"),
    ATTR_ROW(CTaskMonsterItem, "t:Name h:Color=0xFF00FF00"),
    ATTR_ROW(CTaskLocationItem, "t:Name h:Color=0xFFFFFF00"),
    ATTR_ROW(CTaskTextItem, "t:Name h:Color=0xFFFF7D00"),
};

#undef ATTR_ROW

// An unexpected kind becomes 'r', a letter that no row uses, so the comparison fails and shows
// where the kind is wrong.
char AttrKindLetter(int kind) {
  switch (kind) {
    case XML_ATTR_TEXT: return 't';
    case XML_ATTR_INT: return 'd';
    case XML_ATTR_HEX: return 'h';
    default: return 'r';
  }
}

// A table's attributes written as its row writes them: the default as its
// kind converts it, left out where it is empty text or 0.
std::string AttrTableText(const tagXmlAttr* attrs) {
  std::string text;
  // The list carries no count: it ends at the first entry that lacks a name or a setter. An
  // attribute declared without a setter therefore cuts the text short, and the row fails on
  // everything from there on.
  for (const tagXmlAttr* a = attrs; a && a->pszName && a->pfnSet; a++) {
    // The default goes through the converter instead of being compared as written, so an integer
    // default of "0" and an absent one give the same text.
    const tagXmlValue v = XmlConvert(a->nType, a->pszDefault);
    std::string def;
    // Relies on the converter giving a readable string, empty at least, for a text attribute
    // without a default.
    if (a->nType == XML_ATTR_TEXT && *v.pszText) def = v.pszText;
    if (a->nType == XML_ATTR_INT && v.nInt) def = std::to_string(v.nInt);
    // Printed in a fixed width so that each value has one spelling: the colour default of
    // CTaskNpcItem comes out as "0xFF00FF00". That takes 11 bytes with the terminator, within the
    // 16 of the buffer.
    if (a->nType == XML_ATTR_HEX && v.dwHex) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(v.dwHex));
      def = hex;
    }
    // The space goes before every attribute but the first, so the text has none at its end to
    // upset the comparison.
    if (!text.empty()) text += ' ';
    text += AttrKindLetter(a->nType);
    text += ':';
    text += a->pszName;
    // For CShape, ShapeId has no default and stays "d:ShapeId", while Use converts to -1 and
    // becomes "d:Use=-1".
    if (!def.empty()) text += "=" + def;
  }
  return text;
}

TEST(AttrTables, EveryDataClassDeclaresItsAttributesInOrderWithTheirKindsAndDefaults) {
  // Both checks are EXPECT, so one run reports every row that differs instead of stopping at the
  // first.
  for (const SAttrTableRow& row : kAttrTableRows) {
    EXPECT_EQ(AttrTableText(row.table->pAttrs), row.attrs) << row.className;
    // The attribute text covers only the class's own entries; attributes reached through the link
    // would go missing unnoticed if the link itself were not compared.
    EXPECT_EQ(row.table->pNext, row.next) << row.className << " links to another table";
  }
}

// The table test reads declarations only. This one runs Init on two classes and looks at the
// members, so a default that is declared but not stored is caught too.
TEST(AttrTables, AnElementWithoutTheAttributeKeepsTheDefault) {
  // The defaults reach the members: an element without the attribute keeps them.
  CACMethod recipe;
  // A null element stands for one in which no attribute is found, so what the members hold
  // afterwards did not come from a file.
  recipe.Init(nullptr);
  // The same 7 as ItemJob in the CACMethod row; being nonzero, it cannot be mistaken for a member
  // that was merely zeroed.
  EXPECT_EQ(recipe.m_nItemJob, 7);
  CXmlAutoPickItem item;
  item.Init(nullptr);
  // Matches Pick=1 in the CXmlAutoPickItem row, so an item that omits the attribute is picked up.
  EXPECT_EQ(item.m_nPick, 1);
}

}  // namespace
