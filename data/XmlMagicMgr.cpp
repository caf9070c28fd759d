/*
 * Maps the XML attributes of magics and their levels to members, and keeps the magics in a map by
 * id for lookup.
 */
#include "data/XmlMagicMgr.h"

namespace {

const tagXmlAttr kMagicLevelAttrs[] = {
    XmlAttr<&CxmlMagicLevel::m_nNeed>("Need", "0"),
    kXmlAttrEnd,
};

const tagXmlAttr kMagicSkillAttrs[] = {
    XmlAttr<&CXmlMagic::m_nId>("Id", "0"),
    XmlAttr<&CXmlMagic::m_nJob>("Job", "0"),
    XmlAttr<&CXmlMagic::m_nPassive>("Passive", "0"),
    XmlAttr<&CXmlMagic::m_nPosX>("PosX", "0"),
    XmlAttr<&CXmlMagic::m_nPosY>("PosY", "0"),
    XmlAttr<&CXmlMagic::m_strName>("Name"),
    kXmlAttrEnd,
};

}  // namespace

const tagXmlAttrTable CxmlMagicLevel::s_AttrTable = {&CXmlObj::s_AttrTable, kMagicLevelAttrs};
const tagXmlAttrTable CXmlMagic::s_AttrTable = {&CXmlObj::s_AttrTable, kMagicSkillAttrs};

bool CXmlMagicMgr::InitChildElement(TiXmlElement* element) {
  // A magic with a repeated id is still read in full with its levels, then discarded.
  return XmlReadKeepFirst<CXmlMagic>(element, "magic", false, m_Magics, [](const CXmlMagic& m) { return m.m_nId; });
}
