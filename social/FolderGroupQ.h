// CFolderGroupQ: the folder page of the friend and relation groups. Its colour
// states are shared with the party window: the palette colour of a member's
// colour state.
#pragma once

#include "platform/win32/Types.h"

class CFolderGroupQ {
 public:
  // 1 the colour of text kind 5, 2 that of kind 8, any other state kind 6.
  static DWORD ParseColor(int state);
};
