// What the game's state and the windows switch in the world view (window code
// 771): whether it draws the scene and the characters, whether it shows NPCs
// only, and the route it walks the player along to an NPC. The world view
// holds it; a caller reaches the open one through the root
// (RootWindow()->WorldView()).
#pragma once

#include "platform/win32/Types.h"

class CAutoMapRouting;

struct SWorldViewState {
  BYTE m_bDrawScene = 1;
  BYTE m_bDrawCharacters = 1;
  int m_bOnlyNpc = 0;
  // The router that walks the player to an NPC, set by the windows that
  // start such a walk; none while no such walk runs.
  CAutoMapRouting* m_pNpcRoute = nullptr;
};
