// The name labels drawn over characters and figures, straight to the screen
// in the frame that asks for them: a box filled in a colour with a thin dark
// frame and its text in font 1, and the player label (a name line with an
// optional icon, a second line on a box coloured by the grade, inside the
// frame picture of the player's title when the title has one). The world's
// labels and the looks preview's name card draw with them.
#pragma once

#include "platform/win32/Types.h"

// The box behind a player's name line.
constexpr DWORD kLabelPlayerBox = 0xB4BEAA91;

void LabelText(int x, int y, const char* text, DWORD color, BYTE outlined);
void LabelFill(DWORD color, int left, int top, int right, int bottom);
void LabelFrame(int left, int top, int right, int bottom);

// A player label centred on x with its top at y: the name line with an
// optional icon (kind 1 or 2), and a second line on a box coloured by the
// grade; title t other than 0 draws the label in that title's frame.
void DrawPlayerLabel(int x, int y, DWORD color, const char* line1, const char* line2, int title, int iconKind,
                     int grade);
