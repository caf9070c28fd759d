// The checks both balloon text targets make of cut lines.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GbkText.h"
#include "fuzz/support/FuzzSupport.h"

namespace fuzz {

// The lines must hold no line feed, none more than maxBytes, and together
// give back [begin, end) without the line feeds that stood as characters.
inline void CheckBalloonLines(const std::vector<std::string>& lines, const char* begin, const char* end,
                              size_t maxBytes) {
  if (lines.empty()) Fail("no last line");
  std::string joined;
  for (const std::string& line : lines) {
    if (line.size() > maxBytes) Fail("a line too long");
    joined += line;
  }
  std::string expected;
  for (const char* p = begin; p < end;) {
    const char* next = NextGbkCharIn(p, end);
    if (*p != '\n') expected.append(p, next);
    p = next;
  }
  if (joined != expected) Fail("the lines are not the text");
}

}  // namespace fuzz
