// Directions of the tile world, clockwise from up (toward smaller y).
#pragma once

// Direction 0..7 in which (x1, y1) lies seen from (x2, y2); equal points give 4.
int GetDir8(int x1, int y1, int x2, int y2);
// The same in sixteen steps: 0 up, 4 right, 8 down, 12 left.
int GetDir16(int x1, int y1, int x2, int y2);
// The unit tile step of a direction 0..7; (0, 0) for any other value.
void GetDirStep(int dir, int& dx, int& dy);
