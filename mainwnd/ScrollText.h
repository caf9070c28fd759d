// The scrolling of a box's text: it waits, then moves up one pixel a step;
// a click stops it and the next resumes from the same offset. The boxes give
// the time they follow.
#pragma once

#include "platform/win32/Types.h"

struct SScrollText {
  enum : DWORD { WAITING = 1, RUNNING = 2 };

  // Starts scrolling when it runs no more, stops it when it runs; the wait ends.
  void Toggle(DWORD now) {
    if (dwState & RUNNING) {
      dwStart = 0;
      dwState &= ~RUNNING;
    } else {
      dwStart = now;
      dwState |= RUNNING;
    }
    nSaved = nOffset;
    dwState &= ~WAITING;
  }
  // Starts once `wait` ms have passed since the start; the offset at `now`.
  int Advance(DWORD now, DWORD wait, DWORD step) {
    if ((dwState & WAITING) && now - dwStart >= wait) Toggle(now);
    if (dwState & RUNNING) nOffset = nSaved + static_cast<int>((now - dwStart) / step);
    return nOffset;
  }

  DWORD dwStart = 0;
  DWORD dwState = WAITING;
  int nOffset = 0;
  int nSaved = 0;
};
