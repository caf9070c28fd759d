#include "controls/HouseDrawing.h"

#include <algorithm>

#include "controls/PopInfo.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/GbkText.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "engine/gfx/Texture.h"

namespace {

constexpr int kPack = 3;
constexpr int kTiles = 4460;  // 3 x 3: rows top, (middle), bottom; columns left, middle, right
constexpr int kTailDown = 4469, kTailUp = 4470, kTailLeft = 7388, kTailRight = 7389;
constexpr int kBalloonTileWidth = 36, kBalloonTileHeight = 20;
constexpr DWORD kTextColour = 0xFF000000;
constexpr int kHouseDrawFont = 1;
constexpr int kListHighlight = 2;  // the scheme's colour of hovered and chosen list rows

void DrawBox(int left, int top, int columns) {
  DrawBalloonTiles(kPack, kTiles, left, top, 2, columns, kBalloonTileWidth, kBalloonTileHeight, 0xFFFFFFFF);
}

void DrawTail(int picture, int x, int y) {
  if (!g_pGraphic) return;
  if (CTexture* t = GetBalloonTex(kPack, picture)) g_pGraphic->DrawTex(x, y, t, 0xFFFFFFFF);
}

void DrawText(int x, int y, const char* text) {
  if (g_pFontCache) g_pFontCache->DrawTextA(x, y, text, kTextColour, kHouseDrawFont, 0, 0, 0);
}

}  // namespace

void DrawTipBalloon(int x, int y, const char* text, bool below) {
  if (!text) return;
  const int width = STRLEN(text, kHouseDrawFont);
  const int columns = std::max(2, (width < 96 ? 138 : width + 42) / kBalloonTileWidth);
  const int left = x - columns * kBalloonTileWidth / 2;
  int top = y - 40, tailY = y - 6, tail = kTailDown, textY = y - 20;
  if (y - 40 < 0) {
    top = y + 40, tailY = y + 26, tail = kTailUp, textY = y + 60;
  } else if (below) {
    top = y + 20, tailY = y + 6, tail = kTailUp, textY = y + 40;
  }
  DrawBox(left, top, columns);
  DrawTail(tail, x, tailY);
  DrawText(x - width / 2, textY - GbkFontSize(kHouseDrawFont) / 2, text);
}

void DrawTalkBalloon(int x, int y, const char* text, int style) {
  if (!text) return;
  const int width = STRLEN(text, kHouseDrawFont), fontHeight = GbkFontSize(kHouseDrawFont);
  const int w = std::max(width, 96);
  const int columns = std::max(2, (w + 42) / kBalloonTileWidth);
  if (style == 0) style = y < 40 ? 3 : 1;
  switch (style) {
    case 1:
      DrawBox(x - columns * kBalloonTileWidth / 2, y - 54, columns);
      DrawTail(kTailDown, x - 60, y - 20);
      DrawText(x - width / 2, y - fontHeight / 2 - 34, text);
      return;
    case 2:
      DrawBox(x + 30, y - 9, columns);
      DrawTail(kTailLeft, x, y);
      DrawText(x + 34, y - fontHeight / 2 + 11, text);
      return;
    case 3:
      DrawBox(x + w / 2, y + 40, columns);
      DrawTail(kTailUp, x + w, y + 6);
      DrawText(x - width / 2, y - fontHeight / 2 + 20, text);
      return;
    case 4:
      DrawBox(x - 28 - columns * kBalloonTileWidth, y - 9, columns);
      DrawTail(kTailRight, x - 34, y);
      DrawText(x - 24 - columns * kBalloonTileWidth, y - fontHeight / 2 + 11, text);
      return;
    default:
      return;
  }
}

DWORD HouseHighlightColour() { return g_EngineSettings.InterfaceColor(kListHighlight); }
