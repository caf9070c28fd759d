// The real clock, except that waits of a second or more (leaving the game,
// changing servers, the hand-over to the character server) pass at once; the
// tests that run against the scripted servers in real time use it.
#pragma once

#include <vector>

#include "platform/win32/Clock.h"

namespace test {

class SkippingClock : public platform::ClockSource {
 public:
  explicit SkippingClock(platform::ClockSource& real) : m_real(real) {}
  DWORD TickCount() override { return m_real.TickCount() + skipped; }
  void Sleep(DWORD ms) override {
    if (ms >= 1000) {
      skipped += ms;
      slept.push_back(ms);
    } else {
      m_real.Sleep(ms);
    }
  }
  void LocalTime(SYSTEMTIME& out) override { m_real.LocalTime(out); }
  DWORD skipped = 0;
  std::vector<DWORD> slept;

 private:
  platform::ClockSource& m_real;
};

}  // namespace test
