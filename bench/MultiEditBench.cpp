// The multi-line edit's line records for a full text of 12,288 bytes (mixed
// single bytes and GBK characters, with line breaks), made again after every
// change.
#include <benchmark/benchmark.h>

#include <string>

#include "gui/CtrlMultiEdit.h"

namespace {

void BM_UpdateLineData12288(benchmark::State& state) {
  CCtrlMultiEdit box(12288, 80, 20, 1);
  std::string text;
  for (int i = 0; text.size() < 12288; i++) text += i % 9 == 8 ? "\r\n" : "ab\xD6\xD0" "cd\xCE\xC4" "e";
  text.resize(12288);
  box.SetText(text.c_str());
  for (auto _ : state) {
    box.UpdateLineData();
    benchmark::DoNotOptimize(box.GetLineCount());
  }
}
BENCHMARK(BM_UpdateLineData12288)->Unit(benchmark::kMicrosecond);

}  // namespace
