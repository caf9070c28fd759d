// The program entry: builds the Windows-style command line from argv and runs WinMain.
// A process started with "--crash-report" is the report of a run that ended on a
// fatal signal: it asks the player and posts the log, nothing else.
#include <cstring>

#include "engine/core/CrashReport.h"
#include "engine/app/WinMain.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--crash-report") == 0) return RunDeferredCrashReport();
  InstallFatalSignalHandlers(argv[0]);
  return RunWinMain(argc, argv);
}
