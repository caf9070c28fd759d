/*
 * Formats numbers, time spans and numbered names for display, and picks a round upper limit for a
 * chart. The functions do not depend on each other, but differ in who owns the text:
 * FormatThousands returns a pointer into its static buffer, FormatTimeSpan a string of its own,
 * and FormatRunName the caller's buffer.
 */
#include "engine/core/NumberFormat.h"

#include <algorithm>
#include <cstdio>

namespace {

// Enough for the longest case: 63 binary digits with 62 commas and the terminator take 126 bytes.
const int THOUSANDS_BUFFER = 128;
const int TIMESPAN_LIMIT = 63;

}  // namespace

const char* FormatThousands(int64_t value, int group, int radix) {
  static char buffer[THOUSANDS_BUFFER];
  if (radix < 2 || radix > 36) radix = 10;
  const bool negative = radix == 10 && value < 0;
  // Other radices show the 32-bit pattern of a negative value.
  uint64_t magnitude = negative ? 0u - static_cast<uint64_t>(value)
                       : value < 0 ? static_cast<uint32_t>(value) : static_cast<uint64_t>(value);

  // written backwards from the end of the buffer
  char* p = buffer + THOUSANDS_BUFFER - 1;
  *p = '\0';
  int digits = 0;
  // The loop runs at least once, so zero still gives "0".
  do {
    if (group > 0 && digits > 0 && digits % group == 0) *--p = ',';
    *--p = "0123456789abcdefghijklmnopqrstuvwxyz"[magnitude % radix];
    magnitude /= radix;
    ++digits;
  } while (magnitude != 0);
  if (negative) *--p = '-';
  return p;
}

std::string FormatTimeSpan(int seconds, bool withSeconds) {
  const int days = seconds / 86400;
  const int hours = seconds / 3600 % 24;
  int minutes = seconds / 60 % 60;
  const int rest = seconds % 60;
  // 3630 seconds thus show as one hour and one minute.
  if (!withSeconds && minutes == 0 && rest != 0) minutes = 1;

  struct Part {
    int value;
    const char* format;
  } const parts[] = {
      {days, "%d天"},
      {hours, "%d小时"},
      {minutes, "%d分"},
      {withSeconds ? rest : 0, "%d秒"},
  };
  std::string text;
  for (const Part& part : parts) {
    if (part.value == 0) continue;
    char piece[32];
    snprintf(piece, sizeof(piece), part.format, part.value);
    text += piece;
  }
  if (text.size() > TIMESPAN_LIMIT) text.resize(TIMESPAN_LIMIT);
  if (text.empty()) text = "1分钟";
  return text;
}

DWORD GetChartMax(const std::vector<DWORD>& values) {
  if (values.empty()) return 100;
  DWORD largest = 0;
  for (DWORD v : values) largest = std::max(largest, v);
  static const DWORD kSteps[] = {100, 200, 500, 1000, 2000, 5000, 10000};
  for (DWORD step : kSteps) {
    // Strictly above, so a largest value of 100 gives 200.
    if (step > largest) return step;
  }
  // Worked out in 64 bits, since the next multiple above 4294967295 is 4294970000 and would wrap
  // in a DWORD.
  const uint64_t top = (static_cast<uint64_t>(largest) / 10000 + 1) * 10000;
  return static_cast<DWORD>(std::min<uint64_t>(top, UINT32_MAX));
}

const char* FormatRunName(const SNameRun* runs, int count, int number, char* out, int size) {
  for (int i = 0; i < count; ++i) {
    const SNameRun& run = runs[i];
    if (number < run.first || number > run.last) continue;
    // A name without "%d" simply ignores the extra argument. With first 10 and base 1, number 12
    // is shown as 3.
    std::snprintf(out, size, run.name, run.base + (number - run.first));
    return out;
  }
  return nullptr;
}
