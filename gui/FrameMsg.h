// Deferred window messages: a control or a handler queues a code for a target
// window (none: the main window) to be delivered after a number of frames; the
// main window delivers them while it draws (CSelfHelper::ExecuteFrameMsg walks
// the queue with the pass below).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/win32/Types.h"

struct SFrameMsg {
  UINT nCode;
  intptr_t nType;
  intptr_t nData;
  void* pTarget;  // none: the main window
  int nFrames;    // 1 or less: due at the next pass
  bool bGone;     // delivered or purged during a running pass
};

// The one queue, oldest first.
std::vector<SFrameMsg>& FrameMsgQueue();
void QueueFrameMsg(UINT code, intptr_t type, intptr_t data, void* target, int frames);

// Drops every message whose target or data is the control that is going
// away (its destructor calls this), also from a pass that is running.
void PurgeFrameMsgs(const void* control);
// Drops every message to the main window (those without a target): the main
// window takes them with it when it goes, so a main window made later never
// hears what was meant for the old one (a choice edit destroyed with the old
// one would close the new one's list).
void PurgeRootFrameMsgs();
// Drops every message (the per-login reset), also from a running pass.
void ClearFrameMsgs();

// A delivery pass sees only the messages queued before it began: it returns
// their count; messages queued while it runs wait for the next pass. During
// the pass an entry is taken out by marking it gone, so that delivering one
// message may queue or purge others safely; EndFrameMsgPass drops the marked
// entries. A pass begun inside a running one sees nothing; every begin is
// matched by one end.
size_t BeginFrameMsgPass();
void EndFrameMsgPass();
