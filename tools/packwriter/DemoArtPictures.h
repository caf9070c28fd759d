// The demo interface pack's pictures that the game's windows draw beside
// their frames and buttons: panels and backdrops, slot and highlight frames,
// icons, digit sets, meters, tiled boxes and frame pieces, portraits and the
// story's scenes, each drawn in the demo's shared art style from a table of
// picture runs (first picture, count, size, kind, caption).
#pragma once

#include "tools/packwriter/CaptionFont.h"
#include "tools/packwriter/PackWriter.h"

namespace packwriter {

// Adds every picture of the tables that the pack does not hold yet (a picture
// drawn elsewhere for the same number is kept); with a font the pictures
// carry their captions.
void AddWindowPicturesArt(PackWriter& pack, const CaptionFont* font = nullptr);

// The same for the pack "others" (the pets' scenes, the talk boxes' further
// styles), the pack "garden" (the plots, the garden's frame and background)
// and the pig's pictures of the pack "magic2".
void AddOthersPicturesArt(PackWriter& pack, const CaptionFont* font = nullptr);
void AddGardenPicturesArt(PackWriter& pack, const CaptionFont* font = nullptr);
void AddPigPicturesArt(PackWriter& pack);

}  // namespace packwriter
