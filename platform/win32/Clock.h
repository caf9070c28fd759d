// Time and random numbers. Every clock read and every random number of the
// program goes through here, so tests can drive time and chance.
#pragma once

#include "platform/win32/Types.h"

namespace platform {

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual DWORD TickCount() = 0;             // milliseconds, wraps like GetTickCount
  virtual void Sleep(DWORD ms) = 0;
  virtual void LocalTime(SYSTEMTIME& out) = 0;
  // The local date and time of a moment given in seconds since 1970-01-01
  // UTC (the C library's localtime); false when it can't be represented.
  virtual bool LocalTimeOf(int64_t seconds, SYSTEMTIME& out);
  // Seconds since 1970-01-01 UTC.
  virtual int64_t UnixTime();
  // High-resolution counter and its ticks per second. By default it follows
  // TickCount in microseconds, so a manual clock drives it too.
  virtual int64_t PerformanceCounter() { return static_cast<int64_t>(TickCount()) * 1000; }
  virtual int64_t PerformanceFrequency() { return 1000000; }
};

// Installs a clock for the whole program; nullptr restores the real one.
void SetClockSource(ClockSource* source);
ClockSource& Clock();

// A clock that moves only when told to: Sleep advances it.
class ManualClock : public ClockSource {
 public:
  DWORD now = 0;
  SYSTEMTIME local{};
  int zoneMinutes = 0;  // the fixed zone of LocalTimeOf: minutes east of UTC
  int64_t unixTime = 0;
  DWORD TickCount() override { return now; }
  void Sleep(DWORD ms) override { now += ms; }
  void LocalTime(SYSTEMTIME& out) override { out = local; }
  bool LocalTimeOf(int64_t seconds, SYSTEMTIME& out) override;
  int64_t UnixTime() override { return unixTime; }
  void Advance(DWORD ms) { now += ms; }
};

// Installs a ManualClock for the lifetime of a test scope.
class ScopedManualClock : public ManualClock {
 public:
  ScopedManualClock() { SetClockSource(this); }
  ~ScopedManualClock() override { SetClockSource(nullptr); }
};

// The C library's generator as the game expects it: seeded with the tick count,
// values 0..32767 from the classic linear congruential sequence.
void SeedRandom(DWORD seed);
int Random();

// The high-resolution counter of the installed clock (QueryPerformanceCounter
// and QueryPerformanceFrequency of the game code).
int64_t PerformanceCounter();
int64_t PerformanceFrequency();

// The local time of a moment in seconds since 1970 by the installed clock.
bool LocalTimeOf(int64_t seconds, SYSTEMTIME& out);

}  // namespace platform

DWORD GetTickCount();
void Sleep(DWORD ms);
void GetLocalTime(SYSTEMTIME* out);

struct TIMECAPS {
  UINT wPeriodMin = 0;
  UINT wPeriodMax = 0;
};
constexpr UINT TIMERR_NOERROR = 0;
UINT timeGetDevCaps(TIMECAPS* caps, UINT size);
UINT timeBeginPeriod(UINT period);
UINT timeEndPeriod(UINT period);
