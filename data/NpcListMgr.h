// The NPCs and monsters of each map ("npclist.xml"), kept by map index: the
// NPC list window shows them and the automatic search routes the player to a
// named NPC of the current map.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/XmlObj.h"

class CNpcNode : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  std::string m_strName;
  std::string m_strJob;
  int m_nX = 0;
  int m_nY = 0;
};

class CMonsterNode : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  std::string m_strName;
  int m_nX = 0;
  int m_nY = 0;
};

class CMapNode : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  void Clear() override;
  // Children named exactly "npc" and "monster", in file order.
  bool InitChildElement(TiXmlElement* element) override;

  int m_nIndex = 0;  // its low 16 bits are the key
  std::string m_strName;
  std::vector<CNpcNode> m_Npcs;
  std::vector<CMonsterNode> m_Monsters;
};

class CNpcListMgr : public CXmlObj {
 public:
  void Clear() override { m_Maps.clear(); }
  // Children named exactly "map"; the first map of a key stays.
  bool InitChildElement(TiXmlElement* element) override;
  bool LoadFile(const char* path) { return LoadPlainFile(path); }

  // In ascending index order.
  std::map<uint16_t, CMapNode>& GetMaps() { return m_Maps; }
  // The map's name; the empty text when no map has that index.
  const char* GetMapName(uint16_t index) const;
  // The map's NPCs replace the list's content; false (the list left alone)
  // when no map has that index.
  bool GetNpc(uint16_t index, std::vector<CNpcNode>& npcs) const;

 private:
  std::map<uint16_t, CMapNode> m_Maps;
};

extern CNpcListMgr g_NpcListMgr;
