#include "character/PackWatcher.h"

unsigned& CPackWatcher::ChangedMask() {
  static unsigned mask = 0;
  return mask;
}

void CPackWatcher::Reset() { ChangedMask() = 0; }
