// The demo's files for the tests that play the demo or draw its pictures:
// the demo folder as `tools/dev run` makes it, and the demo's interface pack.
#pragma once

#include <cstdlib>
#include <string>

#include "support/platform/TestProcess.h"
#include "tools/packwriter/DemoInterface.h"
#include "tools/packwriter/PackWriter.h"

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

// The demo's interface pack without captions, drawn once (the same every
// time, and seconds of processor time under the sanitizers): once per ctest
// run, read back by every later process, else once per process.
const packwriter::PackWriter& DemoInterfacePackOnce();

// The demo's interface pack with its buttons captioned in the demo fonts, as
// the demo road's client reads it: drawn once, like the one above, from the
// first caller's fonts (every test's demo fonts are the same copy).
const packwriter::PackWriter& CaptionedDemoInterfacePackOnce(const packwriter::CaptionFont& captions);

}  // namespace test
