#include "support/app/DemoFolder.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/bytes/ByteReader.h"

namespace test {

namespace {

// The pack that PackWriter::Build wrote, read back into `pack`: the entries
// lie in the order of their indexes, each up to the next one's offset (the
// last up to the index). False unless the pack read builds the same bytes.
bool ReadBuiltPack(const packwriter::Bytes& bytes, packwriter::PackWriter& pack) {
  if (bytes.size() < 40 || bytes.size() > 0x7fffffff) return false;
  const int size = static_cast<int>(bytes.size());
  ByteReader reader(bytes.data(), size);
  reader.Seek(36);
  const uint32_t indexAt = reader.U32();
  if (reader.Failed() || indexAt < 40 || indexAt > static_cast<uint32_t>(size)) return false;
  reader.Seek(static_cast<int>(indexAt));
  const uint32_t count = reader.U32();
  if (reader.Failed() || count > static_cast<uint32_t>(reader.Remaining() / 4)) return false;
  std::vector<std::pair<int, uint32_t>> present;
  for (uint32_t i = 0; i < count; i++) {
    const uint32_t offset = reader.U32();
    if (offset != 0) present.emplace_back(static_cast<int>(i), offset);
  }
  if (reader.Failed()) return false;
  for (size_t k = 0; k < present.size(); k++) {
    const uint32_t begin = present[k].second;
    const uint32_t end = k + 1 < present.size() ? present[k + 1].second : indexAt;
    if (begin < 40 || end < begin || end > indexAt) return false;
    pack.Add(present[k].first, packwriter::Bytes(bytes.begin() + begin, bytes.begin() + end));
  }
  pack.SetEntryCount(static_cast<int>(count));
  return pack.Build() == bytes;
}

// The pack `draw` gives, drawn once per ctest run into a shared folder and
// read back from there (drawn here when that fails).
packwriter::PackWriter PackMadeOnce(const std::string& name, const std::function<packwriter::PackWriter()>& draw) {
  const std::string folder =
      MadeOnce(name, [&](const std::string& into) { return draw().Write(into + "/pack.sgl"); });
  if (!folder.empty()) {
    // Read in one piece: the pack is megabytes, and a byte-by-byte read costs
    // seconds in the sanitizer tree's unoptimised test code.
    const packwriter::Bytes bytes = packwriter::ReadFileBytes(folder + "/pack.sgl");
    packwriter::PackWriter pack;
    if (!bytes.empty() && ReadBuiltPack(bytes, pack)) return pack;
  }
  return draw();
}

}  // namespace

const packwriter::PackWriter& DemoInterfacePackOnce() {
  static const packwriter::PackWriter pack =
      PackMadeOnce("demo-interface-pack", [] { return packwriter::DemoInterfacePack(); });
  return pack;
}

const packwriter::PackWriter& CaptionedDemoInterfacePackOnce(const packwriter::CaptionFont& captions) {
  static const packwriter::PackWriter pack =
      PackMadeOnce("captioned-demo-interface-pack", [&] { return packwriter::DemoInterfacePack(&captions); });
  return pack;
}

}  // namespace test
