// The desktop's display modes. The monitor is never really switched: full
// screen is a borderless window over the whole desktop (SDL's desktop full
// screen), and a mode change is remembered as the current mode so that the
// game's checks and its restore at exit behave as on a switching desktop.
// Without a display a simulated monitor answers; tests set its modes.
#pragma once

#include <vector>

#include "platform/win32/Types.h"

struct DEVMODE {
  DWORD dmBitsPerPel = 0;
  DWORD dmPelsWidth = 0;
  DWORD dmPelsHeight = 0;
  DWORD dmDisplayFrequency = 0;
};

constexpr DWORD ENUM_CURRENT_SETTINGS = 0xFFFFFFFFu;
constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
constexpr LONG DISP_CHANGE_FAILED = -1;
constexpr DWORD CDS_FULLSCREEN = 4;

// Mode modeNum of the list, or the current mode for ENUM_CURRENT_SETTINGS.
// FALSE past the end of the list. device is ignored (one monitor).
BOOL EnumDisplaySettings(const char* device, DWORD modeNum, DEVMODE* mode);
// Makes a listed mode current; DISP_CHANGE_FAILED for a mode not in the list.
LONG ChangeDisplaySettings(const DEVMODE* mode, DWORD flags);

namespace platform {

// The top-level window covers the desktop (true) or is a normal window again.
void SetWindowFullScreen(HWND wnd, bool full);

struct SimulatedDisplay {
  bool failRead = false;    // the current mode cannot be read
  bool failChange = false;  // every change fails
  DEVMODE current{32, 1024, 768, 60};
  std::vector<DEVMODE> modes;
  int changeCount = 0;  // successful changes
};

// The simulated monitor, used when SDL has no display (or always, once a test
// asked for it through this call).
SimulatedDisplay& SimulateDisplay();
// Back to the default simulated monitor (1024x768, 32 bits, 60 Hz, with the
// usual 800x600 and 1024x768 modes at 60, 70, 75 and 85 Hz in 16 and 32 bits).
void ResetSimulatedDisplay();

}  // namespace platform
