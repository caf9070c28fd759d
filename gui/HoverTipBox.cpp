/*
 * Turns marked-up text into coloured segments with pixel positions and draws them in a framed
 * panel near the pointer. AddLine does the parsing, grows the panel and has PlaceLines set the
 * position of each line again; the Format functions only build marked-up strings that AddLine can
 * read back. Positions are kept relative to the panel, so Draw adds the pointer's place and
 * changes nothing in the box. Lines pile up until Reset, which has to come before a new tip is
 * built.
 */
#include "gui/HoverTipBox.h"

#include <cctype>
#include <cstdio>

#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlWindow.h"
#include "platform/win32/Window.h"

CHoverTipBox g_HoverTipBox;

namespace {

constexpr DWORD kHoverFixedColors[13] = {0x00000000, 0xFFFFFFFF, 0xFF000000, 0xFFFF0000, 0xFF00FF00,
                                         0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF,
                                         0xFF0096FF, 0xFFFF4600, 0xFFE4600A, 0xFF93CDDD};
constexpr DWORD kHoverFill = 0x80150800;

// Width of a byte and height of a segment, by size (1 normal, 2 large).
int SegmentByteWidth(int size) { return size == 2 ? 8 : 6; }
int SegmentHeight(int size) { return size == 2 ? 19 : 15; }

// Folds an index outside 0 to 12 to 1, which keeps lookups inside the 13-entry table whatever
// number a mark or a caller gives.
int FixedColorIndex(int index) { return index < 0 || index > 12 ? 1 : index; }

// A colour mark at text[pos] ("$" and up to three digits): its value and its
// length; a "$" without digits is a mark of value 0.
struct SColorMark {
  int value;
  size_t length;
};
// The length counts the "$" itself, so it runs from 1 to 4: "$12" gives value 12 and length 3, and
// in "$0015" the 5 stays text.
SColorMark ReadColorMark(const std::string& text, size_t pos) {
  SColorMark mark{0, 1};
  while (mark.length < 4 && pos + mark.length < text.size() &&
         std::isdigit(static_cast<unsigned char>(text[pos + mark.length]))) {
    mark.value = mark.value * 10 + (text[pos + mark.length] - '0');
    mark.length++;
  }
  return mark;
}

bool IsDoubleDollar(const std::string& text, size_t pos) {
  return pos + 1 < text.size() && text[pos] == '$' && text[pos + 1] == '$';
}

}  // namespace

DWORD CHoverTipBox::GetColor(int index) { return kHoverFixedColors[FixedColorIndex(index)]; }

// 8 by 8 is the empty panel, two margins of 4 each way; AddLine adds to these sizes, so they must
// be restored together with the list.
void CHoverTipBox::Reset() {
  m_Lines.clear();
  m_nMarginX = 4;
  m_nMarginTop = 4;
  m_nWidth = 8;
  m_nHeight = 8;
}

// Each pass of the loop makes one segment, which starts in the line's default colour. "A$3B$0C" in
// colour 1 gives "A" in 1, "B" in 3 and "C" in 1: the "$3" is left for the second segment to read,
// while the "$0" is used up as "B" ends.
void CHoverTipBox::AddLine(int color, const char* text, int align, int size, BYTE font) {
  GUARD("CHoverTipBox::AddLine");
  if (!text || !*text) return;
  const std::string source = text;
  tagHoverTipLine line;
  line.align = align;
  size_t pos = 0;
  int x = 0;
  while (pos < source.size()) {
    tagHoverTipSegment segment;
    segment.color = FixedColorIndex(color);
    segment.size = size;
    segment.font = font;
    if (IsDoubleDollar(source, pos)) {
      segment.text = "$";
      pos += 2;
    } else if (source[pos] == '$') {
      const SColorMark mark = ReadColorMark(source, pos);
      // Value 0 keeps the default colour, while an out-of-range value such as 99 becomes colour 1,
      // whatever the default is.
      if (mark.value) segment.color = FixedColorIndex(mark.value);
      pos += mark.length;
    }
    const size_t next = source.find('$', pos);
    const size_t end = next == std::string::npos ? source.size() : next;
    segment.text += source.substr(pos, end - pos);
    pos = end;
    // Reached when a mark has no text behind it, as with a closing "$5"; breaking here keeps empty
    // segments out of the line.
    if (segment.text.empty()) break;
    // A mark that ends the run is used up here; one that opens a run, and
    // "$$", start the next segment.
    if (pos < source.size() && !IsDoubleDollar(source, pos)) {
      const SColorMark mark = ReadColorMark(source, pos);
      if (!mark.value) pos += mark.length;
    }
    segment.x = x;
    // Counts bytes, not characters, so a two-byte character takes 12 pixels in normal size.
    segment.width = static_cast<int>(segment.text.size()) * SegmentByteWidth(size);
    segment.height = SegmentHeight(size);
    x += segment.width;
    line.segments.push_back(std::move(segment));
  }
  line.width = x;
  // The segments of a line share one size, so the last one's height stands for all; a text of
  // nothing but a mark leaves no segments and a line of height 0.
  line.height = line.segments.empty() ? 0 : line.segments.back().height;
  m_Lines.push_back(std::move(line));
  m_nHeight += m_Lines.back().height;
  // Ten bytes in normal size are 60 pixels, which widens a fresh panel from 8 to 68, while its
  // height goes from 8 to 23.
  if (m_Lines.back().width + 2 * m_nMarginX > m_nWidth) m_nWidth = m_Lines.back().width + 2 * m_nMarginX;
  PlaceLines();
}

// Centred and right-aligned lines depend on the panel width, so earlier ones move when a later
// line widens it. In a panel 68 wide, a line of 30 starts at 4, 19 or 34 for align 0, 1 or 2.
void CHoverTipBox::PlaceLines() {
  int y = m_nMarginTop;
  for (tagHoverTipLine& line : m_Lines) {
    line.y = y;
    y += line.height;
    switch (line.align) {
      case 0: line.x = m_nMarginX; break;
      case 1: line.x = m_nMarginX + (m_nWidth - 2 * m_nMarginX - line.width) / 2; break;
      case 2: line.x = m_nWidth - m_nMarginX - line.width; break;
      default: line.x = 0; break;
    }
  }
}

void CHoverTipBox::AddFormatLine(int color, const char* prefix, int textColor, const char* text, int align, int size,
                                 BYTE font) {
  AddLine(color, FormatPrefixText(prefix, textColor, text).c_str(), align, size, font);
}

void CHoverTipBox::AddFormatLineEx(int color, const char* prefix, int textColor, int number, int align, int size,
                                   BYTE font) {
  AddLine(color, FormatPrefixNumber(prefix, textColor, number).c_str(), align, size, font);
}

std::string CHoverTipBox::FormatText(int color, const char* text) {
  char mark[8];
  // Three digits are written even for small colours, so that a text beginning with a digit is not
  // read as part of the mark; the closing "$000" shields whatever follows in the same way.
  std::snprintf(mark, sizeof(mark), "$%03d", FixedColorIndex(color));
  return std::string(mark) + (text ? text : "") + "$000";
}

std::string CHoverTipBox::FormatPrefixText(const char* prefix, int color, const char* text) {
  return std::string(prefix ? prefix : "") + FormatText(color, text);
}

std::string CHoverTipBox::FormatPrefixNumber(const char* prefix, int color, int number) {
  return FormatPrefixText(prefix, color, std::to_string(number).c_str());
}

std::string CHoverTipBox::LineText(int line) const {
  std::string text;
  if (line < 0 || line >= GetLineCount()) return text;
  for (const tagHoverTipSegment& segment : m_Lines[line].segments) text += segment.text;
  return text;
}

void CHoverTipBox::Draw(int dx, int dy) const {
  GUARD("CHoverTipBox::Draw");
  if (m_Lines.empty() || !g_pGraphic || !g_pMainRoot) return;
  int x = g_pMainRoot->m_nPointerX + dx, y = g_pMainRoot->m_nPointerY + dy;
  // On a screen 800 wide, a panel of 100 that would start at 766 is drawn from 700.
  if (x + m_nWidth > g_pGraphic->GetWidth()) x = g_pGraphic->GetWidth() - m_nWidth;
  if (y + m_nHeight > g_pGraphic->GetHeight()) y = g_pGraphic->GetHeight() - m_nHeight;
  g_pGraphic->DrawFrameRect(g_EngineSettings.InterfaceColor(0), kHoverFill, x, y, x + m_nWidth, y + m_nHeight, 1);
  // Without a font cache the empty frame is still drawn.
  if (!g_pFontCache) return;
  for (const tagHoverTipLine& line : m_Lines) {
    for (const tagHoverTipSegment& segment : line.segments) {
      g_pFontCache->DrawTextA(x + line.x + segment.x, y + line.y + segment.y, segment.text.c_str(),
                              GetColor(segment.color), segment.size, 0, 0, segment.font);
    }
  }
}

void CHoverTipBox::RefreshMouse() {
  HWND window = CInput::GetGameWindow();
  POINT p{};
  if (!window || !GetCursorPos(&p)) return;
  // WM_MOUSEMOVE carries client coordinates, while GetCursorPos gives screen ones.
  ScreenToClient(window, &p);
  // Posted rather than sent, so the move is handled from the message queue later and not inside
  // the caller. The WORD casts keep the low 16 bits, from which a negative coordinate can be read
  // back as signed.
  PostMessage(window, WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}
