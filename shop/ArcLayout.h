// Points on an arc: the buttons of the ring menus and the mini map's ring.
#pragma once

#include "platform/win32/Types.h"

// n points on an arc of the radius around (cx, cy), `step` degrees apart,
// the middle of the arc straight above the centre: point i at angle
// 90 - ((n - 1) * step) / 2 + i * step, (cx + cos * radius, cy - sin * radius)
// truncated toward zero. Reversed writes point i to slot n - 1 - i.
void ArrangeButtonsOnArc(int cx, int cy, int radius, int n, int step, POINT* out, bool reversed);

// The screen point of a character of the map (its cell and pixel offset in
// the last view); false when no character has that id.
bool GetPlayerScreenPos(DWORD id, int& x, int& y);
