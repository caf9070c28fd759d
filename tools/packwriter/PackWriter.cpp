/*
 * Lays out resource packs in memory and handles whole files on disk. Build places the entries
 * behind a fixed header and appends the index last, and Write hands the result to WriteFileBytes.
 * The loose and cache writers go the same way, with paths derived from the index or id.
 */
#include "tools/packwriter/PackWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tools/packwriter/Append.h"

namespace packwriter {
namespace {

const int kPackHeaderSize = 40;  // 36 unread bytes and the index offset
const char kHeaderText[] = "orvek resource pack";

}  // namespace

Bytes PackWriter::Build() const {
  Bytes out(kPackHeaderSize, 0);
  std::copy(kHeaderText, kHeaderText + sizeof(kHeaderText) - 1, out.begin());
  int count = m_nMinCount;
  // The map is sorted, so its last key is the highest index. One entry at index 2 needs a count of
  // 3.
  if (!m_Entries.empty() && m_Entries.rbegin()->first + 1 > count) count = m_Entries.rbegin()->first + 1;
  std::vector<uint32_t> offsets(count, 0);
  // The entries copied into a buffer sized for them all at once: a pack of
  // megabytes grown entry by entry moves its bytes again at each growth,
  // a byte at a time under the sanitizers' memmove.
  size_t size = out.size();
  for (const auto& entry : m_Entries) size += entry.second.size();
  out.resize(size);
  size_t at = kPackHeaderSize;
  for (const auto& [index, bytes] : m_Entries) {
    // Entries start at 40, so a present entry, even an empty one, never gets the offset 0 that
    // marks a missing one.
    offsets[index] = static_cast<uint32_t>(at);
    if (!bytes.empty()) std::memcpy(out.data() + at, bytes.data(), bytes.size());
    at += bytes.size();
  }
  // Must come before the index is appended, while the buffer's size is still the index's offset. A
  // single 5-byte entry puts the index at 45.
  PutU32(out, 36, static_cast<uint32_t>(out.size()));
  out.reserve(out.size() + 4 * (offsets.size() + 1));
  AppendU32(out, static_cast<uint32_t>(count));
  for (uint32_t offset : offsets) AppendU32(out, offset);
  return out;
}

bool PackWriter::Write(const std::string& path) const { return WriteFileBytes(path, Build()); }

Bytes ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // The stream was opened at its end, so the position is the size; an absent file gives -1 and
  // returns empty, just like an empty one.
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size <= 0) return {};
  Bytes bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
  return bytes;
}

bool WriteFileBytes(const std::string& path, const Bytes& bytes) {
  std::filesystem::path p(path);
  std::error_code ec;
  // The error code keeps a failure here from throwing; if the folder is still absent, the open
  // fails and the result is false.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::string LooseFilePath(const std::string& root, const char* packName, int index, const char* ext) {
  char tail[128];
  // Index 1234 of a pack goes to folder 012 as 01234.
  std::snprintf(tail, sizeof(tail), "/data/%s/%03d/%05d.%s", packName, index / 100, index, ext);
  return root + tail;
}

bool WriteLooseFile(const std::string& root, const char* packName, int index, const char* ext, const Bytes& bytes) {
  return WriteFileBytes(LooseFilePath(root, packName, index, ext), bytes);
}

std::string CacheFilePath(const std::string& root, const char* folder, uint32_t id) {
  char tail[160];
  // The id's lowest hex digit picks the folder: 0x1A2B lies in B as 00001A2B.tex.
  std::snprintf(tail, sizeof(tail), "/Cache/%s/%X/%08X.tex", folder, id & 0xF, id);
  return root + tail;
}

bool WriteCacheFile(const std::string& root, const char* folder, uint32_t id, const Bytes& bytes) {
  return WriteFileBytes(CacheFilePath(root, folder, id), bytes);
}

}  // namespace packwriter
