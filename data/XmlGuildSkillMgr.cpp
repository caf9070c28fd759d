/*
 * Reads guild skills from XML into a map keyed by id, through attribute tables that CXmlObj::Init
 * walks for defaults and values.
 */
#include "data/XmlGuildSkillMgr.h"

namespace {

// The level's attribute names are written in lower case in the file.
const tagXmlAttr kGuildLevelAttrs[] = {
    XmlAttr<&CXmlGuildSkillLevel::m_nLvl>("Lvl", "0"),
    XmlAttr<&CXmlGuildSkillLevel::m_nAttack>("attack", "0"),
    XmlAttr<&CXmlGuildSkillLevel::m_nContribution>("contribution", "0"),
    XmlAttr<&CXmlGuildSkillLevel::m_nTime>("time", "0"),
    kXmlAttrEnd,
};

const tagXmlAttr kGuildSkillAttrs[] = {
    XmlAttr<&CXmlGuildSkillData::m_nId>("Id", "0"),
    XmlAttr<&CXmlGuildSkillData::m_nPosX>("PosX", "0"),
    XmlAttr<&CXmlGuildSkillData::m_nPosY>("PosY", "0"),
    XmlAttr<&CXmlGuildSkillData::m_nTex>("Tex", "0"),
    XmlAttr<&CXmlGuildSkillData::m_strName>("Name"),
    kXmlAttrEnd,
};

}  // namespace

// Links straight to CXmlObj's table because the classes in between declare no attributes.
const tagXmlAttrTable CXmlGuildSkillLevel::s_AttrTable = {&CXmlObj::s_AttrTable, kGuildLevelAttrs};
const tagXmlAttrTable CXmlGuildSkillData::s_AttrTable = {&CXmlObj::s_AttrTable, kGuildSkillAttrs};

bool CXmlGuildSkillMgr::InitChildElement(TiXmlElement* element) {
  // The key is taken after the record is read; a skill without an Id gets 0, so a second such
  // skill is dropped.
  return XmlReadKeepFirst<CXmlGuildSkillData>(element, "magic", false, m_Skills,
                                              [](const CXmlGuildSkillData& s) { return s.m_nId; });
}
