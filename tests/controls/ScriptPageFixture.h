// Pages for the script box's tests, built line by line: each line is also a
// paragraph, so that laying the page out again (as the box does for its
// width) gives the same lines while they fit. A picture's text is its
// reference, "@=pack,index[,scale]".
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/help/ScriptData.h"

namespace script_page_test {

inline SScriptItem PageItem(int kind, const std::string& text, const std::string& link = "",
                            DWORD value = 0xFFFFFFFF) {
  SScriptItem item;
  item.nKind = kind;
  item.strText = text;
  item.strLink = link;
  item.dwValue = value;
  return item;
}

inline void AddPageLine(CScriptData& page, std::vector<SScriptItem> items) {
  SScriptLine line;
  line.items = std::move(items);
  page.m_Paragraphs.push_back(line);
  page.m_Lines.push_back(line);
}

}  // namespace script_page_test
