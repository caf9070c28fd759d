// Copying game text to the system clipboard.
#pragma once

// Puts n bytes of GBK text on the clipboard; false when n <= 0 or the
// clipboard refuses it.
bool CopyTextToClipboard(const char* text, int n);
