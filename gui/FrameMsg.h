// Deferred window messages: a control or a handler queues a code for a target
// window (none: the main window) to be delivered after a number of frames; the
// main window delivers them while it draws.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32/Types.h"

struct SFrameMsg {
  UINT nCode;
  intptr_t nType;
  intptr_t nData;
  void* pTarget;  // none: the main window
  int nFrames;
};

// The one queue, oldest first.
std::vector<SFrameMsg>& FrameMsgQueue();
void QueueFrameMsg(UINT code, intptr_t type, intptr_t data, void* target, int frames);
