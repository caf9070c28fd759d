// Waiting for something another process or thread does: the one place a test
// sleeps, always in short steps and always with a time-out.
#pragma once

#include <time.h>
#include <unistd.h>

namespace test {

// Calls `done` every `stepMs` until it returns true (then true) or `timeoutMs`
// have passed (then false). The time is the wall clock: what is awaited runs
// outside the test's driven clock.
template <class Done>
bool PollUntil(Done&& done, int timeoutMs, int stepMs = 5) {
  // <chrono> cannot be included under the GBK execution character set.
  auto nowMs = [] {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
  };
  const long long deadline = nowMs() + timeoutMs;
  while (!done()) {
    if (nowMs() >= deadline) return false;
    usleep(stepMs * 1000);
  }
  return true;
}

}  // namespace test
