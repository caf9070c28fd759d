// Pictures fitted into a rectangle: a texture zoomed to fit and centred, and
// the picture of a house furniture element. They draw at once and keep no
// state.
#pragma once

#include "platform/win32/Types.h"

class CTexture;

// Draws the texture zoomed to fit the rectangle (with `fit`), centred across
// the other direction; the scale (1 without texture or fit).
float DrawTextureFitted(CTexture* texture, const RECT& rect, bool fit);
// The element's picture fitted into the rectangle; 0 when there is nothing to draw.
float DrawDoodadImage(WORD elementId, const RECT& rect, bool fit);
