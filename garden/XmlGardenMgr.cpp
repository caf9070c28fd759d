/*
 * Keeps the garden's configuration tables, read from XML, and answers lookups on them. The
 * attribute tables at the top tie XML attribute names to record members, and InitChildElement
 * sorts each element into its container by element name. Getters then search by key and report a
 * missing record with false, null, 0 or an empty string. Growth stage, picture and guard time are
 * computed from the loaded records rather than stored. ClearGuardTimes and ResetCellIds change
 * loaded records in place, so later lookups see the altered values.
 */
#include "garden/XmlGardenMgr.h"

#include "garden/GardenCellMgr.h"
#include "garden/GardenMgr.h"

// The one shared instance. CLevel::GetGuardTime reads it too, so special guard times come from
// here whichever object holds the level.
CXmlGardenMgr g_XmlGardenMgr;

namespace {

// Both in seconds. The hour serves twice, as the limit of the early stage and as the factor that
// turns growth hours into seconds.
constexpr int kGrowSownSeconds = 20, kGrowFirstHour = 3600;
// 3650 days of 86400 seconds, which still fits a 32-bit DWORD.
constexpr DWORD kWitherSeconds = 315360000;  // ten years past ripening
// Stages 4 to 7 are the four quarters of the growth time. GetGrowStage and GetStageRemain
// calculate with these numbers, so they must stay consecutive.
constexpr int kStageSown = 2, kStageFirstHour = 3, kStageFirstQuarter = 4, kStageLastQuarter = 7;
constexpr int kStageRipe = 8, kStageWithered = 9;
// Ripe plants use the same picture offset as stage 7, and withered ones share a single picture
// whatever the plant.
constexpr int kRipeTexOffset = 7, kWitheredTex = 499;

// Each entry ties an attribute name to a member. The lists are handed on as bare pointers without
// a length, so kXmlAttrEnd must stay last.
const tagXmlAttr kPlantAttrs[] = {
    XmlAttr<&CPlantItem::m_nId>("id"),
    XmlAttr<&CPlantItem::m_nTex>("tex"),
    XmlAttr<&CPlantItem::m_strName>("name"),
    XmlAttr<&CPlantItem::m_nType>("type"),
    XmlAttr<&CPlantItem::m_nNeedGardenLevel>("need_garden_level"),
    XmlAttr<&CPlantItem::m_nGrowthCycle>("growth_cycle"),
    XmlAttr<&CPlantItem::m_nProbability>("probability"),
    XmlAttr<&CPlantItem::m_nMultiple>("multiple"),
    XmlAttr<&CPlantItem::m_nBaseYield>("base_yield"),
    XmlAttr<&CPlantItem::m_nBuyPrice>("buy_price"),
    XmlAttr<&CPlantItem::m_nSalePrice>("sale_price"),
    XmlAttr<&CPlantItem::m_nTemperature>("temperature"),
    XmlAttr<&CPlantItem::m_nLight>("light"),
    XmlAttr<&CPlantItem::m_nHumidity>("humidity"),
    XmlAttr<&CPlantItem::m_nAdaptability>("adaptability"),
    kXmlAttrEnd,
};
const tagXmlAttr kToolCardAttrs[] = {
    XmlAttr<&CToolCardStoreItem::m_nId>("id"),
    XmlAttr<&CToolCardStoreItem::m_strRule>("rule"),
    kXmlAttrEnd,
};
const tagXmlAttr kBackgroundAttrs[] = {
    XmlAttr<&CBackgroundItem::m_nId>("id"),
    XmlAttr<&CBackgroundItem::m_strName>("name"),
    XmlAttr<&CBackgroundItem::m_strTips>("tips"),
    XmlAttr<&CBackgroundItem::m_nTex>("tex"),
    kXmlAttrEnd,
};
const tagXmlAttr kAnimationAttrs[] = {
    XmlAttr<&CAnimationItem::m_nId>("id"),
    XmlAttr<&CAnimationItem::m_strName>("name", "操作动画"),
    XmlAttr<&CAnimationItem::m_nTex>("tex"),
    XmlAttr<&CAnimationItem::m_nSpeed>("speed", "100"),
    XmlAttr<&CAnimationItem::m_nLoop>("loop", "1"),
    kXmlAttrEnd,
};
const tagXmlAttr kLevelDetailAttrs[] = {
    XmlAttr<&CLevelDetail::m_nLvl>("lvl"),
    XmlAttr<&CLevelDetail::m_nLoveNeed>("LoveNeed"),
    XmlAttr<&CLevelDetail::m_nYieldNeed1>("YieldNeed1"),
    XmlAttr<&CLevelDetail::m_nYieldNeed2>("YieldNeed2"),
    XmlAttr<&CLevelDetail::m_nYieldLvl>("YieldLvl"),
    XmlAttr<&CLevelDetail::m_nTimeNeed>("TimeNeed"),
    kXmlAttrEnd,
};
const tagXmlAttr kLandKaifaAttrs[] = {
    XmlAttr<&CLandKaifa::m_nGardenLevel>("garden_level"),
    XmlAttr<&CLandKaifa::m_nKaifaPrice>("kaifa_price"),
    kXmlAttrEnd,
};
const tagXmlAttr kLandOperAttrs[] = {
    XmlAttr<&CLandOper::m_nCurLevel>("cur_level"),
    XmlAttr<&CLandOper::m_nLevelupPlus>("levelup_plus"),
    XmlAttr<&CLandOper::m_nLevelupPrice>("levelup_price"),
    kXmlAttrEnd,
};
const tagXmlAttr kHintAttrs[] = {
    XmlAttr<&CGardenHint::m_nId>("id"),
    XmlAttr<&CGardenHint::m_strHint>("hint"),
    kXmlAttrEnd,
};
const tagXmlAttr kStealAttrs[] = {
    XmlAttr<&CStealConfig::m_nLvl>("lvl", "1"),
    XmlAttr<&CStealConfig::m_nExp>("exp", "99999"),
    XmlAttr<&CStealConfig::m_nStrength>("strength", "10"),
    XmlAttr<&CStealConfig::m_nStrengthDaily>("strength_daily", "10"),
    kXmlAttrEnd,
};
const tagXmlAttr kSpecialGuardAttrs[] = {
    XmlAttr<&CSpecialPlantGuard::m_nId>("id"),
    XmlAttr<&CSpecialPlantGuard::m_nGuardTime>("guard_time"),
    kXmlAttrEnd,
};
// The four guard times belong to growth cycles of 5, 8, 12 and 16; GetGuardTime picks one by the
// plant's cycle.
const tagXmlAttr kLevelAttrs[] = {
    XmlAttr<&CLevel::m_nLvl>("lvl"),
    XmlAttr<&CLevel::m_nProbability>("probability"),
    XmlAttr<&CLevel::m_nMultiple>("multiple"),
    XmlAttr<&CLevel::m_nGuardTime5>("guard_time_5"),
    XmlAttr<&CLevel::m_nGuardTime8>("guard_time_8"),
    XmlAttr<&CLevel::m_nGuardTime12>("guard_time_12"),
    XmlAttr<&CLevel::m_nGuardTime16>("guard_time_16"),
    kXmlAttrEnd,
};
const tagXmlAttr kVisitCellHintAttrs[] = {
    XmlAttr<&CVisitCellHint::m_nId>("id"),
    XmlAttr<&CVisitCellHint::m_strStr>("str"),
    kXmlAttrEnd,
};
// The ids from min_id to max_id, both included, belong to one level; FindCellLevel searches by
// that range.
const tagXmlAttr kCellLevelAttrs[] = {
    XmlAttr<&CCellLevel::m_nLevel>("level"),
    XmlAttr<&CCellLevel::m_nHoney>("honey"),
    XmlAttr<&CCellLevel::m_nMinId>("min_id"),
    XmlAttr<&CCellLevel::m_nMaxId>("max_id"),
    XmlAttr<&CCellLevel::m_nTex>("tex"),
    XmlAttr<&CCellLevel::m_nFrameTex>("frame_tex"),
    kXmlAttrEnd,
};
// Names and pictures come in pairs, one for each board variant; GetName and GetTex choose between
// them at the time of the call.
const tagXmlAttr kCellPropertyAttrs[] = {
    XmlAttr<&CCellProperty::m_nId>("id"),
    XmlAttr<&CCellProperty::m_strName0>("name0"),
    XmlAttr<&CCellProperty::m_strName1>("name1"),
    XmlAttr<&CCellProperty::m_nTex0>("tex0"),
    XmlAttr<&CCellProperty::m_nTex1>("tex1"),
    XmlAttr<&CCellProperty::m_nPos>("pos"),
    kXmlAttrEnd,
};
const tagXmlAttr kCellTexAttrs[] = {
    XmlAttr<&CCellTex::m_nId>("id"),
    XmlAttr<&CCellTex::m_nTex0>("tex0"),
    XmlAttr<&CCellTex::m_nTex1>("tex1"),
    kXmlAttrEnd,
};
// The number is the key under which a cell is stored, while the id can change after loading, as
// ResetCellIds shows.
const tagXmlAttr kCellAttrs[] = {
    XmlAttr<&CCell::m_nRow>("row"),
    XmlAttr<&CCell::m_nCol>("col"),
    XmlAttr<&CCell::m_nNumber>("number"),
    XmlAttr<&CCell::m_nId>("id"),
    XmlAttr<&CCell::m_nLevel>("level"),
    kXmlAttrEnd,
};

// A single record that a later element replaces.
template <class T, class Element>
bool XmlReadSingle(Element* element, const char* name, T& record) {
  // False means the element has another name, which lets the chain in InitChildElement try the
  // next reader.
  if (!CXmlObj::CmpName(element, name, false)) return false;
  record.Init(element);
  return true;
}

// The first record of a list whose field matches, or null.
template <class T, class Field>
const T* FirstWith(const std::vector<T>& list, Field field, int value) {
  // With duplicates the earliest record in the list wins. The result points into the vector, so it
  // holds only until that list is changed or cleared.
  for (const T& record : list) {
    if (record.*field == value) return &record;
  }
  return nullptr;
}

}  // namespace

// Each table names the CXmlObj table as its parent and adds the attributes of its own class.
const tagXmlAttrTable CPlantItem::s_AttrTable = {&CXmlObj::s_AttrTable, kPlantAttrs};
const tagXmlAttrTable CToolCardStoreItem::s_AttrTable = {&CXmlObj::s_AttrTable, kToolCardAttrs};
const tagXmlAttrTable CBackgroundItem::s_AttrTable = {&CXmlObj::s_AttrTable, kBackgroundAttrs};
const tagXmlAttrTable CAnimationItem::s_AttrTable = {&CXmlObj::s_AttrTable, kAnimationAttrs};
const tagXmlAttrTable CLevelDetail::s_AttrTable = {&CXmlObj::s_AttrTable, kLevelDetailAttrs};
const tagXmlAttrTable CLandKaifa::s_AttrTable = {&CXmlObj::s_AttrTable, kLandKaifaAttrs};
const tagXmlAttrTable CLandOper::s_AttrTable = {&CXmlObj::s_AttrTable, kLandOperAttrs};
const tagXmlAttrTable CGardenHint::s_AttrTable = {&CXmlObj::s_AttrTable, kHintAttrs};
const tagXmlAttrTable CStealConfig::s_AttrTable = {&CXmlObj::s_AttrTable, kStealAttrs};
const tagXmlAttrTable CSpecialPlantGuard::s_AttrTable = {&CXmlObj::s_AttrTable, kSpecialGuardAttrs};
const tagXmlAttrTable CLevel::s_AttrTable = {&CXmlObj::s_AttrTable, kLevelAttrs};
const tagXmlAttrTable CVisitCellHint::s_AttrTable = {&CXmlObj::s_AttrTable, kVisitCellHintAttrs};
const tagXmlAttrTable CCellLevel::s_AttrTable = {&CXmlObj::s_AttrTable, kCellLevelAttrs};
const tagXmlAttrTable CCellProperty::s_AttrTable = {&CXmlObj::s_AttrTable, kCellPropertyAttrs};
const tagXmlAttrTable CCellTex::s_AttrTable = {&CXmlObj::s_AttrTable, kCellTexAttrs};
const tagXmlAttrTable CCell::s_AttrTable = {&CXmlObj::s_AttrTable, kCellAttrs};

// The cycle is in hours and anything below 1 counts as 1, so 5 gives 18000 and 0 gives 3600. The
// result is therefore not zero for such input, which the division by a quarter in GetGrowStage
// depends on.
DWORD CPlantItem::GrowSeconds() const {
  return static_cast<DWORD>(m_nGrowthCycle < 1 ? 1 : m_nGrowthCycle) * kGrowFirstHour;
}

// Takes the seconds grown so far. The two early stages are tested first, and after the first hour
// the quarter decides. A cycle of 8 has quarters of 7200 seconds, so 10000 seconds give 1 + 4 =
// stage 5. A cycle of 1 has quarters of 900 seconds, so at 3600 it goes straight from stage 3 to
// ripe.
int CPlantItem::GetGrowStage(DWORD t) const {
  if (t < kGrowSownSeconds) return kStageSown;
  if (t < kGrowFirstHour) return kStageFirstHour;
  const DWORD total = GrowSeconds(), quarter = total / 4;
  const DWORD stage = t / quarter + kStageFirstQuarter;
  if (stage <= kStageLastQuarter) return static_cast<int>(stage);
  // Testing t > total before subtracting keeps the unsigned difference from wrapping round.
  return t > total && t - total > kWitherSeconds ? kStageWithered : kStageRipe;
}

// The growing stages add their own number to the base picture: with a base of 100, stage 5 shows
// 105. Ripe and withered leave that pattern.
int CPlantItem::GetCurTex(DWORD t) const {
  const int stage = GetGrowStage(t);
  if (stage == kStageRipe) return m_nTex + kRipeTexOffset;
  if (stage == kStageWithered) return kWitheredTex;
  return m_nTex + stage;
}

// Seconds until the given stage ends, measured from sowing. Stages 2 to 4 all count towards the
// end of the first quarter. For a cycle of 8 at 10000 seconds, stage 5 ends at 2 * 7200, which
// leaves 4400.
int CPlantItem::GetStageRemain(DWORD t, int stage) const {
  if (stage >= kStageSown && stage <= kStageFirstQuarter) stage = kStageFirstQuarter;
  // Signed 64-bit arithmetic makes a time past the end come out negative instead of as a huge
  // unsigned number.
  const int64_t quarter = GrowSeconds() / 4;
  return static_cast<int>(quarter * (stage - 3) - static_cast<int64_t>(t));
}

// Type 0 plants take the time of this level that matches their growth cycle, and an unlisted cycle
// gives 0. For types 1 to 3 the level plays no part: the time hangs on the plant id alone.
int CLevel::GetGuardTime(const CPlantItem& plant) const {
  if (plant.m_nType == 0) {
    switch (plant.m_nGrowthCycle) {
      case 5: return m_nGuardTime5;
      case 8: return m_nGuardTime8;
      case 12: return m_nGuardTime12;
      case 16: return m_nGuardTime16;
      default: return 0;
    }
  }
  if (plant.m_nType >= 1 && plant.m_nType <= 3) return g_XmlGardenMgr.GetSpecialGuardTime(plant.m_nId);
  return 0;
}

const std::string& CCellProperty::GetName() const {
  // The variant is asked for on every call, so a change of board needs no reload. Values other
  // than 1 use the first name.
  return CGardenCellMgr::GetBoardVariant() == 1 ? m_strName1 : m_strName0;
}

int CCellProperty::GetTex() const { return CGardenCellMgr::GetBoardVariant() == 1 ? m_nTex1 : m_nTex0; }

// Also resets the loaded flag, so the next LoadFile reads again. Pointers handed out earlier by
// FindPlant, FindAnimation or GetStealConfig must not be used afterwards. A table added to the
// class has to be cleared here as well.
void CXmlGardenMgr::Clear() {
  m_bLoaded = false;
  m_Plants.clear();
  m_Backgrounds.clear();
  m_Animations.clear();
  m_LevelDetails.clear();
  m_LandKaifa.clear();
  m_LandOper.clear();
  m_ToolCardRule = CToolCardStoreItem();
  m_Hints.clear();
  m_LoveTip = CLoveTip();
  m_Steal.clear();
  m_SpecialGuards.clear();
  m_Levels.clear();
  m_VisitCellHints.clear();
  m_CellLevels.clear();
  m_CellProperties.clear();
  m_CellTextures.clear();
  m_Cells.clear();
}

// The readers are tried in turn and || stops at the first that takes the element; false means none
// of them knows its name. The keyed tables use the id, except cell levels, keyed by level, and
// cells, keyed by number. Lookups must use the same key.
bool CXmlGardenMgr::InitChildElement(TiXmlElement* element) {
  const auto byId = [](const auto& record) { return record.m_nId; };
  return XmlReadKeepFirst<CPlantItem>(element, "plant", false, m_Plants, byId) ||
         XmlReadSingle(element, "toolcardstore", m_ToolCardRule) ||
         XmlReadKeepFirst<CBackgroundItem>(element, "background", false, m_Backgrounds, byId) ||
         XmlReadKeepFirst<CAnimationItem>(element, "animation", false, m_Animations, byId) ||
         XmlReadChild(element, "lvldetail", false, m_LevelDetails) ||
         XmlReadChild(element, "landkaifa", false, m_LandKaifa) ||
         XmlReadChild(element, "landoper", false, m_LandOper) ||
         XmlReadKeepFirst<CGardenHint>(element, "gardenhint", false, m_Hints, byId) ||
         XmlReadSingle(element, "lovetip", m_LoveTip) || XmlReadChild(element, "steal", false, m_Steal) ||
         XmlReadChild(element, "specialplantguard", false, m_SpecialGuards) ||
         XmlReadChild(element, "level", false, m_Levels) ||
         XmlReadKeepFirst<CVisitCellHint>(element, "visitcellhint", false, m_VisitCellHints, byId) ||
         XmlReadKeepFirst<CCellLevel>(element, "celllevel", false, m_CellLevels,
                                      [](const CCellLevel& r) { return r.m_nLevel; }) ||
         XmlReadKeepFirst<CCellProperty>(element, "cellproperty", false, m_CellProperties, byId) ||
         XmlReadKeepFirst<CCellTex>(element, "celltex", false, m_CellTextures, byId) ||
         XmlReadKeepFirst<CCell>(element, "cell", false, m_Cells, [](const CCell& r) { return r.m_nNumber; });
}

bool CXmlGardenMgr::LoadFile(const char* path) {
  // Once loaded, further calls succeed without reading, even with a different path. Call Clear
  // first to load again.
  if (m_bLoaded) return true;
  m_bLoaded = LoadPlainFile(path);
  // A failed load may have filled some tables already; clearing them lets a retry start empty.
  if (!m_bLoaded) Clear();
  return m_bLoaded;
}

// Null when the id is unknown. The pointer leads to the stored record, so callers that keep the
// data should copy it, as GetPlant does.
const CPlantItem* CXmlGardenMgr::FindPlant(int id) const { return XmlFindRecord(m_Plants, id); }

// On a miss the result is false and out keeps its former content, so a caller reusing a record
// must check the result or reset it. The other getters that fill an out parameter behave the same
// way.
bool CXmlGardenMgr::GetPlant(int id, CPlantItem& out) const {
  const CPlantItem* plant = FindPlant(id);
  if (plant) out = *plant;
  return plant != nullptr;
}

// An unknown id gives an empty name, so callers can put the result into a text without a check.
std::string CXmlGardenMgr::GetPlantName(int id) const {
  const CPlantItem* plant = FindPlant(id);
  return plant ? plant->m_strName : std::string();
}

// An unknown plant also yields 0, which cannot be told apart from a plant that needs level 0.
int CXmlGardenMgr::GetPlantNeedLevel(WORD id) const {
  const CPlantItem* plant = FindPlant(id);
  return plant ? plant->m_nNeedGardenLevel : 0;
}

// The icon is the picture right after the plant's base picture; 0 stands for an unknown plant.
int CXmlGardenMgr::GetGeneChangePlantIcon(int id) const {
  const CPlantItem* plant = FindPlant(id);
  return plant ? plant->m_nTex + 1 : 0;
}

bool CXmlGardenMgr::GetBackground(int id, std::string& out) const {
  const CBackgroundItem* item = XmlFindRecord(m_Backgrounds, id);
  if (item) out = item->m_strName;
  return item != nullptr;
}

bool CXmlGardenMgr::GetBackgroundTip(int id, std::string& out) const {
  const CBackgroundItem* item = XmlFindRecord(m_Backgrounds, id);
  if (item) out = item->m_strTips;
  return item != nullptr;
}

bool CXmlGardenMgr::GetBackgroundTex(int id, WORD& out) const {
  const CBackgroundItem* item = XmlFindRecord(m_Backgrounds, id);
  // Backgrounds have one picture per garden level, counted from the base: 100 at level 3 gives
  // 103. The level is that of ShownInfo, so the same id can give a different picture when that
  // changes.
  if (item) out = static_cast<WORD>(item->m_nTex + CGardenMgr::ShownInfo().Level());
  return item != nullptr;
}

bool CXmlGardenMgr::GetAnimation(int id, CAnimationItem& out) const {
  const CAnimationItem* item = FindAnimation(id);
  if (item) out = *item;
  return item != nullptr;
}

const CAnimationItem* CXmlGardenMgr::FindAnimation(int id) const { return XmlFindRecord(m_Animations, id); }

// Looks up by position and not by the lvl attribute: level 1 is the first record. The steal
// elements must therefore stand in the file in level order, from 1 and without gaps.
const CStealConfig* CXmlGardenMgr::GetStealConfig(int level) const { return XmlRecordAt(m_Steal, level - 1); }

int CXmlGardenMgr::GetKaifaPrice(int gardenLevel) const {
  // Only the low byte of the level counts, so 0x103 is looked up as 3. A level without a record
  // costs 0.
  const CLandKaifa* r = FirstWith(m_LandKaifa, &CLandKaifa::m_nGardenLevel, gardenLevel & 0xFF);
  return r ? r->m_nKaifaPrice : 0;
}

int CXmlGardenMgr::GetLevelupPlus(int landLevel) const {
  // Masked to the low byte like the price lookup below; both read the same record, keyed by the
  // land's current level.
  const CLandOper* r = FirstWith(m_LandOper, &CLandOper::m_nCurLevel, landLevel & 0xFF);
  return r ? r->m_nLevelupPlus : 0;
}

int CXmlGardenMgr::GetLevelupPrice(int landLevel) const {
  const CLandOper* r = FirstWith(m_LandOper, &CLandOper::m_nCurLevel, landLevel & 0xFF);
  return r ? r->m_nLevelupPrice : 0;
}

bool CXmlGardenMgr::GetLevel(WORD kindLevel, CLevel& out) const {
  // The whole 16-bit value is compared here, unlike the land lookups, which use the low byte only.
  const CLevel* r = FirstWith(m_Levels, &CLevel::m_nLvl, kindLevel);
  if (r) out = *r;
  return r != nullptr;
}

// A plant missing from the list gets 0, and CLevel::GetGuardTime passes that on for types 1 to 3.
int CXmlGardenMgr::GetSpecialGuardTime(int plantId) const {
  const CSpecialPlantGuard* r = FirstWith(m_SpecialGuards, &CSpecialPlantGuard::m_nId, plantId);
  return r ? r->m_nGuardTime : 0;
}

void CXmlGardenMgr::ClearGuardTimes() {
  // Affects only plants of type 0, since the special guard list is left as it is. The old times
  // are gone afterwards and return only with Clear and a new load.
  for (CLevel& level : m_Levels) level.m_nGuardTime5 = level.m_nGuardTime8 = level.m_nGuardTime12 = level.m_nGuardTime16 = 0;
}

bool CXmlGardenMgr::GetCellProperty(int id, CCellProperty& out) const {
  const CCellProperty* r = XmlFindRecord(m_CellProperties, id);
  if (r) out = *r;
  return r != nullptr;
}

bool CXmlGardenMgr::GetCell(int number, CCell& out) const {
  // Searches by the cell's number; use FindCellById to search by the id it holds.
  const CCell* r = XmlFindRecord(m_Cells, number);
  if (r) out = *r;
  return r != nullptr;
}

int CXmlGardenMgr::GetCellTex(int id) const {
  const CCellTex* r = XmlFindRecord(m_CellTextures, id);
  if (!r) return 0;
  // Same choice as CCellProperty::GetTex, but from the separate celltex table. An unknown id has
  // already returned 0.
  return CGardenCellMgr::GetBoardVariant() == 1 ? r->m_nTex1 : r->m_nTex0;
}

int CXmlGardenMgr::GetCellLevelTex(int level) const {
  const CCellLevel* r = XmlFindRecord(m_CellLevels, level);
  return r ? r->m_nTex : 0;
}

int CXmlGardenMgr::GetCellLevelFrameTex(int level) const {
  const CCellLevel* r = XmlFindRecord(m_CellLevels, level);
  return r ? r->m_nFrameTex : 0;
}

bool CXmlGardenMgr::FindCellLevel(int cellId, CCellLevel& out) const {
  // Both ends of the range belong to the level: with 10 to 19, the ids 10 and 19 both match. If
  // ranges overlap, the first one met in the table's order wins.
  for (const auto& [level, record] : m_CellLevels) {
    if (record.m_nMinId <= cellId && cellId <= record.m_nMaxId) {
      out = record;
      return true;
    }
  }
  return false;
}

bool CXmlGardenMgr::FindCellById(int cellId, CCell& out) const {
  // The table is keyed by number, so finding an id takes a walk through the cells. When several
  // cells hold the same id, the first one met is returned.
  for (const auto& [number, cell] : m_Cells) {
    if (cell.m_nId == cellId) {
      out = cell;
      return true;
    }
  }
  return false;
}

void CXmlGardenMgr::ResetCellIds() {
  // Row, column, number and level stay; only the ids go to -1. After this FindCellById finds
  // nothing for an id of 0 or more until ids are set again, while GetCell still works.
  for (auto& [number, cell] : m_Cells) cell.m_nId = -1;
}
