// Looking a class up by name over the program's whole list of class records,
// as the help-file reader does for every tag: the head, the tail (the full
// walk) and a name no record carries, in ns.
#include <benchmark/benchmark.h>

#include "engine/app/App.h"
#include "gui/TagClass.h"

namespace {

void BM_FindTypeOverTheFullList(benchmark::State& state) {
  CountRegistrationFiles();  // every registration file in the program
  int records = 0;
  const CTagClass* last = nullptr;
  for (const CTagClass* record = CTagClass::Head(); record; record = record->m_pNextClass) {
    records++;
    last = record;
  }
  const char* const names[] = {CTagClass::Head()->m_szClassName, last->m_szTagName, "CNoSuchClass"};
  const char* name = names[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(CTagClass::FindType(name));
  state.counters["records"] = records;
}
BENCHMARK(BM_FindTypeOverTheFullList)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
