/*
 * Passes text to and from the system clipboard, refusing empty text both ways.
 */
#include "engine/core/Clipboard.h"

#include <cstring>
#include <string>

#include "engine/core/SharedTables.h"
#include "platform/win32/Clipboard.h"

bool CopyTextToClipboard(const char* text, int n) {
  if (!text || n <= 0) return false;
  return platform::SetClipboardText(std::string(text, n));
}

bool ReadClipboardForPaste(std::string& text) {
  text = platform::GetClipboardText();
  text.resize(strnlen(text.c_str(), text.size()));
  // Exactly SHARE_TEXT_SIZE bytes is already too long, as the terminator needs one more.
  if (text.empty() || text.size() >= static_cast<size_t>(SHARE_TEXT_SIZE)) {
    text.clear();
    return false;
  }
  return true;
}
