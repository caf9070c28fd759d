// CMsgTimer: the GUI timer map. A timer delivers a window code to the main
// window after a number of frames, and again every that many frames while
// repeats are left; the main loop ticks it once a frame.
#pragma once

#include <cstdint>

class CMsgTimer {
 public:
  struct STimer {
    uint32_t nId;
    int nReload;      // frames between firings
    int nRemaining;   // frames until the next one
    uint32_t nCode;
    intptr_t nType;
    intptr_t nData;
    int nRepeats;
  };

  // Fires on the frames-th tick after this call (the first for 0), then every
  // frames ticks, max(repeats, 1) times in all. Returns the timer id.
  static uint32_t AddTimer(int frames, uint32_t code, intptr_t type, intptr_t data, int repeats);
  static void OnTick();
  static void Clear();
  static int Count();
};

// The keyboard-layout switch, once a frame while the world view exists: the
// user's own layout (an input method) inside edits, the plain layout outside.
void SwitchKeyboardLayout();
// Activates the plain layout "00000804"; the user's layout is remembered first
// when none is remembered yet, so that the first edit gets it back.
void LoadDefaultKeyboardLayout();
// Forgets the remembered layout and the in-an-edit flag (start-up).
void ResetKeyboardLayoutSwitch();
