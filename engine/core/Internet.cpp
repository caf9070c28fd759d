#include "engine/core/Internet.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/AppState.h"
#include "engine/core/ExceptionLog.h"
#include "platform/http/Http.h"
#include "platform/win32/Window.h"

namespace {

const char kReadingText[] = "数据读取中...";

struct SFetch {
  HWND owner = nullptr;
  std::string url;
  int kind = 0;
};

// The program-wide queue of fetches and whether a worker serves it. A worker
// runs while the queue holds requests; the last one it takes ends it.
struct SFetchQueue {
  std::mutex lock;
  std::deque<SFetch> waiting;
  bool serving = false;
};

SFetchQueue& Queue() {
  // Never destroyed: a worker may still hand over a text while the program ends.
  static SFetchQueue* queue = new SFetchQueue;
  return *queue;
}

void RunFetch(const SFetch& fetch) {
  GuardedCall("CInternet::ThreadProc", __LINE__, [&] {
    std::string body;
    if (!platform::HttpGet(fetch.url, CInternet::kTimeoutMs, body)) {
      SendMessage(fetch.owner, WM_GAME_HTTP_ERROR, static_cast<WPARAM>(fetch.kind), 0);
      return;
    }
    char text[CInternet::kMaxText];
    size_t n = std::min(body.size(), sizeof(text) - 1);
    memcpy(text, body.data(), n);
    text[n] = 0;
    SendMessage(fetch.owner, WM_GAME_HTTP_TEXT, reinterpret_cast<WPARAM>(text), fetch.kind);
  });
}

// The worker: serves the queue until it is empty. A request made while it
// hands a text over (the owner may ask again from that very message) is
// taken on the next turn of the loop.
void ServeFetches() {
  SFetchQueue& queue = Queue();
  for (;;) {
    SFetch fetch;
    {
      std::lock_guard<std::mutex> hold(queue.lock);
      if (queue.waiting.empty()) {
        queue.serving = false;
        return;
      }
      fetch = std::move(queue.waiting.front());
      queue.waiting.pop_front();
    }
    RunFetch(fetch);
  }
}

}  // namespace

CInternet::CInternet(HWND owner) : m_hOwner(owner) {}

CInternet::~CInternet() = default;

bool CInternet::Busy() {
  SFetchQueue& queue = Queue();
  std::lock_guard<std::mutex> hold(queue.lock);
  return queue.serving;
}

const char* CInternet::InternetGet(const char* url, int kind) {
  GUARD("CInternet::InternetGet");
  SFetchQueue& queue = Queue();
  std::lock_guard<std::mutex> hold(queue.lock);
  queue.waiting.push_back({m_hOwner, url ? url : "", kind});
  if (!queue.serving) {
    queue.serving = true;
    // Detached: joining from the main thread could wait for ever, since the
    // worker may be waiting in SendMessage for that very thread.
    std::thread(ServeFetches).detach();
  }
  return kReadingText;
}
