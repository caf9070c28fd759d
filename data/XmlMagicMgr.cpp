#include "data/XmlMagicMgr.h"

namespace {

const tagXmlAttr kLevelAttrs[] = {
    XmlAttr<&CxmlMagicLevel::m_nNeed>("Need", "0"),
    kXmlAttrEnd,
};

using M = CXmlMagic;
const tagXmlAttr kMagicAttrs[] = {
    XmlAttr<&M::m_nId>("Id", "0"),     XmlAttr<&M::m_nJob>("Job", "0"),   XmlAttr<&M::m_nPassive>("Passive", "0"),
    XmlAttr<&M::m_nPosX>("PosX", "0"), XmlAttr<&M::m_nPosY>("PosY", "0"), XmlAttr<&M::m_strName>("Name"),
    kXmlAttrEnd,
};

}  // namespace

const tagXmlAttrTable CxmlMagicLevel::s_AttrTable = {&CXmlObj::s_AttrTable, kLevelAttrs};
const tagXmlAttrTable CXmlMagic::s_AttrTable = {&CXmlObj::s_AttrTable, kMagicAttrs};

bool CXmlMagicMgr::InitChildElement(TiXmlElement* element) {
  return XmlReadKeepFirst<CXmlMagic>(element, "magic", false, m_Magics, [](const CXmlMagic& m) { return m.m_nId; });
}
