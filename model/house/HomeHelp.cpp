/*
 * Keeps the furniture catalogue with the player's card counts, and the help book's contents.
 * CHomeHelpMgr reads series, furniture and grades from XML and indexes the grades by item index;
 * card records then find their grade through that index, and the counts are summed upwards from
 * grade to total. CSeriesContentMgr reads folders of series pages and the help texts, and finds a
 * page by its series id. Both indexes hold positions instead of pointers, so they survive a vector
 * growing or an object being moved. The catalogue has to be loaded before card records arrive,
 * since counts for unknown items are dropped.
 */
#include "model/house/HomeHelp.h"

#include <cstdio>
#include <cstring>

#include "model/chat/TalkMgr.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/TextFields.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"

// UpdateCard and ClearCardInfo work on this object directly, whichever code calls them.
CHomeHelpMgr g_HomeHelpMgr;
CSeriesContentMgr g_SeriesContentMgr;

namespace {

// These tables pair attribute names with the members they fill. kXmlAttrEnd closes a table, so new
// rows go before it.
const tagXmlAttr kResourceIndexAttrs[] = {XmlAttr<&CResourceIndex::m_nIndex>("Index", "0"), kXmlAttrEnd};
const tagXmlAttr kGradeAttrs[] = {
    XmlAttr<&CFurnitureGrade::m_strName>("Name"),
    XmlAttr<&CFurnitureGrade::m_nGradeButtonIndex>("GradeButtonIndex", "1"),
    XmlAttr<&CFurnitureGrade::m_nItemTex>("ItemTex", "1"),
    XmlAttr<&CFurnitureGrade::m_nItemIndex>("ItemIndex", "0"),
    XmlAttr<&CFurnitureGrade::m_strRecommend>("Recommend"),
    kXmlAttrEnd,
};
const tagXmlAttr kFurnitureAttrs[] = {
    XmlAttr<&CFurniture::m_strName>("Name"),
    XmlAttr<&CFurniture::m_strDescription>("Description"),
    kXmlAttrEnd,
};
const tagXmlAttr kSeriesAttrs[] = {
    XmlAttr<&CFurnitureSeries::m_strName>("Name"),
    XmlAttr<&CFurnitureSeries::m_nSeriesId>("SeriesId", "0"),
    kXmlAttrEnd,
};
const tagXmlAttr kCardHelperAttrs[] = {
    XmlAttr<&CCardHelper::m_strName>("Name"),
    XmlAttr<&CCardHelper::m_strSurName>("SurName"),
    kXmlAttrEnd,
};
const tagXmlAttr kHelpTextAttrs[] = {XmlAttr<&CHomeHelpText::m_strName>("Name"), kXmlAttrEnd};
const tagXmlAttr kSeriesEntryAttrs[] = {
    XmlAttr<&CSeriesIdInContent::m_strSuitablePet>("SuitablePet"),
    XmlAttr<&CSeriesIdInContent::m_nSeriesId>("SeriesId", "0"),
    XmlAttr<&CSeriesIdInContent::m_nPicId>("PicId", "0"),
    XmlAttr<&CSeriesIdInContent::m_strName>("Name"),
    kXmlAttrEnd,
};
const tagXmlAttr kFolderAttrs[] = {
    XmlAttr<&CSeriesFolder::m_nFolderId>("FolderId", "0"),
    XmlAttr<&CSeriesFolder::m_strName>("Name"),
    kXmlAttrEnd,
};
const tagXmlAttr kContentAttrs[] = {
    XmlAttr<&CSeriesContentMgr::m_strName>("Name"),
    XmlAttr<&CSeriesContentMgr::m_strMore>("More"),
    XmlAttr<&CSeriesContentMgr::m_nMaxPetNum>("MaxPetNum", "0"),
    kXmlAttrEnd,
};

// The element names of the named texts, in the order of their enum.
const char* const kNamedTexts[CSeriesContentMgr::TEXT_COUNT] = {
    "card",           "compose",       "popularity_today", "popularity_accu", "popularity_rank", "candy_available",
    "candy_award",    "candy_today",   "fireplace_intro",  "crystal_intro",   "mystgate_intro",  "crystal_power",
    "solar_power",    "geo_poper",     "power_poper",      "extra_power",
};

// Two 16-bit numbers: the item index, then the card count.
constexpr int kCardRecordSize = 4;
// Stays -1 until the first UpdateCard call.
int g_nLastCardFlag = -1;

}  // namespace

// The tables below link to the one of CXmlObj, the base they extend.
const tagXmlAttrTable CResourceIndex::s_AttrTable = {&CXmlObj::s_AttrTable, kResourceIndexAttrs};
const tagXmlAttrTable CFurnitureGrade::s_AttrTable = {&CXmlObj::s_AttrTable, kGradeAttrs};
const tagXmlAttrTable CFurniture::s_AttrTable = {&CXmlObj::s_AttrTable, kFurnitureAttrs};
const tagXmlAttrTable CFurnitureSeries::s_AttrTable = {&CXmlObj::s_AttrTable, kSeriesAttrs};
const tagXmlAttrTable CCardHelper::s_AttrTable = {&CXmlObj::s_AttrTable, kCardHelperAttrs};
const tagXmlAttrTable CHomeHelpText::s_AttrTable = {&CXmlObj::s_AttrTable, kHelpTextAttrs};
const tagXmlAttrTable CSeriesIdInContent::s_AttrTable = {&CXmlObj::s_AttrTable, kSeriesEntryAttrs};
const tagXmlAttrTable CSeriesFolder::s_AttrTable = {&CXmlObj::s_AttrTable, kFolderAttrs};
const tagXmlAttrTable CSeriesContentMgr::s_AttrTable = {&CXmlObj::s_AttrTable, kContentAttrs};

// ---- the catalogue ----------------------------------------------------------------------

bool CFurnitureGrade::InitChildElement(TiXmlElement* element) {
  // False tells the caller that the element is not a child this class knows; the other
  // InitChildElement methods answer the same way.
  if (!CmpName(element, "item", true)) return false;
  // A temporary that exists to parse the Index attribute; just the number is kept, in file order.
  CResourceIndex index;
  index.Init(element);
  m_ItemIndices.push_back(index.m_nIndex);
  return true;
}

void CFurnitureGrade::Clear() {
  CXmlTextRecord::Clear();
  m_ItemIndices.clear();
  m_nCardNum = 0;
}

bool CFurniture::InitChildElement(TiXmlElement* element) {
  if (!CmpName(element, "grade", true)) return false;
  // The size before the insertion is the new grade's position, so the first grade is recorded as
  // 0.
  const int before = static_cast<int>(m_Grades.size());
  m_Grades.emplace_back();
  CFurnitureGrade& grade = m_Grades.back();
  grade.Init(element);
  // Overwritten by each grade in turn, so the furniture ends up with the texture of its last one.
  m_nItemTexId = grade.m_nItemTex + ITEM_TEX_BASE;
  // Needs the grade's attributes, so it follows Init. Without an owner no record is made, and the
  // piece cannot be found by item index.
  if (m_pOwner) m_pOwner->PushItemIndexRecord(grade.m_nItemIndex, m_nSeriesId, m_nIndex, before);
  return true;
}

// The series id, the index and the owner stay as the series set them.
void CFurniture::Clear() {
  m_Grades.clear();
  m_nCardNum = 0;
  m_nItemTexId = 0;
  m_nTopGrade = 0;
}

// Sums the grades' cards and finds the highest button index among grades that have any; 0 means no
// cards at all. Example: buttons 1, 2, 3 with counts 2, 0, 1 give 3 cards and top grade 3.
void CFurniture::UpdateCardNum() {
  m_nCardNum = 0;
  m_nTopGrade = 0;
  for (const CFurnitureGrade& grade : m_Grades) {
    m_nCardNum += grade.m_nCardNum;
    if (grade.m_nCardNum > 0 && grade.m_nGradeButtonIndex > m_nTopGrade) m_nTopGrade = grade.m_nGradeButtonIndex;
  }
}

bool CFurnitureSeries::InitChildElement(TiXmlElement* element) {
  if (!CmpName(element, "furniture", true)) return false;
  CFurniture furniture;
  // Series id, position and owner go in before Init, because the grades read there pass them on to
  // PushItemIndexRecord. The position is the size before push_back, so it matches the place the
  // piece takes below.
  furniture.m_nSeriesId = m_nSeriesId;
  furniture.m_nIndex = static_cast<int>(m_Furniture.size());
  furniture.m_pOwner = m_pOwner;
  furniture.Init(element);
  m_Furniture.push_back(std::move(furniture));
  return true;
}

void CFurnitureSeries::Clear() {
  CXmlTextRecord::Clear();
  m_Furniture.clear();
  m_nCardNum = 0;
}

bool CHomeHelpMgr::InitSelf(TiXmlElement* element) {
  m_bRead = element != nullptr;
  return m_bRead;
}

bool CHomeHelpMgr::InitChildElement(TiXmlElement* element) {
  if (!CmpName(element, "series", true)) return false;
  CFurnitureSeries series;
  series.m_pOwner = this;
  series.Init(element);
  const int id = series.m_nSeriesId;
  // A later series with the same id replaces the earlier one.
  m_Series[id] = std::move(series);
  return true;
}

void CHomeHelpMgr::Clear() {
  m_Series.clear();
  m_ItemIndices.clear();
  m_nTotalCardNum = 0;
  m_bRead = false;
}

bool CHomeHelpMgr::LoadFile(const char* path) { return LoadPackedFile(path); }

void CHomeHelpMgr::PushItemIndexRecord(int itemIndex, int seriesId, int furniture, int grade) {
  // When an item index occurs twice, the later place wins.
  m_ItemIndices[itemIndex] = {seriesId, furniture, grade};
}

CFurnitureSeries* CHomeHelpMgr::FindSeriesByItemIndex(int itemIndex) {
  const SItemIndexRecord* record = FindItemIndex(itemIndex);
  return record ? FindSeries(record->nSeriesId) : nullptr;
}

CFurniture* CHomeHelpMgr::FindFurnitureByItemIndex(int itemIndex) {
  const SItemIndexRecord* record = FindItemIndex(itemIndex);
  CFurnitureSeries* series = record ? FindSeries(record->nSeriesId) : nullptr;
  return series ? series->GetFurniture(record->nFurniture) : nullptr;
}

CFurnitureGrade* CHomeHelpMgr::FindGradeByItemIndex(int itemIndex) {
  const SItemIndexRecord* record = FindItemIndex(itemIndex);
  CFurniture* furniture = FindFurnitureByItemIndex(itemIndex);
  // Reading record is sound here: a furniture was found, which takes a non-null record.
  return furniture ? furniture->GetGrade(record->nGrade) : nullptr;
}

// Replaces the grade's count instead of adding to it, and ignores an unknown item index. The
// furniture's sum is renewed at once, but the series and total counts are not: call
// UpdateTotalCardNum after the last change.
void CHomeHelpMgr::SetGradeCardNum(int itemIndex, int count) {
  CFurnitureGrade* grade = FindGradeByItemIndex(itemIndex);
  if (!grade) return;
  grade->m_nCardNum = count;
  if (CFurniture* furniture = FindFurnitureByItemIndex(itemIndex)) furniture->UpdateCardNum();
}

// Rebuilds the sums from zero, so running it again, or receiving the same counts twice, does not
// count cards double. It relies on the furniture sums that SetGradeCardNum keeps current.
void CHomeHelpMgr::UpdateTotalCardNum() {
  m_nTotalCardNum = 0;
  for (auto& [id, series] : m_Series) {
    series.m_nCardNum = 0;
    for (const CFurniture& furniture : series.m_Furniture) series.m_nCardNum += furniture.m_nCardNum;
    m_nTotalCardNum += series.m_nCardNum;
  }
}

void CHomeHelpMgr::UpdateCard(const BYTE* body, int length, int notify) {
  // Keeps the number as it came, while ApplyCards sees just zero or non-zero.
  g_nLastCardFlag = notify;
  g_HomeHelpMgr.ApplyCards(body, length, notify != 0);
}

int CHomeHelpMgr::LastCardFlag() { return g_nLastCardFlag; }

void CHomeHelpMgr::ApplyCards(const BYTE* body, int length, bool notify) {
  // Stores the counts of all records, then renews the sums once. With notify set, it also shows
  // the item of the last record in the help window and announces a view that its series has newly
  // gained.
  GUARD("CHomeHelpMgr::UpdateCard");
  bool hadThumbnail = false, hadPicture = false;
  int lastIndex = -1;
  // A null body counts as empty: the loop is skipped and the sums are still renewed.
  ByteReader r(body, body ? length : 0);
  // Leftover bytes too few for a record are ignored: a body of 10 bytes holds two records and 2
  // spare bytes.
  while (r.Remaining() >= kCardRecordSize) {
    const int itemIndex = r.U16();
    const int count = r.U16();
    lastIndex = itemIndex;
    // Reads what the series could show before this record's count is stored, as the later
    // comparison needs the earlier state.
    if (notify) {
      if (const CFurnitureSeries* series = FindSeriesByItemIndex(itemIndex)) {
        hadThumbnail = series->CanViewThumbnail();
        hadPicture = series->CanViewPicture();
      }
    }
    SetGradeCardNum(itemIndex, count);
  }
  UpdateTotalCardNum();
  // Quiet updates end here, and so does a body without a whole record, which leaves lastIndex at
  // -1.
  if (!notify || lastIndex < 0) return;
  const SItemIndexRecord* record = FindItemIndex(lastIndex);
  CFurnitureSeries* series = FindSeriesByItemIndex(lastIndex);
  // The windows are sent positions inside the catalogue, so the whole path from series to grade
  // must exist first.
  if (!record || !series || !FindFurnitureByItemIndex(lastIndex) || !FindGradeByItemIndex(lastIndex)) return;
  PostWnd(AUTO_FURNITURE_CONTENT, AUTO_TYPE_CLOSE, 0);
  // The open message carries the series id; the two after it carry the positions, counted from 0,
  // of the furniture in that series and of the grade in that furniture.
  PostWnd(AUTO_FURNITURE_HELP, AUTO_TYPE_OPEN, series->m_nSeriesId);
  PostWnd(AUTO_FURNITURE_HELP, 11, record->nFurniture);
  PostWnd(AUTO_FURNITURE_HELP, 13, record->nGrade);
  const auto notice = [&](const char* what) {
    char line[512];
    // Bounded by the buffer, so a very long series name cuts the line short.
    snprintf(line, sizeof(line), "%s%s%s", "您的图册发生了变化，", series->m_strName.c_str(), what);
    if (g_pGlobalData) g_pGlobalData->m_TalkMgr.PushLineMsg(NOTICE_CHANNEL, line, NOTICE_COLOUR);
  };
  // Speaks up when a view goes from unavailable to available, so further cards for a series
  // already viewable stay silent.
  if (series->CanViewThumbnail() && !hadThumbnail) notice("可浏览缩略图了");
  if (series->CanViewPicture() && !hadPicture) notice("可浏览示意图了");
}

// Zeroes card counts by walking the item index, so the catalogue and the index stay loaded and
// ready for new card records.
void CHomeHelpMgr::ClearCardInfo() {
  CHomeHelpMgr& mgr = g_HomeHelpMgr;
  for (const auto& [itemIndex, record] : mgr.m_ItemIndices) {
    CFurnitureSeries* series = mgr.FindSeries(record.nSeriesId);
    CFurniture* furniture = series ? series->GetFurniture(record.nFurniture) : nullptr;
    CFurnitureGrade* grade = furniture ? furniture->GetGrade(record.nGrade) : nullptr;
    // An index record whose series, furniture or grade does not resolve is skipped.
    if (!grade) continue;
    grade->m_nCardNum = 0;
    furniture->m_nCardNum = 0;
    series->m_nCardNum = 0;
  }
  mgr.m_nTotalCardNum = 0;
}

// ---- the contents -----------------------------------------------------------------------

void CSeriesIdInContent::OnCreate() {
  m_PetIds.clear();
  if (m_strSuitablePet.empty()) return;
  std::vector<std::string> pieces;
  ParsePara(pieces, m_strSuitablePet.data(), static_cast<int>(m_strSuitablePet.size()), ' ');
  for (const std::string& piece : pieces) {
    // Pieces dropped for their length do not use up one of the MAX_PETS places.
    if (static_cast<int>(m_PetIds.size()) >= MAX_PETS) break;
    if (piece.size() >= PET_PIECE_LIMIT) continue;
    m_PetIds.push_back(XmlToInt(piece.c_str()));
  }
}

void CSeriesIdInContent::Clear() {
  CXmlTextRecord::Clear();
  m_PetIds.clear();
}

void CSeriesContentMgr::PushLocationRecord(int seriesId, int folder, int entry) {
  // A series id listed in two places is found at the later one.
  m_Locations[seriesId] = {folder, entry};
}

bool CSeriesContentMgr::InitSelf(TiXmlElement* element) {
  m_bRead = element != nullptr;
  return m_bRead;
}

bool CSeriesContentMgr::InitChildElement(TiXmlElement* element) {
  if (CmpName(element, "seriesfolder", true)) {
    // Taken before the insertion, so it is the position of the new folder, which GetFolder is
    // later given.
    const int folderIndex = static_cast<int>(m_Folders.size());
    m_Folders.emplace_back();
    CSeriesFolder& folder = m_Folders.back();
    folder.m_nIndex = folderIndex;
    folder.Init(element);
    // The folder's series pages, each found again by its series id.
    for (int i = 0; i < static_cast<int>(folder.m_Series.size()); i++) {
      PushLocationRecord(folder.m_Series[static_cast<size_t>(i)].m_nSeriesId, folderIndex, i);
    }
    return true;
  }
  // The || stops at the first reader that takes the element, so one element lands in one list.
  if (XmlReadChild(element, "help", true, m_HelpTexts) || XmlReadChild(element, "grade_tab", true, m_GradeTabs) ||
      XmlReadChild(element, "grade_tab_pop", true, m_GradeTabPops)) {
    return true;
  }
  for (int i = 0; i < TEXT_COUNT; i++) {
    // The position in kNamedTexts is also the index into m_Named, so the names and the enum must
    // keep the same order.
    if (CmpName(element, kNamedTexts[i], true)) {
      m_Named[i].Init(element);
      return true;
    }
  }
  return false;
}

void CSeriesContentMgr::Clear() {
  CXmlTextRecord::Clear();
  m_Folders.clear();
  m_Locations.clear();
  m_HelpTexts.clear();
  m_GradeTabs.clear();
  m_GradeTabPops.clear();
  for (CCardHelper& text : m_Named) text = CCardHelper();
  m_bRead = false;
}

const CSeriesIdInContent* CSeriesContentMgr::FindSeriesById(int seriesId) {
  // Goes from series id to folder position to entry position; a miss at one of these steps gives
  // null.
  const SLocation* at = FindMapValue(m_Locations, seriesId);
  const CSeriesFolder* folder = at ? GetFolder(at->nFolder) : nullptr;
  return folder ? folder->GetSeries(at->nEntry) : nullptr;
}

const CCardHelper& CSeriesContentMgr::GetIntro(int index) const {
  static const int kIntros[] = {TEXT_FIREPLACE_INTRO, TEXT_CRYSTAL_INTRO, TEXT_MYSTGATE_INTRO};
  // Wraps the index in both directions. In C++ the remainder of a negative number is zero or
  // negative, hence the added INTRO_COUNT: -1 becomes INTRO_COUNT - 1. A wrapped index of 3 or
  // more gets the empty intro.
  const int at = ((index % INTRO_COUNT) + INTRO_COUNT) % INTRO_COUNT;
  return at < 3 ? m_Named[kIntros[at]] : m_EmptyIntro;
}

// The 49 equals KIND_CRYSTAL_BALL, the character '1' in the doodad kinds. Unknown buttons give 0,
// which differs from the 65535 of button 2.
int CSeriesContentMgr::GetMagicFurnitureKind(int button) {
  switch (button) {
    case 0: return 44;     // fireplace
    case 1: return 49;     // magic crystal ball
    case 2: return 65535;  // no kind
    default: return 0;
  }
}

void CSeriesContentMgr::OpenBook() {
  GUARD("CSeriesContentMgr::OpenBook");
  // Posts to the windows whether or not there is a game control; the two house requests need one
  // and are skipped without it.
  PostWnd(WND_PET_SUB, 0, 0);
  PostWnd(AUTO_FURNITURE_HELP, AUTO_TYPE_CLOSE, 0);
  if (g_pGameControl) {
    g_pGameControl->SEND_HouseOper(33);
    g_pGameControl->SEND_HouseOper(27);
  }
}
