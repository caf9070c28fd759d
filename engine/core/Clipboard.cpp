#include "engine/core/Clipboard.h"

#include <string>

#include "platform/win32/Clipboard.h"

bool CopyTextToClipboard(const char* text, int n) {
  if (!text || n <= 0) return false;
  return platform::SetClipboardText(std::string(text, n));
}
