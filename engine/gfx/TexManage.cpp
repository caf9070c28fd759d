/*
 * Keeps textures in budgeted pools and loads missing ones either at once or on a loader thread. A
 * request first looks for a node by key; an unknown key gets a queued node and a ring entry, which
 * the loader sorts into a pending map and loads through the pool's GetTex. When a pool is over
 * budget, a wash deletes nodes by age and weight and the arena is repacked. The manager's lock
 * covers loads and washes and is taken before a pool's list lock, which covers the lists; the
 * reverse order could deadlock.
 */
#include "engine/gfx/TexManage.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "platform/win32/Clock.h"

CTexManage* g_pTexManage = nullptr;

namespace {

// The pool whose load or arena move is running; set under the manager's lock.
CTexCache* g_pArenaPool = nullptr;

constexpr double kMiB = 1048576.0;

void DeleteTexture(CTexture*& texture) {
  if (!texture) return;
  if (g_pGraphic) {
    g_pGraphic->DeleteTexture(&texture);
  } else {
    delete texture;
    texture = nullptr;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// CTexCache

CTexCache::CTexCache(CTexManage* owner) : m_pOwner(owner) { GUARD("CTexCache::CTexCache"); }

CTexCache::~CTexCache() {
  GuardedCall("CTexCache::~CTexCache", __LINE__, [this] {
    // The textures go before the arena, since their buffers may lie in its blocks.
    ClearAll();
    delete[] m_pBuckets;
    m_pBuckets = nullptr;
    FreeArena();
  });
}

void CTexCache::InitHashTable(int count) {
  GUARD("CTexCache::InitHashTable");
  // Nodes hang in buckets chosen by the old count, so they have to go before the count changes.
  ClearAll();
  std::lock_guard<std::recursive_mutex> hold(m_ListLock);
  delete[] m_pBuckets;
  // The trailing parentheses zero the array; FindLocked takes a null bucket as empty.
  m_pBuckets = new (std::nothrow) STexNode*[count]();
  if (!m_pBuckets) ShowFatalError(nullptr, FATAL_OUT_OF_MEMORY);
  m_nBuckets = count;
}

void CTexCache::SetMaxTexMemory(int bytes) {
  GUARD("CTexCache::SetMaxTexMemory");
  m_nBudget = bytes;
  // How much one wash tries to free: a quarter of the budget up to 64 MiB, a third above. A budget
  // of 67108864 gives 16777216.
  m_nWashAmount = bytes <= 67108864 ? bytes / 4 : bytes / 3;
}

// The caller holds m_ListLock, as the chain may change under it otherwise.
STexNode* CTexCache::FindLocked(DWORD key) const {
  if (!m_pBuckets) return nullptr;
  for (STexNode* n = m_pBuckets[key % m_nBuckets]; n; n = n->pHashNext) {
    if (n->dwKey == key) return n;
  }
  return nullptr;
}

// Also the place where a wash asked for by the loader is carried out, on the thread that looks up.
// It runs before the list lock is taken, because WashTex needs the manager's lock first.
STexNode* CTexCache::Lookup(DWORD key) {
  if (m_bWashRequest) {
    try {
      WashTex();
    } catch (...) {
      LogException("CTexCache::WashTex", __LINE__);
      // Cleared after a failed wash too, or the loader would go on waiting in RunLoaderOnce.
      m_bWashRequest = false;
      return nullptr;
    }
    m_bWashRequest = false;
  }
  std::lock_guard<std::recursive_mutex> hold(m_ListLock);
  STexNode* node = FindLocked(key);
  // A used node moves to the head and gets a new stamp, so the tail of each list holds the one
  // unused for longest, which is where a wash starts.
  if (node && node->bState == STexNode::STATE_LOADED && m_bReorder) {
    UnlinkKind(node);
    LinkKindHead(node);
    node->qwLastUse = m_qwClock++;
  }
  return node;
}

void CTexCache::AddQueued(DWORD key) {
  std::lock_guard<std::recursive_mutex> hold(m_ListLock);
  // Looked up again under the lock, so that a key never gets two nodes.
  if (!FindLocked(key)) CreateTexNode(key, 2);
}

void CTexCache::LinkKindHead(STexNode* node) {
  int k = node->bKind;
  node->pKindPrev = nullptr;
  node->pKindNext = m_pKindHead[k];
  if (m_pKindHead[k]) m_pKindHead[k]->pKindPrev = node;
  m_pKindHead[k] = node;
  if (!m_pKindTail[k]) m_pKindTail[k] = node;
  node->bInKind = true;
}

// Does nothing for a node in no list, so it may be called at any time. A missing neighbour means
// the node was at that end, and the head or tail pointer is changed in its place.
void CTexCache::UnlinkKind(STexNode* node) {
  if (!node->bInKind) return;
  int k = node->bKind;
  (node->pKindPrev ? node->pKindPrev->pKindNext : m_pKindHead[k]) = node->pKindNext;
  (node->pKindNext ? node->pKindNext->pKindPrev : m_pKindTail[k]) = node->pKindPrev;
  node->pKindNext = node->pKindPrev = nullptr;
  node->bInKind = false;
}

STexNode* CTexCache::CreateTexNode(DWORD key, int kind) {
  GUARD("CTexCache::CreateTexNode");
  STexNode* node = new (std::nothrow) STexNode;
  if (!node) ShowFatalError(nullptr, FATAL_OUT_OF_MEMORY);
  node->dwKey = key;
  // Masked to 0 to 3 so that it always picks one of the lists. Kind 0 is never a wash candidate;
  // its nodes stay until the pool is cleared.
  node->bKind = static_cast<BYTE>(kind & 3);
  node->bState = STexNode::STATE_QUEUED;
  std::lock_guard<std::recursive_mutex> hold(m_ListLock);
  LinkKindHead(node);
  STexNode*& bucket = m_pBuckets[key % m_nBuckets];
  node->pHashNext = bucket;
  if (bucket) bucket->pHashPrev = node;
  bucket = node;
  node->bInHash = true;
  return node;
}

// A node from CreateTexNode is already in its kind list and bucket; the flags skip those steps and
// leave the load list and the memory count.
void CTexCache::AddTexCache(STexNode* node) {
  GUARD("CTexCache::AddTexCache");
  std::lock_guard<std::recursive_mutex> hold(m_ListLock);
  if (!node->bInKind) LinkKindHead(node);
  if (!node->bInHash) {
    STexNode*& bucket = m_pBuckets[node->dwKey % m_nBuckets];
    node->pHashPrev = nullptr;
    node->pHashNext = bucket;
    if (bucket) bucket->pHashPrev = node;
    bucket = node;
    node->bInHash = true;
  }
  if (!node->bInLoad) {
    node->pLoadPrev = m_pLoadTail;
    node->pLoadNext = nullptr;
    (m_pLoadTail ? m_pLoadTail->pLoadNext : m_pLoadHead) = node;
    m_pLoadTail = node;
    node->bInLoad = true;
  }
  // Added on each call, unlike the guarded links above, so a node with a texture must be added
  // only once.
  if (node->pTex) m_nMemInUse += node->pTex->GetMemSize();
}

void CTexCache::DeleteTexCache(STexNode* node) {
  GUARD("CTexCache::DeleteTexCache");
  std::lock_guard<std::recursive_mutex> hold(m_ListLock);
  UnlinkKind(node);
  if (node->bInHash) {
    (node->pHashPrev ? node->pHashPrev->pHashNext : m_pBuckets[node->dwKey % m_nBuckets]) = node->pHashNext;
    if (node->pHashNext) node->pHashNext->pHashPrev = node->pHashPrev;
  }
  if (node->bInLoad) {
    (node->pLoadPrev ? node->pLoadPrev->pLoadNext : m_pLoadHead) = node->pLoadNext;
    (node->pLoadNext ? node->pLoadNext->pLoadPrev : m_pLoadTail) = node->pLoadPrev;
  }
  // Subtracted only for nodes in the load list, since AddTexCache counted just those. The size has
  // to be read before the texture is deleted.
  if (node->pTex && node->bInLoad) m_nMemInUse -= node->pTex->GetMemSize();
  DeleteTexture(node->pTex);
  delete node;
}

// Loads outside the list lock, so that lookups go on meanwhile; the node's
// texture and loaded state are published together once the picture is complete.
CTexture* CTexCache::GetTex(DWORD key, int kind) {
  GUARD("CTexCache::GetTex");
  {
    std::lock_guard<std::recursive_mutex> hold(m_ListLock);
    STexNode* node = FindLocked(key);
    // Another request may have finished the key while this one waited. A failed node gives its
    // null texture and isn't tried again.
    if (node && node->bState != STexNode::STATE_QUEUED) return node->pTex;
  }
  if (OverBudget()) {
    // An immediate load washes right here: its thread already holds the manager's lock, which is
    // recursive. The loader leaves a request for the next Lookup instead.
    if (m_pOwner && m_pOwner->IsImmediateLoad()) {
      WashTex();
    } else {
      RequestWash();  // the loader waited for the wash before taking the lock
    }
  }
  uint64_t stamp;
  {
    std::lock_guard<std::recursive_mutex> hold(m_ListLock);
    // Taken before the load, so a picture's age counts from when its load began. Lookup moves the
    // same clock, hence the lock.
    stamp = m_qwClock++;
  }
  CTexture* texture = g_pGraphic ? g_pGraphic->NewTexture() : nullptr;
  // ArenaAlloc is a static function and carries no pool of its own, so the pool is passed through
  // this global. The manager's lock, held by the callers, keeps a second load from changing it.
  g_pArenaPool = this;
  bool loaded = texture && texture->LoadTex(key, m_bArena ? &CTexCache::ArenaAlloc : nullptr);
  g_pArenaPool = nullptr;
  if (!loaded) DeleteTexture(texture);

  std::lock_guard<std::recursive_mutex> hold(m_ListLock);
  // Searched anew, since the list lock was free during the load and the earlier node may be gone.
  // The kind argument matters only if a node is created here; a queued node keeps its own.
  STexNode* node = FindLocked(key);
  if (!node) node = CreateTexNode(key, kind);
  node->qwLastUse = stamp;
  node->pTex = texture;
  AddTexCache(node);
  // A failed node stays in the table, so later requests get null at once instead of loading again,
  // until a wash or a clear removes it.
  node->bState = loaded ? STexNode::STATE_LOADED : STexNode::STATE_FAILED;
  return texture;
}

void CTexCache::ClearAll() {
  GUARD("CTexCache::ClearAll");
  {
    std::lock_guard<std::recursive_mutex> hold(m_ListLock);
    for (int k = 0; k < KIND_COUNT; ++k) {
      while (m_pKindHead[k]) DeleteTexCache(m_pKindHead[k]);
    }
    if (m_pBuckets) std::memset(m_pBuckets, 0, sizeof(STexNode*) * m_nBuckets);
    m_pLoadHead = m_pLoadTail = nullptr;
    m_nMemInUse = 0;
    m_qwClock = 0;
  }
  // Called after the list lock is released, because it takes the manager's lock first.
  ReflashMemory();
}

// For every kind whose score is 0, the least recently used loaded node from its
// candidate towards the head becomes the candidate; failed nodes met on the way
// are thrown out, queued ones passed over.
void CTexCache::ScoreCandidates(STexNode* cand[KIND_COUNT], uint64_t score[KIND_COUNT]) {
  for (int k = 1; k < KIND_COUNT; ++k) {
    if (score[k]) continue;
    STexNode* n = cand[k];
    while (n && n->bState != STexNode::STATE_LOADED) {
      // Read before the node may be deleted.
      STexNode* prev = n->pKindPrev;
      if (n->bState == STexNode::STATE_FAILED) DeleteTexCache(n);
      n = prev;
    }
    cand[k] = n;
    // Age in clock ticks times the kind's weight, in tenths. The added 1 keeps a real score above
    // 0, which marks a kind to be scored again. With the clock at 500, a last use at 200 and a
    // weight of 5 the score is 300 * 5 / 10 + 1 = 151.
    if (n) score[k] = (m_qwClock - n->qwLastUse) * static_cast<uint64_t>(m_nWeight[k]) / 10 + 1;
  }
}

void CTexCache::WashTex() {
  GUARD("CTexCache::WashTex");
  // Holding the manager's lock means no load is running, so buffers can be moved afterwards.
  std::lock_guard<std::recursive_mutex> load(m_pOwner ? m_pOwner->Lock() : m_ListLock);
  WashLocked();
}

void CTexCache::WashLocked() {
  {
    std::lock_guard<std::recursive_mutex> hold(m_ListLock);
    // Within budget nothing is deleted and the arena isn't repacked, so a request that is already
    // out of date costs little.
    if (m_nMemInUse <= m_nBudget) return;
    STexNode* cand[KIND_COUNT] = {nullptr, m_pKindTail[1], m_pKindTail[2], m_pKindTail[3]};
    uint64_t score[KIND_COUNT] = {};
    int freed = 0;
    ScoreCandidates(cand, score);
    while (freed < m_nWashAmount) {
      int best = 0;
      for (int k = KIND_COUNT - 1; k >= 1; --k) {
        // Takes the highest score; as the loop runs downwards and asks for strictly more, the
        // higher kind wins a tie.
        if (cand[k] && (!best || score[k] > score[best])) best = k;
      }
      // No loaded node is left outside kind 0, so the wash ends even if it freed less than
      // planned.
      if (!best) break;
      STexNode* victim = cand[best];
      freed += victim->pTex ? victim->pTex->GetMemSize() : 0;
      // The next candidate is read before the victim is deleted; a score of 0 then makes
      // ScoreCandidates rate this kind again.
      cand[best] = victim->pKindPrev;
      DeleteTexCache(victim);
      score[best] = 0;
      ScoreCandidates(cand, score);
    }
  }
  // Deleting a texture returns no arena space by itself; only this repacking makes the gaps
  // usable.
  ReflashMemory();
}

// Every block is empty again and each texture, in the order its buffers were
// allocated, takes new ones: every buffer moves towards the arena's start.
void CTexCache::ReflashMemory() {
  GUARD("CTexCache::ReflashMemory");
  if (!m_bArena) return;
  std::lock_guard<std::recursive_mutex> load(m_pOwner ? m_pOwner->Lock() : m_ListLock);
  std::lock_guard<std::recursive_mutex> hold(m_ListLock);
  for (int i = 1; i <= m_nBlocks; ++i) m_Blocks[i].nLeft = m_Blocks[i].nSize;
  m_nCurBlock = 0;
  g_pArenaPool = this;
  // The load list holds the textures in allocation order. In another order a buffer could be
  // written over one that has not been moved yet.
  for (STexNode* n = m_pLoadHead; n; n = n->pLoadNext) {
    if (n->pTex) n->pTex->ReflashTexMem(&CTexCache::ArenaAlloc);
  }
  g_pArenaPool = nullptr;
}

void* CTexCache::ArenaAlloc(int size) { return g_pArenaPool ? g_pArenaPool->Allocate(size) : nullptr; }

// Hands out space from front to back of the current block; blocks count from 1, and 0 means none
// is in use yet. Two requests of 100 bytes in a fresh block start at 0 and 100. A request that
// doesn't fit moves on to the next block, and the rest of the old one stays unused until the next
// repacking.
void* CTexCache::Allocate(int size) {
  GUARD("NewFunc");
  if (size <= 0 || size > ARENA_BLOCK) return nullptr;
  while (m_nCurBlock < 1 || m_Blocks[m_nCurBlock].nLeft < size) {
    ++m_nCurBlock;
    if (m_nCurBlock <= m_nBlocks) continue;
    if (m_nCurBlock >= ARENA_SLOTS) {
      // Set back to the last real block, so that the index stays valid after the throw.
      m_nCurBlock = m_nBlocks;
      throw CTextException("error");
    }
    SArenaBlock& b = m_Blocks[m_nCurBlock];
    b.pStart = new (std::nothrow) BYTE[ARENA_BLOCK];
    if (!b.pStart) return nullptr;
    b.nSize = b.nLeft = ARENA_BLOCK;
    m_nBlocks = m_nCurBlock;
  }
  SArenaBlock& b = m_Blocks[m_nCurBlock];
  BYTE* p = b.pStart + (b.nSize - b.nLeft);
  b.nLeft -= size;
  return p;
}

void CTexCache::FreeArena() {
  for (int i = 1; i <= m_nBlocks; ++i) {
    delete[] m_Blocks[i].pStart;
    m_Blocks[i] = SArenaBlock();
  }
  m_nBlocks = m_nCurBlock = 0;
}

void CTexCache::FormatState(char* text, int size) const {
  std::lock_guard<std::recursive_mutex> hold(m_ListLock);
  long long free = 0, waste = 0;
  // Space left in blocks before the current one can't be reached until the next repacking and
  // counts as waste; the rest is free. The 1 or-ed into both divisors below avoids dividing by
  // zero.
  for (int i = 1; i <= m_nBlocks; ++i) (i < m_nCurBlock ? waste : free) += m_Blocks[i].nLeft;
  double total = static_cast<double>(static_cast<long long>(m_nBlocks) * ARENA_BLOCK | 1);
  double inUse = static_cast<double>(m_nMemInUse | 1);
  std::snprintf(text, size, "%.3fM/%.1fM(T:%dM,F:%.2f%%,W:%.2f%%)  ", m_nMemInUse / kMiB, m_nBudget / kMiB,
                m_nBlocks * 4, free * 100.0 / total, waste * 100.0 / inUse);
}

// ---------------------------------------------------------------------------
// CTexManage

CTexManage::CTexManage(bool startLoader) {
  GUARD("CTexManage::CTexManage");
  char control[16];
  // The arena is used unless the setting can be read and says something other than "yes".
  bool arena = !GetGameIniString("TexMemoryControl", control, sizeof(control), "yes") ||
               std::strcmp(control, "yes") == 0;
  for (int i = 0; i < m_nPoolCount; ++i) {
    m_pPools[i] = new (std::nothrow) CTexCache(this);
    if (!m_pPools[i]) ShowFatalError(nullptr, FATAL_OUT_OF_MEMORY);
    m_pPools[i]->InitHashTable(CTexCache::HASH_BUCKETS);
    m_pPools[i]->UseArena(arena);
  }
  SetMaxTexMemory(DEFAULT_BUDGET);
  // Set before the thread starts, as LoaderMain leaves its loop as soon as it sees this false.
  m_bRun = true;
  if (startLoader) m_Thread = std::thread(&CTexManage::LoaderMain, this);
}

CTexManage::~CTexManage() {
  GuardedCall("CTexManage::~CTexManage", __LINE__, [this] {
    m_bRun = false;
    WakeLoader();
    // The loader has to be finished before the pools it works on are deleted; the wake call gets
    // it out of its wait.
    if (m_Thread.joinable()) m_Thread.join();
    for (CTexCache*& pool : m_pPools) {
      delete pool;
      pool = nullptr;
    }
  });
}

CTexture* CTexManage::GetTex(int pool, int package, int index, DWORD priority, int kind) {
  GUARD("CTexManage::GetTex");
  // The package goes above the 16-bit index: package 55, index 300 makes the key 0x0037012C.
  return GetTex2(pool, static_cast<DWORD>(package) << 16 | (index & 0xFFFF), priority, kind);
}

// A key not yet known gets a queued node and one ring entry; the ring never
// drops a request: while it is full the main thread waits for the loader.
CTexture* CTexManage::GetTex2(int pool, DWORD key, DWORD priority, int kind) {
  GUARD("CTexManage::GetTex2");
  CTexCache* cache = Pool(pool);
  if (!cache) return nullptr;
  STexNode* node = cache->Lookup(key);
  // Null for a queued or failed key, without a second request; the caller asks again later to get
  // the texture.
  if (node) return node->bState == STexNode::STATE_LOADED ? node->pTex : nullptr;
  cache->AddQueued(key);
  int write = m_nWrite.load();
  // One slot always stays empty, so that equal positions can only mean an empty ring. The write
  // position has no lock, so requests must come from one thread.
  while ((write + 1) % RING_SIZE == m_nRead.load()) {
    if (!m_Thread.joinable()) {
      DrainRing();  // no loader thread: the ring empties into the pending set here
      continue;
    }
    Sleep(3);
  }
  // The entry is complete before m_nWrite moves, and the loader reads only up to that position.
  // The priority is added above the key: 0x00370012 with 0x40000000 becomes 0x40370012.
  m_Ring[write] = {key + priority, static_cast<BYTE>(kind), static_cast<BYTE>(pool)};
  m_nWrite.store((write + 1) % RING_SIZE);
  WakeLoader();
  return nullptr;
}

CTexture* CTexManage::GetTexImm(int pool, int package, int index, int kind) {
  GUARD("CTexManage::GetTexImm");
  return GetTexImm2(pool, static_cast<DWORD>(package) << 16 | (index & 0xFFFF), kind);
}

CTexture* CTexManage::GetTexImm2(int pool, DWORD key, int kind) {
  GUARD("CTexManage::GetTexImm2");
  CTexCache* cache = Pool(pool);
  if (!cache) return nullptr;
  STexNode* node = cache->Lookup(key);
  // A key that already has a node is answered from it, even while still queued: this call then
  // gives null and leaves the load to the loader.
  if (node) return node->bState == STexNode::STATE_LOADED ? node->pTex : nullptr;
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  m_nImmLoad = 1;
  CTexture* texture = nullptr;
  try {
    texture = cache->GetTex(key, kind);
  } catch (...) {
    // Reset on a throw as well, or later loads would still count as immediate.
    m_nImmLoad = 0;
    throw;
  }
  m_nImmLoad = 0;
  return texture;
}

// Gives 0 for an unknown key or pool, else the node's state. It goes through Lookup, so asking
// also counts as a use and may run a requested wash.
int CTexManage::FindTex(int pool, DWORD key) {
  GUARD("CTexManage::FindTex");
  CTexCache* cache = Pool(pool);
  STexNode* node = cache ? cache->Lookup(key) : nullptr;
  return node ? node->bState : 0;
}

void CTexManage::SetMaxTexMemory(int bytes) {
  GUARD("CTexManage::SetMaxTexMemory");
  m_nTotalBudget = bytes;
  if (m_nPoolCount == 2) {
    // Divided before multiplying, since 75 times a budget above some 28 million would overflow an
    // int. 100000000 is split into 75000000 and 25000000.
    m_pPools[0]->SetMaxTexMemory(bytes / 100 * 75);
    m_pPools[1]->SetMaxTexMemory(bytes / 100 * 25);
    return;
  }
  for (int i = 0; i < m_nPoolCount; ++i) m_pPools[i]->SetMaxTexMemory(bytes / m_nPoolCount);
}

int CTexManage::GetCacheMemory(int pool) {
  CTexCache* cache = Pool(pool);
  return cache ? cache->GetMemInUse() : 0;
}

void CTexManage::GetTexCacheMemoryState(char* text, int size) {
  GUARD("CTexManage::GetTexCacheMemoryState");
  if (!text || size <= 0) return;
  text[0] = '\0';
  for (int i = 0; i < m_nPoolCount; ++i) {
    char line[160];
    m_pPools[i]->FormatState(line, sizeof(line));
    int used = static_cast<int>(std::strlen(text));
    std::snprintf(text + used, size - used, "pool%d:%s", i, line);
  }
}

// A later request with the same ordering key replaces the earlier one.
void CTexManage::DrainRing() {
  int read = m_nRead.load();
  while (read != m_nWrite.load()) {
    const SRingEntry& e = m_Ring[read];
    m_Pending[e.dwOrder] = static_cast<DWORD>(e.bKind) << 16 | e.bPool;
    read = (read + 1) % RING_SIZE;
    // Moved on only after the entry is copied, since the writer may reuse the slot from then on.
    m_nRead.store(read);
  }
}

// Requests load by ordering key: priority 0 first, then 0x40000000, then
// 0x80000000; within one priority by pack, then index. A pool over its budget
// is washed by the main thread before the load takes the manager's lock.
bool CTexManage::RunLoaderOnce() {
  DrainRing();
  // False only when nothing is pending; a request for an unknown pool still counts as work.
  if (m_Pending.empty()) return false;
  auto first = m_Pending.begin();
  DWORD key = first->first & PRIORITY_MASK;
  int kind = static_cast<int>(first->second >> 16);
  CTexCache* cache = Pool(static_cast<int>(first->second & 0xFFFF));
  // Removed before the load, so a request whose load throws isn't taken up again.
  m_Pending.erase(first);
  if (!cache) return true;
  if (cache->OverBudget() && m_Thread.joinable()) {
    // Waits without the manager's lock, which the washing thread needs; m_bRun ends the wait at
    // shutdown.
    cache->RequestWash();
    while (cache->WashRequested() && m_bRun) Sleep(1);
  }
  CTexture* texture;
  {
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    texture = cache->GetTex(key, kind);
  }
  if (!texture && m_Thread.joinable()) Sleep(2);
  return true;
}

// Taking the lock orders the change before the loader's look under it, so a
// loader about to wait sees the change or gets the call.
void CTexManage::WakeLoader() {
  { std::lock_guard<std::mutex> hold(m_WakeLock); }
  m_Wake.notify_one();
}

// Loads while there is work; idle, it sleeps until a request is written
// instead of looking every few milliseconds.
void CTexManage::LoaderMain() {
  m_bAlive = true;
  while (m_bRun) {
    bool worked = false;
    GuardedCall("CTexManage::LoaderMain", __LINE__, [&] { worked = RunLoaderOnce(); });
    if (worked) continue;
    std::unique_lock<std::mutex> hold(m_WakeLock);
    // Only the ring is looked at, as RunLoaderOnce returns false just when the pending map is
    // empty. The condition is tested before sleeping, so a request written in between isn't
    // missed.
    m_Wake.wait(hold, [this] { return !m_bRun || m_nWrite.load() != m_nRead.load(); });
  }
  m_Pending.clear();
  m_bAlive = false;
}
