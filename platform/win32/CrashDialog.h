// The dialog that asks the player about a crash: a title, a few lines of text
// and two buttons, Send and Cancel. On a real display it is an SDL message box,
// which can't take typed text, so Send answers an empty description. Without a
// display (SDL's dummy driver, ORVEK_VIDEO=none) it counts as cancelled.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Texts are GBK.
struct CrashDialogTexts {
  const char* title = "";
  const char* const* lines = nullptr;  // the static texts, in reading order
  int lineCount = 0;
  const char* prompt = "";  // label of the description field (the SDL box has none)
  const char* sendButton = "";
  const char* cancelButton = "";
};

// True when the player pressed Send; answer then holds the description (GBK).
bool CrashDialog(const CrashDialogTexts& texts, std::string& answer);

// A hook answers in place of the player (tests). An empty hook restores the box.
using CrashDialogHook = std::function<bool(const CrashDialogTexts& texts, std::string& answer)>;
void SetCrashDialogHook(CrashDialogHook hook);

}  // namespace platform
