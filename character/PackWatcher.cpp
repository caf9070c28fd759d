/*
 * Holds shared pack bookkeeping: a mask that callers read and change through a reference,
 * additions per pack, and a count of updates.
 */
#include "character/PackWatcher.h"

#include <map>

unsigned& CPackWatcher::ChangedMask() {
  static unsigned mask = 0;
  return mask;
}

namespace {
std::map<int, int> g_Additions;
}

// Clears the mask and the additions; the update count runs on.
void CPackWatcher::Reset() {
  ChangedMask() = 0;
  g_Additions.clear();
}

namespace {
int g_nUpdates = 0;
}

void CPackWatcher::Update() { g_nUpdates++; }

int CPackWatcher::Updates() { return g_nUpdates; }

void CPackWatcher::CountAddition(int pack) { g_Additions[pack]++; }

int CPackWatcher::Additions(int pack) {
  auto it = g_Additions.find(pack);
  return it == g_Additions.end() ? 0 : it->second;
}
