/*
 * Routes time reads, sleeps and random numbers through replaceable state: the global functions ask
 * Clock(), which gives the source set by SetClockSource or else the steady clock. Tick counts and
 * the performance counter come from a clock that never steps back, while dates come from the
 * system clock. ManualClock works out its dates by arithmetic alone, so the machine's time zone
 * has no effect on them.
 */
#include "platform/win32/Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {
namespace {

// Leaves wMilliseconds untouched, since tm has none; callers set or clear it themselves.
void FromTm(const std::tm& tm, SYSTEMTIME& out) {
  out.wYear = static_cast<WORD>(tm.tm_year + 1900);
  out.wMonth = static_cast<WORD>(tm.tm_mon + 1);
  out.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
  out.wDay = static_cast<WORD>(tm.tm_mday);
  out.wHour = static_cast<WORD>(tm.tm_hour);
  out.wMinute = static_cast<WORD>(tm.tm_min);
  out.wSecond = static_cast<WORD>(tm.tm_sec);
}

class SteadyClock : public ClockSource {
 public:
  DWORD TickCount() override {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    // Cutting to 32 bits makes the count wrap after about 49.7 days, so compare ticks by unsigned
    // subtraction.
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
  }
  void Sleep(DWORD ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
  void LocalTime(SYSTEMTIME& out) override {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    FromTm(tm, out);
    // Uses the same reading as the seconds above; a second one could fall into the next second.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    out.wMilliseconds = static_cast<WORD>(ms);
  }
  int64_t PerformanceCounter() override {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
  }
  // Must match the nanosecond unit of PerformanceCounter.
  int64_t PerformanceFrequency() override { return 1000000000; }
};

// Civil date of a day count since 1970-01-01 (days may be negative).
void CivilFromDays(int64_t days, SYSTEMTIME& out) {
  // Moves day 0 to 1 March of year 0, so that a leap day falls at the end of a counted year. For
  // 1970-01-01 this gives era 4, yoe 369, doy 306 and mp 10, hence day 1, month 1 and, with the
  // January correction, 1600 + 369 + 1 = 1970.
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  out.wYear = static_cast<WORD>(yoe + era * 400 + (month <= 2));
  out.wMonth = static_cast<WORD>(month);
  out.wDay = static_cast<WORD>(day);
}

SteadyClock g_steady;
ClockSource* g_clock = &g_steady;
DWORD g_randomState = 1;

}  // namespace

bool ClockSource::LocalTimeOf(int64_t seconds, SYSTEMTIME& out) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return false;
  // Cleared only after the conversion worked, so a failure leaves out as it was.
  out = SYSTEMTIME{};
  FromTm(tm, out);
  return true;
}

int64_t ClockSource::UnixTime() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool ManualClock::LocalTimeOf(int64_t seconds, SYSTEMTIME& out) {
  const int64_t local = seconds + static_cast<int64_t>(zoneMinutes) * 60;
  int64_t days = local / 86400, rest = local % 86400;
  // Division rounds toward zero, so moments before 1970 need a day borrowed: local -1 becomes day
  // -1, rest 86399, which is 23:59:59 on 31 December 1969.
  if (rest < 0) {
    rest += 86400;
    days--;
  }
  out = SYSTEMTIME{};
  CivilFromDays(days, out);
  // Adding 11 keeps the sum positive for negative days: day 0 gives 4 (Thursday), day -1 gives 3.
  out.wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  out.wHour = static_cast<WORD>(rest / 3600);
  out.wMinute = static_cast<WORD>(rest / 60 % 60);
  out.wSecond = static_cast<WORD>(rest % 60);
  return true;
}

bool LocalTimeOf(int64_t seconds, SYSTEMTIME& out) { return g_clock->LocalTimeOf(seconds, out); }

// The source is not owned; it must outlive its use or be replaced first, as ScopedManualClock does
// in its destructor.
void SetClockSource(ClockSource* source) { g_clock = source ? source : &g_steady; }
ClockSource& Clock() { return *g_clock; }

int64_t PerformanceCounter() { return g_clock->PerformanceCounter(); }
int64_t PerformanceFrequency() { return g_clock->PerformanceFrequency(); }

void SeedRandom(DWORD seed) { g_randomState = seed; }
int Random() {
  // Unsigned overflow wraps by design. Seed 1 gives state 2745024, whose upper half makes the
  // first number 41.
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
