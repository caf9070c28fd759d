// CGardenMgr: the garden state of the player; the garden subsystem fills it.
#pragma once

class CGardenMgr {
 public:
  // Leaving the game forgets the garden that was shown.
  static void OutGame() {}
};
