// Help pages and NPC talk: a 16 KB help page parsed and laid out at the help
// viewer's right-pane width (340 px), and the talk lookups of one frame with
// 50 NPCs in view over a talk file of 200 sections; µs per iteration.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/game/GlobalData.h"
#include "model/help/NpcTalk.h"
#include "model/help/ScriptData.h"
#include "tools/packwriter/HelpFileWriter.h"

namespace {

std::string SixteenKilobytePage() {
  std::string page = "<option/color:ffffffff/height:16>\r\n";
  for (int i = 0; page.size() < 16 * 1024; i++) {
    page += "<标题" + std::to_string(i) + "/color:ffffff00>\r\n";
    page += "用鼠标左键点击地面可以走路，按住Shift键可以跑步，按B键打开背包。";
    page += packwriter::PageLink("查看更多", "help/topic.txt") + " <网站/ie:www.example.com>\r\n\r\n";
  }
  return page;
}

void BM_LayOutSixteenKilobytePage(benchmark::State& state) {
  const std::string text = SixteenKilobytePage();
  CScriptData page;
  page.SetParam64(340, 16);
  for (auto _ : state) {
    page.SetScript(text.c_str());
    benchmark::DoNotOptimize(page.m_Lines.data());
  }
  state.counters["lines"] = static_cast<double>(page.m_Lines.size());
}
BENCHMARK(BM_LayOutSixteenKilobytePage)->Unit(benchmark::kMicrosecond);

void BM_TalkLookupsOfFiftyNpcs(benchmark::State& state) {
  std::vector<packwriter::NpcTalkSection> sections;
  for (int i = 0; i < 200; i++) {
    sections.push_back({"npc" + std::to_string(i), {{"lvl", std::to_string(i % 30) + "~"}, {"str", "a|b|c"}}});
  }
  CNpcTalkTable table;
  ParseNpcTalk(packwriter::NpcTalkText(sections), table);
  std::vector<std::string> names;
  for (int i = 0; i < 50; i++) names.push_back("npc" + std::to_string(i * 4));
  for (auto _ : state) {
    for (const std::string& name : names) benchmark::DoNotOptimize(FindNpcTalkIn(table, name.c_str()));
  }
}
BENCHMARK(BM_TalkLookupsOfFiftyNpcs)->Unit(benchmark::kMicrosecond);

}  // namespace
