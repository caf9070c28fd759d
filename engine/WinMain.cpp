/*
 * Joins the arguments after the program name with single spaces and passes them to WinMain as one
 * command line.
 */
#include "engine/WinMain.h"

#include <string>

int WinMain(HINSTANCE, HINSTANCE, char*, int) { return 0; }

int RunWinMain(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return WinMain(nullptr, nullptr, line.data(), 1);
}
