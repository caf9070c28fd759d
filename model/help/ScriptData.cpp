/*
 * Parses the assistant's markup into paragraphs of items and breaks these into lines that fit a
 * pixel width. SetScript runs CScriptParser over its own copy of the text, then calls Layout,
 * which feeds each paragraph to a CScriptLineBuilder. The paragraphs are left unchanged by the
 * layout, so Layout can be called again with another width without parsing. Picture sizes come
 * through a replaceable function pointer.
 */
#include "model/help/ScriptData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/chat/ScriptToken.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"
#include "model/help/ScriptPicture.h"

namespace {

constexpr int kScriptFont = 1;
constexpr int kScriptPictureLoad = 2;

struct SScriptKeyKind {
  const char* key;
  int kind;
};

// Keys must be in lower case here, since ReadTag lowers the key before the lookup.
const SScriptKeyKind kScriptKeyKinds[] = {
    {"color", SCRIPT_COLOR_TEXT}, {"pic", SCRIPT_PICTURE},          {"http", SCRIPT_LINK_HTTP},
    {"local", SCRIPT_LINK_LOCAL}, {"background", SCRIPT_BACKGROUND}, {"area", SCRIPT_AREA},
    {"back", SCRIPT_LINK_BACK},   {"ie", SCRIPT_LINK_BROWSER},
};

int ScriptKindOfKey(const std::string& key) {
  for (const SScriptKeyKind& entry : kScriptKeyKinds) {
    if (key == entry.key) return entry.kind;
  }
  // An unknown key is no error; the tag's text is shown as plain text.
  return SCRIPT_TEXT;
}

// Kinds whose colour falls back to the page's default when its top byte is 0.
bool ScriptTakesDefaultColour(int kind) {
  return kind == SCRIPT_TEXT || kind == SCRIPT_COLOR_TEXT || kind == SCRIPT_LINK_HTTP ||
         kind == SCRIPT_LINK_LOCAL || kind == SCRIPT_LINK_BACK || kind == SCRIPT_LINK_BROWSER;
}

void ScriptLowerAscii(std::string& text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

DWORD ScriptReadHex(const std::string& text) {
  unsigned value = 0;
  // Text that is not hexadecimal gives 0, which for text and link kinds later becomes the page's
  // default colour.
  return sscanf(text.c_str(), "%x", &value) == 1 ? value : 0;
}

// One pass over the markup.
class CScriptParser {
 public:
  // Keeps pointers into the text, which must stay unchanged until Run returns.
  CScriptParser(CScriptData& page, const char* text) : m_Page(page), m_p(text), m_pEnd(text + strlen(text)) {}

  void Run() {
    while (m_p < m_pEnd) {
      const char c = *m_p;
      // Only CR ends a paragraph, and an LF right after it belongs to it. A lone LF stays in the
      // text run.
      if (c == '\r') {
        EndParagraph();
        m_p++;
        if (m_p < m_pEnd && *m_p == '\n') m_p++;
      } else if (c == '<') {
        // The text before the tag is stored first, so items keep their source order.
        FlushRun();
        m_p++;
        ReadTag();
      } else {
        m_Run.push_back(c);
        m_p++;
      }
    }
    FlushRun();
    // Catches a last paragraph without a CR; a text that ends in a line break gets no extra empty
    // one.
    if (!m_Paragraph.items.empty()) m_Page.m_Paragraphs.push_back(std::move(m_Paragraph));
  }

 private:
  // One token through the script token reader: up to the wanted delimiter,
  // CR, LF, "<", ">" or the end, the first character always taken; moves past
  // the stopping character and says whether it was the wanted one. A token
  // past kTokenBytes is cut on a character boundary.
  bool Token(char wanted, std::string& out) {
    char token[CScriptData::kTokenBytes + 1];
    const bool hit = ReadScriptToken(token, static_cast<int>(sizeof token), &m_p, wanted);
    out = token;
    return hit;
  }

  void FlushRun() {
    if (m_Run.empty()) return;
    SScriptItem item;
    item.nKind = SCRIPT_TEXT;
    item.strText = std::move(m_Run);
    // Takes the default colour of this moment, so an option tag changes only the text after it.
    item.dwValue = m_Page.m_dwDefaultColor;
    m_Paragraph.items.push_back(std::move(item));
    // A moved-from string has no promised content, so it is emptied before reuse.
    m_Run.clear();
  }

  void EndParagraph() {
    FlushRun();
    // A blank paragraph gets a placeholder item, as the line builder emits no line for a paragraph
    // without items.
    if (m_Paragraph.items.empty()) {
      SScriptItem empty;
      empty.nKind = SCRIPT_EMPTY;
      m_Paragraph.items.push_back(std::move(empty));
    }
    m_Paragraph.nHeight = CScriptData::kParagraphHeight;
    m_Page.m_Paragraphs.push_back(std::move(m_Paragraph));
    m_Paragraph = SScriptLine();
  }

  // Reads "<text/key:value>": "<Hi/color:FFFF0000>" gives the text "Hi" in colour 0xFFFF0000. The
  // word "option" is compared before any lowering, so it must be in lower case.
  void ReadTag() {
    std::string text, key, value;
    Token('/', text);
    if (text == "option") {
      ReadOption();
      return;
    }
    Token(':', key);
    ScriptLowerAscii(key);
    Token('>', value);
    SScriptItem item;
    item.nKind = ScriptKindOfKey(key);
    item.strText = text;
    switch (item.nKind) {
      case SCRIPT_COLOR_TEXT:
        item.dwValue = ScriptReadHex(value);
        break;
      case SCRIPT_PICTURE:
        // The tag's own text is replaced by the "@=" form that SizeScriptPicture reads:
        // "<x/pic:3,12>" becomes "@=3,12".
        item.strText = "@=" + value;
        break;
      case SCRIPT_LINK_HTTP:
        // The colon after the key was consumed as the delimiter and has to be put back.
        item.strLink = "http:" + value;
        break;
      case SCRIPT_LINK_LOCAL:
      case SCRIPT_AREA:
        item.strLink = value;
        break;
      case SCRIPT_LINK_BROWSER:
        item.strLink = "http://" + value;
        break;
      case SCRIPT_BACKGROUND: {
        int package = 0, index = 0;
        sscanf(value.c_str(), "%d,%d", &package, &index);
        // Package in the high word, index in the low: "5,7" becomes 0x00050007. With several
        // background tags the last one sets the page's id.
        item.dwValue = static_cast<DWORD>(static_cast<WORD>(package)) << 16 | static_cast<WORD>(index);
        m_Page.m_dwBackId = item.dwValue;
        break;
      }
      default:
        break;
    }
    // A colour written with six digits has a zero top byte, so "00FF00" shows in the default
    // colour.
    if (ScriptTakesDefaultColour(item.nKind) && (item.dwValue >> 24) == 0) item.dwValue = m_Page.m_dwDefaultColor;
    m_Paragraph.items.push_back(std::move(item));
  }

  // <option/color:AARRGGBB/height:N>, then one CR and one LF are skipped.
  void ReadOption() {
    std::string key, value;
    // In "<option/color:FFFFFF00/height:20>" the colour stops at '/', so another key follows; the
    // height stops at '>', which ends the loop.
    for (;;) {
      if (!Token(':', key)) break;
      ScriptLowerAscii(key);
      bool more = false;
      if (key == "color") {
        more = Token('/', value);
        m_Page.m_dwDefaultColor = ScriptReadHex(value);
      } else if (key == "height") {
        more = Token('/', value);
        m_Page.m_nLineHeight = atoi(value.c_str());
      } else {
        // An unknown key drops the rest of the tag, or the rest of the text when no '>' follows.
        const char* close = static_cast<const char*>(memchr(m_p, '>', static_cast<size_t>(m_pEnd - m_p)));
        m_p = close ? close + 1 : m_pEnd;
        break;
      }
      if (!more) break;
    }
    // Without this the line break after the option tag would count as an empty paragraph.
    if (m_p < m_pEnd && *m_p == '\r') m_p++;
    if (m_p < m_pEnd && *m_p == '\n') m_p++;
  }

  CScriptData& m_Page;
  const char* m_p;
  const char* m_pEnd;
  std::string m_Run;
  SScriptLine m_Paragraph;
};

bool IsScriptPicture(const SScriptItem& item) {
  if (item.nKind == SCRIPT_PICTURE) return true;
  // A link whose text starts with "@=" is shown as a picture, so it is sized like one.
  return (item.nKind == SCRIPT_LINK_HTTP || item.nKind == SCRIPT_LINK_LOCAL) && item.strText.compare(0, 2, "@=") == 0;
}

// Reads "pack,index[,scale]" after the "@=", stores the picture id with its
// scale byte and sizes the item. A scale that is not a finite number in
// (0, 255/64] reads as 1.0 (the byte holds no other).
void SizeScriptPicture(SScriptItem& item) {
  int package = 0, index = 0;
  float scale = 1.0f;
  sscanf(item.strText.c_str() + 2, "%d,%d,%f", &package, &index, &scale);
  if (!std::isfinite(scale) || scale <= 0.0f || scale > 255.0f / 64.0f) scale = 1.0f;
  DWORD scaleByte = 0;
  // The scale is stored in 64ths: "3,12,1.5" gives 96, or 0x60, and the value 0x6003000C. A scale
  // of 1.0 leaves the byte 0.
  if (scale != 1.0f) scaleByte = static_cast<DWORD>(std::lround(scale * 64.0f)) & 0xFF;
  item.dwValue = scaleByte << 24 | static_cast<DWORD>(static_cast<WORD>(package)) << 16 | static_cast<WORD>(index);
  int width = 0, height = 0;
  // A picture of unknown size stays in the line as an item of width and height 0.
  if (!ScriptPictureSize(package, index, width, height)) width = height = 0;
  item.nWidth = static_cast<int>(static_cast<float>(width) * scale);
  item.nHeight = static_cast<int>(static_cast<float>(height) * scale);
}

// Fills one open line at a time. m_nX is the width already used in it, and CloseLine moves the
// line to the page, adds its height to the total and starts again at 0.
class CScriptLineBuilder {
 public:
  CScriptLineBuilder(CScriptData& page, int width) : m_Page(page), m_nWidth(width) {}

  void Paragraph(const SScriptLine& paragraph) {
    m_nX = 0;
    m_Line = SScriptLine();
    for (const SScriptItem& source : paragraph.items) {
      // Works on a copy, so sizing and splitting do not alter the paragraph kept for the next
      // layout.
      SScriptItem item = source;
      if (IsScriptPicture(item)) {
        SizeScriptPicture(item);
        if (item.nWidth > m_nWidth) continue;  // a picture wider than the page is left out
        AddPicture(std::move(item));
      } else {
        AddText(std::move(item));
      }
    }
    if (!m_Line.items.empty()) CloseLine();
  }

 private:
  void CloseLine() {
    m_Page.m_nTotalHeight += m_Line.nHeight;
    m_Page.m_Lines.push_back(std::move(m_Line));
    m_Line = SScriptLine();
    m_nX = 0;
  }

  void Append(SScriptItem item) {
    m_nX += item.nWidth;
    m_Line.items.push_back(std::move(item));
    // A line that is exactly full closes at once, so the next item starts a new one.
    if (m_nX == m_nWidth) CloseLine();
  }

  void AddPicture(SScriptItem item) {
    const int height = std::max(item.nHeight, CScriptData::kParagraphHeight);
    if (m_nX + item.nWidth > m_nWidth) {
      // The picture fits an empty line, as wider ones were dropped in Paragraph; an open line
      // without items is reused instead of being emitted empty.
      if (!m_Line.items.empty()) CloseLine();
      m_Line.nHeight = height;
      Append(std::move(item));
      return;
    }
    m_Line.nHeight = std::max(m_Line.nHeight, height);
    Append(std::move(item));
  }

  // Splits a text that does not fit at character boundaries; a character is
  // never cut, and a line always takes at least one character.
  void AddText(SScriptItem item) {
    std::string rest = std::move(item.strText);
    // With page width 100, 60 used and ten characters of 12 each, three fit (60 + 36 = 96). The
    // line closes, and the remaining seven take 84 of the next.
    for (;;) {
      const int width = STRLEN(rest.c_str(), kScriptFont);
      if (m_nX + width <= m_nWidth) {
        item.strText = std::move(rest);
        item.nWidth = width;
        Append(std::move(item));
        return;
      }
      const char* begin = rest.c_str();
      const char* end = begin + rest.size();
      const char* cut = begin;
      int cutWidth = 0;
      while (cut < end) {
        const char* next = NextGbkCharIn(cut, end);
        // Measured from the start of the piece each time, not added up character by character.
        const int w = STRLENRANGE(begin, next, kScriptFont);
        if (m_nX + w > m_nWidth) break;
        cut = next;
        cutWidth = w;
      }
      // Taking one character even when it is too wide guarantees progress; otherwise the loop
      // would never end.
      if (cut == begin && m_nX == 0) {  // a character wider than the page
        cut = NextGbkCharIn(begin, end);
        cutWidth = STRLENRANGE(begin, cut, kScriptFont);
      }
      if (cut > begin) {
        // Each piece copies kind, colour and link, so a split link works on every line it covers.
        SScriptItem part = item;
        part.strText.assign(begin, cut);
        // Measured as drawn: a lead byte that ends the piece without its
        // second byte draws nothing, though it took a column inside the text.
        part.nWidth = STRLEN(part.strText.c_str(), kScriptFont);
        m_nX += part.nWidth;
        // Not done through Append, which closes an exactly full line itself; the CloseLine below
        // would then add an empty one.
        m_Line.items.push_back(std::move(part));
        rest.erase(0, static_cast<size_t>(cut - begin));
      }
      CloseLine();
      if (rest.empty()) return;
    }
  }

  CScriptData& m_Page;
  int m_nWidth;
  int m_nX = 0;
  SScriptLine m_Line;
};

}  // namespace

// On failure width and height are left untouched, so the caller has to set them itself.
bool DefaultScriptPictureSize(int package, int index, int& width, int& height) {
  if (!g_pTexManage) return false;
  CTexture* picture = g_pTexManage->GetTexImm(0, package, index, kScriptPictureLoad);
  if (!picture) return false;
  width = picture->GetImageWidth();
  height = picture->GetImageHeight();
  return true;
}

ScriptPictureSizeFn g_pfnScriptPictureSize = &DefaultScriptPictureSize;

bool ScriptPictureSize(int package, int index, int& width, int& height) {
  return g_pfnScriptPictureSize && g_pfnScriptPictureSize(package, index, width, height);
}

int CScriptData::SetScript(const char* text) {
  GUARD("CScriptData::SetScript");
  m_strScript = text ? text : "";
  // Reset before parsing, so a colour set by an option tag in the previous script does not carry
  // over.
  m_dwDefaultColor = 0xFFFFFFFF;
  // The parser only appends paragraphs, so the old ones have to go first.
  Clear();
  CScriptParser(*this, m_strScript.c_str()).Run();
  Layout(m_nWidth);
  return 0;
}

void CScriptData::Layout(int width) {
  GUARD("CScriptData::Layout");
  m_nWidth = width;
  m_Lines.clear();
  // CloseLine adds to this total, so it must start from 0 on every layout.
  m_nTotalHeight = 0;
  CScriptLineBuilder builder(*this, width);
  for (const SScriptLine& paragraph : m_Paragraphs) builder.Paragraph(paragraph);
}
