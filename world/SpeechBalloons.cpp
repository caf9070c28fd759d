/*
 * Paints a balloon in three layers, box, tail and then text, so each later layer lies over the one
 * before. The two public balloon functions measure the text, turn its width into a number of tile
 * columns and place all three parts relative to the caller's point. The box goes through the
 * shared tile painter, and every picture comes from one lookup that can yield null; such a picture
 * is skipped while the rest is still drawn.
 */
#include "world/SpeechBalloons.h"

#include <algorithm>

#include "engine/core/GbkText.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"

namespace {

// The row (or column) of the image set that tile i of n uses.
int BalloonTileBand(int i, int n) { return i == 0 ? 0 : i == n - 1 ? 2 : 1; }

constexpr int kBalloonPack = 3;
constexpr int kBalloonTiles = 4460;  // 3 x 3: rows top, (middle), bottom; columns left, middle, right
constexpr int kTailDown = 4469, kTailUp = 4470, kTailLeft = 7388, kTailRight = 7389;
constexpr int kBalloonTileWidth = 36, kBalloonTileHeight = 20;
constexpr DWORD kBalloonTextColour = 0xFF000000;
constexpr int kBalloonFont = 1;

// With two rows the middle band of the image set is never used: four columns give 4460, 4461,
// 4461, 4462 above 4466, 4467, 4467, 4468.
void DrawBalloonBox(int left, int top, int columns) {
  DrawBalloonTiles(kBalloonPack, kBalloonTiles, left, top, 2, columns, kBalloonTileWidth, kBalloonTileHeight,
                   0xFFFFFFFF);
}

void DrawBalloonTail(int picture, int x, int y) {
  if (!g_pGraphic) return;
  if (CTexture* t = GetBalloonTex(kBalloonPack, picture)) g_pGraphic->DrawTex(x, y, t, 0xFFFFFFFF);
}

void DrawBalloonText(int x, int y, const char* text) {
  if (g_pFontCache) g_pFontCache->DrawTextA(x, y, text, kBalloonTextColour, kBalloonFont, 0, 0, 0);
}

}  // namespace

CTexture* GetBalloonTex(int pack, int picture) {
  return g_pTexManage ? g_pTexManage->GetTex(0, pack, picture, 0x80000000, 2) : nullptr;
}

void DrawBalloonTiles(int pack, int picture, int left, int top, int rows, int cols, int tileWidth, int tileHeight,
                      DWORD colour) {
  for (int r = 0; r < rows; r++) {
    for (int c = 0; c < cols; c++) {
      const int tile = picture + 3 * BalloonTileBand(r, rows) + BalloonTileBand(c, cols);
      if (CTexture* tex = GetBalloonTex(pack, tile)) g_pGraphic->DrawTex(left + c * tileWidth, top + r * tileHeight, tex, colour);
    }
  }
}

void DrawTipBalloon(int x, int y, const char* text, bool below) {
  if (!text) return;
  const int width = STRLEN(text, kBalloonFont);
  // Division rounds down, yet the box stays at least 7 pixels wider than the text: width 150 gives
  // 192 / 36 = 5 columns, 180 pixels. Text narrower than 96 gets 3 columns.
  const int columns = std::max(2, (width < 96 ? 138 : width + 42) / kBalloonTileWidth);
  const int left = x - columns * kBalloonTileWidth / 2;
  // In all three placements textY is top + 20, the seam between the two 20-pixel rows; keep them
  // in step when moving the box.
  int top = y - 40, tailY = y - 6, tail = kTailDown, textY = y - 20;
  // Tested before below, so near the top edge the larger downward offset wins even when below is
  // set.
  if (y - 40 < 0) {
    top = y + 40, tailY = y + 26, tail = kTailUp, textY = y + 60;
  } else if (below) {
    top = y + 20, tailY = y + 6, tail = kTailUp, textY = y + 40;
  }
  DrawBalloonBox(left, top, columns);
  DrawBalloonTail(tail, x, tailY);
  DrawBalloonText(x - width / 2, textY - GbkFontSize(kBalloonFont) / 2, text);
}

void DrawTalkBalloon(int x, int y, const char* text, int style) {
  if (!text) return;
  const int width = STRLEN(text, kBalloonFont), fontHeight = GbkFontSize(kBalloonFont);
  const int w = std::max(width, 96);
  const int columns = std::max(2, (w + 42) / kBalloonTileWidth);
  // Resolved before the switch; a style outside 0 to 4 draws nothing.
  if (style == 0) style = y < 40 ? 3 : 1;
  switch (style) {
    case 1:
      DrawBalloonBox(x - columns * kBalloonTileWidth / 2, y - 54, columns);
      DrawBalloonTail(kTailDown, x - 60, y - 20);
      DrawBalloonText(x - width / 2, y - fontHeight / 2 - 34, text);
      return;
    case 2:
      // The box spans y - 9 to y + 31, so the text is centred on y + 11 and starts 4 pixels inside
      // the left edge.
      DrawBalloonBox(x + 30, y - 9, columns);
      DrawBalloonTail(kTailLeft, x, y);
      DrawBalloonText(x + 34, y - fontHeight / 2 + 11, text);
      return;
    case 3:
      DrawBalloonBox(x + w / 2, y + 40, columns);
      DrawBalloonTail(kTailUp, x + w, y + 6);
      DrawBalloonText(x - width / 2, y - fontHeight / 2 + 20, text);
      return;
    case 4:
      // The box grows leftwards from its fixed right edge at x - 28, and the tail at x - 34
      // overlaps that edge by 6 pixels.
      DrawBalloonBox(x - 28 - columns * kBalloonTileWidth, y - 9, columns);
      DrawBalloonTail(kTailRight, x - 34, y);
      DrawBalloonText(x - 24 - columns * kBalloonTileWidth, y - fontHeight / 2 + 11, text);
      return;
    default:
      return;
  }
}
