// The restaurant's sub-windows' art of the demo's interface pack: their
// buttons, tab rows and slider, the scene's washing indicators and the marks
// of the income curves.
#pragma once

#include "tools/packwriter/CaptionFont.h"
#include "tools/packwriter/PackWriter.h"

namespace packwriter {

// Adds the pictures; a number the pack holds already keeps its picture.
void AddRestaurantWindowsArt(PackWriter& pack, const CaptionFont* font);

}  // namespace packwriter
