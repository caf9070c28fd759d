// The one libFuzzer executable of the sanitizer tree: every target is linked
// into it under its own names (see fuzz/CMakeLists.txt) and ORVEK_FUZZ_TARGET
// chooses the one a run fuzzes. One link of the program in place of one per
// target; each target keeps its corpus, options and ctest entry.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz/dispatch/Dispatch.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

const FuzzTarget* g_pChosen = nullptr;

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
  return g_pChosen->initialize ? g_pChosen->initialize(argc, argv) : 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return g_pChosen->run(data, size); }
