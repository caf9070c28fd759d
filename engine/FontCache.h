// The text renderer over the game's 12- and 14-pixel bitmap fonts.
#pragma once

#include "platform/win32/Types.h"

class CFontCacheD3D {
 public:
  virtual ~CFontCacheD3D() = default;
  // Pixel height of a font, which is also the width of a two-byte character:
  // font 1 is 12 pixels, font 2 is 14; font 0 and unknown numbers have none.
  static int GetFontSize(int font) { return font == 1 ? 12 : font == 2 ? 14 : 0; }

  // One line of text at (x, y); a background of 0 is transparent.
  virtual void DrawTextA(int x, int y, const char* text, DWORD colour, int font, int underline, DWORD background,
                         int outline) {
    (void)x, (void)y, (void)text, (void)colour, (void)font, (void)underline, (void)background, (void)outline;
  }
  // A text wrapped into a box; returns the offset to pass next time.
  virtual int DrawScrollText(int x, int y, const char* text, DWORD colour, int width, int height, int offset,
                             int gap, int spacing, int outline) {
    (void)x, (void)y, (void)text, (void)colour, (void)width, (void)height, (void)gap, (void)spacing, (void)outline;
    return offset;
  }
};

extern CFontCacheD3D* g_pFontCache;
