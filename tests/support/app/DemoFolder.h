// The demo folder as `tools/dev run` makes it, for the tests that play the
// demo: the demo-data tool run over a new game folder with the demo fonts.
#pragma once

#include <cstdlib>
#include <string>

#include "support/platform/TestProcess.h"

namespace test {

// Writes the demo folder into `root` (a new game folder: nothing in it yet
// but empty folders and the fonts) from the fonts in `fonts` with the tool at
// `tool`; false when the tool failed. The tool runs once per test process
// (some fifteen seconds of processor time under the sanitizers); later calls
// copy what it wrote.
inline bool WriteDemoFolder(const char* tool, const std::string& root, const std::string& fonts) {
  return CopyMadeOnce("demo-folder", root, [&](const std::string& folder) {
    const std::string command = std::string(tool) + " '" + folder + "' '" + fonts + "' >/dev/null";
    return std::system(command.c_str()) == 0;
  });
}

}  // namespace test
