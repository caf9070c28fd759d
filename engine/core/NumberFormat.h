// Numbers as the windows show them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/Types.h"

// The number in the radix (2..36, else 10; signed only in radix 10) with a ','
// before every group of digits counted from the right. The text lives in one
// shared buffer that the next call overwrites. Signed and unsigned 32-bit
// values alike keep their sign: funds above 2^31 stay positive.
const char* FormatThousands(int64_t value, int group = 3, int radix = 10);

// A span as days, hours, minutes and, when asked, seconds ("1天1小时1分1秒"),
// each part only when it is not zero; an empty text becomes "1分钟". Without
// seconds, leftover seconds of a span with no minutes count one minute.
std::string FormatTimeSpan(int seconds, bool withSeconds);

// A run of numbered names in a table of packs: numbers first..last are name,
// or, when name holds a "%d", name formatted with base + (number - first).
struct SNameRun {
  int first;
  int last;
  const char* name;
  int base;
};

// The name of a number by the first run that holds it, written into out;
// none when no run does.
const char* FormatRunName(const SNameRun* runs, int count, int number, char* out, int size);
template <int N>
const char* FormatRunName(const SNameRun (&runs)[N], int number, char* out, int size) {
  return FormatRunName(runs, N, number, out, size);
}

// The top of a chart's scale: 100 for no values, else the first of 100, 200,
// 500, 1,000, 2,000, 5,000, 10,000 above the largest value, and beyond that
// the next multiple of 10,000 above it (at most the largest u32).
DWORD GetChartMax(const std::vector<DWORD>& values);
