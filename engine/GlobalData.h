// CGlobalData: the game-wide companion of the local player (spatial index, chat
// store, shop data, emotes, help managers). Its members arrive with their subsystems.
#pragma once

class CGlobalData {
 public:
  CGlobalData() = default;
  ~CGlobalData() = default;
};

extern CGlobalData* g_pGlobalData;
