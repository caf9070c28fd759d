// The pig's bubble text (texts that hold server numbers): the first two bytes
// place the point, the rest is the text. The lines give back the text, none
// holds more than 63 bytes plus a character's second byte, and the bubble is
// at least 2 x 2 tiles, above the point or below it when it would leave the
// screen's top.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "controls/BubbleText.h"
#include "fuzz/support/BalloonLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int x = data[0] * 4, y = data[1] * 3;
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  const SBubbleLayout l = LayoutBubbleText(x, y, text.c_str());
  const char* begin = text.c_str();
  fuzz::CheckBalloonLines(l.lines, begin, begin + strlen(begin), bubble::kLineBytes + 1);
  if (l.nColumns < 2 || l.nRows != std::max<int>(2, static_cast<int>(l.lines.size()) + 1)) fuzz::Fail("the bubble's size");
  if (l.bBelow != (y - 20 * l.nRows < 0)) fuzz::Fail("the bubble's side");
  if (l.nTop < 0) fuzz::Fail("a bubble above the screen");
  return 0;
}
