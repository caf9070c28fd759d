// Opening web pages in the user's browser. Only http:// and https:// addresses
// are opened, through xdg-open with an argument vector (never a shell); anything
// else is refused and reported on standard error.
#pragma once

#include "platform/win32/Types.h"

namespace platform {

bool OpenWebPage(const char* address);

// Tests record the addresses instead of starting a browser; nullptr restores it.
using WebPageHook = void (*)(const char* address, void* context);
void SetWebPageHook(WebPageHook hook, void* context);

}  // namespace platform

// "open" of a web address (or of a web browser with the address as its
// parameter) opens the page; returns > 32 on success, SE_ERR_ACCESSDENIED for
// anything refused.
constexpr intptr_t SE_ERR_ACCESSDENIED = 5;
intptr_t ShellExecute(HWND owner, const char* verb, const char* file, const char* params, const char* dir,
                      int show);
