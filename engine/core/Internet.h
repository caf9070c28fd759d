// The HTTP GET worker: fetches one address at a time on a worker thread and
// hands the text to the owner window with SendMessage (WM_GAME_HTTP_TEXT: the
// zero-ended text and the kind; WM_GAME_HTTP_ERROR: the kind), so the text, on
// the worker's stack, stays valid until the main thread has used it.
// Requests made while a fetch runs wait their turn, in the order made.
#pragma once

#include <string>

#include "platform/win32/Types.h"

class CInternet {
 public:
  // The text a fetch hands on is cut to this size with its terminating zero.
  static const int kMaxText = 30720;
  static const long kTimeoutMs = 15000;

  explicit CInternet(HWND owner);
  // Fetches already asked for still run and answer the owner window; they
  // hold nothing of this object.
  ~CInternet();

  // Queues a fetch of url for the notice of the given kind; it starts when the
  // fetches asked for before it have ended. Returns the status text to show
  // meanwhile, "数据读取中...".
  const char* InternetGet(const char* url, int kind);
  // Whether a fetch is running or waiting.
  static bool Busy();

 private:
  HWND m_hOwner;
};
