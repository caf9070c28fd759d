/*
 * Maps a named POSIX block and keeps a table in it of which process added itself to which of two
 * shared counters. After Open, JoinInstanceTable clears out dead processes and claims a slot,
 * NoteInstanceWrite records the effect of each counter write in that slot, and LeaveInstanceTable
 * undoes what the slot still records. Leaving has to come before Close, since the slot is reached
 * through the mapping. The table functions need a mapped block of at least 8 bytes for the two
 * counters.
 */
#include "platform/win32/SharedMemory.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace platform {
namespace {

constexpr size_t kTableOffset = 16;
constexpr size_t kSlotSize = 16;
constexpr uint32_t kCountsRunning = 1;
constexpr uint32_t kCountsMinimised = 2;

// Copied byte for byte into the block, so its size must stay equal to kSlotSize (4 + 4 + 8 = 16)
// and its layout the same in every process sharing the block.
struct InstanceSlot {
  int32_t pid;
  uint32_t flags;
  uint64_t start;
};

std::string ShmName(const char* name) { return std::string("/") + (name ? name : ""); }

// Field 22 of /proc/<pid>/stat; 0 when it cannot be read.
uint64_t ProcessStartTime(int pid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/stat", pid);
  FILE* f = fopen(path, "r");
  if (!f) return 0;
  char line[1024];
  size_t n = fread(line, 1, sizeof line - 1, f);
  fclose(f);
  line[n] = '\0';
  // The command name (field 2) may hold blanks and parentheses: skip to its
  // closing parenthesis, then count fields 3..22.
  const char* p = strrchr(line, ')');
  if (!p) return 0;
  int field = 2;
  // Each blank passed starts another field, so 20 blanks after the parenthesis leave p on the
  // first digit of field 22. A line that ends sooner yields 0.
  while (*p && field < 22) {
    if (*p == ' ') ++field;
    ++p;
  }
  return field == 22 ? strtoull(p, nullptr, 10) : 0;
}

bool ProcessRuns(int pid, uint64_t start) {
  if (pid <= 0) return false;
  // Signal 0 only tests for existence; EPERM means the process exists but belongs to another user.
  if (kill(pid, 0) != 0 && errno != EPERM) return false;
  uint64_t now = ProcessStartTime(pid);
  // An unknown start time on either side counts as a match, so a live process is not dropped
  // merely because /proc could not be read.
  return start == 0 || now == 0 || now == start;
}

size_t SlotCount(const SharedMemory& block) {
  // A trailing partial slot is ignored: 1,024 bytes give 1,008 / 16 = 63 slots, 40 bytes give 24 /
  // 16 = 1.
  return block.Size() > kTableOffset ? (block.Size() - kTableOffset) / kSlotSize : 0;
}

InstanceSlot ReadSlot(const SharedMemory& block, size_t i) {
  InstanceSlot slot;
  memcpy(&slot, block.Data() + kTableOffset + i * kSlotSize, sizeof slot);
  return slot;
}

void WriteSlot(SharedMemory& block, size_t i, const InstanceSlot& slot) {
  memcpy(block.Data() + kTableOffset + i * kSlotSize, &slot, sizeof slot);
}

int32_t ReadWord(const SharedMemory& block, size_t offset) {
  int32_t value;
  memcpy(&value, block.Data() + offset, 4);
  return value;
}

void DropFromCount(SharedMemory& block, size_t offset) {
  int32_t value = ReadWord(block, offset);
  // Stops at zero, so a counter that was already reset is not driven negative.
  if (value > 0) --value;
  memcpy(block.Data() + offset, &value, 4);
}

// This process's slot, or SlotCount when it has none.
size_t OwnSlot(const SharedMemory& block) {
  int32_t self = getpid();
  for (size_t i = 0; i < SlotCount(block); ++i) {
    if (ReadSlot(block, i).pid == self) return i;
  }
  return SlotCount(block);
}

}  // namespace

SharedMemory::~SharedMemory() { Close(); }

SharedMemory::Result SharedMemory::Open(const char* name, size_t size) {
  Close();
  if (!name || !*name || strchr(name, '/') || size == 0) return kFailed;
  std::string shm = ShmName(name);
  Result result = kOpened;
  int fd = shm_open(shm.c_str(), O_RDWR, 0600);
  if (fd < 0) {
    if (errno != ENOENT) return kFailed;
    // O_EXCL makes creation fail if another process got there first, so kCreated is reported to
    // one creator only.
    fd = shm_open(shm.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return errno == EEXIST ? kRaced : kFailed;
    result = kCreated;
  }
  struct stat info;
  // Only ever grows the block; cutting a larger one would pull pages from under processes that
  // have it mapped.
  if (fstat(fd, &info) != 0 || (static_cast<size_t>(info.st_size) < size && ftruncate(fd, size) != 0)) {
    close(fd);
    return kFailed;
  }
  void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  // The mapping outlives the descriptor.
  close(fd);
  if (mapped == MAP_FAILED) return kFailed;
  data_ = static_cast<unsigned char*>(mapped);
  size_ = size;
  return result;
}

void SharedMemory::Close() {
  if (data_) munmap(data_, size_);
  data_ = nullptr;
  size_ = 0;
}

bool SharedMemory::Remove(const char* name) { return shm_unlink(ShmName(name).c_str()) == 0; }

void JoinInstanceTable(SharedMemory& block) {
  size_t count = SlotCount(block);
  int32_t self = getpid();
  size_t own = count;
  size_t free = count;
  for (size_t i = 0; i < count; ++i) {
    InstanceSlot slot = ReadSlot(block, i);
    if (slot.pid == self) {
      own = i;
      continue;
    }
    if (slot.pid != 0 && !ProcessRuns(slot.pid, slot.start)) {
      if (slot.flags & kCountsRunning) DropFromCount(block, 0);
      if (slot.flags & kCountsMinimised) DropFromCount(block, 4);
      WriteSlot(block, i, InstanceSlot{0, 0, 0});
      // Lets the test below offer the slot just cleared as the free one.
      slot.pid = 0;
    }
    if (slot.pid == 0 && free == count) free = i;
  }
  // The minimised count never exceeds the running count.
  if (ReadWord(block, 4) > ReadWord(block, 0)) memcpy(block.Data() + 4, block.Data(), 4);
  // With the table full no slot is taken, and the two functions below then do nothing for this
  // process.
  if (own == count && free < count) WriteSlot(block, free, InstanceSlot{self, 0, ProcessStartTime(self)});
}

// Must run before the bytes are stored, because it compares them with the counters still in the
// block. Running going from 2 to 3 sets the flag, 3 to 2 clears it, and an equal value leaves it
// alone.
void NoteInstanceWrite(SharedMemory& block, const void* data, size_t size) {
  size_t own = OwnSlot(block);
  if (own >= SlotCount(block)) return;
  InstanceSlot slot = ReadSlot(block, own);
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  const size_t offsets[2] = {0, 4};
  const uint32_t flags[2] = {kCountsRunning, kCountsMinimised};
  for (int k = 0; k < 2; ++k) {
    if (size < offsets[k] + 4) break;
    int32_t next;
    memcpy(&next, bytes + offsets[k], 4);
    int32_t now = ReadWord(block, offsets[k]);
    if (next > now) slot.flags |= flags[k];
    if (next < now) slot.flags &= ~flags[k];
  }
  WriteSlot(block, own, slot);
}

void LeaveInstanceTable(SharedMemory& block) {
  size_t own = OwnSlot(block);
  if (own >= SlotCount(block)) return;
  InstanceSlot slot = ReadSlot(block, own);
  if (slot.flags & kCountsRunning) DropFromCount(block, 0);
  if (slot.flags & kCountsMinimised) DropFromCount(block, 4);
  // With both counts at 2 and only the running flag set, running drops to 1 and minimised is
  // trimmed to 1 as well.
  if (ReadWord(block, 4) > ReadWord(block, 0)) memcpy(block.Data() + 4, block.Data(), 4);
  WriteSlot(block, own, InstanceSlot{0, 0, 0});
}

}  // namespace platform
