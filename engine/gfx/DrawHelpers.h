// Drawing helpers of the interface: the tip bubble over a character, numbers
// drawn from digit pictures, and the curve chart. Pictures come from the
// texture manager; a picture still loading is left out of this frame.
#pragma once

#include <string>
#include <vector>

#include "engine/gfx/Graphic.h"
#include "platform/win32/Types.h"

// Where the parts of a tip bubble go. The bubble is a grid of 36 x 20 tiles
// with a pointer picture at the point it tells about.
struct STalkBubbleLayout {
  int nLeft = 0, nTop = 0;      // the top-left tile
  int nColumns = 0, nRows = 0;  // tiles across and down
  int nPointerTex = 0;          // picture id of the pointer
  int nPointerX = 0, nPointerY = 0;
  int nTextX = 0, nTextY = 0;   // the first line; the others follow nLineStep lower
  int nLineStep = 0;
  bool bBelow = false;          // the bubble stands below the point
  std::vector<std::string> lines;
};

// Draws a grid of 36 x 20 interface tiles, the ground of tip bubbles and
// guide panels: corner, edge and inner tiles by their place in the grid.
void DrawPanelTiles(int left, int top, int columns, int rows);

// Breaks a bubble's text into lines at line feeds and after at most 63 bytes,
// never inside a two-byte character. A line feed at the very end starts no
// further line; a lone lead byte at the end is dropped.
void SplitBubbleText(const char* text, std::vector<std::string>& lines);

// The layout of a bubble pointing at (x, y); false for a null or empty text.
// A bubble that would reach above the screen goes below the point.
bool LayoutTalkBubble(int x, int y, const char* text, bool below, STalkBubbleLayout& out);

// Draws the tip bubble pointing at (x, y) with the text in black.
void DrawTalkBubble(int x, int y, const char* text, bool below);

// Draws the number from the digit pictures firstId + digit of the pack (a
// minus sign is firstId - 3). Alignment 0 starts at x, 1 centres on x, 2 ends
// at x. Returns the number of characters.
int DrawNumTex(int x, int y, int number, int pack, int firstId, int alignment);

// Draws the values as a line from x to x + width in whole-pixel steps, the
// value `maximum` height pixels above the base line y, with the marker
// picture centred on every point. The points are returned; none without
// values or with a zero maximum.
void DrawCurveChart(int x, int y, int width, int height, const std::vector<DWORD>& values, DWORD maximum,
                    DWORD colour, int pack, int markerId, std::vector<CurvePoint>& points);
