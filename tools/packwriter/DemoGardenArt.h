// The garden's windows' art of the demo's interface pack: the yield
// estimate's sheet with its labels and wells, and the pictures it draws over
// them (the day's timeline, the period marks, the growing time's cells and
// the estimate's stars), the light and humidity marks and the bottom bar's
// buttons.
#pragma once

#include "tools/packwriter/CaptionFont.h"
#include "tools/packwriter/PackWriter.h"

namespace packwriter {

// Adds the pictures; a number the pack holds already keeps its picture.
void AddGardenWindowsArt(PackWriter& pack, const CaptionFont* font);

}  // namespace packwriter
