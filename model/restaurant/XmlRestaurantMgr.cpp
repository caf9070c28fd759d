/*
 * Loads the restaurant's fixed data from XML into typed tables and looks records up in them. The
 * attribute lists tie XML names to members, and each class's s_AttrTable joins its list to the
 * base table. LoadFile starts the reading, and InitChildElement sorts each child of the root by
 * its name into a map, a vector or the single test record. Maps serve lookups by id, type or
 * level; vectors keep file order, which matters because some records are found by position and
 * colour bands by first match. UpdateNpcTime is the one step that later overwrites loaded values,
 * with counts from the shown restaurant.
 */
#include "model/restaurant/XmlRestaurantMgr.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdint>

#include "model/restaurant/RestaurantMgr.h"

CXmlRestaurantMgr g_XmlRestaurantMgr;

namespace {

// In these lists the second text is the attribute's default and equals the member's initial value
// in the header, so change both together. kXmlAttrEnd closes a list; new rows go before it.
const tagXmlAttr kWashRewardAttrs[] = {
    XmlAttr<&CWashReward::m_nLevel>("level", "0"),
    XmlAttr<&CWashReward::m_nMin>("min", "0"),
    XmlAttr<&CWashReward::m_nMax>("max", "0"),
    kXmlAttrEnd,
};
const tagXmlAttr kWashEventAttrs[] = {
    XmlAttr<&CWashEvent::m_nType>("type", "0"),
    XmlAttr<&CWashEvent::m_nTex>("tex", "0"),
    kXmlAttrEnd,
};
// The num read here lasts only until UpdateNpcTime replaces it.
const tagXmlAttr kNpcTimeAttrs[] = {
    XmlAttr<&CNpcTime::m_nId>("id", "0"),
    XmlAttr<&CNpcTime::m_strName>("name"),
    XmlAttr<&CNpcTime::m_dwNum>("num", "0"),
    XmlAttr<&CNpcTime::m_nTex>("tex", "0"),
    kXmlAttrEnd,
};
const tagXmlAttr kKitchenwareLevelAttrs[] = {
    XmlAttr<&CKitchenwareLevel::m_nId>("id", "0"),
    XmlAttr<&CKitchenwareLevel::m_nMin>("min", "0"),
    XmlAttr<&CKitchenwareLevel::m_nMax>("max", "0"),
    kXmlAttrEnd,
};
const tagXmlAttr kChefNameColorAttrs[] = {
    XmlAttr<&CChefNameColor::m_nMin>("min", "0"),
    XmlAttr<&CChefNameColor::m_nMax>("max", "0"),
    XmlAttr<&CChefNameColor::m_dwColor>("color", "0xFFFFFFFF"),
    kXmlAttrEnd,
};
const tagXmlAttr kFluctuationAttrs[] = {
    XmlAttr<&CFluctuation::m_nValue>("value", "0"),
    XmlAttr<&CFluctuation::m_dwColor>("color", "0xFFFFFFFF"),
    kXmlAttrEnd,
};
const tagXmlAttr kQualityAttrs[] = {
    XmlAttr<&CQuality::m_nMin>("min", "0"),
    XmlAttr<&CQuality::m_nMax>("max", "0"),
    XmlAttr<&CQuality::m_dwColor>("color", "0xFFFFFFFF"),
    kXmlAttrEnd,
};
// Ingredients and bonuses are child elements, not attributes, and arrive through
// CDish::InitChildElement.
const tagXmlAttr kDishAttrs[] = {
    XmlAttr<&CDish::m_nId>("id", "0"),
    XmlAttr<&CDish::m_strName>("name"),
    XmlAttr<&CDish::m_nTex>("tex", "0"),
    XmlAttr<&CDish::m_nType>("type", "0"),
    XmlAttr<&CDish::m_nPrice>("price", "0"),
    XmlAttr<&CDish::m_nPopularity>("popularity", "0"),
    XmlAttr<&CDish::m_nChoose>("choose", "0"),
    XmlAttr<&CDish::m_nKnife>("knife", "0"),
    XmlAttr<&CDish::m_nSeason>("season", "0"),
    XmlAttr<&CDish::m_nCook>("cook", "0"),
    XmlAttr<&CDish::m_nCost>("cost", "0"),
    XmlAttr<&CDish::m_nStarLevel>("starlevel", "0"),
    XmlAttr<&CDish::m_nChefLevel>("cheflevel", "0"),
    kXmlAttrEnd,
};
const tagXmlAttr kPlusItemAttrs[] = {
    XmlAttr<&CPlusItem::m_strName>("name"),
    XmlAttr<&CPlusItem::m_nValue>("value", "0"),
    XmlAttr<&CPlusItem::m_nTime>("time", "0"),
    kXmlAttrEnd,
};
const tagXmlAttr kMaterialAttrs[] = {
    XmlAttr<&CMaterial::m_nId>("id", "0"),
    XmlAttr<&CMaterial::m_strName>("name"),
    XmlAttr<&CMaterial::m_nNum>("num", "0"),
    kXmlAttrEnd,
};
const tagXmlAttr kGoodAttrs[] = {
    XmlAttr<&CRestaurantGood::m_nId>("id", "0"),
    XmlAttr<&CRestaurantGood::m_nTex>("tex", "0"),
    XmlAttr<&CRestaurantGood::m_nPrice>("price", "0"),
    XmlAttr<&CRestaurantGood::m_strName>("name"),
    XmlAttr<&CRestaurantGood::m_strTip>("tip"),
    kXmlAttrEnd,
};
// The id is stored, but GetNpc finds a figure by its place in the file.
const tagXmlAttr kNpcAttrs[] = {
    XmlAttr<&CRestaurantNPC::m_nId>("id", "1"),
    XmlAttr<&CRestaurantNPC::m_strName>("name"),
    XmlAttr<&CRestaurantNPC::m_nShape>("shape", "2"),
    XmlAttr<&CRestaurantNPC::m_nType>("type", "0"),
    XmlAttr<&CRestaurantNPC::m_nOffset>("offset", "0"),
    kXmlAttrEnd,
};
const tagXmlAttr kTestAttrs[] = {
    XmlAttr<&CRestaurantTest::m_nId>("id", "1"),
    kXmlAttrEnd,
};
// As with the guest figures, lvl plays no part in the lookup: GetLvlInfo counts records, so the
// file must list the levels in order.
const tagXmlAttr kLvlInfoAttrs[] = {
    XmlAttr<&CRestaurantLvlInfo::m_nLvl>("lvl", "1"),
    XmlAttr<&CRestaurantLvlInfo::m_nTableMoney>("tablemoney", "0"),
    XmlAttr<&CRestaurantLvlInfo::m_nTableRepute>("tablerepute", "0"),
    XmlAttr<&CRestaurantLvlInfo::m_nGardenLvl>("gardenlvl", "0"),
    XmlAttr<&CRestaurantLvlInfo::m_nRestaurantMoney>("restaurantmoney", "0"),
    XmlAttr<&CRestaurantLvlInfo::m_nRestaurantRepute>("restaurantrepute", "0"),
    kXmlAttrEnd,
};
const tagXmlAttr kStrengthenAttrs[] = {
    XmlAttr<&CStrenthenLvlInfo::m_nLvl>("lvl", "1"),
    XmlAttr<&CStrenthenLvlInfo::m_nSucProb>("SucProb", "0"),
    XmlAttr<&CStrenthenLvlInfo::m_nStrengthenValue>("StrengthenValue", "0"),
    XmlAttr<&CStrenthenLvlInfo::m_nExpAdd>("ExpAdd", "0"),
    kXmlAttrEnd,
};

constexpr bool kExactNames = false;  // element names are compared with case

// Turns a 1-based position into an index. Position 0 becomes -1 and yields null, which is how a
// table with required level 0 comes to an opening cost of 0.
template <class T>
const T* AtPosition(const std::vector<T>& list, int position) {
  return XmlRecordAt(list, position - 1);
}

// Walks the map in key order and copies the first record that passes; out keeps its old content
// when none does.
template <class Map, class Record, class Pred>
bool FirstMatching(const Map& map, Record& out, Pred pred) {
  for (const auto& [key, record] : map) {
    if (pred(record)) {
      out = record;
      return true;
    }
  }
  return false;
}

}  // namespace

// A record class with attributes of its own needs its table defined here, naming the base table
// first and its own list second.
const tagXmlAttrTable CWashReward::s_AttrTable = {&CXmlObj::s_AttrTable, kWashRewardAttrs};
const tagXmlAttrTable CWashEvent::s_AttrTable = {&CXmlObj::s_AttrTable, kWashEventAttrs};
const tagXmlAttrTable CNpcTime::s_AttrTable = {&CXmlObj::s_AttrTable, kNpcTimeAttrs};
const tagXmlAttrTable CKitchenwareLevel::s_AttrTable = {&CXmlObj::s_AttrTable, kKitchenwareLevelAttrs};
const tagXmlAttrTable CChefNameColor::s_AttrTable = {&CXmlObj::s_AttrTable, kChefNameColorAttrs};
const tagXmlAttrTable CFluctuation::s_AttrTable = {&CXmlObj::s_AttrTable, kFluctuationAttrs};
const tagXmlAttrTable CQuality::s_AttrTable = {&CXmlObj::s_AttrTable, kQualityAttrs};
const tagXmlAttrTable CDish::s_AttrTable = {&CXmlObj::s_AttrTable, kDishAttrs};
const tagXmlAttrTable CPlusItem::s_AttrTable = {&CXmlObj::s_AttrTable, kPlusItemAttrs};
const tagXmlAttrTable CMaterial::s_AttrTable = {&CXmlObj::s_AttrTable, kMaterialAttrs};
const tagXmlAttrTable CRestaurantGood::s_AttrTable = {&CXmlObj::s_AttrTable, kGoodAttrs};
const tagXmlAttrTable CRestaurantNPC::s_AttrTable = {&CXmlObj::s_AttrTable, kNpcAttrs};
const tagXmlAttrTable CRestaurantTest::s_AttrTable = {&CXmlObj::s_AttrTable, kTestAttrs};
const tagXmlAttrTable CRestaurantLvlInfo::s_AttrTable = {&CXmlObj::s_AttrTable, kLvlInfoAttrs};
const tagXmlAttrTable CStrenthenLvlInfo::s_AttrTable = {&CXmlObj::s_AttrTable, kStrengthenAttrs};

namespace {

// A dish's extras element: it has no attributes and does not clear itself,
// so every "dishplus" of a dish adds its "plusitem" children to the dish's
// one list.
class CDishPlus : public CXmlObj {
 public:
  // Keeps a reference to the dish's list, so the object must not outlive the dish;
  // CDish::InitChildElement uses it as a temporary only.
  explicit CDishPlus(std::vector<CPlusItem>& items) : m_Items(items) {}
  void Clear() override {}
  bool InitChildElement(TiXmlElement* element) override {
    return XmlReadChild(element, "plusitem", kExactNames, m_Items);
  }

 private:
  std::vector<CPlusItem>& m_Items;
};

}  // namespace

// A dish with two "dishplus" children holding 2 and 1 items ends up with 3 entries in m_Plus. The
// element counts as handled once its name matches, whatever Init returns; other names are tried as
// "material".
bool CDish::InitChildElement(TiXmlElement* element) {
  if (CmpName(element, "dishplus", kExactNames)) {
    CDishPlus(m_Plus).Init(element);
    return true;
  }
  return XmlReadChild(element, "material", kExactNames, m_Materials);
}

// Both lists grow by appending, so a record that is read again would otherwise keep the extras and
// ingredients of its earlier content.
void CDish::Clear() {
  CXmlTextRecord::Clear();
  m_Plus.clear();
  m_Materials.clear();
}

// The flag is set only on success, so a failed load can be repeated while a good one is never read
// twice.
void CXmlRestaurantMgr::LoadFile(const char* path) {
  if (m_bLoaded) return;
  // Guest numbers are positions in this list; entries left from an earlier attempt would shift
  // every figure after them.
  m_Npcs.clear();
  if (LoadPlainFile(path)) m_bLoaded = 1;
}

// Leaves m_bLoaded as it is: after a successful load, LoadFile does not fill the emptied tables
// again.
void CXmlRestaurantMgr::Clear() {
  m_WashRewards.clear();
  m_WashEvents.clear();
  m_NpcTimes.clear();
  m_KitchenwareLevels.clear();
  m_ChefNameColors.clear();
  m_Fluctuations.clear();
  m_Qualities.clear();
  m_Dishes.clear();
  m_Goods.clear();
  m_Npcs.clear();
  m_LvlInfos.clear();
  m_StrengthenLvls.clear();
  m_Test = CRestaurantTest();
}

// The readers are tried in turn until one accepts the element's name; an element none of them
// knows gives false.
bool CXmlRestaurantMgr::InitChildElement(TiXmlElement* e) {
  const bool x = kExactNames;
  if (CmpName(e, "test", x)) return m_Test.Init(e);
  // Records with a key keep the first of duplicates: of two dishes with id 7, the later one is
  // dropped. The plain vectors take every record, duplicates included.
  return XmlReadKeepFirst<CWashReward>(e, "washreward", x, m_WashRewards, [](auto& r) { return r.m_nLevel; }) ||
         XmlReadKeepFirst<CWashEvent>(e, "washevent", x, m_WashEvents, [](auto& r) { return r.m_nType; }) ||
         XmlReadKeepFirst<CNpcTime>(e, "npctime", x, m_NpcTimes, [](auto& r) { return r.m_nId; }) ||
         XmlReadChild(e, "kitchenwarelevel", x, m_KitchenwareLevels) ||
         XmlReadChild(e, "chefnamecolor", x, m_ChefNameColors) || XmlReadChild(e, "fluctuation", x, m_Fluctuations) ||
         XmlReadChild(e, "qualitycolor", x, m_Qualities) ||
         XmlReadKeepFirst<CDish>(e, "dish", x, m_Dishes, [](auto& r) { return r.m_nId; }) ||
         XmlReadKeepFirst<CRestaurantGood>(e, "good", x, m_Goods, [](auto& r) { return r.m_nId; }) ||
         XmlReadChild(e, "NPC", x, m_Npcs) || XmlReadChild(e, "LvlInfo", x, m_LvlInfos) ||
         XmlReadChild(e, "StrengthenLevel", x, m_StrengthenLvls);
}

// Copies the whole dish with its lists, and leaves out untouched for an unknown id. FindDish
// avoids the copy.
bool CXmlRestaurantMgr::GetDishByID(int id, CDish& out) const {
  const CDish* dish = FindDish(id);
  if (dish) out = *dish;
  return dish != nullptr;
}

// The pointer leads into the map, so it must not be kept across Clear.
const CDish* CXmlRestaurantMgr::FindDish(int id) const { return XmlFindRecord(m_Dishes, id); }

bool CXmlRestaurantMgr::GetGoodByID(int id, CRestaurantGood& out) const {
  const CRestaurantGood* good = XmlFindRecord(m_Goods, id);
  if (good) out = *good;
  return good != nullptr;
}

bool CXmlRestaurantMgr::GetNpcTimeByID(int id, CNpcTime& out) const {
  const CNpcTime* card = XmlFindRecord(m_NpcTimes, id);
  if (card) out = *card;
  return card != nullptr;
}

// Has to run again whenever the other restaurant is shown or its counts change, since the cards
// hold a copy. The id is cut to a byte for the query, so card ids must stay within 0 to 255 to be
// told apart.
void CXmlRestaurantMgr::UpdateNpcTime() {
  const CRestaurant& shown = g_RestaurantMgr.GetCurRestaurant();
  for (auto& [id, card] : m_NpcTimes) card.m_dwNum = shown.GetNpcTimeCount(static_cast<BYTE>(id));
}

// The map is keyed by this same type, so at most one record can match.
bool CXmlRestaurantMgr::GetWashEventByType(int type, CWashEvent& out) const {
  return FirstMatching(m_WashEvents, out, [type](const CWashEvent& e) { return e.m_nType == type; });
}

bool CXmlRestaurantMgr::GetWashRewardByLevel(int level, CWashReward& out) const {
  return FirstMatching(m_WashRewards, out, [level](const CWashReward& r) { return r.m_nLevel == level; });
}

DWORD CXmlRestaurantMgr::GetFluctuationColor(DWORD value) const {
  // Only the low word counts: 0x10064 is looked up as 100. An entry with a negative value or one
  // above 65535 can never match.
  const int wanted = static_cast<WORD>(value);
  for (const CFluctuation& f : m_Fluctuations) {
    if (f.m_nValue == wanted) return f.m_dwColor;
  }
  return 0xFFFFFFFF;
}

// Both ends belong to a band, so with bands 0-50 and 50-80 a value of 50 takes the first colour.
// With 0-50 and 51-80, 50.5 falls into the gap and gets white.
DWORD CXmlRestaurantMgr::GetQualityColorByValue(float value) const {
  for (const CQuality& q : m_Qualities) {
    if (static_cast<float>(q.m_nMin) <= value && value <= static_cast<float>(q.m_nMax)) return q.m_dwColor;
  }
  return 0xFFFFFFFF;
}

// Inserting a figure in the middle of the file renumbers all that follow, and the guest numbers
// sent in table messages count on this order.
const CRestaurantNPC* CXmlRestaurantMgr::GetNpc(int position) const { return AtPosition(m_Npcs, position); }
const CRestaurantLvlInfo* CXmlRestaurantMgr::GetLvlInfo(int position) const {
  return AtPosition(m_LvlInfos, position);
}
const CStrenthenLvlInfo* CXmlRestaurantMgr::GetStrengthenLvlInfo(int position) const {
  return AtPosition(m_StrengthenLvls, position);
}

// Each level is rounded down by itself before summing: base 90 with two levels of 5 percent gives
// 4 + 4 = 8, not the 9 of a single 10 percent. Levels beyond the table add nothing.
int CXmlRestaurantMgr::CalcStrengthenBonus(WORD base, DWORD levels) const {
  // Summed wide: a file's percentages may be any int.
  int64_t bonus = 0;
  for (DWORD i = 0; i < levels && i < m_StrengthenLvls.size(); i++) {
    // The floor of 1 holds for a zero or negative percentage too, and for base 0, where three
    // levels give 3.
    bonus += std::max<int64_t>(1, int64_t{base} * m_StrengthenLvls[i].m_nStrengthenValue / 100);
  }
  // Every term is at least 1, so the sum cannot go negative and only the upper end needs a limit
  // before the cast.
  return static_cast<int>(std::min<int64_t>(bonus, INT32_MAX));
}
