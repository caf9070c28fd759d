// Setting up and tearing down the program's globals in tests.
#pragma once

#include "platform/win32/Types.h"

namespace test {

// Deletes a global object and leaves its pointer empty.
template <class T>
void Free(T*& object) {
  delete object;
  object = nullptr;
}

// Registers the main window class and creates the main window into g_App, as
// start-up does (without video); null when either fails.
HWND CreateMainWindow();

}  // namespace test
