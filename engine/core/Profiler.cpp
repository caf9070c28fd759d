/*
 * Sums the counter ticks spent in each numbered slot until Reset. Slot numbers out of range are
 * ignored, and a failed allocation leaves a slot count of 0, so timing then does nothing.
 */
#include "engine/core/Profiler.h"

#include <new>

#include "platform/win32/Clock.h"

CProfiler* g_pProfiler = nullptr;

CProfiler::CProfiler(int slotCount) : m_nSlotCount(0), m_nFrequency(0), m_pSlots(nullptr) {
  m_nFrequency = platform::PerformanceFrequency();
  if (slotCount <= 0) return;
  m_pSlots = new (std::nothrow) Slot[slotCount]();
  if (m_pSlots) m_nSlotCount = slotCount;
}

CProfiler::~CProfiler() { delete[] m_pSlots; }

void CProfiler::Begin(int slot) {
  if (!IsSlot(slot)) return;
  m_pSlots[slot].start = platform::PerformanceCounter();
}

void CProfiler::End(int slot) {
  if (!IsSlot(slot)) return;
  Slot& s = m_pSlots[slot];
  // Without a matching Begin, the whole counter value would be added.
  if (s.start == 0) return;
  s.accumulated += platform::PerformanceCounter() - s.start;
  s.start = 0;
}

float CProfiler::GetMs(int slot) const {
  if (!IsSlot(slot) || m_nFrequency <= 0) return 0.0f;
  return static_cast<float>(m_pSlots[slot].accumulated / (m_nFrequency / 1000.0));
}

// The start is kept, so a running slot goes on timing.
void CProfiler::Reset(int slot) {
  if (!IsSlot(slot)) return;
  m_pSlots[slot].accumulated = 0;
}
