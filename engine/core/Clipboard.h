// Copying game text to the system clipboard and reading it back.
#pragma once

#include <string>

// Puts n bytes of GBK text on the clipboard; false when n <= 0 or the
// clipboard refuses it.
bool CopyTextToClipboard(const char* text, int n);

// The clipboard's text up to its first zero byte, for a paste. A paste is
// staged in the shared text buffer with its terminator, so a block that does
// not fit there is refused whole; false then, and for an empty clipboard.
bool ReadClipboardForPaste(std::string& text);
