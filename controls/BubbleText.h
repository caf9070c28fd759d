// DrawBubbleText: the speech bubble of the fortune pig's windows and panel
// (and of the house's mouse game): black lines in a nine-part frame of 36 x 20
// tiles next to a screen point, above it, or below it when the top would
// leave the screen. It draws at once and keeps nothing.
#pragma once

#include <string>
#include <vector>

// Where the parts of one bubble go.
struct SBubbleLayout {
  std::vector<std::string> lines;  // cut at line feeds and after 63 bytes
  int nFirstWidth = 0;             // the first line decides the width
  int nColumns = 0, nRows = 0;
  int nLeft = 0, nTop = 0;
  bool bBelow = false;
  int nTail = 0, nTailX = 0, nTailY = 0;
  int nTextX = 0, nTextY = 0, nLineStep = 0;
};

namespace bubble {
constexpr int kPack = 3;
constexpr int kFirstTile = 4460;  // 3 x 3: top, middle and bottom rows of left, middle, right
constexpr int kTailAbove = 4469, kTailBelow = 4470;
constexpr int kTileWidth = 36, kTileHeight = 20;
constexpr int kLineBytes = 63;
constexpr int kFont = 1;
}  // namespace bubble

SBubbleLayout LayoutBubbleText(int x, int y, const char* text);
void DrawBubbleText(int x, int y, const char* text);
