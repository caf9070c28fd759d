// The friend lists and the party window: one member of a 500-friend group
// going on line and off line in the game, re-placed by the friend order each
// time (µs an update); and frames of the root with the party window of ten
// members open on the headless renderer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchGameRoot.h"
#include "TempDir.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "gui/CtrlButton.h"
#include "model/social/NameGroup.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/PackWriter.h"

namespace {

constexpr int kFriends = 500;
constexpr int kPartySize = 10;

void BM_FriendStatusPlacement(benchmark::State& state) {
  CNameBase group;
  char role[16];
  for (int i = 0; i < kFriends; i++) {
    std::snprintf(role, sizeof role, "f%03d", (i * 7919) % kFriends);
    const DWORD flags = (i % 3 == 0 ? NM_GAME_ONLINE | NM_ONLINE : 0) | NM_GAME_FRIEND;
    group.AddMemberName(nullptr, role, 0, 0, flags, NAME_ORDER_A);
  }
  int next = 0;
  for (auto _ : state) {
    std::snprintf(role, sizeof role, "f%03d", next);
    next = (next + 37) % kFriends;
    tagNameMember* member = group.GetMember(group.FindMember(nullptr, role, 0, 0));
    member->dwFlags ^= NM_GAME_ONLINE | NM_ONLINE;
    benchmark::DoNotOptimize(group.InsertMember(nullptr, role, 0, 0));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FriendStatusPlacement)->Unit(benchmark::kMicrosecond);

void WritePartyFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter pack;
  for (int look : {263, 264, 453, 454, 727}) {
    for (int face = 0; face < 3; face++) pack.Add(GetSkinTexId(look, face), packwriter::SolidImageRecord(20, 16, 0xF8AC));
  }
  pack.Add(3230, packwriter::SolidImageRecord(12, 12, 0xFFE0));
  pack.Write(dir.File("data/interface.sgl"));
}

void BM_PartyWindowFrame(benchmark::State& state) {
  BenchGameRoot root(WritePartyFolder);
  root.Player().SetName("Me");
  g_pGameData->m_TeamMembers.clear();
  for (int i = 0; i < kPartySize; i++) {
    STeamMember m;
    m.wValue = static_cast<WORD>(i % 3);
    m.wLeader = i == 0 ? 1 : 0;
    m.byKept[0] = static_cast<BYTE>(10 * i);
    std::snprintf(m.szName, sizeof m.szName, i == 0 ? "Me" : "Member%d", i);
    g_pGameData->m_TeamMembers.push_back(m);
  }
  root.Root().Msg(WND_TEAM, 2, 0);
  root.MeasureFrames(state, root.Root().m_pTeamWnd != nullptr, "the party window did not open");
  state.SetItemsProcessed(state.iterations());
  g_pGameData->m_TeamMembers.clear();
}
BENCHMARK(BM_PartyWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
