// The colour indices a kind of character is drawn with before it has played:
// the portraits of new characters and of characters of level 0 take them
// from the looks previewer's table (GetDefaultLooks).
#pragma once

#include "world/Previewer.h"

struct CharSlot;

// Gives a character record the default colours of its look, profession and
// sex: the first index to its first colour, the third to its second, the
// second to its third. False, leaving them, when there are none.
bool ApplyDefaultLooks(CharSlot& slot);
