// CVTextLink: a window's list of clickable texts. The window builds its links
// once, feeds the pointer in each frame (UpdateHover), draws them and asks
// which link lies under a click (HitTest); what a link does is the window's
// business, by the link's code. A link's rectangle is 6 pixels a byte wide and
// 12 high, bounds included.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/Types.h"

struct tagTextLink {
  enum { kByteWidth = 6, kHeight = 12 };

  // A link at (x, y) of the text (none: empty, right = x).
  tagTextLink(int x, int y, const char* text, int code, DWORD colour0, DWORD colour1, DWORD colour2);
  // An empty link at 0 with its three colours; the owner fills the rest.
  tagTextLink(DWORD colour0, DWORD colour1, DWORD colour2);

  bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }

  std::string text;
  int left = 0, top = 0, right = 0, bottom = 0;
  int hover = 0;  // 0 normal, 1 hovered, 2 a third state: selects the colour
  DWORD colours[3] = {};
  int code = 0;
};

class CVTextLink {
 public:
  static constexpr DWORD kHoverColour = 0xff00ffff, kThirdColour = 0xff526ba5;
  static constexpr int kFont = 1;

  void AddLink(int x, int y, const char* text, int code, DWORD colour);
  // The first link holding the point (relative to the owner), or null.
  const tagTextLink* HitTest(int x, int y) const;
  // Every link holding the point gets the state, the others 0.
  void UpdateHover(int x, int y, int state);
  // Draws the links with the owner's origin at (x, y), underlined, in font 1.
  void Draw(int x, int y) const;
  const std::vector<tagTextLink>& Links() const { return m_Links; }

 private:
  std::vector<tagTextLink> m_Links;
};

// Draws one link's text at (x, y) in a colour in the links' style.
void DrawTextLink(int x, int y, const char* text, DWORD colour);
