// The file layer: entries of resource packs, loose files and memory files
// behind one handle with fread/fseek-like operations.
//
// A resource id is package << 16 | index. Packages 0-279 name the pack table
// (".sgl" packs under data/ or data/dd/; a pack that is absent is served from
// loose files data/<pack>/<index / 100>/<index>.<ext>); packages from 4096 up
// (ids from 0x10000000) are memory files: pictures the server sends at run
// time, found for ids from 0x20000000 up also in a disk cache.
//
// Threads: the main thread and the texture loader open packs at the same time.
// Each pack handle keeps its own position and reads under its pack's lock, so
// two readers of one pack never disturb each other. The memory-file map has a
// lock of its own.
#pragma once

#include <cstddef>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "platform/win32/Types.h"

// The pack of the cursors and chat faces, "cursor".
constexpr int kCursorPack = 4;

// A picture the server sent, held in memory under its id.
struct SMappedFile {
  enum { STATE_ANNOUNCED = 1, STATE_FILLED = 2 };

  std::unique_ptr<BYTE[]> pData;
  DWORD dwSize = 0;
  BYTE bBusy = 0;   // 1 while a handle is open on it
  BYTE bState = 0;
  DWORD dwTick = 0;  // creation time, or fill time once filled
};

// What every Open returns and Close frees.
struct SStreamHandle {
  enum { KIND_LOOSE, KIND_PACK, KIND_MEMORY };

  int nKind = KIND_LOOSE;
  FILE* pFile = nullptr;                  // loose file, or the shared pack file
  std::shared_ptr<SMappedFile> pMapped;   // memory file; kept alive while open
  DWORD dwPos = 0;                        // pack: position in the pack file; memory: read position
  DWORD dwPackage = 0;
};

class CStream {
 public:
  enum {
    PACK_COUNT = 280,
    MAPPED_PACKAGE = 4096,          // first package of memory files
    MAPPED_ID = 0x10000000,         // first memory-file id
    CACHED_ID = 0x20000000,         // first id also looked for in the disk cache
    MAX_PACK_ENTRIES = 65535,       // an index of this many entries or more serves nothing
    MAX_CACHE_FILE = 65536,         // bytes read from a disk cache file
    SWEEP_INTERVAL = 900000,        // ms between sweeps started by Open
    ANNOUNCED_LIFETIME = 300000,    // ms an idle announced memory file is kept
    FILLED_LIFETIME = 5000000,      // ms an idle filled memory file is kept
  };

  struct SPack {
    char szName[16] = {};
    char szExt[4] = {};
    FILE* pFile = nullptr;
    std::unique_ptr<DWORD[]> pOffsets;  // absolute entry offsets; 0 = no such entry
    DWORD dwCount = 0;
    long nFileSize = 0;
    bool bDamaged = false;  // present, but its header or index did not fit the file
    std::mutex lock;  // held while one read seeks and reads the shared file
  };

  CStream();
  ~CStream();
  CStream(const CStream&) = delete;
  CStream& operator=(const CStream&) = delete;

  // True when the pack's file is there but damaged (cut short, an index that
  // does not fit it): its entries are missing or served from loose files.
  bool IsPackDamaged(int package) const { return package >= 0 && package < PACK_COUNT && m_Packs[package].bDamaged; }

  SStreamHandle* Open(const char* path);
  SStreamHandle* Open(const char* path, const char* mode);
  SStreamHandle* Open(WORD package, WORD index);
  SStreamHandle* Open(DWORD id);

  // Called with the package and index of every entry of a named pack that
  // Open(package, index) finds neither in the pack nor as a loose file; none
  // by default. Checks of a data folder set it to list what its packs lack;
  // it may be called from the texture loader's thread.
  using MissingEntryHook = void (*)(WORD package, WORD index);
  static void SetMissingEntryHook(MissingEntryHook hook);

  // Whole items read (or written); a short item at the end counts as none.
  size_t Read(void* buffer, size_t size, size_t count, SStreamHandle* handle);
  size_t Write(const void* buffer, size_t size, size_t count, SStreamHandle* handle);
  // origin 0 start, 1 current, 2 end; 0 on success, -1 when a file seek fails.
  int Seek(SStreamHandle* handle, long offset, int origin);
  void Close(SStreamHandle* handle);

  bool InsertMappedFile(DWORD id);
  bool FillMappedFile(DWORD id, const void* bytes, int length);
  // 0 none, 1 announced, 2 filled (or just taken from the disk cache).
  int FindMappedFile(DWORD id);
  void CheckMappedFiles();

  // The cache folder of the chosen server ("group-server"), set at login.
  // A name that could leave the cache folder ("/" or "\\") is refused.
  void SetCacheFolder(const char* name);

  const SPack& GetPack(int package) const { return m_Packs[package]; }
  bool UsesDDPacks() const { return m_bDDPacks; }

 private:
  void InitPackNames();
  bool HasDDPacks();
  void OpenPack(int package);
  bool ReadPackIndex(SPack& pack, const char* path);
  SStreamHandle* OpenMapped(DWORD id);
  SStreamHandle* OpenPackEntry(WORD package, WORD index);
  bool ReadFromCache(DWORD id);
  void SweepLocked(DWORD now);

  SPack m_Packs[PACK_COUNT];
  bool m_bDDPacks = false;
  char m_szCacheFolder[128] = {};

  std::mutex m_MapLock;  // guards the map and the sweep time
  std::map<DWORD, std::shared_ptr<SMappedFile>> m_MappedFiles;
  DWORD m_dwLastSweep = 0;
};

extern CStream* g_pStream;
