/*
 * Loads two XML lists into maps, templates by index and items by name, through attribute tables
 * that tie attribute names to member fields. A template's attributes land in plain fields first,
 * and OnCreate then copies them into an item record, so it needs the fields filled before it runs.
 * The item manager holds a second map, of forge needs, which callers fill through AddForgeNeed
 * rather than from the XML.
 */
#include "data/ItemTemplates.h"

#include <tinyxml.h>

#include "engine/core/GbkText.h"

CXmlSimItemMgr g_XmlSimItemMgr;
CXmlItemMgr g_XmlItemMgr;

namespace {

using T = CXmlSimItem;
const tagXmlAttr kSimItemAttrs[] = {
    XmlAttr<&T::m_strName>("Name"),      XmlAttr<&T::m_nIndex>("Index", "0"),
    XmlAttr<&T::m_nStdMode>("StdMode", "0"), XmlAttr<&T::m_nShape>("Shape", "0"),
    XmlAttr<&T::m_nLooks>("Looks", "0"), XmlAttr<&T::m_nNeed>("Need", "0"),
    XmlAttr<&T::m_nPkNeed>("PkNeed", "0"), XmlAttr<&T::m_nPrice>("Price", "0"),
    XmlAttr<&T::m_nMoneyType>("MoneyType", "0"), XmlAttr<&T::m_strObtain>("Obtain"),
    XmlAttr<&T::m_nDura>("Dura", "0"),   XmlAttr<&T::m_nDuraMax>("DuraMax", "0"),
    XmlAttr<&T::m_nAC1>("AC1", "0"),     XmlAttr<&T::m_nAC2>("AC2", "0"),
    XmlAttr<&T::m_nDC1>("DC1", "0"),     XmlAttr<&T::m_nDC2>("DC2", "0"),
    XmlAttr<&T::m_nMAC1>("MAC1", "0"),   XmlAttr<&T::m_nMAC2>("MAC2", "0"),
    XmlAttr<&T::m_nMC1>("MC1", "0"),     XmlAttr<&T::m_nMC2>("MC2", "0"),
    XmlAttr<&T::m_nSex>("SEX", "0"),     kXmlAttrEnd,
};

const tagXmlAttr kItemAttrs[] = {
    XmlAttr<&CXmlItem::m_strName>("Name"),
    XmlAttr<&CXmlItem::m_strForgeNeed>("ForgeNeed"),
    kXmlAttrEnd,
};

}  // namespace

const tagXmlAttrTable CXmlSimItem::s_AttrTable = {&CXmlObj::s_AttrTable, kSimItemAttrs};
const tagXmlAttrTable CXmlItem::s_AttrTable = {&CXmlObj::s_AttrTable, kItemAttrs};

bool CXmlSimItem::InitChildText(TiXmlText* text) {
  m_strDesc = text->Value();
  return true;
}

void CXmlSimItem::Clear() {
  // Resets only the record and the description; the attribute fields keep their values.
  m_Good.reset();
  m_strDesc.clear();
}

void CXmlSimItem::OnCreate() {
  if (m_nStdMode == 0) return;
  // An existing record is reused, so a pointer from GetGood stays good when this runs twice
  // without a Clear between.
  if (!m_Good) m_Good.emplace();
  tagGood& g = *m_Good;
  g.SetStdMode(m_nStdMode);
  g.SetShape(m_nShape);
  g.SetLooks(m_nLooks);
  g.SetNeed(m_nNeed);
  g.SetPkNeed(m_nPkNeed);
  g.SetName(m_strName.c_str());
  // The complement gives each index its own serial: index 0 becomes 0xFFFFFFFF and 5 becomes
  // 0xFFFFFFFA. Only index -1 would give 0, the serial that marks a free slot in the pack
  // placement.
  g.SetSerial(~static_cast<DWORD>(m_nIndex));
  g.SetIndex(m_nIndex);
  g.SetDura(m_nDura);
  g.SetDuraMax(m_nDuraMax);
  g.SetAC1(m_nAC1);
  g.SetAC2(m_nAC2);
  g.SetDC1(m_nDC1);
  g.SetDC2(m_nDC2);
  g.SetMAC1(m_nMAC1);
  g.SetMAC2(m_nMAC2);
  g.SetMC1(m_nMC1);
  g.SetMC2(m_nMC2);
  g.SetSex(m_nSex);
}

bool CXmlSimItemMgr::InitChildElement(TiXmlElement* element) {
  return XmlReadKeepLast<CXmlSimItem>(element, "item", true, m_Items, [](const CXmlSimItem& i) { return i.m_nIndex; });
}

CXmlSimItem* CXmlSimItemMgr::FindItem(int index) { return XmlFindRecord(m_Items, index); }

void CXmlItemMgr::Clear() {
  m_Items.clear();
  // Forge needs go together with the items; ClearForgeNeed drops them alone.
  m_ForgeNeeds.clear();
}

bool CXmlItemMgr::InitChildElement(TiXmlElement* element) {
  return XmlReadKeepFirst<CXmlItem>(element, "item", false, m_Items, [](const CXmlItem& i) { return i.m_strName; });
}

const CXmlItem* CXmlItemMgr::FindItem(const char* name) const {
  // The map's key is a std::string, which must not be built from a null pointer.
  if (!name) return nullptr;
  auto it = m_Items.find(name);
  return it == m_Items.end() ? nullptr : &it->second;
}

void CXmlItemMgr::AddForgeNeed(DWORD itemId, const char* first, const char* second) {
  if (itemId == 0 || !first || !second) return;
  tagForgeNeed need{};
  need.dwItemId = itemId;
  BoundedGbkCopy(need.szFirst, sizeof need.szFirst, first);
  BoundedGbkCopy(need.szSecond, sizeof need.szSecond, second);
  m_ForgeNeeds[itemId] = need;
}

const tagForgeNeed* CXmlItemMgr::GetForgeNeed(DWORD itemId) const {
  auto it = m_ForgeNeeds.find(itemId);
  // Points into the map: other ids can be added without moving it, a new need for this id
  // overwrites it in place, and a clear ends it.
  return it == m_ForgeNeeds.end() ? nullptr : &it->second;
}
