// The dating centre and the social lists: a lover-data block of 200 player
// sections (each with a profile, the bond kind and the tree) read into the
// manager; and the rates and leaders of a vote of 1,000 candidates.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "model/social/LoverData.h"
#include "social/ServerLists.h"
#include "tools/packwriter/LoverWriter.h"
#include "tools/packwriter/SocialListWriter.h"

namespace {

void BM_LoverDataBlock(benchmark::State& state) {
  using namespace packwriter;
  constexpr int kSections = 200;
  std::string block;
  for (int i = 0; i < kSections; i++) {
    block += LoverSection("player" + std::to_string(i),
                          {{1, std::string(1, static_cast<char>(30 + i % 60))}, {100, "province"}, {103, std::string(100, 'i')},
                           {203, "19991224"}, {305, U32Bytes(i % 2)}, {306, U32Bytes(static_cast<uint32_t>(i))}});
  }
  block += BondList({"player1", "player2", "player3"});
  CLoverDataMgr lover;
  for (auto _ : state) {
    lover.Clear(0);
    benchmark::DoNotOptimize(lover.InitialData(reinterpret_cast<const BYTE*>(block.data()), static_cast<int>(block.size())));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(block.size()));
}
BENCHMARK(BM_LoverDataBlock)->Unit(benchmark::kMicrosecond);

void BM_VoteRates(benchmark::State& state) {
  constexpr int kCandidates = 1000;
  std::vector<packwriter::VoteCandidate> candidates;
  for (int i = 0; i < kCandidates; i++) {
    candidates.push_back({static_cast<uint32_t>(i * 7 + 1), "candidate" + std::to_string(i), static_cast<uint32_t>(i * 37 % 1000)});
  }
  const std::string body = packwriter::VoteListBody(candidates);
  CVoteMgr votes;
  votes.ParseData(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
  for (auto _ : state) {
    votes.UpateRates();
    benchmark::DoNotOptimize(votes.GetItem(kCandidates - 1));
  }
}
BENCHMARK(BM_VoteRates)->Unit(benchmark::kMicrosecond);

}  // namespace
