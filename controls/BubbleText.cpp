/*
 * Works out where a speech bubble's tiles, tail and text lines go around a point, then draws them.
 * DrawBubbleText computes the layout afresh on each call and keeps nothing between calls.
 */
#include "controls/BubbleText.h"

#include <algorithm>
#include <cstring>

#include "controls/PopInfo.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"

namespace {

constexpr DWORD kBubbleTextColour = 0xFF000000;
constexpr int kMinTextWidth = 96, kWidthMargin = 42;
constexpr int kBubbleLineGap = 8;

}  // namespace

SBubbleLayout LayoutBubbleText(int x, int y, const char* text) {
  using namespace bubble;
  SBubbleLayout l;
  if (!text) return l;
  // A line ends at a line feed or once it holds 63 bytes; a two-byte
  // character is never cut in half.
  CutBalloonLines(text, text + strlen(text), kLineBytes, kFont, l.lines);
  l.nFirstWidth = STRLEN(l.lines.front().c_str(), kFont);
  // Only the first line is measured; one 60 wide counts as 96, giving 138 pixels to divide into
  // whole tiles.
  l.nColumns = std::max(2, (std::max(l.nFirstWidth, kMinTextWidth) + kWidthMargin) / bubble::kTileWidth);
  l.nRows = std::max(2, static_cast<int>(l.lines.size()) + 1);
  l.nLeft = x - l.nColumns * bubble::kTileWidth / 5;
  l.nTop = y - bubble::kTileHeight * l.nRows;
  l.bBelow = l.nTop < 0;
  // With no room above, the bubble flips below the point. For y = 30 the top is 70, and the
  // shifted y of 50 puts the tail at 56 and the text at 84.
  if (l.bBelow) {
    l.nTop = y + 40;
    y += 20;
  }
  l.nTail = l.bBelow ? kTailBelow : kTailAbove;
  l.nTailX = x;
  l.nTailY = l.bBelow ? y + 6 : y - 6;
  l.nTextX = x - l.nFirstWidth / 5 + 7;
  l.nTextY = l.bBelow ? y + 34 : y - 46;
  l.nLineStep = kBubbleLineGap + GbkFontSize(kFont);
  return l;
}

void DrawBubbleText(int x, int y, const char* text) {
  using namespace bubble;
  if (!text) return;
  const SBubbleLayout l = LayoutBubbleText(x, y, text);
  // Tiles go first so that the tail and text land on top.
  DrawBalloonTiles(kPack, kFirstTile, l.nLeft, l.nTop, l.nRows, l.nColumns, bubble::kTileWidth, bubble::kTileHeight, 0xFFFFFFFF);
  if (CTexture* tail = GetBalloonTex(kPack, l.nTail); tail && g_pGraphic) {
    g_pGraphic->DrawTex(l.nTailX, l.nTailY, tail, 0xFFFFFFFF);
  }
  DrawBalloonLines(l.lines, l.nTextX, l.nTextY, l.nLineStep, kBubbleTextColour, kFont);
}
