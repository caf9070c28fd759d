#include "net/handlers/HandlerHelpers.h"

#include "mainwnd/MainWnd.h"

void ParseSubString(std::string& result, std::string& source, char separator) {
  const size_t at = source.find(separator);
  if (at == std::string::npos) {
    result.swap(source);
    source.clear();
    return;
  }
  result.assign(source, 0, at);
  source.erase(0, at + 1);
}

bool IsAutoWndOpen(int code) { return g_pMainWnd && g_pMainWnd->FindAutoWnd(code) != nullptr; }
