#include "engine/core/Internet.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

#include "engine/core/AppState.h"
#include "engine/core/ExceptionLog.h"
#include "platform/http/Http.h"
#include "platform/win32/Window.h"

namespace {

// Fetches are serialised program-wide: one may run at a time.
std::atomic<bool> g_bInternetBusy{false};
std::mutex g_InternetLock;

const char kBusyText[] = "服务器忙，请稍后再试。";
const char kReadingText[] = "数据读取中...";

}  // namespace

CInternet::CInternet(HWND owner) : m_hOwner(owner) {}

CInternet::~CInternet() {
  if (m_Thread.joinable()) {
    // Joining could wait for ever: the worker may be waiting in SendMessage for
    // this very thread. It owns copies of its request, so it may outlive us.
    m_Thread.detach();
  }
}

bool CInternet::Busy() { return g_bInternetBusy; }

const char* CInternet::InternetGet(const char* url, int kind) {
  GUARD("CInternet::InternetGet");
  if (g_bInternetBusy.exchange(true)) {
    return kBusyText;
  }
  if (m_Thread.joinable()) {
    m_Thread.join();  // the last fetch has finished: busy was clear
  }
  m_strUrl = url ? url : "";
  m_nKind = kind;
  m_Thread = std::thread(ThreadProc, m_hOwner, m_strUrl, kind);
  return kReadingText;
}

int CInternet::ThreadProc(HWND owner, std::string url, int kind) {
  int code = -3;
  {
    std::lock_guard<std::mutex> lock(g_InternetLock);
    GuardedCall("CInternet::ThreadProc", __LINE__, [&] {
      std::string body;
      if (!platform::HttpGet(url, kTimeoutMs, body)) {
        SendMessage(owner, WM_GAME_HTTP_ERROR, static_cast<WPARAM>(kind), 0);
        code = -2;
        return;
      }
      char text[kMaxText];
      size_t n = std::min(body.size(), sizeof(text) - 1);
      memcpy(text, body.data(), n);
      text[n] = 0;
      SendMessage(owner, WM_GAME_HTTP_TEXT, reinterpret_cast<WPARAM>(text), kind);
      code = 0;
    });
  }
  g_bInternetBusy = false;
  return code;
}
