// The show an action plays when it comes from a magic of a family (the high
// 16 bits of the magic id): action codes 2, 50, 65 and 72 are replaced by the
// family's own code. One table serves the other characters' actions and the
// answers to the player's own.
#pragma once

#include "platform/win32/Types.h"

// The code to play; the code itself for family 0 and for other codes.
int RemapActionCode(int code, DWORD magicId);
