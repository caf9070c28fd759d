// The player's magic for display ("magic.xml"): per magic a name, a
// description and, per level, the character level it needs and a text. The
// skill tooltip looks a magic up by the id of the skill under the pointer.
#pragma once

#include <map>
#include <string>

#include "data/XmlObj.h"

class CxmlMagicLevel : public CXmlTextRecord {
  DECLARE_XML_ATTRS()

 public:
  int m_nNeed = 0;  // the character level required
};

class CXmlMagic : public CXmlLeveled<CxmlMagicLevel> {
  DECLARE_XML_ATTRS()

 public:
  CXmlMagic() : CXmlLeveled("level", false) {}

  int m_nId = 0;
  int m_nJob = 0;
  int m_nPassive = 0;
  int m_nPosX = 0;
  int m_nPosY = 0;
  std::string m_strName;
};

class CXmlMagicMgr : public CXmlObj {
 public:
  void Clear() override { m_Magics.clear(); }
  // Children named exactly "magic"; the first magic of an id stays.
  bool InitChildElement(TiXmlElement* element) override;
  bool LoadFile(const char* path) { return LoadPlainFile(path); }
  const CXmlMagic* FindMagic(int id) const { return XmlFindRecord(m_Magics, id); }
  int GetCount() const { return static_cast<int>(m_Magics.size()); }

 private:
  std::map<int, CXmlMagic> m_Magics;
};
