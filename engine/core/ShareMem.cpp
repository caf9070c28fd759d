/*
 * Wraps a named memory block for raw byte exchange between processes. The constructor settles once
 * whether the block is usable; Read, Write and the destructor go by that flag, so a failed open
 * joins and leaves no instance table.
 */
#include "engine/core/ShareMem.h"

#include <cstdlib>
#include <cstring>

const char* const SHARE_MEM_NAME = "VELKZ_ZUUID_UHE";

const char* InstanceBlockName() {
  const char* own = std::getenv("ORVEK_INSTANCE_BLOCK");
  return own && *own && !std::strchr(own, '/') ? own : SHARE_MEM_NAME;
}

CShareMem::CShareMem(const char* name) : m_bUsable(false) {
  platform::SharedMemory::Result result = m_Block.Open(name, SHARE_MEM_SIZE);
  if (result != platform::SharedMemory::kOpened && result != platform::SharedMemory::kCreated) {
    m_Block.Close();
    return;
  }
  m_bUsable = true;
  platform::JoinInstanceTable(m_Block);
}

CShareMem::~CShareMem() {
  if (m_bUsable) platform::LeaveInstanceTable(m_Block);
}

bool CShareMem::Read(void* destination, int n) {
  if (!m_bUsable || !destination || n < 0) return false;
  // Bytes past the block stay zero: n = 1500 gives 1024 copied and 476 zero bytes.
  memset(destination, 0, n);
  memcpy(destination, m_Block.Data(), n < SHARE_MEM_SIZE ? n : SHARE_MEM_SIZE);
  return true;
}

bool CShareMem::Write(const void* source, int n) {
  if (!m_bUsable || !source || n < 0) return false;
  int size = n < SHARE_MEM_SIZE ? n : SHARE_MEM_SIZE;
  // Runs before the copy, while the block still holds its previous contents.
  platform::NoteInstanceWrite(m_Block, source, size);
  memcpy(m_Block.Data(), source, size);
  return true;
}
