/*
 * Tallies additions per pack in one shared map and passes resets and updates on to g_RebirthMgr.
 */
#include "character/PackMonitor.h"

#include <map>

#include "character/RebirthMgr.h"

namespace {
std::map<int, int> g_Additions;
}

void CPackMonitor::Reset() {
  g_RebirthMgr.Reset();
  g_Additions.clear();
}

void CPackMonitor::Update() { g_RebirthMgr.Update(); }

void CPackMonitor::CountAddition(int pack) { g_Additions[pack]++; }

int CPackMonitor::Additions(int pack) {
  // Uses find instead of operator[], so asking about an uncounted pack adds no entry.
  auto it = g_Additions.find(pack);
  return it == g_Additions.end() ? 0 : it->second;
}
