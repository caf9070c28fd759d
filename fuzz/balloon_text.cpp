// A balloon's text (a garden message from the server): the first two bytes
// are the bytes per line, the rest the text. Only whole characters of the
// first 1,024 bytes are used, no line is longer than 1,024 bytes or keeps a
// line feed, and the lines give back the used text.
#include <cstdint>
#include <string>

#include "controls/PopInfo.h"
#include "fuzz/support/BalloonLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  tagPopInfo pop;
  pop.wPicture = 2641;
  pop.wBytesPerLine = static_cast<WORD>(data[0] | data[1] << 8);
  pop.strText.assign(reinterpret_cast<const char*>(data + 2), size - 2);
  CCtrlPopInfo::InitPopInfoLayout(pop);
  CCtrlPopInfo::DealPopString(pop);
  const std::string text = pop.strText.c_str();  // the text ends at its first zero
  if (text.empty()) {
    if (!pop.lines.empty() || pop.nRows != 0) fuzz::Fail("lines of an empty text");
    return 0;
  }
  // The used part: whole characters up to 1,024 bytes.
  const char* begin = text.c_str();
  const char* end = begin + text.size();
  const char* used = begin;
  while (used < end && NextGbkCharIn(used, end) - begin <= CCtrlPopInfo::kTextLimit) used = NextGbkCharIn(used, end);
  fuzz::CheckBalloonLines(pop.lines, begin, used, CCtrlPopInfo::kTextLimit);
  if (pop.nRows != static_cast<int>(pop.lines.size()) + 1 || pop.nCols < 2) fuzz::Fail("the box size");
  return 0;
}
