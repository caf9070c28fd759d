// The wire: EncodeMsg and DecodeMsg throughput, and a server stream of a
// realistic message mix through the whole receiving path (frame splitter,
// DecodeMsg, the hub's queue and dispatch into the program's handler table),
// in messages a second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocCount.h"
#include "engine/core/SharedTables.h"
#include "engine/app/GameObjects.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/WireCodec.h"
#include "net/handlers/MsgTable.h"
#include "support/app/GameWorld.h"
#include "tools/server/GameScript.h"
#include "world/GameMap.h"

namespace {

std::string Payload(int size) {
  std::string bytes(size, '\0');
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 131 + 7);
  return bytes;
}

void BM_EncodeMsg(benchmark::State& state) {
  std::string payload = Payload(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(EncodeMsg(payload.data(), static_cast<int>(payload.size())));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EncodeMsg)->Arg(64)->Arg(4096)->Arg(65536);

void BM_DecodeMsg(benchmark::State& state) {
  std::string payload = Payload(static_cast<int>(state.range(0)));
  std::string text = EncodeMsg(payload.data(), static_cast<int>(payload.size()));
  for (auto _ : state) benchmark::DoNotOptimize(DecodeMsg(text.data(), static_cast<int>(text.size())));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecodeMsg)->Arg(64)->Arg(4096)->Arg(65536);

// One hundred messages as a game server sends them while the player walks and
// fights: mostly types the client ignores or has no handler for yet (other
// players' moves), then attributes, experience, positions, texts by id and
// value tables, each with a body of its usual size. The bodies are filler:
// the ten positions name no map, so each is dropped with a line in the
// exception log. Without positions (a real one comes with a change of map,
// not every tenth message) those ten are further moves and nothing is dropped.
std::string MessageMix(bool withPositions = true) {
  struct Share {
    WORD type;
    int count;
    int body;
  };
  const Share mix[] = {{9999, withPositions ? 25 : 35, 24}, {21, 15, 16}, {52, 20, 48}, {44, 15, 8},
                       {51, withPositions ? 10 : 0, 12},    {1280, 10, 20}, {1441, 5, 96}};
  std::string stream;
  int seq = 0;
  for (const Share& s : mix) {
    for (int i = 0; i < s.count; ++i, ++seq) {
      std::string m = gamescript::Message(s.type, 1000 + seq, 1, static_cast<WORD>(seq), 0, Payload(s.body));
      stream += "#" + EncodeMsg(m.data(), static_cast<int>(m.size())) + "!";
    }
  }
  return stream;
}

// Receives the mix through the frame splitter, the queue and the handlers; the
// counter "logged" is the exception-log lines a pass writes, "allocs/msg" the
// heap allocations a message costs.
void ReceiveMix(benchmark::State& state, bool withPositions) {
  test::GameWorld world;
  LoadGameData();
  BuildShareText();
  CGameMap map;
  CMainWnd root;
  CGameControl control(kMsgFamilies, kMsgFamilyCount);
  CGameNet net(1, nullptr, 1124, 0);
  g_pGameMap = &map;
  g_pMainWnd = &root;
  g_pGameControl = &control;
  g_pGameNet = &net;

  std::string stream = MessageMix(withPositions);
  tagNetSlot* slot = net.GetSlot(0);
  const int kRead = 4096;  // what one socket read returns under load
  const uint64_t allocationsBefore = HeapAllocations();
  for (auto _ : state) {
    for (size_t at = 0; at < stream.size(); at += kRead) {
      int n = static_cast<int>(std::min(stream.size() - at, static_cast<size_t>(kRead)));
      std::copy(stream.begin() + at, stream.begin() + at + n, slot->recvBuf);
      slot->nRecv = n;
      net.ProcessBuffer(0);
    }
    control.ProcessMsgQueue();
  }
  const double messages = static_cast<double>(state.iterations()) * 100;
  state.counters["allocs/msg"] = static_cast<double>(HeapAllocations() - allocationsBefore) / messages;
  state.SetItemsProcessed(state.iterations() * 100);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
  state.counters["logged"] = static_cast<double>(world.LogLines()) / static_cast<double>(state.iterations());
  g_pGameNet = nullptr;
  g_pGameControl = nullptr;
  g_pMainWnd = nullptr;
  g_pGameMap = nullptr;
  FreeShareText();
}
void BM_ReceiveMessageMix(benchmark::State& state) { ReceiveMix(state, true); }
BENCHMARK(BM_ReceiveMessageMix);

void BM_ReceiveSessionMix(benchmark::State& state) { ReceiveMix(state, false); }
BENCHMARK(BM_ReceiveSessionMix);

}  // namespace
