// Speech balloons drawn from a pack's nine-tile image sets: the tile painter
// and picture lookup the balloons of the controls share, and the two balloons
// the house scene, the house windows and the games draw (a tip above or below
// a point, a speech balloon with its tail in one of four directions). They
// draw at once and keep no state.
#pragma once

#include "platform/win32/Types.h"

class CTexture;

// The rows x cols background tiles of the image set starting at picture:
// picture + 3 x r + c, r and c 0 for the first row or column, 2 for the last
// and 1 between.
void DrawBalloonTiles(int pack, int picture, int left, int top, int rows, int cols, int tileWidth, int tileHeight,
                      DWORD colour);

// A picture of a pack through the texture manager; null until it is loaded.
CTexture* GetBalloonTex(int pack, int picture);

// A tip balloon above the point, or below it when asked or when it would
// leave the top of the screen.
void DrawTipBalloon(int x, int y, const char* text, bool below);
// A speech balloon with its tail in one of four directions (0: 3 near the
// top of the screen, else 1).
void DrawTalkBalloon(int x, int y, const char* text, int style);
