// CGuildMgr: the local player's guild records, held by the player object.
// The guild subsystem fills them; leaving the game empties them.
#pragma once

class CGuildMgr {
 public:
  void Clear() {}
};
