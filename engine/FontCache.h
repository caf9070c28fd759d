// The text renderer over the game's 12- and 14-pixel bitmap fonts.
#pragma once

class CFontCacheD3D {
 public:
  // Pixel height of a font, which is also the width of a two-byte character:
  // font 1 is 12 pixels, font 2 is 14; font 0 and unknown numbers have none.
  static int GetFontSize(int font) { return font == 1 ? 12 : font == 2 ? 14 : 0; }
};

extern CFontCacheD3D* g_pFontCache;
