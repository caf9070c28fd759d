// Opens a local file in the user's desktop application for its type (the log
// in a text editor) through xdg-open, with an argument vector: no shell.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Starts "xdg-open <absolute path>" without waiting; false when the file is
// missing or the opener couldn't be started.
bool OpenLocalFile(const char* path);

// Starts the program at an absolute path, with no arguments, without a shell
// and without searching PATH, and does not wait; false when it is not a
// regular executable file or could not be started.
bool StartProgram(const char* path);

// A hook receives the argument vector in place of starting it (tests); it
// returns what OpenLocalFile returns. An empty hook restores the real opener.
using LaunchHook = std::function<bool(const std::vector<std::string>& argv)>;
void SetLaunchHook(LaunchHook hook);

}  // namespace platform
