#include "character/PackWatcher.h"

unsigned& CPackWatcher::ChangedMask() {
  static unsigned mask = 0;
  return mask;
}

void CPackWatcher::Reset() { ChangedMask() = 0; }

namespace {
int g_nUpdates = 0;
}

void CPackWatcher::Update() { g_nUpdates++; }

int CPackWatcher::Updates() { return g_nUpdates; }
