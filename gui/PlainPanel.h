// The look of a window without a frame picture.
#pragma once

class CCtrlWindowS;

// A dark panel with a light one-pixel frame, of the given size.
void MakePlainPanel(CCtrlWindowS& wnd, int width, int height);
