// Opening and reading 10,000 small entries of one pack, the way the texture
// cache reads pictures.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/core/Config.h"
#include "engine/gfx/Stream.h"
#include "tools/packwriter/PackWriter.h"

namespace {

// Writes a pack of small entries into a temporary folder, points g_szBasePath at it, and times
// opening, reading and closing each entry in turn through one CStream. Writing the pack and
// creating the stream are not timed.
const int kEntries = 10000;
const int kEntrySize = 64;

void BM_ReadSmallPackEntries(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / "orvek-stream-bench";
  packwriter::PackWriter pack;
  // Entries are numbered from 1, and the fill byte wraps at 256: entry 257 is filled with 1, like
  // entry 1.
  for (int i = 1; i <= kEntries; ++i) pack.Add(i, packwriter::Bytes(kEntrySize, static_cast<uint8_t>(i)));
  pack.Write((root / "data" / "items.sgl").string());
  std::snprintf(g_szBasePath, sizeof(g_szBasePath), "%s/", root.c_str());
  auto stream = std::make_unique<CStream>();

  unsigned char buffer[kEntrySize];
  for (auto _ : state) {
    size_t total = 0;
    for (int i = 1; i <= kEntries; ++i) {
      SStreamHandle* handle = stream->Open(5, static_cast<WORD>(i));
      total += stream->Read(buffer, 1, sizeof(buffer), handle);
      stream->Close(handle);
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
  // The stream goes before the folder is removed, so that it holds no file there.
  stream.reset();
  std::snprintf(g_szBasePath, sizeof(g_szBasePath), "../");
  fs::remove_all(root);
}
BENCHMARK(BM_ReadSmallPackEntries)->Unit(benchmark::kMillisecond);

}  // namespace
