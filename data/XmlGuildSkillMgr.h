// Guild skills ("guildskill.xml"): per skill a picture, a place on the guild
// skill page, a name, a description and levels with an attack value, a
// contribution cost, a time and a text. The guild skill buttons and tooltip
// read them by id.
#pragma once

#include <map>
#include <string>

#include "data/XmlObj.h"

class CXmlGuildSkillLevel : public CXmlTextRecord {
  DECLARE_XML_ATTRS()

 public:
  int m_nLvl = 0;
  int m_nAttack = 0;
  int m_nContribution = 0;
  int m_nTime = 0;
};

class CXmlGuildSkillData : public CXmlLeveled<CXmlGuildSkillLevel> {
  DECLARE_XML_ATTRS()

 public:
  CXmlGuildSkillData() : CXmlLeveled("level", false) {}

  int m_nId = 0;
  int m_nPosX = 0;
  int m_nPosY = 0;
  int m_nTex = 0;
  std::string m_strName;
};

class CXmlGuildSkillMgr : public CXmlObj {
 public:
  void Clear() override { m_Skills.clear(); }
  // Children named exactly "magic"; the first skill of an id stays.
  bool InitChildElement(TiXmlElement* element) override;
  bool LoadFile(const char* path) { return LoadPlainFile(path); }
  const CXmlGuildSkillData* FindSkill(int id) const { return XmlFindRecord(m_Skills, id); }
  int GetCount() const { return static_cast<int>(m_Skills.size()); }

 private:
  std::map<int, CXmlGuildSkillData> m_Skills;
};
