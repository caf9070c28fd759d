// The art of the game windows a player opens in the demo, for the demo's
// interface pack: the HUD's feature buttons, the pop-up menus and the
// windows' frames, buttons, slots and icons.
#pragma once

#include "tools/packwriter/CaptionFont.h"
#include "tools/packwriter/PackWriter.h"

namespace packwriter {

// The HUD's feature buttons: at least this wide, their captions this far
// from either side (wider buttons for longer captions).
constexpr int DEMO_HUD_BUTTON_WIDTH = 40, DEMO_HUD_CAPTION_MARGIN = 7;

// Adds the pictures; with a font the buttons carry their captions.
void AddGameWindowsArt(PackWriter& pack, const CaptionFont* font = nullptr);

}  // namespace packwriter
