// CXmlObj: the base of the XML data classes. It fills an object from one
// element: it resets the object, gives every declared attribute its default,
// copies the element's attributes into members through the class's static
// attribute table, and hands each child node to the class. A data class only
// declares its attributes and says what to do with its children and its text.
//
// The attribute tables chain derived class first: each class has one static
// tagXmlAttrTable whose next node is its base class's, ending with the empty
// node of CXmlObj.
#pragma once

#include <cstdint>
#include <map>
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

// Value types (kinds) of an attribute.
enum AttrKind {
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

// The descriptor table's parts under their general names: an attribute's
// value, its descriptor, and a class's link in the table chain.
using AttrValue = tagXmlValue;
using AttrDescriptor = tagXmlAttr;
using AttrTableLink = tagXmlAttrTable;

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
  // The same for an element (usable where the element type is incomplete).
  static bool CmpName(const TiXmlElement* element, const char* name, bool ignoreCase);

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

// ---- Shared shapes of the data families ------------------------------------

// A record that keeps its element's text (a later text node replaces it).
class CXmlTextRecord : public CXmlObj {
 public:
  bool InitChildText(TiXmlText* text) override;
  void Clear() override { m_strText.clear(); }
  const char* GetText() const { return m_strText.c_str(); }

  std::string m_strText;
};

// A child element named `name` (case matters unless ignoreCase) is read into
// a new record at the end of the list; true when the element was one.
template <class T, class Element>
bool XmlReadChild(Element* element, const char* name, bool ignoreCase, std::vector<T>& list) {
  if (!CXmlObj::CmpName(element, name, ignoreCase)) return false;
  list.emplace_back();
  list.back().Init(element);
  return true;
}

// A child element named `name` is read into a record and kept under
// keyOf(record): XmlReadKeepFirst keeps the record already kept under the key,
// XmlReadKeepLast replaces it. True when the element was one.
template <class T, class Element, class Map, class KeyOf>
bool XmlReadKeyed(Element* element, const char* name, bool ignoreCase, Map& map, KeyOf keyOf, bool keepLast) {
  if (!CXmlObj::CmpName(element, name, ignoreCase)) return false;
  T record;
  record.Init(element);
  const auto key = keyOf(record);
  if (keepLast) {
    map[key] = std::move(record);
  } else {
    map.emplace(key, std::move(record));
  }
  return true;
}
template <class T, class Element, class Map, class KeyOf>
bool XmlReadKeepFirst(Element* element, const char* name, bool ignoreCase, Map& map, KeyOf keyOf) {
  return XmlReadKeyed<T>(element, name, ignoreCase, map, keyOf, false);
}
template <class T, class Element, class Map, class KeyOf>
bool XmlReadKeepLast(Element* element, const char* name, bool ignoreCase, Map& map, KeyOf keyOf) {
  return XmlReadKeyed<T>(element, name, ignoreCase, map, keyOf, true);
}

// Record i of a list; null when i is negative or not below the count.
template <class T>
const T* XmlRecordAt(const std::vector<T>& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

// The record kept under a key, or null.
template <class Map, class Key>
auto XmlFindRecord(Map& map, const Key& key) -> decltype(&map.begin()->second) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

// A record with a description (its element's text) and levels read, in file
// order, from its child elements of one name.
template <class Level>
class CXmlLeveled : public CXmlTextRecord {
 public:
  CXmlLeveled(const char* levelName, bool anyCase) : m_pszLevelName(levelName), m_bLevelAnyCase(anyCase) {}
  bool InitChildElement(TiXmlElement* element) override {
    return XmlReadChild(element, m_pszLevelName, m_bLevelAnyCase, m_Levels);
  }
  void Clear() override {
    CXmlTextRecord::Clear();
    m_Levels.clear();
  }
  const char* GetDesc() const { return m_strText.c_str(); }
  // Level i from 0 in file order; null outside the levels.
  const Level* GetLevel(int i) const { return XmlRecordAt(m_Levels, i); }
  int GetLevelCount() const { return static_cast<int>(m_Levels.size()); }

  std::vector<Level> m_Levels;

 private:
  const char* m_pszLevelName;
  bool m_bLevelAnyCase;
};

