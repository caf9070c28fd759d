#include "data/XmlGuildSkillMgr.h"

namespace {

// The level's attribute names are written in lower case in the file.
using L = CXmlGuildSkillLevel;
const tagXmlAttr kLevelAttrs[] = {
    XmlAttr<&L::m_nLvl>("Lvl", "0"),   XmlAttr<&L::m_nAttack>("attack", "0"), XmlAttr<&L::m_nContribution>("contribution", "0"),
    XmlAttr<&L::m_nTime>("time", "0"), kXmlAttrEnd,
};

using S = CXmlGuildSkillData;
const tagXmlAttr kSkillAttrs[] = {
    XmlAttr<&S::m_nId>("Id", "0"),   XmlAttr<&S::m_nPosX>("PosX", "0"), XmlAttr<&S::m_nPosY>("PosY", "0"),
    XmlAttr<&S::m_nTex>("Tex", "0"), XmlAttr<&S::m_strName>("Name"),    kXmlAttrEnd,
};

}  // namespace

const tagXmlAttrTable CXmlGuildSkillLevel::s_AttrTable = {&CXmlObj::s_AttrTable, kLevelAttrs};
const tagXmlAttrTable CXmlGuildSkillData::s_AttrTable = {&CXmlObj::s_AttrTable, kSkillAttrs};

bool CXmlGuildSkillMgr::InitChildElement(TiXmlElement* element) {
  return XmlReadKeepFirst<CXmlGuildSkillData>(element, "magic", false, m_Skills,
                                              [](const CXmlGuildSkillData& s) { return s.m_nId; });
}
