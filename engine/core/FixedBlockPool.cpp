#include "engine/core/FixedBlockPool.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Blocks are kept pointer-aligned: the free list writes a pointer into each
// free block and records hold pointers.
unsigned AlignedSize(unsigned size) {
  const unsigned word = sizeof(void*);
  if (size < word) size = word;
  return (size + word - 1) / word * word;
}

}  // namespace

CFixedBlockPool::CFixedBlockPool() : m_nElementSize(0), m_nInitial(0), m_nGrowth(0) {
  m_szName[0] = '\0';
  Reset();
}

CFixedBlockPool::~CFixedBlockPool() { FreeAll(); }

CFixedBlockPool& CFixedBlockPool::Init(unsigned size, unsigned initial, unsigned growth,
                                       const char* name) {
  m_nElementSize = AlignedSize(size);
  m_nInitial = initial;
  m_nGrowth = growth;
  m_szName[0] = '\0';
  if (name && strlen(name) < sizeof(m_szName)) strcpy(m_szName, name);
  FreeAll();  // a second Init must not lose the chunks of the first
  Grow();
  return *this;
}

bool CFixedBlockPool::Grow() {
  const unsigned count = m_Chunks.next == &m_Chunks ? m_nInitial : m_nGrowth;
  if (count == 0 || m_nElementSize == 0) return false;
  if (count > (SIZE_MAX - sizeof(Chunk)) / m_nElementSize) return false;
  const size_t bytes = static_cast<size_t>(count) * m_nElementSize + sizeof(Chunk);
  Chunk* chunk = static_cast<Chunk*>(malloc(bytes));
  if (!chunk) return false;
  chunk->bytes = bytes;
  chunk->prev = &m_Chunks;
  chunk->next = m_Chunks.next;
  m_Chunks.next->prev = chunk;
  m_Chunks.next = chunk;

  char* first = reinterpret_cast<char*>(chunk + 1);
  for (unsigned i = 0; i + 1 < count; ++i) {
    char* block = first + static_cast<size_t>(i) * m_nElementSize;
    *reinterpret_cast<void**>(block) = block + m_nElementSize;
  }
  *reinterpret_cast<void**>(first + static_cast<size_t>(count - 1) * m_nElementSize) = nullptr;
  m_pFree = first;
  return true;
}

void* CFixedBlockPool::Alloc() {
  if (!m_pFree && !Grow()) return nullptr;
  ++m_nInUse;
  if (m_nInUse > m_nPeak) m_nPeak = m_nInUse;
  void* block = m_pFree;
  m_pFree = *static_cast<void**>(block);
  return block;
}

void CFixedBlockPool::Free(void* block) {
  if (!block) return;
  --m_nInUse;
  *static_cast<void**>(block) = m_pFree;
  m_pFree = block;
}

void CFixedBlockPool::FreeAll() {
  Chunk* chunk = m_Chunks.next;
  while (chunk && chunk != &m_Chunks) {
    Chunk* next = chunk->next;
    free(chunk);
    chunk = next;
  }
  Reset();
}

void CFixedBlockPool::Reset() {
  m_nInUse = 0;
  m_nPeak = 0;
  m_pFree = nullptr;
  m_Chunks.next = &m_Chunks;
  m_Chunks.prev = &m_Chunks;
  m_Chunks.bytes = 0;
}

int CFixedBlockPool::GetChunkCount() const {
  int count = 0;
  for (const Chunk* c = m_Chunks.next; c != &m_Chunks; c = c->next) ++count;
  return count;
}

namespace {

const NamedPoolDef kNamedPools[POOL_COUNT] = {
    {"Node_t", 68, 128, 16},
    {"Stack_t", 8, 128, 16},
    {"PathPoint_t", 8, 512, 64},
    {"CSimpleCharacterNode", 832, 128, 32},
    {"magic_ref_count_t", 64, 128, 16},
    {"magic_show_t", 68, 128, 16},
    {"STargetData", 32, 128, 32},
    {"SNextAction", 56, 64, 32},
    {"tex_show_t", 52, 128, 32},
    {"CSimpleGoodNode", 148, 128, 64},
    {"SStringCache", 56, 160, 16},
};

}  // namespace

const NamedPoolDef& GetNamedPoolDef(NamedPoolId id) {
  if (id < 0 || id >= POOL_COUNT) {
    fprintf(stderr, "GetNamedPoolDef: no pool %d\n", static_cast<int>(id));
    abort();
  }
  return kNamedPools[id];
}

// The pools are made on the first request, so they exist whenever a static
// initialiser of another file first asks for one, and they are never
// destroyed, so records freed by other static destructors at exit stay safe.
// The path-finder pools are shared with worker threads; their callers hold
// the path-finding lock.
CFixedBlockPool& GetNamedPool(NamedPoolId id, unsigned recordSize) {
  static CFixedBlockPool* pools = new CFixedBlockPool[POOL_COUNT];
  static bool ready[POOL_COUNT];
  if (id < 0 || id >= POOL_COUNT) {
    fprintf(stderr, "GetNamedPool: no pool %d\n", static_cast<int>(id));
    abort();
  }
  CFixedBlockPool& pool = pools[id];
  if (!ready[id]) {
    const NamedPoolDef& def = kNamedPools[id];
    pool.Init(recordSize > def.size ? recordSize : def.size, def.initial, def.growth, def.name);
    ready[id] = true;
  }
  if (recordSize > pool.GetElementSize()) {
    // Two owners keep records of different sizes in one pool: a build fault.
    fprintf(stderr, "GetNamedPool: %s holds %u-byte blocks, asked for %u\n", pool.GetName(),
            pool.GetElementSize(), recordSize);
    abort();
  }
  return pool;
}
