// The art of the game windows a player opens in the demo, for the demo's
// interface pack: the HUD's feature buttons, the pop-up menus and the
// windows' frames, buttons, slots and icons.
#pragma once

#include "tools/packwriter/CaptionFont.h"
#include "tools/packwriter/PackWriter.h"

namespace packwriter {

// Adds the pictures; with a font the buttons carry their captions.
void AddGameWindowsArt(PackWriter& pack, const CaptionFont* font = nullptr);

}  // namespace packwriter
