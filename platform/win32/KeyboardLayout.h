// Keyboard layouts. "00000804" is the plain layout: keys arrive as key codes
// and printable keys as their characters. Any other layout stands for the
// user's input method: while it is active (and a window of ours has the focus)
// typed text comes through the desktop's text input, converted to GBK.
#pragma once

#include "platform/win32/Types.h"

typedef void* HKL;

constexpr UINT KLF_ACTIVATE = 0x00000001;
constexpr int KL_NAMELENGTH = 9;

// The name the user's own layout (the input method) is reported under before
// the program activates another.
constexpr const char* kInputMethodLayout = "E0010804";
constexpr const char* kPlainLayout = "00000804";

// Writes the active layout's 8-character name and its terminator.
BOOL GetKeyboardLayoutNameA(char* name);
// Activates the named layout when KLF_ACTIVATE is given; null for a malformed
// name (not eight hexadecimal digits).
HKL LoadKeyboardLayoutA(const char* id, UINT flags);

namespace platform {
// True while the active layout is an input method rather than plain keys.
bool InputMethodLayoutActive();
// Back to the user's layout (tests, start-up).
void ResetKeyboardLayout();
}  // namespace platform
