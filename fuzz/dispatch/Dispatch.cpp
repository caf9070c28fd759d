// The one libFuzzer executable of the sanitizer tree: every target is linked
// into it under its own names (see fuzz/CMakeLists.txt) and ORVEK_FUZZ_TARGET
// chooses the one a run fuzzes. One link of the program in place of one per
// target; each target keeps its corpus, options and ctest entry.
//
// ORVEK_FUZZ_FRESH_MS, when set, ends a run that many milliseconds after its
// fresh inputs began: libFuzzer's own limit counts whole seconds from the
// process's start (a limit of 1 fuzzes for nearly 2 s), too coarse for the
// short runs of the test pass. The corpus is always replayed whole first. The
// run is ended through libFuzzer's stop file, so it leaves its loop as at its
// own limits: final statistics, and the leak check at exit.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz/dispatch/Dispatch.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

const FuzzTarget* g_pChosen = nullptr;

// The run's fresh-input time limit; zero for none.
struct FreshLimit {
  std::chrono::milliseconds length{0};
  std::string stopFile;
  // libFuzzer first runs an empty input, then every corpus file (one made-up
  // input when there are none), and only then fresh ones.
  size_t replayCalls = 0;
  size_t calls = 0;
  std::chrono::steady_clock::time_point freshStart;
  bool stopped = false;
};
FreshLimit g_fresh;
std::vector<char*> g_args;
std::string g_stopFlag;

size_t CountCorpusFiles(int argc, char** argv) {
  size_t files = 0;
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') continue;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(argv[i], error), end; !error && it != end;
         it.increment(error)) {
      if (it->is_regular_file(error)) ++files;
    }
  }
  return files;
}

// Adds -stop_file=<scratch>/stop to the flags libFuzzer reads after this
// set-up.
void StartFreshLimit(int* argc, char*** argv) {
  const char* text = std::getenv("ORVEK_FUZZ_FRESH_MS");
  const long ms = text ? std::strtol(text, nullptr, 10) : 0;
  if (ms <= 0) return;
  g_fresh.length = std::chrono::milliseconds(ms);
  g_fresh.stopFile = fuzz::ScratchGame() + "/stop";
  const size_t files = CountCorpusFiles(*argc, *argv);
  g_fresh.replayCalls = 1 + (files ? files : 1);
  g_stopFlag = "-stop_file=" + g_fresh.stopFile;
  g_args.assign(*argv, *argv + *argc);
  g_args.push_back(g_stopFlag.data());
  g_args.push_back(nullptr);
  *argv = g_args.data();
  *argc = static_cast<int>(g_args.size() - 1);
}

// Counts the calls; once the fresh inputs have run for the limit, makes the
// stop file, which libFuzzer looks for between its rounds of mutations.
void CheckFreshLimit() {
  if (g_fresh.length.count() == 0 || g_fresh.stopped) return;
  if (++g_fresh.calls <= g_fresh.replayCalls) return;
  const auto now = std::chrono::steady_clock::now();
  if (g_fresh.calls == g_fresh.replayCalls + 1) g_fresh.freshStart = now;
  if (now - g_fresh.freshStart < g_fresh.length) return;
  g_fresh.stopped = true;
  if (std::FILE* file = std::fopen(g_fresh.stopFile.c_str(), "w")) {
    std::fputs("stop\n", file);
    std::fclose(file);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  const char* name = std::getenv("ORVEK_FUZZ_TARGET");
  for (size_t i = 0; name && i < kFuzzTargetCount; ++i) {
    if (std::strcmp(kFuzzTargets[i].name, name) == 0) g_pChosen = &kFuzzTargets[i];
  }
  if (!g_pChosen) {
    std::fprintf(stderr, "ORVEK_FUZZ_TARGET names no target; the targets are:\n");
    for (size_t i = 0; i < kFuzzTargetCount; ++i) std::fprintf(stderr, "  %s\n", kFuzzTargets[i].name);
    std::exit(2);
  }
  fuzz::ScratchGame();
  StartFreshLimit(argc, argv);
  return g_pChosen->initialize ? g_pChosen->initialize(argc, argv) : 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckFreshLimit();
  return g_pChosen->run(data, size);
}
