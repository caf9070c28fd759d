// Writers of the client's resource files, shared by the tools and the tests:
// ".sgl" packs with their index, loose files in the layout used when a pack is
// absent, and files of the memory-file disk cache.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/packwriter/ImageWriter.h"

namespace packwriter {

using Bytes = std::vector<uint8_t>;

// A pack: 36 header bytes, the u32 index offset at 36, the entries' bytes, then
// the index (u32 entry count, one u32 absolute offset per index, 0 = missing).
class PackWriter {
 public:
  void Add(int index, const Bytes& bytes) { m_Entries[index] = bytes; }
  void Remove(int index) { m_Entries.erase(index); }
  bool Has(int index) const { return m_Entries.count(index) != 0; }
  // The index covers at least this many entries (the missing ones as 0).
  void SetEntryCount(int count) { m_nMinCount = count; }
  Bytes Build() const;
  bool Write(const std::string& path) const;

 private:
  std::map<int, Bytes> m_Entries;
  int m_nMinCount = 0;
};

// DIR/data/<pack>/<index / 100 as %03d>/<index as %05d>.<ext>
std::string LooseFilePath(const std::string& root, const char* packName, int index, const char* ext);
bool WriteLooseFile(const std::string& root, const char* packName, int index, const char* ext, const Bytes& bytes);

// DIR/Cache/<folder>/<id & 0xF as %X>/<id as %08X>.tex
std::string CacheFilePath(const std::string& root, const char* folder, uint32_t id);
bool WriteCacheFile(const std::string& root, const char* folder, uint32_t id, const Bytes& bytes);

// Writes bytes to path, making its folders first.
bool WriteFileBytes(const std::string& path, const Bytes& bytes);
// The file's bytes, read in one piece (empty when it cannot be read).
Bytes ReadFileBytes(const std::string& path);

}  // namespace packwriter
