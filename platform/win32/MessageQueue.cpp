// The process message queue, sent messages, timers and the pump.
//
// Posted messages wait in one queue guarded by a mutex, so any thread may post.
// A message sent from the thread that owns the window calls its procedure
// directly; sent from another thread it waits in the queue of sent messages
// until the main thread's next pump handles it, and the sender blocks until
// then (the HTTP worker hands its results over this way).
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <unordered_map>

#include "platform/win32/Clock.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSystem.h"

namespace platform {
namespace {

struct SentMessage {
  HWND wnd = nullptr;
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  LRESULT result = 0;
  bool done = false;
};

struct Timer {
  HWND wnd = nullptr;
  uintptr_t id = 0;
  UINT elapse = 0;
  DWORD due = 0;
  void* proc = nullptr;
};

struct Hook {
  PumpHook fn = nullptr;
  void* context = nullptr;
};

// Windows never lets a timer run faster than this.
constexpr UINT kTimerMinimumMs = 10;
// GetMessage looks at the pump again at least this often while it waits.
constexpr auto kGetMessageWait = std::chrono::milliseconds(5);

std::mutex g_lock;
std::condition_variable g_wake;      // something was posted or sent
std::condition_variable g_answered;  // a sent message was handled
uint64_t g_wakeCount = 0;
std::deque<MSG> g_posted;
std::deque<SentMessage*> g_sent;
std::unordered_map<HWND, DWORD> g_live;  // window -> owning thread, readable from any thread
bool g_quit = false;
int g_quitCode = 0;
DWORD g_mainThread = 0;

// Main thread only.
std::vector<Timer> g_timers;
uintptr_t g_nextTimerId = 0x7F00;
std::vector<Hook> g_hooks;

void WakeLocked() {
  ++g_wakeCount;
  g_wake.notify_all();
}

bool Matches(const MSG& m, HWND wnd, UINT filterMin, UINT filterMax) {
  if (wnd == reinterpret_cast<HWND>(-1)) {
    if (m.hwnd) return false;
  } else if (wnd && !IsSelfOrChild(wnd, m.hwnd)) {
    return false;
  }
  if (filterMin == 0 && filterMax == 0) return true;
  return m.message >= filterMin && m.message <= filterMax;
}

MSG MakeMsg(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  MSG m;
  m.hwnd = wnd;
  m.message = msg;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = GetTickCount();
  GetCursorPos(&m.pt);
  return m;
}

void HandleSentMessages() {
  std::deque<SentMessage*> batch;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    batch.swap(g_sent);
  }
  for (SentMessage* s : batch) {
    LRESULT result = CallWindowProcedure(s->wnd, s->msg, s->wParam, s->lParam);
    std::lock_guard<std::mutex> lock(g_lock);
    s->result = result;
    s->done = true;
  }
  if (!batch.empty()) g_answered.notify_all();
}

bool TimerMessageQueued(const Timer& t) {
  std::lock_guard<std::mutex> lock(g_lock);
  for (const MSG& m : g_posted) {
    if (m.message == WM_TIMER && m.hwnd == t.wnd && m.wParam == t.id) return true;
  }
  return false;
}

// A late timer fires once and starts its next period from now, like Windows.
void FireDueTimers() {
  DWORD now = GetTickCount();
  for (size_t i = 0; i < g_timers.size(); ++i) {
    Timer& t = g_timers[i];
    if (static_cast<int32_t>(now - t.due) < 0) continue;
    t.due = now + t.elapse;
    if (!TimerMessageQueued(t)) {
      PostMessage(t.wnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc));
    }
  }
}

void RunPump() {
  {
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_mainThread == 0) g_mainThread = GetCurrentThreadId();
  }
  HandleSentMessages();
  std::vector<Hook> hooks = g_hooks;  // a hook may remove itself
  for (const Hook& h : hooks) h.fn(h.context);
  FireDueTimers();
  PumpSdlEvents();
}

void RemoveTimers(HWND wnd) {
  std::erase_if(g_timers, [wnd](const Timer& t) { return t.wnd == wnd; });
}

}  // namespace

void RegisterLiveWindow(HWND wnd, DWORD threadId) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_live[wnd] = threadId;
  if (g_mainThread == 0) g_mainThread = threadId;
}

void ForgetLiveWindow(HWND wnd) {
  RemoveTimers(wnd);
  std::lock_guard<std::mutex> lock(g_lock);
  g_live.erase(wnd);
  std::erase_if(g_posted, [wnd](const MSG& m) { return m.hwnd == wnd; });
}

void PostToFront(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  MSG m = MakeMsg(wnd, msg, wParam, lParam);
  std::lock_guard<std::mutex> lock(g_lock);
  g_posted.push_front(m);
  WakeLocked();
}

void ResetQueue() {
  g_timers.clear();
  std::lock_guard<std::mutex> lock(g_lock);
  g_posted.clear();
  g_live.clear();
  g_quit = false;
  g_quitCode = 0;
  g_mainThread = 0;
  // Senders still waiting get 0, as for a window that went away.
  for (SentMessage* s : g_sent) s->done = true;
  g_sent.clear();
  g_answered.notify_all();
}

void AddPumpHook(PumpHook hook, void* context) {
  if (hook) g_hooks.push_back({hook, context});
}

void RemovePumpHook(PumpHook hook, void* context) {
  std::erase_if(g_hooks, [&](const Hook& h) { return h.fn == hook && h.context == context; });
}

}  // namespace platform

BOOL PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  MSG m = platform::MakeMsg(wnd, msg, wParam, lParam);
  std::lock_guard<std::mutex> lock(platform::g_lock);
  if (wnd && !platform::g_live.count(wnd)) return FALSE;
  platform::g_posted.push_back(m);
  platform::WakeLocked();
  return TRUE;
}

LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  DWORD owner = 0;
  {
    std::lock_guard<std::mutex> lock(platform::g_lock);
    auto it = platform::g_live.find(wnd);
    if (it == platform::g_live.end()) return 0;
    owner = it->second;
  }
  if (owner == GetCurrentThreadId()) return platform::CallWindowProcedure(wnd, msg, wParam, lParam);
  platform::SentMessage sent{wnd, msg, wParam, lParam};
  std::unique_lock<std::mutex> lock(platform::g_lock);
  platform::g_sent.push_back(&sent);
  platform::WakeLocked();
  platform::g_answered.wait(lock, [&] { return sent.done; });
  return sent.result;
}

BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
  {
    std::lock_guard<std::mutex> lock(platform::g_lock);
    DWORD main = platform::g_mainThread ? platform::g_mainThread : GetCurrentThreadId();
    if (threadId != main) return FALSE;
  }
  return PostMessage(nullptr, msg, wParam, lParam);
}

BOOL PeekMessage(MSG* msg, HWND wnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  platform::RunPump();
  std::lock_guard<std::mutex> lock(platform::g_lock);
  auto& posted = platform::g_posted;
  for (auto it = posted.begin(); it != posted.end(); ++it) {
    if (!platform::Matches(*it, wnd, filterMin, filterMax)) continue;
    if (msg) *msg = *it;
    if (removeFlags & PM_REMOVE) {
      platform::NoteInputRead(*it);
      posted.erase(it);
    }
    return TRUE;
  }
  // WM_QUIT comes once the queue is empty, whatever the filter.
  if (platform::g_quit) {
    if (msg) {
      *msg = MSG{};
      msg->message = WM_QUIT;
      msg->wParam = static_cast<WPARAM>(platform::g_quitCode);
      msg->time = GetTickCount();
    }
    if (removeFlags & PM_REMOVE) platform::g_quit = false;
    return TRUE;
  }
  return FALSE;
}

BOOL GetMessage(MSG* msg, HWND wnd, UINT filterMin, UINT filterMax) {
  for (;;) {
    uint64_t seen;
    {
      std::lock_guard<std::mutex> lock(platform::g_lock);
      seen = platform::g_wakeCount;
    }
    MSG m;
    if (PeekMessage(&m, wnd, filterMin, filterMax, PM_REMOVE)) {
      if (msg) *msg = m;
      return m.message == WM_QUIT ? FALSE : TRUE;
    }
    std::unique_lock<std::mutex> lock(platform::g_lock);
    platform::g_wake.wait_for(lock, platform::kGetMessageWait, [&] { return platform::g_wakeCount != seen; });
  }
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg || !msg->hwnd) return 0;
  return platform::CallWindowProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
  std::lock_guard<std::mutex> lock(platform::g_lock);
  platform::g_quit = true;
  platform::g_quitCode = exitCode;
  platform::WakeLocked();
}

uintptr_t SetTimer(HWND wnd, uintptr_t id, UINT elapseMs, void* timerProc) {
  if (wnd && !IsWindow(wnd)) return 0;
  if (!wnd) id = ++platform::g_nextTimerId;
  UINT elapse = std::max(elapseMs, platform::kTimerMinimumMs);
  DWORD due = GetTickCount() + elapse;
  for (platform::Timer& t : platform::g_timers) {
    if (t.wnd == wnd && t.id == id) {
      t.elapse = elapse;
      t.due = due;
      t.proc = timerProc;
      return id ? id : 1;
    }
  }
  platform::g_timers.push_back({wnd, id, elapse, due, timerProc});
  return id ? id : 1;
}

BOOL KillTimer(HWND wnd, uintptr_t id) {
  auto& timers = platform::g_timers;
  size_t before = timers.size();
  std::erase_if(timers, [&](const platform::Timer& t) { return t.wnd == wnd && t.id == id; });
  return timers.size() != before;
}
