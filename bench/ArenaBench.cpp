// The arena lists: a single list of 500 players parsed into its block and
// sorted twice by a column (the window's header click turns the order round);
// a frame of the arena board over 200 contestant groups.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchGameRoot.h"
#include "model/pk/ArenaBlocks.h"
#include "pk/PkBoardMgr.h"
#include "tools/packwriter/ElementStreamWriter.h"
#include "tools/packwriter/PkBoardWriter.h"

namespace {

// The 500 records are built once, ahead of the timing; every iteration then reads the same bytes
// into the same block, so the clearing is part of the measured time.
void BM_ArenaSingleListParseAndSort(benchmark::State& state) {
  std::string stream;
  for (int i = 0; i < 500; i++) {
    // The first number steps by 37 modulo 120, so the players arrive unsorted (0, 37, 74, 111, 28
    // for the first five) and, with 500 players over 120 values, with ties.
    stream += packwriter::ArenaPlayer("player" + std::to_string(i), (i * 37) % 120, i % 5, (i * 7) % 5,
                                      static_cast<uint32_t>(i * 1013 % 90000));
  }
  stream += packwriter::ElementEnd();
  // Taken after the last append, since growing the string may move its bytes.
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

// BenchGameRoot calls this before it opens the pack reader, so the fonts and pictures have to be
// complete on return.
void WriteBoardFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter pack;
  for (int picture : {4353, 4391}) pack.Add(picture, packwriter::SolidImageRecord(188, 94, 0x8C63));
  for (int picture : {4354, 4355, 4356}) pack.Add(picture, packwriter::SolidImageRecord(362, 4, 0x8421));
  pack.Write(dir.File("data/interface.sgl"));
}

// Two levels, 200 groups of three members, a watched pair with its countdown
// and 200 lines of commentary.
void BM_PkBoardFrame(benchmark::State& state) {
  BenchGameRoot game(WriteBoardFolder);
  game.Player().m_SelfHelper.SetStatus(8);
  CPkBoardMgr& board = CPkBoardMgr::Get();
  // The manager is shared through Get(), and the library may call this function several times to
  // settle the iteration count, so each call starts by emptying the board.
  board.Clear();
  const std::string info = packwriter::BoardInfo("final", "arena", {{1, "junior"}, {2, "senior"}});
  board.ParseData(130, reinterpret_cast<const BYTE*>(info.data()), static_cast<int>(info.size()));
  std::string groups;
  for (int i = 1; i <= 200; i++) {
    const std::string name = "team" + std::to_string(i);
    // The last name links each group to the next, team1 to team2, and i % 200 + 1 leads team200
    // back to team1.
    groups += packwriter::BoardGroup(name, i, 1 + i % 2,
                                     {{name, 1, static_cast<uint8_t>(i % 101), 2, 3, 0, 5, 1},
                                      {name + "b", 0, 50, 1, 2, 0, 1, 1}, {name + "c", 0, 0, 3, 1, 0, 0, 2}},
                                     "team" + std::to_string(i % 200 + 1));
  }
  groups += packwriter::PropRecord(7, std::string("\x2C\x01", 2));
  board.ParseData(128, reinterpret_cast<const BYTE*>(groups.data()), static_cast<int>(groups.size()));
  board.ParseData(132, reinterpret_cast<const BYTE*>("team1"), 5);
  for (int i = 0; i < 200; i++) board.PushLivingMsg(("team" + std::to_string(i) + " strikes").c_str());
  game.Root().Msg(WND_PK_BOARD, 1, 0);
  // A board that is still null after the opening message skips the run with an error.
  game.MeasureFrames(state, game.Root().m_pPkBoard != nullptr, "the board did not open");
  game.Root().Msg(WND_PK_BOARD, 0, 0);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PkBoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
