// Waiting for something another process or thread does: the one place a test
// sleeps, always in short steps and always with a time-out; and the limit of
// the waits that run frames.
#pragma once

#include <time.h>
#include <unistd.h>

namespace test {

// The monotonic wall clock in milliseconds (<chrono> cannot be included under
// the GBK execution character set).
inline long long RealMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The limit of a wait that runs the program's frames until a condition holds.
// What the frames move on the test's driven clock (a scroll, a fade, a walk)
// needs a number of frames, however slowly a loaded machine draws them; what
// a server's thread or another process does needs real time, however fast the
// frames go. So the wait gives up only once both are spent.
class FrameWaitLimit {
 public:
  // A minute of frames at 50 a second.
  static constexpr int kFrames = 3000;
  explicit FrameWaitLimit(int realMs, int frames = kFrames) : m_nFramesLeft(frames), m_llDeadline(RealMs() + realMs) {}
  // Counts one frame run; true once the frames and the real time are both spent.
  bool Spent() {
    if (m_nFramesLeft > 0) --m_nFramesLeft;
    return m_nFramesLeft == 0 && RealMs() >= m_llDeadline;
  }

 private:
  int m_nFramesLeft;
  long long m_llDeadline;
};

// Calls `done` every `stepMs` until it returns true (then true) or `timeoutMs`
// have passed (then false). The time is the wall clock: what is awaited runs
// outside the test's driven clock.
template <class Done>
bool PollUntil(Done&& done, int timeoutMs, int stepMs = 5) {
  const long long deadline = RealMs() + timeoutMs;
  while (!done()) {
    if (RealMs() >= deadline) return false;
    usleep(stepMs * 1000);
  }
  return true;
}

}  // namespace test
