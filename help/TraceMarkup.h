// The markup of the task and activity traces: a trace line is cut into
// pieces at its tags, and a tag piece (one self-closing "Npc", "Monster",
// "Location" or "Text" element with a "Name" and a "Color") is read by the
// one trace-tag parser and shown as the name it carries, in its colour; NPC
// and monster names are links that walk the player to them.
#pragma once

#include <string>
#include <vector>

#include "data/XmlObj.h"

// One tag's item: the name shown and its colour (ARGB).
class CTaskTraceItem : public CXmlObj {
 public:
  std::string m_strName;
  DWORD m_dwColor = 0;
};

class CTaskNpcItem : public CTaskTraceItem {
  DECLARE_XML_ATTRS()
};
class CTaskMonsterItem : public CTaskTraceItem {
  DECLARE_XML_ATTRS()
};
class CTaskLocationItem : public CTaskTraceItem {
  DECLARE_XML_ATTRS()
};
class CTaskTextItem : public CTaskTraceItem {
  DECLARE_XML_ATTRS()
};

// The kinds of a shown piece.
enum : int {
  TRACE_TEXT_PLAIN = 0,
  TRACE_TEXT_TITLE = 2,
  TRACE_TEXT_NPC = 3,
  TRACE_TEXT_MONSTER = 4,
  TRACE_TEXT_PLACE = 5,
};

class CXmlTaskTraceParse : public CXmlObj {
 public:
  // False for an empty text; otherwise the text wrapped in "<Task>" is read
  // (each child element through InitChildElement) and the answer is true.
  bool ParseTaskXml(const std::string& text);
  // Names the last element read; "Npc", "Monster", "Location" and "Text"
  // (case-sensitive) fill their item, any other name reads nothing.
  bool InitChildElement(TiXmlElement* element) override;

  CTaskNpcItem m_Npc;
  CTaskMonsterItem m_Monster;
  CTaskLocationItem m_Location;
  CTaskTextItem m_Text;
  std::string m_strLastElement;
};

// The one trace-tag parser of the program (main thread only).
extern CXmlTaskTraceParse g_TaskTraceParse;

// A line cut at its tags: "<" starts a piece, ">" ends one; empty pieces
// are not kept.
std::vector<std::string> CutTracePieces(const std::string& line);

// What a piece shows: a plain piece itself in the given colour (kind 0), a
// tag piece its item's name and colour by the element read; false (nothing
// shown) for an empty piece and for a tag that is not one of the four.
struct STracePiece {
  std::string strText;
  DWORD dwColor = 0xFFFFFFFF;
  int nKind = TRACE_TEXT_PLAIN;
  bool bLink = false;  // NPC and monster names walk the player to them
};
bool ReadTracePiece(const std::string& piece, DWORD plainColor, STracePiece& out);
