// Small drawing operations of the house code that windows of the house and
// of other features use: two speech balloons drawn from tiles, a texture
// drawn fitted into a rectangle and the picture of a furniture element fitted
// into a rectangle. They draw at once and keep no state.
#pragma once

#include "platform/win32/Types.h"

class CTexture;

// The house windows' text boxes: a paragraph taller than its box repeats
// after a gap of 16 pixels, and its lines stand 4 pixels more than the font
// height apart.
constexpr int kHouseTextGap = 16, kHouseTextSpacing = 4;

// The settings' list highlight colour (the colour scheme's highlight, white
// without settings): the hovered and chosen rows of the house lists and the
// map cell read-outs of the transport maps.
DWORD HouseHighlightColour();

// A tip balloon above the point, or below it when asked or when it would
// leave the top of the screen.
void DrawTipBalloon(int x, int y, const char* text, bool below);
// A speech balloon with its tail in one of four directions (0: 3 near the
// top of the screen, else 1).
void DrawTalkBalloon(int x, int y, const char* text, int style);
// Draws the texture zoomed to fit the rectangle (with `fit`), centred across
// the other direction; the scale (1 without texture or fit).
float DrawTextureFitted(CTexture* texture, const RECT& rect, bool fit);
// The element's picture fitted into the rectangle; 0 when there is nothing to draw.
float DrawDoodadImage(WORD elementId, const RECT& rect, bool fit);
