// The crash report: what the outermost handler of WinMain does after an
// exception escaped, and what the program does after a fatal signal.
//
// After an exception: WinMain's guard has logged "WinMain"; RunCrashReport
// appends the crash section to the exception log (asking the player what
// happened), posts the log to the feedback form and returns 0 for WinMain.
//
// After a fatal signal: the handler appends the part of the section it can
// format safely (signal line, heading, "No Reason!", version, dxver, runtime,
// end line) and starts the program again with "--crash-report"; main then calls
// RunDeferredCrashReport, which asks the player and, when answered, appends the
// reason and the hardware text and posts the log the same way.
#pragma once

#include "platform/win32/Types.h"

struct CrashReportPlayer {
  const char* areaName = "";
  const char* serverName = "";
  const char* characterName = "";
};

struct CrashReportSettings {
  int screenWidth = 800;
  bool colorDepth32 = false;  // the 32-bit colour flag
  bool light = false;         // the Light option
  bool weather = false;       // the Weather option
};

// What the report prints about the running game. Start-up fills it as it goes;
// the providers are asked at crash time, so they see the game as it is then.
struct CrashReportContext {
  const char* caption = nullptr;  // the window title followed by "R" (kept alive by start-up)
  DWORD dxVersion = 0x888888;     // the DirectX probe's answer, 0x888888 without the probe
  DWORD startTick = 0;            // GetTickCount at entry
  // ShowCursor; called until the display count is at least 0.
  int (*showCursor)(BOOL show) = nullptr;
  // The player line: false until the game has been entered (settings object,
  // root window and its world view exist).
  bool (*getPlayer)(CrashReportPlayer& out) = nullptr;
  // The settings line: false while the settings object doesn't exist.
  bool (*getSettings)(CrashReportSettings& out) = nullptr;
  // The renderer's adapter report; the renderer sets it when created and
  // clears it when deleted. It may throw: the hardware text then ends there.
  void (*getAdapterInfo)(char* out, int size) = nullptr;
};
extern CrashReportContext g_CrashReportContext;

// Reads a value of data/game.ini: key, output, output size, default.
using GameIniReader = void (*)(const char* key, char* out, int size, const char* defaultValue);
// nullptr restores the default reader, which gives every key its default.
void SetGameIniReader(GameIniReader reader);

// The outermost handler's report; returns WinMain's exit code, 0.
int RunCrashReport();
// The report after a fatal signal, in the process started with "--crash-report".
int RunDeferredCrashReport();
// Sets up the fatal-signal path above; exePath is the program to re-start.
bool InstallFatalSignalHandlers(const char* exePath);

// The hardware text: processor, system, memory and, with a renderer, its adapter.
void GetHwInformation(char* out, int size);
// "field=value": line ends become "<br>" (a line feed right after a carriage
// return or line feed adds none), then the value is form-encoded. At most
// size - 1 characters (the form takes 10,239), never cutting an escape.
// Returns the length.
int BuildBugForm(const char* field, const char* text, char* out, int size);
// Posts the report to the feedback form ("FeedBack" host, "FDFileName" path);
// true when the request was sent and answered.
bool PostBugReport(const char* text);
