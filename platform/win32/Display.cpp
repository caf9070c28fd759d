/*
 * Lists display modes and remembers which one is current. Each call picks its source afresh
 * through UseSimulated: SDL's first display, or g_display when video is down or a test asked for
 * it. ChangeDisplaySettings looks the wanted mode up through EnumDisplaySettings, so both sources
 * obey the same rule, and then records it for the source in use.
 */
#include "platform/win32/Display.h"

#include <SDL.h>

#include "platform/win32/Window.h"

namespace {

platform::SimulatedDisplay g_display;
bool g_bSimulated = false;
bool g_bDefaultsMade = false;
// Holds a mode only while g_bRealChanged is set; before that the desktop's own mode is the current
// one.
DEVMODE g_realCurrent;  // the remembered mode of a real display
bool g_bRealChanged = false;

// Builds 2 * 2 * 4 = 16 modes with the depth outermost and the rate innermost, so index 0 is
// 800x600 at 16 bits and 60 Hz, and index 13 is 1024x768 at 32 bits and 70 Hz.
void MakeDefaults() {
  g_display = platform::SimulatedDisplay{};
  static const int kSizes[][2] = {{800, 600}, {1024, 768}};
  static const int kBits[] = {16, 32};
  static const int kRates[] = {60, 70, 75, 85};
  for (int bits : kBits)
    for (const auto& size : kSizes)
      for (int rate : kRates)
        g_display.modes.push_back(DEVMODE{static_cast<DWORD>(bits), static_cast<DWORD>(size[0]),
                                          static_cast<DWORD>(size[1]), static_cast<DWORD>(rate)});
  g_bDefaultsMade = true;
}

bool UseSimulated() {
  if (!g_bDefaultsMade) MakeDefaults();
  return g_bSimulated || !platform::VideoAvailable();
}

// A driver that names no pixel format (the dummy one) counts as 32 bits.
DEVMODE FromSdl(const SDL_DisplayMode& m) {
  // Counting bytes rather than bits makes a 24-bit colour format stored in 4 bytes a 32-bit mode,
  // to compare equal with what a caller asks for.
  int bytes = SDL_BYTESPERPIXEL(m.format);
  return DEVMODE{static_cast<DWORD>(bytes ? bytes * 8 : 32), static_cast<DWORD>(m.w),
                 static_cast<DWORD>(m.h), static_cast<DWORD>(m.refresh_rate)};
}

bool SameMode(const DEVMODE& a, const DEVMODE& b) {
  return a.dmBitsPerPel == b.dmBitsPerPel && a.dmPelsWidth == b.dmPelsWidth && a.dmPelsHeight == b.dmPelsHeight &&
         a.dmDisplayFrequency == b.dmDisplayFrequency;
}

}  // namespace

BOOL EnumDisplaySettings(const char*, DWORD modeNum, DEVMODE* mode) {
  if (!mode) return FALSE;
  if (UseSimulated()) {
    if (modeNum == ENUM_CURRENT_SETTINGS) {
      if (g_display.failRead) return FALSE;
      *mode = g_display.current;
      return TRUE;
    }
    if (modeNum >= g_display.modes.size()) return FALSE;
    *mode = g_display.modes[modeNum];
    return TRUE;
  }
  SDL_DisplayMode m;
  if (modeNum == ENUM_CURRENT_SETTINGS) {
    if (g_bRealChanged) {
      *mode = g_realCurrent;
      return TRUE;
    }
    if (SDL_GetDesktopDisplayMode(0, &m) != 0) return FALSE;
    *mode = FromSdl(m);
    return TRUE;
  }
  // SDL reports an error as a negative count, which also ends the list here, even for index 0.
  if (static_cast<int>(modeNum) >= SDL_GetNumDisplayModes(0) || SDL_GetDisplayMode(0, modeNum, &m) != 0)
    return FALSE;
  *mode = FromSdl(m);
  return TRUE;
}

LONG ChangeDisplaySettings(const DEVMODE* mode, DWORD) {
  if (!mode) return DISP_CHANGE_FAILED;
  DEVMODE listed;
  // The walk ends when the index passes the list. failRead doesn't disturb it, since that affects
  // only ENUM_CURRENT_SETTINGS.
  for (DWORD i = 0; EnumDisplaySettings(nullptr, i, &listed); ++i) {
    if (!SameMode(listed, *mode)) continue;
    if (UseSimulated()) {
      if (g_display.failChange) return DISP_CHANGE_FAILED;
      g_display.current = *mode;
      ++g_display.changeCount;
    } else {
      g_realCurrent = *mode;
      g_bRealChanged = true;
    }
    return DISP_CHANGE_SUCCESSFUL;
  }
  return DISP_CHANGE_FAILED;
}

namespace platform {

void SetWindowFullScreen(HWND wnd, bool full) {
  SDL_Window* window = static_cast<SDL_Window*>(NativeWindow(wnd));
  if (window) SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

SimulatedDisplay& SimulateDisplay() {
  // The defaults must exist before the reference goes out; otherwise the first UseSimulated call
  // would build them over the caller's changes.
  if (!g_bDefaultsMade) MakeDefaults();
  g_bSimulated = true;
  return g_display;
}

void ResetSimulatedDisplay() {
  // Refills the same object, so a reference from SimulateDisplay still refers to the monitor in
  // use.
  MakeDefaults();
  g_bSimulated = false;
  g_bRealChanged = false;
}

}  // namespace platform
