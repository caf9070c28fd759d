// The guild's group list: one group-list message (201) of 10 groups of 50
// members each, read into the guild manager with its titles and keys, the
// contributions sorted and the chat list built.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "guild/GuildMgr.h"
#include "tools/packwriter/GuildWriter.h"

namespace {

void BM_GuildGroupList(benchmark::State& state) {
  constexpr int kGroups = 10, kMembers = 50;
  std::vector<packwriter::GuildGroupSpec> groups;
  for (int g = 0; g < kGroups; g++) {
    packwriter::GuildGroupSpec group{g == 0 ? "<XXX>" : "group" + std::to_string(g), {}};
    for (int m = 0; m < kMembers; m++) {
      packwriter::GuildMemberData data;
      data.level = static_cast<uint8_t>(1 + (g * kMembers + m) % 120);
      data.online = m % 3 == 0;
      data.stars = static_cast<uint8_t>(m % 7);
      data.week = static_cast<uint16_t>(m * 37 % 500);
      data.total = static_cast<uint16_t>(m * 91 % 5000);
      group.members.push_back({"member" + std::to_string(g * kMembers + m), data});
    }
    groups.push_back(group);
  }
  const std::string message = packwriter::GuildMessage(201, 0, 0, packwriter::GuildGroupsBody(groups));
  CGuildMgr guild;
  guild.info.headName = "member0";
  guild.info.subHeadNames[0] = "member1";
  for (auto _ : state) {
    guild.ParseData(reinterpret_cast<const BYTE*>(message.data()), static_cast<int>(message.size()));
    benchmark::DoNotOptimize(guild.chatList.data());
  }
  state.counters["members"] = static_cast<double>(guild.chatList.size());
}
BENCHMARK(BM_GuildGroupList)->Unit(benchmark::kMicrosecond);

}  // namespace
