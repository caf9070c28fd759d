// What the renderer's light map and tint read of the world view's light: the
// light object is one of these, and points g_pSceneLight at itself while it
// lives.
#pragma once

#include "platform/win32/Types.h"

struct SSceneLight {
  BYTE m_bEnable = 1;               // no light map while 0
  DWORD m_dwAmbient = 0xFFFFFFFF;   // the scene's ambient colour
};

// The light object; none before the game objects exist.
extern SSceneLight* g_pSceneLight;
