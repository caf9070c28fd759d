// Item templates and item definitions. A template ("itemtemplate.pkt") is a
// small record keyed by the item's template index: name, class, sub-type,
// picture, requirements, price, durability and combat values, how the item is
// obtained, a description and, for a class other than 0, a ready item record.
// They let the client show items no server message described (mall offers,
// previews, inlaid gems). "item.xml" lists item names with a forge requirement
// text; its manager also keeps the forge needs the server sends during an NPC
// exchange.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "data/Good.h"
#include "data/XmlObj.h"

class CXmlSimItem : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  bool InitChildText(TiXmlText* text) override;  // the description; a later text replaces it
  void Clear() override;
  // Builds the template's record through the record's setters when StdMode is not 0.
  void OnCreate() override;

  // The template's record, or null when its class is 0.
  tagGood* GetGood() { return m_Good ? &*m_Good : nullptr; }
  const tagGood* GetGood() const { return m_Good ? &*m_Good : nullptr; }
  const char* GetDesc() const { return m_strDesc.c_str(); }

  std::string m_strName;
  int m_nIndex = 0;
  int m_nStdMode = 0;
  int m_nShape = 0;
  int m_nLooks = 0;
  int m_nNeed = 0;
  int m_nPkNeed = 0;
  int m_nPrice = 0;
  int m_nMoneyType = 0;
  std::string m_strObtain;
  int m_nDura = 0, m_nDuraMax = 0;
  int m_nAC1 = 0, m_nAC2 = 0, m_nDC1 = 0, m_nDC2 = 0, m_nMAC1 = 0, m_nMAC2 = 0, m_nMC1 = 0, m_nMC2 = 0;
  int m_nSex = 0;
  std::string m_strDesc;
  std::optional<tagGood> m_Good;
};

class CXmlSimItemMgr : public CXmlObj {
 public:
  void Clear() override { m_Items.clear(); }
  // Children named "item" (any case); the last template of an index wins.
  bool InitChildElement(TiXmlElement* element) override;
  // Compressed only.
  bool LoadFile(const char* path) { return LoadPackedFile(path); }
  CXmlSimItem* FindItem(int index);
  int GetCount() const { return static_cast<int>(m_Items.size()); }

 private:
  std::map<int, CXmlSimItem> m_Items;
};

class CXmlItem : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  std::string m_strName;
  std::string m_strForgeNeed;
};

struct tagForgeNeed {
  DWORD dwItemId;
  char szFirst[16];   // at most 15 bytes
  char szSecond[16];
};

class CXmlItemMgr : public CXmlObj {
 public:
  void Clear() override;
  // Children named exactly "item"; the first element of a name stays.
  bool InitChildElement(TiXmlElement* element) override;
  // Plain XML.
  bool LoadFile(const char* path) { return LoadPlainFile(path); }
  const CXmlItem* FindItem(const char* name) const;

  // Stores the forge need of an item, replacing an earlier one of that id;
  // nothing for id 0 or a missing name. Names are cut to 15 bytes, never
  // inside a character.
  void AddForgeNeed(DWORD itemId, const char* first, const char* second);
  const tagForgeNeed* GetForgeNeed(DWORD itemId) const;
  void ClearForgeNeed() { m_ForgeNeeds.clear(); }

 private:
  std::map<std::string, CXmlItem> m_Items;
  std::map<DWORD, tagForgeNeed> m_ForgeNeeds;
};

extern CXmlSimItemMgr g_XmlSimItemMgr;
extern CXmlItemMgr g_XmlItemMgr;
