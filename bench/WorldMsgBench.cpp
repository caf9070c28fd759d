// The world's busiest messages through the hub's dispatch: 1,000 appear, move
// and action messages (334 monsters appear near the player, 333 of them walk
// and 333 attack with one hit each) per iteration, on a loaded game world;
// the view is emptied between iterations, untimed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/app/GameObjects.h"
#include "engine/game/GlobalData.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"
#include "support/app/GameWorld.h"
#include "tools/server/GameScript.h"
#include "world/Character.h"

namespace {

using gamescript::Message;

std::string U32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

void BM_WorldMessagesThroughDispatch(benchmark::State& state) {
  test::GameWorld world;
  if (!LoadGameData()) {
    state.SkipWithError("LoadGameData failed");
    return;
  }
  g_pCharacter->SetId(7);
  g_pCharacter->MoveTo(300, 300);
  CGameControl control(kMsgFamilies, kMsgFamilyCount);
  constexpr int kMonsters = 334;
  std::vector<std::string> messages;
  for (int i = 0; i < kMonsters; i++) {
    const int32_t id = 1000 + i;
    const uint16_t x = static_cast<uint16_t>(280 + i % 40), y = static_cast<uint16_t>(280 + i / 40);
    messages.push_back(Message(10, id, x, y, 0, gamescript::CharacterRecord(id, 1, 20)));
  }
  for (int i = 0; i < kMonsters - 1; i++) {
    const int32_t id = 1000 + i;
    messages.push_back(Message(11, id, 1 << 8, static_cast<uint16_t>(281 + i % 40), static_cast<uint16_t>(280 + i / 40)));
  }
  for (int i = 0; i < kMonsters - 1; i++) {
    const int32_t id = 1000 + i;
    const std::string body = U32(0) + U32(0) + gamescript::TargetEntry(1000 + (i + 1) % kMonsters, 0, 2, 2, 5);
    messages.push_back(Message(417, id, 1 | 2 << 8, 0, 0, body));
  }
  for (auto _ : state) {
    for (const std::string& m : messages) {
      control.GCL_DoMsg(reinterpret_cast<const BYTE*>(m.data()), static_cast<int>(m.size()));
    }
    state.PauseTiming();
    g_pGlobalData->m_MapArray.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(messages.size()));
  state.counters["messages"] = static_cast<double>(messages.size());
  FreeGameData();
}
BENCHMARK(BM_WorldMessagesThroughDispatch)->Unit(benchmark::kMillisecond);

}  // namespace
