// The look of a window without a frame picture.
#pragma once

class CCtrlWindowS;

// A dark panel with a light one-pixel frame, of the given size.
void MakePlainPanel(CCtrlWindowS& wnd, int width, int height);

// The same panel drawn on the screen over (left, top) to (right, bottom), for
// a window that draws its own back rather than keeping the colours: opaque,
// so that nothing behind the window shows through it.
void DrawPlainPanel(int left, int top, int right, int bottom);

// A pale panel with the plain panel's frame over (left, top) to (right,
// bottom): the stage of a figure preview, on which the figure's dark name
// line reads where the dark panel would swallow it.
void DrawStagePanel(int left, int top, int right, int bottom);
