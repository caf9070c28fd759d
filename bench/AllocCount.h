// The number of heap allocations this benchmark program has made so far: the
// program's operator new counts them, so a benchmark can report how many its
// loop made.
#pragma once

#include <cstdint>

uint64_t HeapAllocations();
