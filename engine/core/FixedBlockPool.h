// A pool of equal blocks for the many small short-lived records of path
// finding, the map index, magic shows and the string cache. Blocks come from
// chunks that are returned to the allocator only by FreeAll.
#pragma once

#include <cstddef>

class CFixedBlockPool {
 public:
  CFixedBlockPool();
  ~CFixedBlockPool();
  CFixedBlockPool(const CFixedBlockPool&) = delete;
  CFixedBlockPool& operator=(const CFixedBlockPool&) = delete;

  CFixedBlockPool& Init(unsigned size, unsigned initial, unsigned growth, const char* name);
  void* Alloc();        // the block is not cleared; null when a chunk can't be had
  void Free(void* block);
  bool Grow();
  void FreeAll();
  void Reset();

  const char* GetName() const { return m_szName; }
  unsigned GetElementSize() const { return m_nElementSize; }
  int GetInUse() const { return m_nInUse; }
  int GetPeak() const { return m_nPeak; }
  int GetChunkCount() const;

 private:
  // Every chunk starts with three pointer-sized words, then its blocks.
  struct Chunk {
    Chunk* next;
    Chunk* prev;
    size_t bytes;
  };

  char m_szName[256];
  unsigned m_nElementSize;
  unsigned m_nInitial;
  unsigned m_nGrowth;
  int m_nInUse;
  int m_nPeak;
  void* m_pFree;        // a free block's first word points to the next free block
  Chunk m_Chunks;       // sentinel of the circular chunk list
};

// The program's named pools. Each is set up on its first use; recordSize is
// sizeof the record its owner keeps in it, and the pool's blocks are at least
// that large (the listed sizes are those of the records' 32-bit layout).
enum NamedPoolId {
  POOL_NODE,                 // "Node_t"
  POOL_STACK,                // "Stack_t"
  POOL_PATHPOINT,            // "PathPoint_t"
  POOL_SIMPLECHARACTERNODE,  // "CSimpleCharacterNode"
  POOL_MAGICREFCOUNT,        // "magic_ref_count_t"
  POOL_MAGICSHOW,            // "magic_show_t"
  POOL_TARGETDATA,           // "STargetData"
  POOL_NEXTACTION,           // "SNextAction"
  POOL_TEXSHOW,              // "tex_show_t"
  POOL_SIMPLEGOODNODE,       // "CSimpleGoodNode"
  POOL_STRINGCACHE,          // "SStringCache"
  POOL_COUNT
};

CFixedBlockPool& GetNamedPool(NamedPoolId id, unsigned recordSize);

// What a named pool is set up with: its name, the least block size, and the
// block counts of its first and of every later chunk.
struct NamedPoolDef {
  const char* name;
  unsigned size;
  unsigned initial;
  unsigned growth;
};
const NamedPoolDef& GetNamedPoolDef(NamedPoolId id);
