/*
 * Loads the wish table from XML and keeps the learned ids and the random offers beside it.
 * CXmlObj::Init drives the load: Clear runs first, then the children arrive here and fill m_Wishes
 * and m_Index together. GenerateRandomId draws from the loaded table, so the load must come before
 * it.
 */
#include "data/WishMgr.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"

CWishMgr g_WishMgr;

namespace {

const tagXmlAttr kWishLevelAttrs[] = {
    XmlAttr<&CWishLevel::m_strEffect>("Effect"),
    XmlAttr<&CWishLevel::m_nEffectNum>("EffectNum", "0"),
    XmlAttr<&CWishLevel::m_nPowerCost>("PowerCost", "0"),
    XmlAttr<&CWishLevel::m_nDura>("Dura", "0"),
    XmlAttr<&CWishLevel::m_nNeedGeoIndex>("NeedGeoIndex", "0"),
    kXmlAttrEnd,
};

const tagXmlAttr kMagicWishAttrs[] = {
    XmlAttr<&CMagicWish::m_strName>("Name"),
    XmlAttr<&CMagicWish::m_nWishId>("WishId", "0"),
    XmlAttr<&CMagicWish::m_nWishTex>("WishTex", "0"),
    XmlAttr<&CMagicWish::m_strTips>("Tips"),
    XmlAttr<&CMagicWish::m_nOpen>("Open", "0"),
    kXmlAttrEnd,
};

}  // namespace

const tagXmlAttrTable CWishLevel::s_AttrTable = {&CXmlObj::s_AttrTable, kWishLevelAttrs};
const tagXmlAttrTable CMagicWish::s_AttrTable = {&CXmlObj::s_AttrTable, kMagicWishAttrs};

void CWishMgr::Clear() {
  m_strText.clear();
  m_Wishes.clear();
  m_Index.clear();
  m_nLearned = 0;
  std::fill(std::begin(m_wLearned), std::end(m_wLearned), 0);
}

bool CWishMgr::InitChildText(TiXmlText* text) {
  m_strText = text->Value();
  return true;
}

bool CWishMgr::InitChildElement(TiXmlElement* element) {
  if (!XmlReadChild(element, "wish", true, m_Wishes)) return false;
  // Holds a position, not a pointer, since appending may move the wishes in memory.
  m_Index[m_Wishes.back().m_nWishId] = static_cast<int>(m_Wishes.size()) - 1;
  return true;
}

const CMagicWish* CWishMgr::FindWish(int wishId) const {
  const int* position = XmlFindRecord(m_Index, wishId);
  return position ? GetWishAt(*position) : nullptr;
}

const CMagicWish* CWishMgr::FindWishByName(const char* name) const {
  if (!name) return nullptr;
  for (const CMagicWish& wish : m_Wishes) {
    if (wish.m_strName == name) return &wish;
  }
  return nullptr;
}

void CWishMgr::SetLearned(const BYTE* bytes, int length) {
  // A length of 5 gives 2 ids and ignores the odd byte; null or a negative length gives none.
  // Slots past count keep old ids, which GetLearned hides by checking m_nLearned.
  const int count = bytes ? std::clamp(length, 0, 2 * kMaxLearned) / 2 : 0;
  ByteReader r(bytes, count * 2);
  for (int i = 0; i < count; i++) m_wLearned[i] = r.U16();
  m_nLearned = count;
}

WORD CWishMgr::GetLearned(int i) const {
  return i >= 0 && i < std::min(m_nLearned, kMaxLearned) ? m_wLearned[i] : 0;
}

void CWishMgr::GenerateRandomId() {
  GUARD("CWishMgr::GenerateRandomId");
  m_Offers.clear();
  // At least 1, so the modulus below cannot divide by zero; an empty table then yields null and no
  // offers.
  const int n = std::max(GetWishCount(), 1);
  for (int draw = 0; draw < kOfferDraws; draw++) {
    const CMagicWish* wish = GetWishAt(platform::Random() % n);
    // A draw that lands on a closed wish is not repeated, so fewer than 20 ids may result.
    if (wish && wish->m_nOpen != 0) m_Offers.push_back(wish->m_nWishId);
  }
}

const char* CWishMgr::FormatDuration(int minutes) {
  static char text[64];
  // Empties the last call's text, which 0 minutes would otherwise return again.
  text[0] = '\0';
  const int hours = minutes / 60, rest = minutes % 60;
  int used = 0;
  if (hours != 0) used = std::snprintf(text, sizeof text, "%d小时", hours);
  // Written at offset used, behind the hours: 125 gives 2 hours and 5 minutes, 60 the hours part
  // alone.
  if (rest != 0) std::snprintf(text + used, sizeof text - static_cast<size_t>(used), "%d分钟", rest);
  return text;
}
