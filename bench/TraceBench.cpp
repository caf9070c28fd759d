// The task trace: a trace message (870) of 30 tasks whose texts did not
// change, handled by the program's own handler (the entries are compared and
// nothing is rebuilt), and one frame of the task trace window showing 60
// lines of names, places and plain text at 800 x 600; µs per iteration.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchGameRoot.h"
#include "help/TraceWnd.h"
#include "help/TraceTitle.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"
#include "tools/server/MissionScript.h"

namespace {

std::vector<gamescript::STraceTaskEntry> TraceTasks(int count, int linesEach) {
  std::vector<gamescript::STraceTaskEntry> tasks;
  for (int i = 0; i < count; i++) {
    std::string body;
    for (int line = 0; line < linesEach; line++) {
      body += (line ? "\n" : "") + std::string("去找<Npc Name=\"村长\"/>，在<Location Name=\"城东\"/>打败<Monster Name=\"狼\"/> ") +
              std::to_string(line) + "/5";
    }
    tasks.push_back({"任务" + std::to_string(i), body});
  }
  return tasks;
}

void BM_TraceMessageOfThirtyUnchangedTasks(benchmark::State& state) {
  CMainWnd root;
  CGameControl control(kMsgFamilies, kMsgFamilyCount);
  g_pMainWnd = &root;
  g_pGameControl = &control;
  const std::string message = gamescript::TraceMessage(TraceTasks(30, 2), {});
  const auto* bytes = reinterpret_cast<const BYTE*>(message.data());
  control.GCL_DoMsg(bytes, static_cast<int>(message.size()));
  for (auto _ : state) control.GCL_DoMsg(bytes, static_cast<int>(message.size()));
  state.counters["entries"] = static_cast<double>(g_TraceTaskTitle.m_Entries.size());
  g_TraceTaskTitle.ClearChildren();
  g_pGameControl = nullptr;
  g_pMainWnd = nullptr;
}
BENCHMARK(BM_TraceMessageOfThirtyUnchangedTasks)->Unit(benchmark::kMicrosecond);

void BM_SixtyLineTaskTraceFrame(benchmark::State& state) {
  BenchGameRoot game(WriteBenchFonts);
  std::vector<STraceTask> tasks;
  for (const gamescript::STraceTaskEntry& t : TraceTasks(20, 2)) tasks.push_back({t.title, t.body});
  g_TraceTaskTitle.UpdateTrace(tasks);
  game.Root().Msg(AUTO_TASK_TRACE, 1, 0);
  auto* wnd = dynamic_cast<CTraceWnd*>(game.Root().FindAutoWnd(AUTO_TASK_TRACE));
  if (wnd) {
    wnd->m_nVisibleLines = 60;
    wnd->UpdateSize();
  }
  game.MeasureFrames(state, wnd && g_TraceTaskTitle.m_nLines == 61, "the task trace did not open with 60 lines");
  game.Root().Msg(AUTO_TASK_TRACE, 0, 0);
  g_TraceTaskTitle.ClearChildren();
}
BENCHMARK(BM_SixtyLineTaskTraceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
