// The arena lists: a single list of 500 players parsed into its block and
// sorted twice by a column (the window's header click turns the order round).
#include <benchmark/benchmark.h>

#include <string>

#include "pk/ArenaBlocks.h"
#include "tools/packwriter/ElementStreamWriter.h"

namespace {

void BM_ArenaSingleListParseAndSort(benchmark::State& state) {
  std::string stream;
  for (int i = 0; i < 500; i++) {
    stream += packwriter::ArenaPlayer("player" + std::to_string(i), (i * 37) % 120, i % 5, (i * 7) % 5,
                                      static_cast<uint32_t>(i * 1013 % 90000));
  }
  stream += packwriter::ElementEnd();
  const BYTE* data = reinterpret_cast<const BYTE*>(stream.data());
  CArenaBlock block;
  for (auto _ : state) {
    block.Clear();
    block.ReadData(data, static_cast<int>(stream.size()));
    block.SortByElem(1);
    block.SortByElem(1);
    benchmark::DoNotOptimize(block.GetData(0));
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_ArenaSingleListParseAndSort)->Unit(benchmark::kMicrosecond);

}  // namespace
