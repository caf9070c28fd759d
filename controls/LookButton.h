// The skinned button of a look that many windows add by hand.
#pragma once

class CCtrlButtonS;
class CControlContainer;

// A skinned button of a look added to a window at (x, y) with a tip (none:
// null); a check button keeps its state (0 or 1) between clicks.
CCtrlButtonS* AddLookButton(CControlContainer* parent, int x, int y, int look, const char* tip, bool check = false);
