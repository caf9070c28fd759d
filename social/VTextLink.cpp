/*
 * Keeps links in the order they were added and measures each text in the font it is drawn with, so
 * the clickable area matches the picture; UpdateHover stores the flag that Draw turns into a
 * colour.
 */
#include "social/VTextLink.h"

#include "engine/core/GbkText.h"
#include "engine/gfx/FontCache.h"

void CVTextLink::AddLink(int x, int y, const char* text, int number, DWORD colour) {
  m_Links.push_back({x, y, text ? text : "", number, colour, false});
}

const CVTextLink::SLink* CVTextLink::HitTest(int x, int y) const {
  for (const SLink& link : m_Links) {
    const int width = STRLEN(link.strText.c_str(), FONT);
    if (x >= link.nX && x < link.nX + width && y >= link.nY && y < link.nY + LINK_HEIGHT) return &link;
  }
  return nullptr;
}

void CVTextLink::UpdateHover(int x, int y, int on) {
  const SLink* hovered = on ? HitTest(x, y) : nullptr;
  // At most one link is lit: where links overlap, HitTest returns the one added first.
  for (SLink& link : m_Links) link.bHover = &link == hovered;
}

void CVTextLink::Draw(int x, int y) const {
  if (!g_pFontCache) return;
  for (const SLink& link : m_Links) {
    g_pFontCache->DrawTextA(x + link.nX, y + link.nY, link.strText.c_str(), link.bHover ? HOVER_COLOUR : link.dwColour, FONT,
                            0, 0, 0);
  }
}
