#include "engine/core/NumberFormat.h"

#include <cstdio>

namespace {

const int THOUSANDS_BUFFER = 128;
const int TIMESPAN_LIMIT = 63;

}  // namespace

const char* FormatThousands(int value, int group, int radix) {
  static char buffer[THOUSANDS_BUFFER];
  if (radix < 2 || radix > 36) radix = 10;
  const bool negative = radix == 10 && value < 0;
  unsigned magnitude = negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);

  // written backwards from the end of the buffer
  char* p = buffer + THOUSANDS_BUFFER - 1;
  *p = '\0';
  int digits = 0;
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

int GetChartMax(const std::vector<int>& values) {
  if (values.empty()) return 100;
  int largest = values[0];
  for (int v : values) {
    if (v > largest) largest = v;
  }
  static const int kSteps[] = {100, 200, 500, 1000, 2000, 5000, 10000};
  for (int step : kSteps) {
    if (step > largest) return step;
  }
  return (largest / 10000 + 1) * 10000;
}

const char* FormatRunName(const SNameRun* runs, int count, int number, char* out, int size) {
  for (int i = 0; i < count; ++i) {
    const SNameRun& run = runs[i];
    if (number < run.first || number > run.last) continue;
    std::snprintf(out, size, run.name, run.base + (number - run.first));
    return out;
  }
  return nullptr;
}
