#include "gui/FrameMsg.h"

std::vector<SFrameMsg>& FrameMsgQueue() {
  static std::vector<SFrameMsg> queue;
  return queue;
}

void QueueFrameMsg(UINT code, intptr_t type, intptr_t data, void* target, int frames) {
  FrameMsgQueue().push_back({code, type, data, target, frames});
}
