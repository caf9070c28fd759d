// The targets linked into the one fuzz executable, in a table the build
// generates from the fuzz/<name>.cpp files.
#pragma once

#include <cstddef>
#include <cstdint>

struct FuzzTarget {
  const char* name;
  int (*run)(const uint8_t* data, size_t size);
  int (*initialize)(int* argc, char*** argv);  // null for a target without set-up
};

extern const FuzzTarget kFuzzTargets[];
extern const size_t kFuzzTargetCount;
