// CXmlObj: the base of the XML data classes. It fills an object from one
// element: it resets the object, gives every declared attribute its default,
// copies the element's attributes into members through the class's static
// attribute table, and hands each child node to the class. A data class only
// declares its attributes and says what to do with its children and its text.
//
// The attribute tables chain derived class first: each class has one static
// tagXmlAttrTable whose next node is its base class's, ending with the empty
// node of CXmlObj. The stand-ins at the end of this file are the start-up data
// managers whose own data is not read yet; they take their file's root
// element and keep nothing of it.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/win32/Types.h"

class TiXmlNode;
class TiXmlElement;
class TiXmlText;
class TiXmlComment;
class CXmlObj;
class CXmlDocument;

// Value types of an attribute.
enum {
  XML_ATTR_TEXT = 0,
  XML_ATTR_INT = 1,   // decimal, as atoi reads it
  XML_ATTR_HEX = 2,   // unsigned, hexadecimal as strtoul with base 16 reads it
  XML_ATTR_REAL = 3,  // as atof reads it
};

// One converted value; the member named by the entry's type holds it.
struct tagXmlValue {
  const char* pszText;
  int nInt;
  DWORD dwHex;
  double dReal;
};

// One declared attribute. The setter stores a value of the entry's type into
// one member of the object; the default is written as a text and converted by
// the entry's own rule ("-1", "0xFFFFFFFF").
struct tagXmlAttr {
  int nType;
  const char* pszName;
  void (*pfnSet)(CXmlObj* object, const tagXmlValue& value);
  const char* pszDefault;
};

// One node of a class's table chain; pAttrs ends with an entry whose name or
// setter is null.
struct tagXmlAttrTable {
  const tagXmlAttrTable* pNext;
  const tagXmlAttr* pAttrs;
};

// The conversions of attribute values (and of text defaults).
int XmlToInt(const char* text);     // atoi: blanks, a sign, digits; saturates at the int range
DWORD XmlToHex(const char* text);   // strtoul base 16 on 32 bits: a sign, "0x", hex digits
double XmlToReal(const char* text);
tagXmlValue XmlConvert(int type, const char* text);

// Names compared as the data files need: a text shorter than 256 bytes has
// its letters A-Z lowered (GBK characters untouched); a longer one is
// compared as it stands.
bool XmlNameEquals(const char* a, const char* b);

class CXmlObj {
 public:
  virtual ~CXmlObj() = default;

  // A child text node, element, comment; the element being read by Init
  // (null when there is none). The results are not used by Init.
  virtual bool InitChildText(TiXmlText* text);
  virtual bool InitChildElement(TiXmlElement* element);
  virtual bool InitChildComment(TiXmlComment* comment);
  virtual bool InitSelf(TiXmlElement* element);
  virtual void Clear() {}
  // After the attributes were set, before the children are read.
  virtual void OnCreate() {}
  // Every attribute of the chain to its default, derived class first.
  virtual void InitAttrVar();
  virtual const tagXmlAttrTable* GetAttrTable() const { return &s_AttrTable; }

  // Clear, defaults, then (with an element) InitSelf, the attributes in
  // document order, OnCreate and the children. False for a null element.
  bool Init(TiXmlElement* element);
  // Applies one attribute through the first entry of the chain whose name
  // matches; always true.
  bool FindAndSetAttr(const char* name, const char* value);
  // "%s.pkt" when it opens (too large or damaged: nothing, and no fallback),
  // otherwise "%s.xml".
  void AutoLoadFile(const char* basePath);
  static bool CmpName(const TiXmlNode* node, const char* name, bool ignoreCase);

  static const tagXmlAttrTable s_AttrTable;

 protected:
  // The two fixed-path rules of the classes' own LoadFile: a compressed file
  // (under 1 MiB, inflated, parsed as it is), or a plain XML file read in
  // text mode. True when a document was read and Init ran on its root.
  // opened, when given, tells whether the file could be opened at all.
  bool LoadPackedFile(const char* path, bool* opened = nullptr);
  bool LoadPlainFile(const char* path);
  bool InitFromDocument(const CXmlDocument& doc);
};

// A table entry for a member of a data class: the member's type gives the
// value type (std::string text, int, DWORD hexadecimal, double real).
template <class>
struct XmlMemberOf;
template <class T, class V>
struct XmlMemberOf<V T::*> {
  using Class = T;
  using Value = V;
};

template <auto Member>
void XmlStoreMember(CXmlObj* object, const tagXmlValue& value) {
  using T = typename XmlMemberOf<decltype(Member)>::Class;
  using V = typename XmlMemberOf<decltype(Member)>::Value;
  T* self = static_cast<T*>(object);
  if constexpr (std::is_same_v<V, std::string>) {
    self->*Member = value.pszText;
  } else if constexpr (std::is_same_v<V, double>) {
    self->*Member = value.dReal;
  } else if constexpr (std::is_same_v<V, DWORD>) {
    self->*Member = value.dwHex;
  } else {
    static_assert(std::is_same_v<V, int>, "an attribute member is std::string, int, DWORD or double");
    self->*Member = value.nInt;
  }
}

template <auto Member>
constexpr tagXmlAttr XmlAttr(const char* name, const char* def = "") {
  using V = typename XmlMemberOf<decltype(Member)>::Value;
  const int type = std::is_same_v<V, std::string> ? XML_ATTR_TEXT
                   : std::is_same_v<V, double>    ? XML_ATTR_REAL
                   : std::is_same_v<V, DWORD>     ? XML_ATTR_HEX
                                                  : XML_ATTR_INT;
  return {type, name, &XmlStoreMember<Member>, def};
}

constexpr tagXmlAttr kXmlAttrEnd = {0, nullptr, nullptr, nullptr};

// A class that declares attributes overrides GetAttrTable with this.
#define DECLARE_XML_ATTRS()                                                             \
 public:                                                                                \
  const tagXmlAttrTable* GetAttrTable() const override { return &s_AttrTable; }         \
  static const tagXmlAttrTable s_AttrTable;

// ---- Stand-ins of the start-up data managers ------------------------------
// Each loads its file by its own rule and remembers whether a document's root
// element was read; their data is read by their own classes later.

class CXmlFileStandIn : public CXmlObj {
 public:
  bool InitSelf(TiXmlElement* element) override {
    m_bRead = element != nullptr;
    return m_bRead;
  }
  void Clear() override { m_bRead = false; }
  bool LoadFile(const char* path) { return LoadPlainFile(path); }
  bool IsLoaded() const { return m_bRead; }

 private:
  bool m_bRead = false;
};

// A pet skill: its name (the study question names it), the fees the server
// sent for it and its flag byte.
struct SPetSkillRecord {
  std::string strName;
  std::vector<int32_t> fees;
  BYTE byFlag = 0;
};
// A passive pet skill: its icon number (picture 3500 + number of the interface pack).
struct SPassivePetSkill {
  int nIcon = 0;
};
// A PK skill: a key-label flag (0 shows the function-key label), a
// badge-hiding flag (non-zero: no count badge and no key label), the place
// of its button (20 pixels down and right of it) and its name.
struct SPKMagic {
  int nKeyFlag = 0;
  int nHideBadge = 0;
  int nX = 0, nY = 0;
  std::string strName;
};

// The managers of the local player.
class CXmlMagicMgr : public CXmlFileStandIn {};
// The pet skills by type, and the passive pet skills by id. Until the file's
// elements are read they are filled by hand.
class CXmlPetSkillMgr : public CXmlFileStandIn {
 public:
  const SPassivePetSkill* FindPassiveSkill(int id) const {
    const auto found = m_PassiveSkills.find(id);
    return found == m_PassiveSkills.end() ? nullptr : &found->second;
  }
  // Whether the skill may be used now; until its preconditions are read
  // with the file every skill may but those refused by hand.
  bool CheckAvailable(int id) const { return m_Refused.count(id) == 0; }
  // The fees and the flag of a skill in the list (others are ignored).
  void SetSkillFee(int id, const int32_t* fees, int count) {
    auto found = m_SkillMap.find(id);
    if (found != m_SkillMap.end() && count >= 0) found->second.fees.assign(fees, fees + count);
  }
  void SetSkillFlag(int id, BYTE flag) {
    auto found = m_SkillMap.find(id);
    if (found != m_SkillMap.end()) found->second.byFlag = flag;
  }

  std::map<int, SPetSkillRecord> m_SkillMap;
  std::map<int, SPassivePetSkill> m_PassiveSkills;
  std::set<int> m_Refused;
};
class CACTipsMgr : public CXmlFileStandIn {};
// The PK skills by id; filled by hand until the file's elements are read.
class CXmlPKMagicMgr : public CXmlFileStandIn {
 public:
  const SPKMagic* FindMagic(int id) const {
    const auto found = m_Magic.find(id);
    return found == m_Magic.end() ? nullptr : &found->second;
  }

  std::map<int, SPKMagic> m_Magic;
};
class CXmlGuildSkillMgr : public CXmlFileStandIn {};
class CGuildCardData : public CXmlFileStandIn {};

// The auto-composite recipes; their use state is per login.
class CACMethodMgr : public CXmlFileStandIn {
 public:
  // Clears the use state of every recipe and marks the set for reloading.
  void ResetUse();
  bool NeedsReload() const { return m_bReload; }
  // Recounts the crafting materials the packs hold (the main window runs it
  // every 10 s while the player keeps the crafting pack up to date).
  void PackageUpdate(int, int) { m_nPackageUpdates++; }
  int m_nPackageUpdates = 0;

 private:
  bool m_bReload = false;
};

// Auto-pick settings; bit 0 of the state flags marks "autopick.xml" as loaded.
class CXmlAutoPickMgr : public CXmlFileStandIn {
 public:
  void SetStateFlag(int bit, bool on);
  bool GetStateFlag(int bit) const { return (m_dwStateFlags >> bit) & 1; }

 private:
  unsigned m_dwStateFlags = 0;
};

class CNonsuchBallMgr : public CXmlFileStandIn {};

// One NPC of the NPC list: its name, job title and tile.
class CNpcNode : public CXmlObj {
 public:
  std::string m_strName;
  std::string m_strJob;
  int m_nX = 0;
  int m_nY = 0;
};

// One map of the NPC list.
class CMapNode : public CXmlObj {
 public:
  int m_nIndex = 0;
  std::string m_strName;
  std::vector<CNpcNode> m_Npcs;  // file order
};

// The NPC list of every map, keyed by the low 16 bits of the map index.
class CNpcListMgr : public CXmlFileStandIn {
 public:
  void Clear() override;
  std::map<uint16_t, CMapNode>& GetMaps() { return m_Maps; }
  // Replaces the list's content with the NPCs of that map; false (list left
  // alone) when no map has that index.
  bool GetNpc(uint16_t index, std::vector<CNpcNode>& npcs) const;

 private:
  std::map<uint16_t, CMapNode> m_Maps;
};

// The magic wishes ("../data/help/magicwish"), the text the server sends with
// a wish and the random wish id drawn when it asks for a new one.
class CWishMgr : public CXmlFileStandIn {
 public:
  // Draws a new wish id from the program's random source.
  static void GenerateRandomId();
  static int& RandomId();
  static std::string& Text();
};

// The window help texts, one entry per window class name (case matters).
class CWindowHelpMgr : public CXmlFileStandIn {
 public:
  bool HasHelp(const char* className) const;
  void AddHelp(const char* className);
  void Clear() override;

 private:
  std::set<std::string> m_Names;
};

extern CNpcListMgr g_NpcListMgr;
extern CWishMgr g_WishMgr;
extern CWindowHelpMgr g_WindowHelpMgr;
