// What the renderer and the controls read of the player's settings: the two
// option records and the 256-colour palette of the game data. The game data
// publishes its own members here for as long as it exists; every field is null
// while there is none, and readers fall back to their defaults.
#pragma once

#include "platform/win32/Types.h"

class CConfigData;

struct SEngineSettings {
  CConfigData* pConfig = nullptr;      // the applied options
  CConfigData* pWorkConfig = nullptr;  // the settings window's working copy
  const DWORD* pColorTable = nullptr;  // palette colours by index, 256 of them
  // Whether the pack reader exists (the kitchenware hint is only read and
  // written while it does); none: it does not.
  bool (*pfnPackReaderExists)() = nullptr;

  // The palette colour of an index (its low byte); white without a palette.
  DWORD Color(int index) const { return pColorTable ? pColorTable[index & 0xFF] : 0xFFFFFFFF; }
  // The current interface colour of the applied colour scheme; white without options.
  DWORD InterfaceColor(int index) const;
  // The configured tint of a control kind; -1 without options.
  int ControlColor(int kind) const;
  // Whether the applied frame factor is 2 (smooth motion).
  bool SmoothMotion() const;
};

extern SEngineSettings g_EngineSettings;
