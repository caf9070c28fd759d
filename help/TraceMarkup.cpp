/*
 * Cuts a trace line into plain and tag pieces and reads a tag piece through the XML reader.
 * ReadTracePiece hands a tag to the shared parser, whose InitChildElement fills the item matching
 * the element and notes its name; that name then selects the item to show. The parser is
 * overwritten by the next tag, so results are copied out at once.
 */
#include "help/TraceMarkup.h"

#include <tinyxml.h>

#include <iterator>

#include "data/XmlDocument.h"

CXmlTaskTraceParse g_TaskTraceParse;

namespace {

const tagXmlAttr kNpcItemAttrs[] = {
    XmlAttr<&CTaskNpcItem::m_strName>("Name"),
    XmlAttr<&CTaskNpcItem::m_dwColor>("Color", "0xFF00FF00"),
    kXmlAttrEnd,
};
const tagXmlAttr kMonsterItemAttrs[] = {
    XmlAttr<&CTaskMonsterItem::m_strName>("Name"),
    XmlAttr<&CTaskMonsterItem::m_dwColor>("Color", "0xFF00FF00"),
    kXmlAttrEnd,
};
const tagXmlAttr kLocationItemAttrs[] = {
    XmlAttr<&CTaskLocationItem::m_strName>("Name"),
    XmlAttr<&CTaskLocationItem::m_dwColor>("Color", "0xFFFFFF00"),
    kXmlAttrEnd,
};
const tagXmlAttr kTextItemAttrs[] = {
    XmlAttr<&CTaskTextItem::m_strName>("Name"),
    XmlAttr<&CTaskTextItem::m_dwColor>("Color", "0xFFFF7D00"),
    kXmlAttrEnd,
};

}  // namespace

const tagXmlAttrTable CTaskNpcItem::s_AttrTable = {&CXmlObj::s_AttrTable, kNpcItemAttrs};
const tagXmlAttrTable CTaskMonsterItem::s_AttrTable = {&CXmlObj::s_AttrTable, kMonsterItemAttrs};
const tagXmlAttrTable CTaskLocationItem::s_AttrTable = {&CXmlObj::s_AttrTable, kLocationItemAttrs};
const tagXmlAttrTable CTaskTextItem::s_AttrTable = {&CXmlObj::s_AttrTable, kTextItemAttrs};

// Clearing the last element keeps the tag before from being taken for this one. When the XML
// cannot be parsed the answer is still true, and the empty element name is what tells
// ReadTracePiece that nothing was read.
bool CXmlTaskTraceParse::ParseTaskXml(const std::string& text) {
  if (text.empty()) return false;
  m_strLastElement.clear();
  const std::string wrapped = "<Task>" + text + "</Task>";
  CXmlDocument doc;
  // The root is read as this object: each child element in turn.
  if (doc.Parse(wrapped.c_str(), wrapped.size())) Init(doc.RootElement());
  return true;
}

// The name is noted before the match, so an unknown element replaces it too, and of several
// elements the last one counts. The two arrays are paired by index and must keep the same order.
bool CXmlTaskTraceParse::InitChildElement(TiXmlElement* element) {
  m_strLastElement = element ? element->Value() : "";
  CTaskTraceItem* items[] = {&m_Npc, &m_Monster, &m_Location, &m_Text};
  const char* names[] = {"Npc", "Monster", "Location", "Text"};
  for (size_t i = 0; i < std::size(items); i++) {
    if (m_strLastElement == names[i]) return items[i]->Init(element);
  }
  return false;
}

// "Find ", an Npc tag and " now" in one line give three pieces, the brackets staying with the tag.
// A closing bracket in plain text also ends a piece, and a tag left open is kept as the last
// piece. Going byte by byte suits GBK text, where the second byte of a character is 0x40 or higher
// and so cannot equal a bracket.
std::vector<std::string> CutTracePieces(const std::string& line) {
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : line) {
    if (c == '<') {
      if (!piece.empty()) pieces.push_back(piece);
      piece.assign(1, c);
    } else if (c == '>') {
      piece += c;
      pieces.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

bool ReadTracePiece(const std::string& piece, DWORD plainColor, STracePiece& out) {
  // Reset first, so a false answer leaves an empty text and default values in out.
  out = STracePiece();
  if (piece.empty()) return false;
  if (piece[0] != '<') {
    out.strText = piece;
    out.dwColor = plainColor;
    return true;
  }
  CXmlTaskTraceParse& parse = g_TaskTraceParse;
  parse.ParseTaskXml(piece);
  const struct {
    const char* name;
    const CTaskTraceItem* item;
    int kind;
    bool link;
  } shown[] = {{"Npc", &parse.m_Npc, TRACE_TEXT_NPC, true},
               {"Monster", &parse.m_Monster, TRACE_TEXT_MONSTER, true},
               {"Location", &parse.m_Location, TRACE_TEXT_PLACE, false},
               {"Text", &parse.m_Text, TRACE_TEXT_PLAIN, false}};
  for (const auto& s : shown) {
    if (parse.m_strLastElement != s.name) continue;
    out.strText = s.item->m_strName;
    out.dwColor = s.item->m_dwColor;
    out.nKind = s.kind;
    out.bLink = s.link;
    return true;
  }
  return false;
}
