// Numbers drawn in the interface pack's digit pictures: the game panel's,
// the skill window's skill points and the name list's largest count.
#pragma once

// A number centred on x at the screen row y, in the small (pictures
// 3101-3110, 10 pixels apart) or big digits (3111-3120, 15 apart); a
// negative number draws nothing.
void DrawPanelDigits(int x, int y, int value, bool big);
