// CTexManage: the texture manager. Drawing code asks for pictures by resource
// id (package << 16 | index) every frame; the asynchronous request returns
// nothing until the loader thread has read the picture, so the frame never
// waits for the disk, while the immediate request loads at once. Each of the
// two pools (CTexCache) keeps its pictures within a memory budget and throws
// out the least recently used ones by a weighted age rule.
//
// Threads: the main thread makes every request, washes and deletes; the loader
// thread loads queued pictures. The manager's lock makes loads, washes and
// arena moves one at a time; a short list lock guards each pool's lists, so a
// lookup never waits for a load. A node's texture is published together with
// its loaded state, never before the picture is complete.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

#include "platform/win32/Types.h"

class CTexture;
class CTexManage;

// A cache node: one picture of a pool.
struct STexNode {
  enum { STATE_QUEUED = 1, STATE_LOADED = 2, STATE_FAILED = 3 };

  CTexture* pTex = nullptr;
  DWORD dwKey = 0;
  STexNode* pKindNext = nullptr;  // towards the least recently used
  STexNode* pKindPrev = nullptr;
  STexNode* pHashNext = nullptr;
  STexNode* pHashPrev = nullptr;
  STexNode* pLoadNext = nullptr;  // load order: the order the buffers were allocated in
  STexNode* pLoadPrev = nullptr;
  BYTE bState = 0;
  BYTE bKind = 0;
  bool bInKind = false, bInHash = false, bInLoad = false;
  uint64_t qwLastUse = 0;
};

class CTexCache {
 public:
  enum {
    KIND_COUNT = 4,
    HASH_BUCKETS = 8196,
    ARENA_SLOTS = 64,            // entries 1-63 hold blocks
    ARENA_BLOCK = 4194304,
  };

  explicit CTexCache(CTexManage* owner);
  ~CTexCache();
  CTexCache(const CTexCache&) = delete;
  CTexCache& operator=(const CTexCache&) = delete;

  void InitHashTable(int count);
  void SetMaxTexMemory(int bytes);
  // Arena allocation for this pool's tile buffers ("TexMemoryControl"), or plain.
  void UseArena(bool on) { m_bArena = on; }

  // The main thread's lookup: runs a requested wash first, and moves a loaded
  // node to the front of its kind list.
  STexNode* Lookup(DWORD key);
  // A queued node placed by an asynchronous request.
  void AddQueued(DWORD key);
  // The load, under the manager's lock: on the loader thread or, for an
  // immediate request, the main thread. Returns the texture or null.
  CTexture* GetTex(DWORD key, int kind);

  void AddTexCache(STexNode* node);
  void DeleteTexCache(STexNode* node);
  STexNode* CreateTexNode(DWORD key, int kind);
  void ClearAll();
  void WashTex();
  void ReflashMemory();

  bool OverBudget() const { return m_nMemInUse > m_nBudget; }
  bool WashRequested() const { return m_bWashRequest.load(); }
  void RequestWash() { m_bWashRequest = true; }
  int GetMemInUse() const { return m_nMemInUse; }
  int GetBudget() const { return m_nBudget; }
  int GetWashAmount() const { return m_nWashAmount; }
  void FormatState(char* text, int size) const;

  // The arena allocator of the pool whose load or move is running.
  static void* ArenaAlloc(int size);

 private:
  struct SArenaBlock {
    BYTE* pStart = nullptr;
    int nSize = 0;
    int nLeft = 0;
  };

  STexNode* FindLocked(DWORD key) const;
  void LinkKindHead(STexNode* node);
  void UnlinkKind(STexNode* node);
  void WashLocked();
  void ScoreCandidates(STexNode* cand[KIND_COUNT], uint64_t score[KIND_COUNT]);
  void* Allocate(int size);
  void FreeArena();

  CTexManage* m_pOwner;
  STexNode** m_pBuckets = nullptr;
  int m_nBuckets = 0;
  int m_nBudget = 0;
  int m_nMemInUse = 0;
  int m_nWashAmount = 0;
  BYTE m_bReorder = 1;
  STexNode* m_pKindHead[KIND_COUNT] = {};
  STexNode* m_pKindTail[KIND_COUNT] = {};
  int m_nWeight[KIND_COUNT] = {100, 40, 20, 10};
  uint64_t m_qwClock = 1;
  std::atomic<bool> m_bWashRequest{false};
  bool m_bArena = true;
  SArenaBlock m_Blocks[ARENA_SLOTS];
  int m_nBlocks = 0;
  int m_nCurBlock = 0;
  STexNode* m_pLoadHead = nullptr;
  STexNode* m_pLoadTail = nullptr;
  mutable std::recursive_mutex m_ListLock;
};

class CTexManage {
 public:
  enum {
    POOL_COUNT = 2,
    RING_SIZE = 8192,
    DEFAULT_BUDGET = 29360128,
    PRIORITY_MASK = 0x3FFFFFFF,
  };

  // startLoader false leaves queued requests to RunLoaderOnce (tests).
  explicit CTexManage(bool startLoader = true);
  virtual ~CTexManage();
  CTexManage(const CTexManage&) = delete;
  CTexManage& operator=(const CTexManage&) = delete;

  CTexture* GetTex(int pool, int package, int index, DWORD priority, int kind);
  CTexture* GetTex2(int pool, DWORD key, DWORD priority, int kind);
  CTexture* GetTexImm(int pool, int package, int index, int kind);
  CTexture* GetTexImm2(int pool, DWORD key, int kind);
  // The node's state (1 queued, 2 loaded, 3 failed), 0 when there is none.
  int FindTex(int pool, DWORD key);
  void SetMaxTexMemory(int bytes);
  int GetMaxTexMemory() const { return m_nTotalBudget; }
  int GetCacheMemory(int pool);
  CTexCache* GetCache(int pool) { return Pool(pool); }
  // "pool%d:" and the pool's line, for every pool.
  void GetTexCacheMemoryState(char* text, int size);

  // One pass of the loader: takes the ring's requests into the ordered set and
  // loads the first. False when nothing was waiting.
  bool RunLoaderOnce();
  // Whether the running load is an immediate one (the main thread washes itself).
  bool IsImmediateLoad() const { return m_nImmLoad != 0; }
  std::recursive_mutex& Lock() { return m_Lock; }

 private:
  struct SRingEntry {
    DWORD dwOrder;  // key + priority
    BYTE bKind;
    BYTE bPool;
  };

  CTexCache* Pool(int pool) { return pool >= 0 && pool < m_nPoolCount ? m_pPools[pool] : nullptr; }
  void DrainRing();
  void LoaderMain();
  void WakeLoader();

  CTexCache* m_pPools[POOL_COUNT] = {};
  int m_nPoolCount = POOL_COUNT;
  int m_nTotalBudget = DEFAULT_BUDGET;
  int m_nImmLoad = 0;

  SRingEntry m_Ring[RING_SIZE] = {};
  std::atomic<int> m_nWrite{0};
  std::atomic<int> m_nRead{0};
  std::atomic<bool> m_bRun{false};
  std::atomic<bool> m_bAlive{false};
  // The idle loader waits here until a request is written or it is stopped.
  std::mutex m_WakeLock;
  std::condition_variable m_Wake;
  std::map<DWORD, DWORD> m_Pending;  // ordering key -> kind << 16 | pool; the loader's own
  std::thread m_Thread;
  std::recursive_mutex m_Lock;
};

extern CTexManage* g_pTexManage;
