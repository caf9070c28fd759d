// CMsgTimer: the GUI timer map, ticked once a frame by the main loop.
#pragma once

class CMsgTimer {
 public:
  static void OnTick();
};

// Switches the keyboard layout the world view asked for (runs once a frame once
// the world view exists).
void SwitchKeyboardLayout();
void ResetKeyboardLayoutSwitch();
