// The program entry: builds the Windows-style command line from argv and runs WinMain.
#include "engine/WinMain.h"

int main(int argc, char** argv) { return RunWinMain(argc, argv); }
