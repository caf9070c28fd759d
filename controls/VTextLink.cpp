/*
 * Keeps a window's text links in the window's own coordinates, so hover and click share one point
 * test and the origin is added only when drawing.
 */
#include "controls/VTextLink.h"

#include <cstring>

#include "engine/gfx/FontCache.h"

// Four bytes at x 10 give right = 10 + 6 * 4 = 34.
tagTextLink::tagTextLink(int x, int y, const char* text_, int code_, DWORD colour0, DWORD colour1, DWORD colour2)
    : text(text_ ? text_ : ""), left(x), top(y), right(x + kByteWidth * static_cast<int>(text.size())),
      bottom(y + kHeight), colours{colour0, colour1, colour2}, code(code_) {}

tagTextLink::tagTextLink(DWORD colour0, DWORD colour1, DWORD colour2) : colours{colour0, colour1, colour2} {}

void CVTextLink::AddLink(int x, int y, const char* text, int code, DWORD colour) {
  m_Links.emplace_back(x, y, text, code, colour, kHoverColour, kThirdColour);
}

// The pointer goes into the vector, so it must not be kept across an AddLink.
const tagTextLink* CVTextLink::HitTest(int x, int y) const {
  for (const tagTextLink& link : m_Links) {
    if (link.Holds(x, y)) return &link;
  }
  return nullptr;
}

void CVTextLink::UpdateHover(int x, int y, int state) {
  for (tagTextLink& link : m_Links) link.hover = link.Holds(x, y) ? state : 0;
}

void DrawTextLink(int x, int y, const char* text, DWORD colour) {
  if (g_pFontCache) g_pFontCache->DrawTextA(x, y, text, colour, CVTextLink::kFont, 1, 0, 0);
}

void CVTextLink::Draw(int x, int y) const {
  for (const tagTextLink& link : m_Links) {
    // A state outside 0-2 falls back to the normal colour, which keeps the index inside the three
    // colours.
    const int state = link.hover >= 0 && link.hover <= 2 ? link.hover : 0;
    DrawTextLink(x + link.left, y + link.top, link.text.c_str(), link.colours[state]);
  }
}
