#include "engine/core/GbkText.h"

#include <string>

#include <benchmark/benchmark.h>

namespace {

// A long chat line mixing ASCII, two-byte characters and icon pairs.
std::string LongLine() {
  std::string line;
  while (line.size() < 4000) line += "队伍招人 Lv60+ 速来\xFF\x07 ";
  return line;
}

void BM_StrlenLongLine(benchmark::State& state) {
  const std::string line = LongLine();
  for (auto _ : state) benchmark::DoNotOptimize(STRLEN(line.c_str(), 1));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_StrlenLongLine);

}  // namespace
