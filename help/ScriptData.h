// A help page: its text, and the page laid out as lines of items (texts,
// pictures and links) that the script box and the help viewer draw.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/Types.h"

// Item kinds of a laid-out page.
enum : int {
  SCRIPT_TEXT = 0,
  SCRIPT_EMPTY = 1,
  SCRIPT_COLOR_TEXT = 2,
  SCRIPT_PICTURE = 3,
  SCRIPT_LINK_HTTP = 4,
  SCRIPT_LINK_LOCAL = 5,
  SCRIPT_BACKGROUND = 6,
  SCRIPT_AREA = 7,
  SCRIPT_LINK_BACK = 8,
  SCRIPT_LINK_BROWSER = 9,
};

struct SScriptItem {
  int nKind = -1;
  std::string strText;  // what is shown
  std::string strLink;  // the target of a link
  // The colour of texts and links; for a picture the scale in 64ths (0: 1.0)
  // in the top byte over the picture id (pack << 16 | index).
  DWORD dwValue = 0;
  int nWidth = 0, nHeight = 0;
};

struct SScriptLine {
  std::vector<SScriptItem> items;
  int nHeight = 16;
};

class CScriptData {
 public:
  // Keeps the text of the page.
  void SetScript(const char* text) { m_strScript = text ? text : ""; }
  const std::string& GetScript() const { return m_strScript; }
  // The width the page is laid out for.
  void Layout(int width) { m_nWidth = width; }
  void SetParam64(int width, int lineHeight) {
    m_nWidth = width;
    m_nLineHeight = lineHeight;
  }
  void Clear() { m_Lines.clear(); }

  DWORD m_dwBackId = 0;  // background picture: pack << 16 | index; 0 none
  int m_nWidth = 240;
  int m_nLineHeight = 16;
  std::vector<SScriptLine> m_Lines;

 private:
  std::string m_strScript;
};
