/*
 * Maps the guild card file's XML onto card objects. The attribute tables tie each XML name to a
 * field and its default text, and both chain to the CXmlObj table. CGuildCardData then sorts the
 * child elements into three maps keyed by card ID.
 */
#include "model/guild/GuildCards.h"

namespace {

const tagXmlAttr kLvlDetailAttrs[] = {
    XmlAttr<&CLvlDetail::coreCost>("MCrystalSpend", "0"),
    XmlAttr<&CLvlDetail::castleLevelNeed>("CastlelvlNeed", "0"),
    XmlAttr<&CLvlDetail::schoolLevelNeed>("SchoolLvlNeed", "0"),
    XmlAttr<&CLvlDetail::coreCostSelf>("MCrystalSpend1", "0"),
    XmlAttr<&CLvlDetail::honorNeed>("HonorNeed", "0"),
    XmlAttr<&CLvlDetail::levelNeed>("LevelNeed", "0"),
    kXmlAttrEnd,
};

const tagXmlAttr kCommenCardAttrs[] = {
    XmlAttr<&CCommenCard::name>("Name"),
    XmlAttr<&CCommenCard::id>("ID", "0"),
    XmlAttr<&CCommenCard::coreCost>("MCrystalSpend", "0"),
    XmlAttr<&CCommenCard::maxUse>("MaxUse", "0"),
    kXmlAttrEnd,
};

}  // namespace

const tagXmlAttrTable CLvlDetail::s_AttrTable = {&CXmlObj::s_AttrTable, kLvlDetailAttrs};
const tagXmlAttrTable CCommenCard::s_AttrTable = {&CXmlObj::s_AttrTable, kCommenCardAttrs};

void CGuildCardData::Clear() {
  buildings.clear();
  skills.clear();
  powers.clear();
}

bool CGuildCardData::InitChildElement(TiXmlElement* element) {
  const auto id = [](const CCommenCard& card) { return card.id; };
  // The first reader that accepts the element ends the chain; an element none of them accepts
  // returns false. Each kind has its own map, so a skill and a power may share an ID.
  return XmlReadKeepLast<CCommenCard>(element, "Building", false, buildings, id) ||
         XmlReadKeepLast<CCommenCard>(element, "Skill", false, skills, id) ||
         XmlReadKeepLast<CCommenCard>(element, "Power", false, powers, id);
}
