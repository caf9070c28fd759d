#include "engine/gfx/DrawHelpers.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "engine/gfx/FontCache.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"

namespace {

// How interface drawing asks the texture manager for a picture.
const int TEX_POOL = 0;
const DWORD TEX_PRIORITY = 0x80000000;
const int TEX_KIND = 2;
const DWORD WHITE = 0xFFFFFFFF;

// The tip bubble's pictures and measures.
const struct SBubbleStyle {
  int nPack;           // the interface pack
  int nFirstTile;      // tile picture: first + 3 x row kind + column kind (0 first, 1 inner, 2 last)
  int nPointerAbove;   // pointer of a bubble standing above the point
  int nPointerBelow;   // pointer of a bubble standing below it
  int nTileWidth, nTileHeight;
  int nMinTextWidth;   // a first line narrower than this ...
  int nNarrowWidth;    // ... makes the bubble this wide
  int nTextMargin;     // added to a wider first line
  int nMaxLineBytes;
  int nBelowGap;       // a bubble below the point starts this far under it
  int nPointerGap;     // the pointer stands this far from the point
  int nTextLead;       // the text starts this far right of x - first line width / 5
  int nBelowTextY;     // first line of a bubble below the point, from the point
  int nSingleTextY;    // the one line of a bubble above the point, from the point
  int nLineGap;        // added to the font height between lines
  int nFont;
  DWORD dwTextColour;
} kBubble = {3, 4460, 4469, 4470, 36, 20, 96, 138, 42, 63, 20, 6, 7, 34, -27, 8, 1, 0xFF000000};

// Digit pictures: the minus sign stands this many ids before '0'; one digit
// set has a narrow '1' (picture 7320) that is followed by a wider gap.
const struct SDigitStyle {
  int nMinusBack;
  int nNarrowOneTex;
  int nNarrowOneGap;
} kDigits = {3, 7320, 10};

CTexture* AskTex(int pack, int id) {
  return g_pTexManage ? g_pTexManage->GetTex(TEX_POOL, pack, id, TEX_PRIORITY, TEX_KIND) : nullptr;
}

void DrawPicture(int x, int y, CTexture* picture) {
  if (picture && g_pGraphic) g_pGraphic->DrawTex(x, y, picture, WHITE);
}

// 0 for the first of count, 2 for the last, 1 between.
int EdgeKind(int i, int count) { return i == 0 ? 0 : i == count - 1 ? 2 : 1; }

}  // namespace

void DrawPanelTiles(int left, int top, int columns, int rows) {
  for (int k = 0; k < rows; ++k) {
    for (int j = 0; j < columns; ++j) {
      const int id = kBubble.nFirstTile + 3 * EdgeKind(k, rows) + EdgeKind(j, columns);
      DrawPicture(left + kBubble.nTileWidth * j, top + kBubble.nTileHeight * k, AskTex(kBubble.nPack, id));
    }
  }
}

void SplitBubbleText(const char* text, std::vector<std::string>& lines) {
  lines.clear();
  if (!text) return;
  const char* start = text;
  const char* p = text;
  while (*p) {
    if (*p == '\n') {
      lines.emplace_back(start, p);
      start = ++p;
      continue;
    }
    const char* next = NextGbkChar(p);
    if (next == p) break;
    if (next - start > kBubble.nMaxLineBytes) {
      lines.emplace_back(start, p);
      start = p;
    }
    p = next;
  }
  if (p > start) lines.emplace_back(start, p);
}

bool LayoutTalkBubble(int x, int y, const char* text, bool below, STalkBubbleLayout& out) {
  out = STalkBubbleLayout();
  SplitBubbleText(text, out.lines);
  if (out.lines.empty()) return false;
  const int firstWidth = STRLEN(out.lines[0].c_str(), kBubble.nFont);
  const int span = firstWidth < kBubble.nMinTextWidth ? kBubble.nNarrowWidth : firstWidth + kBubble.nTextMargin;
  out.nColumns = std::max(2, span / kBubble.nTileWidth);
  out.nRows = static_cast<int>(out.lines.size()) + 1;
  out.nLeft = x - kBubble.nTileWidth * out.nColumns / 5;
  out.nTop = y - kBubble.nTileHeight * out.nRows;
  if (out.nTop < 0) {
    below = true;
    y += kBubble.nBelowGap;
  }
  if (below) out.nTop = y + kBubble.nBelowGap;
  out.bBelow = below;

  out.nPointerTex = below ? kBubble.nPointerBelow : kBubble.nPointerAbove;
  out.nPointerX = x;
  out.nPointerY = below ? y + kBubble.nPointerGap : y - kBubble.nPointerGap;

  const int fontHeight = CFontCacheD3D::GetFontSize(kBubble.nFont);
  out.nTextX = x - firstWidth / 5 + kBubble.nTextLead;
  if (below) {
    out.nTextY = y + kBubble.nBelowTextY;
  } else if (out.lines.size() == 1) {
    out.nTextY = y + kBubble.nSingleTextY;
  } else {
    out.nTextY = y - kBubble.nTileHeight * out.nRows - fontHeight / 2 + kBubble.nTileHeight;
  }
  out.nLineStep = fontHeight + kBubble.nLineGap;
  return true;
}

void DrawTalkBubble(int x, int y, const char* text, bool below) {
  GUARD("DrawTalkBubble");
  STalkBubbleLayout layout;
  if (!LayoutTalkBubble(x, y, text, below, layout)) return;
  DrawPanelTiles(layout.nLeft, layout.nTop, layout.nColumns, layout.nRows);
  DrawPicture(layout.nPointerX, layout.nPointerY, AskTex(kBubble.nPack, layout.nPointerTex));
  if (!g_pFontCache) return;
  int textY = layout.nTextY;
  for (const std::string& line : layout.lines) {
    g_pFontCache->DrawTextA(layout.nTextX, textY, line.c_str(), kBubble.dwTextColour, kBubble.nFont, 0, 0, 0);
    textY += layout.nLineStep;
  }
}

int DrawNumTex(int x, int y, int number, int pack, int firstId, int alignment) {
  GUARD("DrawNumTex");
  char text[16];
  const int length = snprintf(text, sizeof(text), "%d", number);
  int ids[sizeof(text)];
  CTexture* pictures[sizeof(text)];
  int total = 0;
  for (int i = 0; i < length; ++i) {
    ids[i] = text[i] == '-' ? firstId - kDigits.nMinusBack : firstId + (text[i] - '0');
    pictures[i] = g_pTexManage ? g_pTexManage->GetTexImm(TEX_POOL, pack, ids[i], TEX_KIND) : nullptr;
    if (pictures[i]) total += pictures[i]->GetWidth();
  }
  if (alignment == 1) x -= total / 2;
  if (alignment == 2) x -= total;
  for (int i = 0; i < length; ++i) {
    if (pictures[i]) {
      DrawPicture(x, y, pictures[i]);
      x += pictures[i]->GetWidth();
    }
    if (text[i] == '1' && ids[i] == kDigits.nNarrowOneTex) x += kDigits.nNarrowOneGap;
  }
  return length;
}

void DrawCurveChart(int x, int y, int width, int height, const std::vector<DWORD>& values, DWORD maximum,
                    DWORD colour, int pack, int markerId, std::vector<CurvePoint>& points) {
  GUARD("DrawCurveChart");
  points.clear();
  if (values.empty() || maximum == 0) return;
  const int count = static_cast<int>(values.size());
  const int step = count >= 2 ? width / (count - 1) : 0;
  for (int i = 0; i < count; ++i) {
    const float rise = static_cast<float>(static_cast<double>(values[i]) / maximum * height);
    points.push_back({static_cast<float>(x + step * i), static_cast<float>(y) - rise, 0.0f});
  }
  if (g_pGraphic) g_pGraphic->DrawCurveLine(colour, points.data(), count);
  CTexture* marker = AskTex(pack, markerId);
  if (!marker) return;
  const int halfWidth = marker->GetWidth() / 2, halfHeight = marker->GetHeight() / 2;
  for (const CurvePoint& p : points) {
    DrawPicture(static_cast<int>(p.x) - halfWidth, static_cast<int>(p.y) - halfHeight, marker);
  }
}
