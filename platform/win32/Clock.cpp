#include "platform/win32/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {
namespace {

class SteadyClock : public ClockSource {
 public:
  DWORD TickCount() override {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
  }
  void Sleep(DWORD ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
  void LocalTime(SYSTEMTIME& out) override {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    out.wYear = static_cast<WORD>(tm.tm_year + 1900);
    out.wMonth = static_cast<WORD>(tm.tm_mon + 1);
    out.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    out.wDay = static_cast<WORD>(tm.tm_mday);
    out.wHour = static_cast<WORD>(tm.tm_hour);
    out.wMinute = static_cast<WORD>(tm.tm_min);
    out.wSecond = static_cast<WORD>(tm.tm_sec);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    out.wMilliseconds = static_cast<WORD>(ms);
  }
  int64_t PerformanceCounter() override {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
  }
  int64_t PerformanceFrequency() override { return 1000000000; }
};

SteadyClock g_steady;
ClockSource* g_clock = &g_steady;
DWORD g_randomState = 1;

}  // namespace

void SetClockSource(ClockSource* source) { g_clock = source ? source : &g_steady; }
ClockSource& Clock() { return *g_clock; }

int64_t PerformanceCounter() { return g_clock->PerformanceCounter(); }
int64_t PerformanceFrequency() { return g_clock->PerformanceFrequency(); }

void SeedRandom(DWORD seed) { g_randomState = seed; }
int Random() {
  g_randomState = g_randomState * 214013u + 2531011u;
  return static_cast<int>((g_randomState >> 16) & 0x7FFF);
}

}  // namespace platform

DWORD GetTickCount() { return platform::Clock().TickCount(); }
void Sleep(DWORD ms) { platform::Clock().Sleep(ms); }
void GetLocalTime(SYSTEMTIME* out) {
  if (out) platform::Clock().LocalTime(*out);
}

// The steady clock sleeps with the kernel's resolution already; the period
// calls only report success so the start-up code reads as it should.
UINT timeGetDevCaps(TIMECAPS* caps, UINT) {
  if (!caps) return 1;
  caps->wPeriodMin = 1;
  caps->wPeriodMax = 1000000;
  return TIMERR_NOERROR;
}
UINT timeBeginPeriod(UINT) { return TIMERR_NOERROR; }
UINT timeEndPeriod(UINT) { return TIMERR_NOERROR; }
