// A help page: a text in a small inline markup (coloured text, pictures from
// the resource packs, links to web pages and other help pages) parsed into
// paragraphs of items and laid out as lines for a pixel width. The script box
// and the help viewer draw the lines.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/Types.h"

// Item kinds of a page.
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
  std::string strText;  // what is shown; "@=pack,index[,scale]" for a picture
  std::string strLink;  // the target of a link
  // The colour of texts and links; for a picture the scale in 64ths (0: 1.0)
  // in the top byte over the picture id (pack << 16 | index).
  DWORD dwValue = 0;
  int nWidth = 0, nHeight = 0;
};

// A paragraph and a laid-out line have the same shape.
struct SScriptLine {
  std::vector<SScriptItem> items;
  int nHeight = 16;
};

class CScriptData {
 public:
  // A token of the markup (tag text, key or value) keeps at most this many
  // bytes; the rest of a longer one is skipped.
  static constexpr int kTokenBytes = 2047;
  static constexpr int kParagraphHeight = 16;

  // Parses the markup into paragraphs and lays them out for the current width.
  int SetScript(const char* text);
  const std::string& GetScript() const { return m_strScript; }
  // Stores the width and rebuilds the lines from the paragraphs.
  void Layout(int width);
  void SetParam64(int width, int lineHeight) {
    m_nWidth = width;
    m_nLineHeight = lineHeight;
  }
  void Clear() {
    m_Lines.clear();
    m_Paragraphs.clear();
  }

  DWORD m_dwDefaultColor = 0xFF000000;
  DWORD m_dwBackId = 0;  // background picture: pack << 16 | index; 0 none
  int m_nWidth = 240;
  int m_nLineHeight = 16;
  int m_nTotalHeight = 0;
  std::vector<SScriptLine> m_Lines;
  std::vector<SScriptLine> m_Paragraphs;

 private:
  std::string m_strScript;
};
