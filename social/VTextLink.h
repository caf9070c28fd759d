// CVTextLink: a list of clickable text links drawn in a window: each a text
// at a place with a number, drawn in its colour or, under the pointer, in the
// hover colour.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/Types.h"

class CVTextLink {
 public:
  enum : DWORD { HOVER_COLOUR = 0xff00ffff };
  enum { FONT = 1, LINK_HEIGHT = 12 };

  struct SLink {
    int nX, nY;  // relative to the window
    std::string strText;
    int nNumber;
    DWORD dwColour;
    bool bHover;
  };

  void AddLink(int x, int y, const char* text, int number, DWORD colour);
  // The link under the point (relative to the window), or null.
  const SLink* HitTest(int x, int y) const;
  void UpdateHover(int x, int y, int on);
  // Draws the links with the window's origin at (x, y).
  void Draw(int x, int y) const;
  const std::vector<SLink>& Links() const { return m_Links; }

 private:
  std::vector<SLink> m_Links;
};
