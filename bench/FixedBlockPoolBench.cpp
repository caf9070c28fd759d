#include "engine/core/FixedBlockPool.h"

#include <benchmark/benchmark.h>

namespace {

// Takes and returns a working set of records the way the path finder and the
// map index do: a burst of takes, then all of them back.
const int WORKING_SET = 256;
struct Record {
  char bytes[68];
};

void BM_PoolAllocFree(benchmark::State& state) {
  CFixedBlockPool pool;
  pool.Init(sizeof(Record), 128, 16, "bench");
  void* blocks[WORKING_SET];
  for (auto _ : state) {
    for (void*& block : blocks) block = pool.Alloc();
    benchmark::DoNotOptimize(blocks);
    for (void* block : blocks) pool.Free(block);
  }
  state.SetItemsProcessed(state.iterations() * WORKING_SET);
}
BENCHMARK(BM_PoolAllocFree);

void BM_NewDelete(benchmark::State& state) {
  Record* blocks[WORKING_SET];
  for (auto _ : state) {
    for (Record*& block : blocks) block = new Record;
    benchmark::DoNotOptimize(blocks);
    for (Record* block : blocks) delete block;
  }
  state.SetItemsProcessed(state.iterations() * WORKING_SET);
}
BENCHMARK(BM_NewDelete);

}  // namespace
