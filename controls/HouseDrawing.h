// Small drawing operations of the house code that windows of the house and
// of other features use: the house windows' text spacing and list highlight
// (and, from world/SpeechBalloons.h, two speech balloons drawn from tiles, and
// from world/PictureFit.h, a texture or a furniture element's picture fitted
// into a rectangle). They draw at once and keep no state.
#pragma once

#include "platform/win32/Types.h"
#include "world/PictureFit.h"
#include "world/SpeechBalloons.h"

// The house windows' text boxes: a paragraph taller than its box repeats
// after a gap of 16 pixels, and its lines stand 4 pixels more than the font
// height apart.
constexpr int kHouseTextGap = 16, kHouseTextSpacing = 4;

// The settings' list highlight colour (the colour scheme's highlight, white
// without settings): the hovered and chosen rows of the house lists and the
// map cell read-outs of the transport maps.
DWORD HouseHighlightColour();
