// Named shared memory between processes (POSIX shm_open under "/<name>"),
// and the live-instance table that keeps the game's instance counter honest
// after a crash.
//
// The instance block (1,024 bytes) is laid out as:
//   offset  0  int32   running instances      } written by the game,
//   offset  4  int32   minimised instances    } read-modify-write, last
//   offset  8  uint32  focus stamp            } writer wins
//   offset 12  4 bytes unused
//   offset 16  63 slots of 16 bytes, one per process that opened the block:
//              int32 pid (0 = free slot), uint32 flags (1 = this process
//              added itself to the running count, 2 = to the minimised
//              count), uint64 process start time (clock ticks since boot,
//              so a re-used pid is not taken for the old process).
// A process that dies without taking itself off the counts leaves its slot
// behind; the next process to open the block drops the slot and subtracts
// what the flags say it had added. One that closes the block takes off
// whatever it still stands for (a window minimised on the way out).
#pragma once

#include <cstddef>

namespace platform {

class SharedMemory {
 public:
  enum Result {
    kOpened,   // an existing block
    kCreated,  // a new block, zero-filled
    kRaced,    // none existed, but another process created it meanwhile
    kFailed,
  };

  SharedMemory() = default;
  ~SharedMemory();
  SharedMemory(const SharedMemory&) = delete;
  SharedMemory& operator=(const SharedMemory&) = delete;

  // Opens the block of that name, or creates it with size bytes. The name
  // must not contain '/'. A block found smaller than size is grown.
  Result Open(const char* name, size_t size);
  void Close();
  unsigned char* Data() const { return data_; }
  size_t Size() const { return size_; }

  // Removes the name (the memory goes when the last process unmaps it).
  static bool Remove(const char* name);

 private:
  unsigned char* data_ = nullptr;
  size_t size_ = 0;
};

// Drops the slots of processes that no longer run, corrects the two counts
// for them, and takes a slot for this process.
void JoinInstanceTable(SharedMemory& block);
// Called with the bytes about to be written at the start of the block: notes
// whether this process raises or lowers the running and minimised counts.
void NoteInstanceWrite(SharedMemory& block, const void* data, size_t size);
// Takes this process off the counts it still stands for and frees its slot.
void LeaveInstanceTable(SharedMemory& block);

}  // namespace platform
