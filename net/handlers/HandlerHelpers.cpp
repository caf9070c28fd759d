/*
 * Forwards field splitting to ParseString and looks windows up through the main window.
 */
#include "net/handlers/HandlerHelpers.h"

#include "engine/core/TextFields.h"
#include "mainwnd/MainWnd.h"

void ParseSubString(std::string& result, std::string& source, char separator) {
  ParseString(result, source, separator);
}

// Without a main window, the answer is false.
bool IsAutoWndOpen(int code) { return g_pMainWnd && g_pMainWnd->FindAutoWnd(code) != nullptr; }
