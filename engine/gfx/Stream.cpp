/*
 * Turns resource ids and paths into handles that read alike whether the bytes lie in a shared pack
 * file, a loose file or a memory buffer. The constructor settles the pack folder, names the packs
 * and loads their indexes; Open then picks the source by package number, and Read, Seek and Close
 * branch on the handle's kind. Pack handles borrow one FILE per pack, so each carries its own
 * position and seeks again under the pack's lock. Memory files go from announced to filled, open
 * only when filled, and are dropped by age in sweeps under m_MapLock.
 */
#include "engine/gfx/Stream.h"

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/bytes/ByteReader.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/NumberFormat.h"
#include "engine/gfx/ImageRecord.h"
#include "platform/win32/Clock.h"
#include "platform/win32/FileName.h"

CStream* g_pStream = nullptr;

namespace {

std::atomic<CStream::MissingEntryHook> g_MissingEntryHook{nullptr};

// Passes the handle through unchanged, so Open can wrap its return values in it. The hook is
// loaded once into a local, so a change from another thread can't turn it null between the test
// and the call.
SStreamHandle* NoteIfMissing(SStreamHandle* handle, WORD package, WORD index) {
  if (!handle) {
    if (CStream::MissingEntryHook hook = g_MissingEntryHook.load()) hook(package, index);
  }
  return handle;
}

// The "dd" packs are asked for by the exact value "dd" (read lower-cased).
bool GraphicModeIsDD() {
  char mode[16];
  return GetConfigString("GraphicMode", mode, sizeof(mode)) && std::strcmp(mode, "dd") == 0;
}

// The pack table as runs of names; packs in no run have no name.
const SNameRun kPackNames[] = {
    {1, 1, "mmap", 0},         {2, 2, "mask", 0},          {3, 3, "interface", 0},
    {4, 4, "cursor", 0},       {5, 5, "items", 0},         {6, 6, "others", 0},
    {7, 7, "doodad", 0},       {8, 13, "cloth%d", 1},      {14, 32, "pattern%d", 1},
    {33, 37, "magic%d", 1},    {38, 41, "garnish%d", 1},   {42, 46, "monster%d", 1},
    {47, 51, "doodad%d", 1},   {52, 52, "tiles", 0},       {53, 53, "smtiles", 0},
    {54, 54, "effect", 0},     {55, 74, "objects%d", 1},   {75, 77, "npc%d", 1},
    {79, 90, "hair%d", 1},     {91, 91, "garden", 0},      {92, 92, "IGFButton", 0},
    {93, 93, "IGFOther", 0},   {94, 106, "weapon%d", 1},   {107, 109, "pet%d", 1},
    {120, 147, "pattern%d", 20}, {220, 220, "pattern120", 0}, {221, 222, "hair%d", 13},
    {248, 248, "hair30", 0},   {249, 249, "garnish5", 0},  {259, 259, "garnish15", 0},
    {260, 260, "weapon14", 0}, {279, 279, "weapon33", 0},
};

// The pack header: 36 bytes the client skips, then the index offset.
const long kIndexOffsetField = 36;

// False when the path does not fit.
bool FormatPath(char* out, int size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(out, size, format, args);
  va_end(args);
  // vsnprintf returns the length the whole text needs without its terminator, so n equal to size
  // already means the path was cut.
  return n >= 0 && n < size;
}

// One line in the exception log naming what was dropped and where.
void LogDropped(const char* what, const char* path, int line) {
  char text[640];
  std::snprintf(text, sizeof(text), "CStream::CStream %s %s", what, path);
  LogException(text, line);
}

// Leaves the file position just behind the four bytes; ReadPackIndex counts on that to read the
// offsets straight after the count.
bool ReadU32At(FILE* file, long offset, DWORD& out) {
  BYTE raw[4];
  if (std::fseek(file, offset, SEEK_SET) != 0) return false;
  if (std::fread(raw, 1, sizeof(raw), file) != sizeof(raw)) return false;
  ByteReader r(raw, sizeof(raw));
  out = r.U32();
  return true;
}

// A failure gives -1, which ReadPackIndex rejects with the files that are too short. The position
// is left at the end, so the next read has to seek.
long FileSize(FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  return std::ftell(file);
}

}  // namespace

CStream::CStream() {
  GUARD("CStream::CStream");
  // Settled before any pack is opened, because OpenPack picks its folder by it. With "dd"
  // configured but no dd interface pack on disk, the packs under data/ are used.
  m_bDDPacks = GraphicModeIsDD() && HasDDPacks();
  InitPackNames();
  for (int i = 0; i < PACK_COUNT; ++i) {
    if (m_Packs[i].szName[0]) OpenPack(i);
  }
  m_dwLastSweep = GetTickCount();
}

CStream::~CStream() {
  GUARD("CStream::~CStream");
  for (SPack& pack : m_Packs) {
    if (pack.pFile) std::fclose(pack.pFile);
    pack.pFile = nullptr;
    pack.pOffsets.reset();
  }
  m_MappedFiles.clear();
}

// The extension serves only the loose-file paths built in Open; the packs themselves always end in
// ".sgl". An empty name keeps the constructor from opening a pack for that number.
void CStream::InitPackNames() {
  for (int i = 0; i < PACK_COUNT; ++i) {
    SPack& pack = m_Packs[i];
    pack.szName[0] = '\0';
    std::strcpy(pack.szExt, i == 0 ? "" : i == 1 ? "mmp" : "tex");
  }
  for (int i = 0; i < PACK_COUNT; ++i) FormatRunName(kPackNames, i, m_Packs[i].szName, sizeof(m_Packs[i].szName));
}

// The interface pack stands for the whole dd set: the other dd packs are not looked for here.
bool CStream::HasDDPacks() {
  char path[512];
  if (!FormatPath(path, sizeof(path), "%sdata\\dd\\interface.sgl", g_szBasePath)) return false;
  FILE* file = platform::OpenFile(path, "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

void CStream::OpenPack(int package) {
  SPack& pack = m_Packs[package];
  char path[512];
  const char* format = m_bDDPacks ? "%sdata/dd/%s%s" : "%sdata/%s%s";
  if (!FormatPath(path, sizeof(path), format, g_szBasePath, pack.szName, ".sgl")) return;
  pack.pFile = platform::OpenFile(path, "rb");
  if (!pack.pFile) return;
  if (!ReadPackIndex(pack, path)) {
    // A null pFile is what sends Open to the loose files, so a pack that fails here must give up
    // its file as well as its index.
    pack.bDamaged = true;
    std::fclose(pack.pFile);
    pack.pFile = nullptr;
    pack.pOffsets.reset();
    pack.dwCount = 0;
  }
}

// Reads the index of an open pack, checking every length against the file
// before it is used. False leaves the pack absent (its entries come from
// loose files); an index of 65,535 entries or more keeps the pack open and
// serving nothing.
bool CStream::ReadPackIndex(SPack& pack, const char* path) {
  pack.nFileSize = FileSize(pack.pFile);
  DWORD indexOffset = 0;
  DWORD count = 0;
  // The order of the tests matters: the first ensures at least 40 bytes, so the size minus 4 can't
  // wrap below zero, and the offset is compared before it is used for a seek.
  if (pack.nFileSize < kIndexOffsetField + 4 || !ReadU32At(pack.pFile, kIndexOffsetField, indexOffset) ||
      indexOffset > static_cast<DWORD>(pack.nFileSize) - 4 ||
      !ReadU32At(pack.pFile, static_cast<long>(indexOffset), count)) {
    LogDropped("short pack header", path, __LINE__);
    return false;
  }
  if (count >= MAX_PACK_ENTRIES) {
    LogDropped("pack index too long", path, __LINE__);
    pack.bDamaged = true;
    pack.dwCount = 0;
    // True with a count of 0 keeps pFile set: Open goes on to OpenPackEntry, which refuses each
    // index, and loose files are not tried.
    return true;
  }
  // Summed in 64 bits, since an offset near 4 GB plus the table could wrap in 32. With an offset
  // of 1000 and a count of 3 the index ends at 1000 + 4 + 12 = 1016.
  int64_t indexEnd = static_cast<int64_t>(indexOffset) + 4 + static_cast<int64_t>(count) * 4;
  if (indexEnd > pack.nFileSize) {
    LogDropped("short pack index", path, __LINE__);
    return false;
  }
  int bytes = static_cast<int>(count) * 4;
  std::unique_ptr<BYTE[]> raw(new (std::nothrow) BYTE[bytes + 1]);
  pack.pOffsets.reset(new (std::nothrow) DWORD[count + 1]);
  if (!raw || !pack.pOffsets) ShowFatalError(nullptr, FATAL_OUT_OF_MEMORY);
  // No seek is needed: the count was the last thing read and the offsets follow it.
  if (std::fread(raw.get(), 1, bytes, pack.pFile) != static_cast<size_t>(bytes)) return false;
  ByteReader r(raw.get(), bytes);
  bool outside = false;
  for (DWORD i = 0; i < count; ++i) {
    DWORD offset = r.U32();
    // An entry said to start past the end of the file is a damaged index
    // entry: served as missing rather than read as nothing.
    if (offset >= static_cast<DWORD>(pack.nFileSize)) {
      outside = outside || offset != 0;
      offset = 0;
    }
    pack.pOffsets[i] = offset;
  }
  if (outside) {
    LogDropped("pack entries outside the file", path, __LINE__);
    pack.bDamaged = true;
  }
  // Set once the table is complete. OpenPackEntry checks an index against this count before it
  // touches pOffsets.
  pack.dwCount = count;
  return true;
}

SStreamHandle* CStream::Open(const char* path) { return Open(path, "rb"); }

// The caller owns the handle and gives it back through Close, which also closes the file. A file
// that can't be opened gives null.
SStreamHandle* CStream::Open(const char* path, const char* mode) {
  GUARD("CStream::Open");
  if (!path || !mode) return nullptr;
  FILE* file = platform::OpenFile(path, mode);
  if (!file) return nullptr;
  SStreamHandle* handle = new SStreamHandle;
  handle->nKind = SStreamHandle::KIND_LOOSE;
  handle->pFile = file;
  return handle;
}

// The upper half is the package, the lower half the index: 0x00030007 opens entry 7 of package 3.
SStreamHandle* CStream::Open(DWORD id) { return Open(static_cast<WORD>(id >> 16), static_cast<WORD>(id & 0xFFFF)); }

SStreamHandle* CStream::Open(WORD package, WORD index) {
  GUARD("CStream::Open");
  {
    // The lock ends with this block because OpenMapped takes it again, and a std::mutex locked
    // twice by one thread would hang.
    std::lock_guard<std::mutex> hold(m_MapLock);
    DWORD now = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100
    // is 0x200, or 512 ms.
    if (now - m_dwLastSweep > SWEEP_INTERVAL) SweepLocked(now);
  }
  if (package >= MAPPED_PACKAGE) return OpenMapped(static_cast<DWORD>(package) << 16 | index);
  if (package >= PACK_COUNT) return nullptr;
  SPack& pack = m_Packs[package];
  // A pack that is open answers alone: an entry it lacks is reported missing and not looked for
  // among the loose files.
  if (pack.pFile) return NoteIfMissing(OpenPackEntry(package, index), package, index);

  char path[512];
  // The index is grouped by hundreds: index 1234 of pack "items" becomes data/items/012/01234.tex
  // under the base path.
  if (!FormatPath(path, sizeof(path), "%sdata/%s/%03d/%05d.%s", g_szBasePath, pack.szName, index / 100, index,
                  pack.szExt)) {
    return nullptr;
  }
  SStreamHandle* handle = Open(path, "rb");
  if (handle) handle->dwPackage = package;
  return NoteIfMissing(handle, package, index);
}

void CStream::SetMissingEntryHook(MissingEntryHook hook) { g_MissingEntryHook.store(hook); }

SStreamHandle* CStream::OpenPackEntry(WORD package, WORD index) {
  SPack& pack = m_Packs[package];
  // The count is tested first, since a pack that serves nothing may have no offset table at all.
  if (index >= pack.dwCount || pack.pOffsets[index] == 0) return nullptr;
  SStreamHandle* handle = new SStreamHandle;
  handle->nKind = SStreamHandle::KIND_PACK;
  handle->pFile = pack.pFile;
  // Only the start of the entry is known. Reads are not stopped at its end, so the reader has to
  // take the length from the data itself.
  handle->dwPos = pack.pOffsets[index];
  handle->dwPackage = package;
  return handle;
}

// A memory file has one reader at a time: while bBusy is set a second open gets null, as it does
// for an unknown or merely announced id.
SStreamHandle* CStream::OpenMapped(DWORD id) {
  std::lock_guard<std::mutex> hold(m_MapLock);
  auto it = m_MappedFiles.find(id);
  if (it == m_MappedFiles.end()) return nullptr;
  SMappedFile& file = *it->second;
  if (file.bState != SMappedFile::STATE_FILLED || !file.pData || file.bBusy) return nullptr;
  file.bBusy = 1;
  SStreamHandle* handle = new SStreamHandle;
  handle->nKind = SStreamHandle::KIND_MEMORY;
  // The shared pointer keeps the bytes alive even if InsertMappedFile puts a new record under the
  // same id meanwhile.
  handle->pMapped = it->second;
  handle->dwPackage = id >> 16;
  return handle;
}

size_t CStream::Read(void* buffer, size_t size, size_t count, SStreamHandle* handle) {
  if (!handle || !buffer || size == 0 || count == 0) return 0;
  // Caps the item count so that size * count further down can't overflow.
  if (count > SIZE_MAX / size) count = SIZE_MAX / size;
  if (handle->nKind == SStreamHandle::KIND_LOOSE) return std::fread(buffer, size, count, handle->pFile);

  if (handle->nKind == SStreamHandle::KIND_MEMORY) {
    // The record can't change while the handle is open: it is busy, so
    // neither a fill nor the sweep touches it.
    const SMappedFile& file = *handle->pMapped;
    // Seek and Read keep dwPos within dwSize, so the difference can't wrap. With 10 bytes left and
    // items of 4, two items are copied and the position moves by 8.
    size_t items = (file.dwSize - handle->dwPos) / size;
    if (count > items) count = items;
    std::memcpy(buffer, file.pData.get() + handle->dwPos, count * size);
    handle->dwPos += static_cast<DWORD>(count * size);
    return count;
  }

  SPack& pack = m_Packs[handle->dwPackage];
  // Seek and read form one step under the lock, because all handles of this pack share the FILE
  // and its position.
  std::lock_guard<std::mutex> hold(pack.lock);
  if (std::fseek(pack.pFile, static_cast<long>(handle->dwPos), SEEK_SET) != 0) return 0;
  size_t bytes = std::fread(buffer, 1, size * count, pack.pFile);
  // The position moves by the bytes really read, a partial last item included, while the result
  // counts whole items only.
  handle->dwPos += static_cast<DWORD>(bytes);
  return bytes / size;
}

// Packs and memory files are read-only through this layer; writing to them gives 0.
size_t CStream::Write(const void* buffer, size_t size, size_t count, SStreamHandle* handle) {
  if (!handle || !buffer || handle->nKind != SStreamHandle::KIND_LOOSE) return 0;
  return std::fwrite(buffer, size, count, handle->pFile);
}

int CStream::Seek(SStreamHandle* handle, long offset, int origin) {
  if (!handle) return 0;
  if (handle->nKind == SStreamHandle::KIND_LOOSE) return std::fseek(handle->pFile, offset, origin);

  // Worked out in signed 64 bits, so a result before the start or past 32 bits shows up instead of
  // wrapping.
  int64_t pos = handle->dwPos;
  int64_t size = handle->nKind == SStreamHandle::KIND_MEMORY ? handle->pMapped->dwSize
                                                             : m_Packs[handle->dwPackage].nFileSize;
  // For a pack handle positions count from the start of the pack file, not of the entry. With an
  // entry at 5000, SEEK_CUR by 6 gives 5006 but SEEK_SET to 6 lands in the pack's header. An
  // unknown origin fails for a pack and leaves a memory handle where it was.
  if (origin == SEEK_SET) pos = offset;
  else if (origin == SEEK_CUR) pos += offset;
  else if (origin == SEEK_END) pos = size + offset;
  else if (handle->nKind == SStreamHandle::KIND_PACK) return -1;

  if (handle->nKind == SStreamHandle::KIND_MEMORY) {
    // Kept inside the buffer: never before its start, never past its end.
    if (pos < 0) pos = 0;
    if (pos > size) pos = size;
  } else if (pos < 0 || pos > UINT32_MAX) {
    return -1;
  }
  handle->dwPos = static_cast<DWORD>(pos);
  return 0;
}

// A pack handle is simply deleted: its FILE belongs to the pack and stays open until the stream is
// destroyed.
void CStream::Close(SStreamHandle* handle) {
  if (!handle) return;
  if (handle->nKind == SStreamHandle::KIND_MEMORY) {
    std::lock_guard<std::mutex> hold(m_MapLock);
    // Cleared under the map lock because the sweep and OpenMapped read it there. The tick is not
    // renewed, so the record's age still runs from its fill.
    handle->pMapped->bBusy = 0;
  } else if (handle->nKind == SStreamHandle::KIND_LOOSE) {
    std::fclose(handle->pFile);
  }
  delete handle;
}

// An id already present starts over as announced, without data, and must be filled again before it
// can be opened.
bool CStream::InsertMappedFile(DWORD id) {
  GUARD("CStream::InsertMappedFile");
  if (id < MAPPED_ID) return false;
  auto file = std::make_shared<SMappedFile>();
  file->bState = SMappedFile::STATE_ANNOUNCED;
  file->dwTick = GetTickCount();
  // A record replaced while a handle is open on it lives on until that
  // handle is closed.
  std::lock_guard<std::mutex> hold(m_MapLock);
  m_MappedFiles[id] = std::move(file);
  return true;
}

bool CStream::FillMappedFile(DWORD id, const void* bytes, int length) {
  GUARD("CStream::FillMappedFile");
  if (id < MAPPED_ID || !bytes || length <= 0) return false;
  std::lock_guard<std::mutex> hold(m_MapLock);
  auto it = m_MappedFiles.find(id);
  // Only an announced record takes data, so a second fill is refused. As only filled records open,
  // the buffer never changes under a reader.
  if (it == m_MappedFiles.end() || it->second->bState != SMappedFile::STATE_ANNOUNCED) return false;
  SMappedFile& file = *it->second;
  file.pData.reset(new (std::nothrow) BYTE[length]);
  if (!file.pData) ShowFatalError(nullptr, FATAL_OUT_OF_MEMORY);
  std::memcpy(file.pData.get(), bytes, length);
  file.dwSize = static_cast<DWORD>(length);
  file.dwTick = GetTickCount();
  file.bBusy = 0;
  file.bState = SMappedFile::STATE_FILLED;
  return true;
}

int CStream::FindMappedFile(DWORD id) {
  GUARD("CStream::FindMappedFile");
  if (id < MAPPED_ID) return 0;
  {
    // Released before ReadFromCache runs, which takes the same lock through InsertMappedFile and
    // FillMappedFile. A record already announced is reported as such without a look at the disk.
    std::lock_guard<std::mutex> hold(m_MapLock);
    auto it = m_MappedFiles.find(id);
    if (it != m_MappedFiles.end()) return it->second->bState;
  }
  if (id >= CACHED_ID && ReadFromCache(id)) return SMappedFile::STATE_FILLED;
  return 0;
}

bool CStream::ReadFromCache(DWORD id) {
  if (!m_szCacheFolder[0]) return false;
  char path[512];
  // The last hex digit of the id picks the subfolder: 0x2000001A is read from A/2000001A.tex in
  // the server's folder.
  if (!FormatPath(path, sizeof(path), "%sCache/%s/%X/%08X.tex", g_szBasePath, m_szCacheFolder, id & 0xF, id)) {
    return false;
  }
  FILE* file = platform::OpenFile(path, "rb");
  if (!file) return false;
  std::unique_ptr<BYTE[]> bytes(new (std::nothrow) BYTE[MAX_CACHE_FILE]);
  if (!bytes) ShowFatalError(nullptr, FATAL_OUT_OF_MEMORY);
  int length = static_cast<int>(std::fread(bytes.get(), 1, MAX_CACHE_FILE, file));
  std::fclose(file);
  // Checked before anything is inserted, so a bad file leaves no record. A file over 65,536 bytes
  // was cut by the read, and a record that needs the rest fails here.
  if (length < 16 || !CheckTexFile(bytes.get(), length)) return false;
  return InsertMappedFile(id) && FillMappedFile(id, bytes.get(), length);
}

void CStream::CheckMappedFiles() {
  GUARD("CStream::CheckMappedFiles");
  std::lock_guard<std::mutex> hold(m_MapLock);
  SweepLocked(GetTickCount());
}

// The caller holds m_MapLock. Announced records go after 5 minutes and filled ones after about 83,
// but only when a sweep runs, so they may stay longer; busy ones are kept at any age.
void CStream::SweepLocked(DWORD now) {
  for (auto it = m_MappedFiles.begin(); it != m_MappedFiles.end();) {
    const SMappedFile& file = *it->second;
    DWORD limit = file.bState == SMappedFile::STATE_FILLED ? FILLED_LIFETIME : ANNOUNCED_LIFETIME;
    if (!file.bBusy && now - file.dwTick > limit) {
      it = m_MappedFiles.erase(it);
    } else {
      ++it;
    }
  }
  m_dwLastSweep = now;
}

void CStream::SetCacheFolder(const char* name) {
  // Cleared first, so a refused name leaves no folder and ReadFromCache turns every id away.
  m_szCacheFolder[0] = '\0';
  if (!name || std::strlen(name) >= sizeof(m_szCacheFolder)) return;
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return;
  // Walk by characters: 0x5C may be the second byte of a GBK character.
  for (const BYTE* p = reinterpret_cast<const BYTE*>(name); *p; ++p) {
    // A lead byte takes its second byte along, so a 0x5C there isn't mistaken for a backslash. The
    // test of p[1] keeps the step from jumping over the terminator.
    if (*p >= 0x81 && *p <= 0xFE && p[1]) {
      ++p;
      continue;
    }
    if (*p == '/' || *p == '\\') return;
  }
  std::strcpy(m_szCacheFolder, name);
}
