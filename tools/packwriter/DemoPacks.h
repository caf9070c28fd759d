// The demo's cursor and item packs: the pointers by cursor kind, the chat's
// faces and the level blocks that share the cursor pack, and an icon for
// every item the demo's tables and windows name.
#pragma once

#include <span>

#include "tools/packwriter/CaptionFont.h"
#include "tools/packwriter/PackWriter.h"

namespace packwriter {

// Cursor kinds 1-8 (pointers and hands), faces 101-256, level blocks 301-323.
PackWriter DemoCursorPack();
// Icons of the item templates (their looks), of the demo servers' items and
// of the items windows draw by number; the first character of the item's
// name on each when there is a font.
PackWriter DemoItemsPack(const CaptionFont* font);
// The looks of the items the demo servers hand out by name (the starting
// packs, the trade's, the guild's cores, the vouchers, the house device),
// from 1101 on, after the templates' looks; 0 for a name not among them.
int DemoServerItemLooks(const char* name);
// The looks of the wardrobe's outfits by name (tops, dresses, hats, hair
// ornaments), from 1201 on; 0 for a name not among them.
int DemoOutfitLooks(const char* name);
// The restaurant's kitchenware the demo server offers, in the offers' order;
// their looks are among the above.
std::span<const char* const> DemoKitchenwareNames();

// The pets' scenes and the world's further talk-box styles.
PackWriter DemoOthersPack(const CaptionFont* font);
// The garden's plots, frame and background.
PackWriter DemoGardenPack(const CaptionFont* font);

}  // namespace packwriter
