// The program's entry function and the start-up pieces that tests drive one by one.
#pragma once

#include "platform/win32/Types.h"

int WinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int showCommand);

// Joins argv[1..] into the Windows command line (blank-separated) and calls WinMain.
int RunWinMain(int argc, char** argv);
