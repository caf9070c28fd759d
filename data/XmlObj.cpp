/*
 * Turns an XML file into a filled data object. A load function opens a packed or plain file and
 * parses it into a CXmlDocument, and InitFromDocument passes the root to Init. Init resets the
 * object, then sets members through the class's chain of attribute tables and hands the children
 * to virtual handlers, which may call Init on nested records. Defaults and file values share the
 * same text conversions.
 */
#include "data/XmlObj.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/XmlDocument.h"
#include "engine/core/Compress.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "platform/win32/FileName.h"

namespace {

// Holds just the end mark, so loops over the chain find a valid empty list at its last node.
const tagXmlAttr kXmlObjNoAttrs[] = {kXmlAttrEnd};

// A packed data file is read whole and must stay under 1 MiB.
constexpr long kPackedFileLimit = 1048576;
// "%s.pkt" and "%s.xml" must fit in 255 bytes.
constexpr int kPathLimit = 256;

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads an open ".pkt" file: under the size limit, inflated, parsed.
bool ReadPacked(FILE* file, CXmlDocument& doc) {
  // Seeks to the end to learn the size, then back to the start for the read. The file stays open;
  // the caller closes it.
  if (fseek(file, 0, SEEK_END) != 0) return false;
  const long size = ftell(file);
  if (size < 0 || size >= kPackedFileLimit || fseek(file, 0, SEEK_SET) != 0) return false;
  std::string bytes(static_cast<size_t>(size), '\0');
  if (size > 0 && fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) return false;
  int length = 0;
  const unsigned char* text = DeCompMsg(length, bytes.data(), static_cast<int>(bytes.size()));
  return text && doc.Parse(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
}

}  // namespace

const tagXmlAttrTable CXmlObj::s_AttrTable = {nullptr, kXmlObjNoAttrs};

int XmlToInt(const char* text) {
  if (!text) return 0;
  errno = 0;
  // Parsed in 64 bits so that the clamp sees the overflow: "3000000000" becomes INT_MAX instead of
  // wrapping.
  const long long v = strtoll(text, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

DWORD XmlToHex(const char* text) {
  if (!text) return 0;
  const char* p = text;
  while (IsSpace(*p)) p++;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') p++;
  // The prefix is skipped only when a hex digit follows; "0xg" therefore reads as 0, stopping at
  // the x.
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && isxdigit(static_cast<unsigned char>(p[2]))) p += 2;
  uint64_t value = 0;
  for (; isxdigit(static_cast<unsigned char>(*p)); p++) {
    // Setting bit 0x20 folds upper case to lower: 'F' becomes 'f', which gives 5 + 10 = 15.
    const int digit = *p <= '9' ? *p - '0' : (*p | 0x20) - 'a' + 10;
    value = value * 16 + static_cast<unsigned>(digit);
    // Beyond 32 bits the result is the largest value, as a 32-bit strtoul gives.
    if (value > 0xFFFFFFFFull) return 0xFFFFFFFFu;
  }
  const DWORD magnitude = static_cast<DWORD>(value);
  // Negation wraps modulo 2^32, so "-1" gives 0xFFFFFFFF.
  return negative ? 0u - magnitude : magnitude;
}

double XmlToReal(const char* text) { return text ? strtod(text, nullptr) : 0.0; }

tagXmlValue XmlConvert(int type, const char* text) {
  // pszText points into the caller's text without copying it, so the value must be used while that
  // text lives.
  tagXmlValue v = {text ? text : "", 0, 0, 0.0};
  switch (type) {
    case XML_ATTR_INT: v.nInt = XmlToInt(v.pszText); break;
    case XML_ATTR_HEX: v.dwHex = XmlToHex(v.pszText); break;
    case XML_ATTR_REAL: v.dReal = XmlToReal(v.pszText); break;
    default: break;
  }
  return v;
}

bool XmlNameEquals(const char* a, const char* b) {
  if (!a || !b) return false;
  char la[kPathLimit], lb[kPathLimit];
  // The texts are lowered in local copies, leaving the caller's strings unchanged.
  if (strlen(a) < sizeof la) {
    strcpy(la, a);
    LowerAscii(la);
    a = la;
  }
  if (strlen(b) < sizeof lb) {
    strcpy(lb, b);
    LowerAscii(lb);
    b = lb;
  }
  return strcmp(a, b) == 0;
}

bool CXmlObj::InitChildText(TiXmlText*) { return false; }
bool CXmlObj::InitChildElement(TiXmlElement*) { return false; }
bool CXmlObj::InitChildComment(TiXmlComment*) { return false; }
bool CXmlObj::InitSelf(TiXmlElement*) { return false; }

void CXmlObj::InitAttrVar() {
  for (const tagXmlAttrTable* t = GetAttrTable(); t; t = t->pNext) {
    // Defaults go through the same setters as file values. Unlike FindAndSetAttr, this does not
    // stop at the first entry of a name.
    for (const tagXmlAttr* a = t->pAttrs; a && a->pszName && a->pfnSet; a++) a->pfnSet(this, XmlConvert(a->nType, a->pszDefault));
  }
}

bool CXmlObj::Init(TiXmlElement* element) {
  GUARD("CXmlObj::Init");
  // Clear and the defaults run before the null check, so a reused object drops its old attribute
  // values even when there is no element.
  Clear();
  InitAttrVar();
  if (!element) return false;
  InitSelf(element);
  // Attributes come before OnCreate and the children, so those handlers can rely on the members
  // already being set.
  for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) FindAndSetAttr(a->Name(), a->Value());
  OnCreate();
  for (TiXmlNode* child = element->FirstChild(); child; child = child->NextSibling()) {
    switch (child->Type()) {
      case TiXmlNode::TINYXML_ELEMENT: InitChildElement(child->ToElement()); break;
      case TiXmlNode::TINYXML_COMMENT: InitChildComment(child->ToComment()); break;
      case TiXmlNode::TINYXML_TEXT: InitChildText(child->ToText()); break;
      default: break;  // declarations and unknown nodes
    }
  }
  return true;
}

bool CXmlObj::FindAndSetAttr(const char* name, const char* value) {
  const char* key = name ? name : "";
  for (const tagXmlAttrTable* t = GetAttrTable(); t; t = t->pNext) {
    for (const tagXmlAttr* a = t->pAttrs; a && a->pszName && a->pfnSet; a++) {
      if (!XmlNameEquals(a->pszName, key)) continue;
      a->pfnSet(this, XmlConvert(a->nType, value));
      // Stops at the first match, so a derived class's entry hides a base entry of the same name.
      return true;
    }
  }
  // An attribute that no table declares is ignored without an error.
  return true;
}

bool CXmlObj::CmpName(const TiXmlNode* node, const char* name, bool ignoreCase) {
  if (!node || !name) return false;
  const char* own = node->Value();
  if (!own) return false;
  return ignoreCase ? XmlNameEquals(own, name) : strcmp(own, name) == 0;
}

bool CXmlObj::CmpName(const TiXmlElement* element, const char* name, bool ignoreCase) {
  return CmpName(static_cast<const TiXmlNode*>(element), name, ignoreCase);
}

bool CXmlObj::InitFromDocument(const CXmlDocument& doc) {
  // A document without a root still resets the object to its defaults, and the result is true all
  // the same.
  Init(doc.RootElement());
  return true;
}

void CXmlObj::AutoLoadFile(const char* basePath) {
  GUARD("CXmlObj::AutoLoadFile");
  if (!basePath) return;
  char path[kPathLimit];
  // This check also covers the ".xml" path below, as both suffixes have four characters: a base of
  // 251 bytes fits, one of 252 is refused.
  if (snprintf(path, sizeof path, "%s.pkt", basePath) >= kPathLimit) return;
  if (FILE* file = platform::OpenFile(path, "rb")) {
    // An opened ".pkt" decides: too large or damaged loads nothing.
    CXmlDocument doc;
    const bool read = ReadPacked(file, doc);
    fclose(file);
    // Init runs only after a good parse, so a failed read leaves the object's earlier contents in
    // place.
    if (read) InitFromDocument(doc);
    return;
  }
  snprintf(path, sizeof path, "%s.xml", basePath);
  LoadPlainFile(path);
}

bool CXmlObj::LoadPackedFile(const char* path, bool* opened) {
  GUARD("CXmlObj::LoadPackedFile");
  FILE* file = path ? platform::OpenFile(path, "rb") : nullptr;
  // Set before the early return, so a caller can tell a file that did not open from one that could
  // not be read.
  if (opened) *opened = file != nullptr;
  if (!file) return false;
  CXmlDocument doc;
  const bool read = ReadPacked(file, doc);
  fclose(file);
  return read && InitFromDocument(doc);
}

bool CXmlObj::LoadPlainFile(const char* path) {
  GUARD("CXmlObj::LoadPlainFile");
  CXmlDocument doc;
  return path && doc.LoadFile(path) && InitFromDocument(doc);
}

bool CXmlTextRecord::InitChildText(TiXmlText* text) {
  m_strText = text->Value();
  return true;
}
