// CGardenMgr: the garden state of the player; the garden subsystem fills it.
#pragma once

#include "engine/game/KeptBytes.h"
#include "platform/win32/Types.h"

class CGardenMgr {
 public:
  // Leaving the game forgets the garden that was shown.
  static void OutGame() {}
  // The garden messages (sub-operation in param1, 501-542), whole; until the
  // garden reads them the last one is kept.
  static void ParseMsg(const BYTE* payload, int length) { s_LastMsg.Keep(payload, length); }
  static inline SKeptBytes s_LastMsg;
};
