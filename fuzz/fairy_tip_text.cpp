// The text of the garden fairy's balloon, cut as her balloon cuts it: no line
// keeps a line feed or holds more than 32 bytes, and the lines give back the
// text.
#include <cstdint>
#include <string>
#include <vector>

#include "controls/FairyTip.h"
#include "controls/PopInfo.h"
#include "fuzz/support/BalloonLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const char* begin = text.c_str();
  const char* end = begin + std::char_traits<char>::length(begin);
  std::vector<std::string> lines;
  CutBalloonLines(begin, end, CFairyTip::kTipBytesPerLine, 1, lines);
  fuzz::CheckBalloonLines(lines, begin, end, CFairyTip::kTipBytesPerLine + 1);
  return 0;
}
