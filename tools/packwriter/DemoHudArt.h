// The art of the HUD's standing panels for the demo's interface pack: the
// game panel's function buttons, the player's and the pet's monitors, the
// player's portrait and the lower right corner's buttons.
#pragma once

#include "tools/packwriter/CaptionFont.h"
#include "tools/packwriter/PackWriter.h"

namespace packwriter {

// The game panel's function buttons by screen width (looks 6-15 on the wide
// panel, 16-25 on the narrow one): as wide as the buttons' pitch and as deep
// as the button row, the input row's height, with the plate under it where
// the panel writes each button's caption.
struct SDemoPanelButtons {
  int firstLook, pitch, rowHeight, height, firstX;
};
constexpr SDemoPanelButtons DEMO_WIDE_PANEL_BUTTONS = {6, 50, 45, 70, 520};
constexpr SDemoPanelButtons DEMO_NARROW_PANEL_BUTTONS = {16, 38, 38, 60, 415};
constexpr int DEMO_PANEL_BUTTON_COUNT = 10;
// The panel writes a button's caption this far below the button row.
constexpr int DEMO_PANEL_CAPTION_GAP = 8;

// Adds the pictures; with a font the monitors carry their values' labels and
// the corner's buttons their captions.
void AddHudArt(PackWriter& pack, const CaptionFont* font);

}  // namespace packwriter
