// The HTTP GET worker: fetches one address at a time on a worker thread and
// hands the text to the owner window with SendMessage (WM_GAME_HTTP_TEXT: the
// zero-ended text and the kind; WM_GAME_HTTP_ERROR: the kind), so the text, on
// the worker's stack, stays valid until the main thread has used it.
#pragma once

#include <string>
#include <thread>

#include "platform/win32/Types.h"

class CInternet {
 public:
  // The text a fetch hands on is cut to this size with its terminating zero.
  static const int kMaxText = 30720;
  static const long kTimeoutMs = 15000;

  explicit CInternet(HWND owner);
  // A fetch still running finishes on its own; it holds nothing of this object.
  ~CInternet();

  // Starts fetching url for the notice of the given kind, unless a fetch is
  // running anywhere in the program. The status text to show meanwhile:
  // "数据读取中..." when started, "服务器忙，请稍后再试。" when refused.
  const char* InternetGet(const char* url, int kind);
  // Whether a fetch is running.
  static bool Busy();

 private:
  static int ThreadProc(HWND owner, std::string url, int kind);

  HWND m_hOwner;
  std::string m_strUrl;
  int m_nKind = 0;
  std::thread m_Thread;
};
