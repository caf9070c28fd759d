// The named memory block the running clients share: its first three 32-bit
// words count the running and minimised instances and hold the focus stamp.
#pragma once

#include "platform/win32/SharedMemory.h"

constexpr int SHARE_MEM_SIZE = 1024;
extern const char* const SHARE_MEM_NAME;  // "VELKZ_ZUUID_UHE"

// The block this process shares: SHARE_MEM_NAME, or the name in
// ORVEK_INSTANCE_BLOCK (the tests, benchmarks and fuzz targets set one of
// their own, so that they never count in a player's running client).
const char* InstanceBlockName();

class CShareMem {
 public:
  // Opens the block, or creates it zero-filled. When another process creates
  // it between the two steps, this object stays unusable. Instances that
  // ended without taking themselves off the counts are dropped from them.
  explicit CShareMem(const char* name = SHARE_MEM_NAME);
  ~CShareMem();
  CShareMem(const CShareMem&) = delete;
  CShareMem& operator=(const CShareMem&) = delete;

  // Zeroes n bytes of the destination, then copies min(n, 1,024) bytes out.
  bool Read(void* destination, int n);
  // Copies min(n, 1,024) bytes into the block.
  bool Write(const void* source, int n);
  bool IsUsable() const { return m_bUsable; }

 private:
  platform::SharedMemory m_Block;
  bool m_bUsable;
};
