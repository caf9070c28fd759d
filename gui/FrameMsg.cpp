#include "gui/FrameMsg.h"

#include <algorithm>

namespace {

int g_nPassDepth = 0;  // a pass that runs inside another sees nothing

// Outside a pass the messages go at once; inside one they are marked gone.
template <class Pred>
void Purge(Pred about) {
  if (g_nPassDepth == 0) {
    std::erase_if(FrameMsgQueue(), about);
    return;
  }
  for (SFrameMsg& m : FrameMsgQueue()) {
    if (about(m)) m.bGone = true;
  }
}

}  // namespace

// Never destroyed: a control destroyed at exit still purges it.
std::vector<SFrameMsg>& FrameMsgQueue() {
  static auto* queue = new std::vector<SFrameMsg>;
  return *queue;
}

void QueueFrameMsg(UINT code, intptr_t type, intptr_t data, void* target, int frames) {
  FrameMsgQueue().push_back({code, type, data, target, frames, false});
}

void PurgeFrameMsgs(const void* control) {
  if (!control) return;
  const intptr_t asData = reinterpret_cast<intptr_t>(control);
  Purge([&](const SFrameMsg& m) { return m.pTarget == control || m.nData == asData; });
}

void PurgeRootFrameMsgs() {
  Purge([](const SFrameMsg& m) { return m.pTarget == nullptr; });
}

void ClearFrameMsgs() {
  Purge([](const SFrameMsg&) { return true; });
}

size_t BeginFrameMsgPass() { return g_nPassDepth++ == 0 ? FrameMsgQueue().size() : 0; }

void EndFrameMsgPass() {
  if (g_nPassDepth == 0 || --g_nPassDepth > 0) return;
  std::erase_if(FrameMsgQueue(), [](const SFrameMsg& m) { return m.bGone; });
}
