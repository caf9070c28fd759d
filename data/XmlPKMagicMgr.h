// Arena (PK) skills ("pkmagic.xml"): per skill an icon, a profession, a
// passive flag, a nature value, a place on the study page, a name, a
// description and levels with the character level they need, a money cost and
// a reputation cost. Passive skills take their costs from the cost table
// ("PKSkillConsume.txt") by the player's level and spent passive points
// instead.
#pragma once

#include <map>
#include <string>

#include "data/XmlObj.h"

class CxmlPKMagicLevel : public CXmlTextRecord {
  DECLARE_XML_ATTRS()

 public:
  int m_nLvl = 0;         // the character level required
  int m_nMoney = 0;
  int m_nReputation = 0;
};

class CXmlPKMagic : public CXmlLeveled<CxmlPKMagicLevel> {
  DECLARE_XML_ATTRS()

 public:
  CXmlPKMagic() : CXmlLeveled("level", false) {}

  int m_nId = 0;
  int m_nJob = 0;
  int m_nPassive = 0;  // 1: costs from the cost table; a passive skill shows no key label
  int m_nNatrue = 0;   // not 0: the skill button shows no count badge and no key label
  int m_nPosX = 0;
  int m_nPosY = 0;
  int m_nIcon = 0;
  std::string m_strName;
};

class CXmlPKMagicMgr : public CXmlObj {
 public:
  static constexpr int kCostRows = 70;

  CXmlPKMagicMgr() { ClearCosts(); }
  // Empties the skills and zeroes the cost table.
  void Clear() override;
  // Children named exactly "magic"; the first skill of an id stays.
  bool InitChildElement(TiXmlElement* element) override;
  // The skills, then the cost table whether or not they loaded.
  bool LoadFile(const char* path);
  const CXmlPKMagic* FindMagic(int id) const { return XmlFindRecord(m_Magics, id); }
  int GetCount() const { return static_cast<int>(m_Magics.size()); }

  // Reads "..\data\help\PKSkillConsume.txt"; a missing file leaves every cost 0.
  void LoadConsume();
  // The cost table from a file's bytes, as a text-mode read gives them: rows
  // 0-69 from the lines in order, a line longer than 1,023 bytes taking a row
  // for each piece; a line's three numbers are ignored, reputation, money (a
  // line without them leaves its row's missing values 0).
  void ReadConsume(const char* text, size_t size);
  // The passive-skill cost for the player's level and spent passive points:
  // row level - points - 29; 0 outside the table or without a player.
  int GetPassiveReputation() const { return CostAt(m_nReputation); }
  int GetPassiveMoney() const { return CostAt(m_nMoney); }

  int m_nReputation[kCostRows];
  int m_nMoney[kCostRows];

 private:
  void ClearCosts();
  int CostAt(const int* column) const;

  std::map<int, CXmlPKMagic> m_Magics;
};
