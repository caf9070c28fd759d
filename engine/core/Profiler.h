// Accumulating timers over the high-resolution counter: the frame loop and the
// renderer bracket their stages with Begin/End of a numbered slot, and the
// profiler overlay reads and resets the slots every few seconds.
#pragma once

#include <cstdint>

class CProfiler {
 public:
  explicit CProfiler(int slotCount);
  ~CProfiler();
  CProfiler(const CProfiler&) = delete;
  CProfiler& operator=(const CProfiler&) = delete;

  void Begin(int slot);
  void End(int slot);
  float GetMs(int slot) const;
  void Reset(int slot);
  int GetSlotCount() const { return m_nSlotCount; }

 private:
  struct Slot {
    int64_t accumulated;
    int64_t start;  // 0 while the slot is not running
  };
  bool IsSlot(int slot) const { return slot >= 0 && slot < m_nSlotCount; }

  int m_nSlotCount;
  int64_t m_nFrequency;
  Slot* m_pSlots;
};

// Created with 34 slots among the core objects at start-up; null before and after.
extern CProfiler* g_pProfiler;

// Brackets one stage in a profiler slot for the life of the object (nothing
// without a profiler).
class ProfileSlot {
 public:
  explicit ProfileSlot(int slot) : m_nSlot(slot) {
    if (g_pProfiler) g_pProfiler->Begin(m_nSlot);
  }
  ~ProfileSlot() {
    if (g_pProfiler) g_pProfiler->End(m_nSlot);
  }
  ProfileSlot(const ProfileSlot&) = delete;
  ProfileSlot& operator=(const ProfileSlot&) = delete;

 private:
  int m_nSlot;
};
