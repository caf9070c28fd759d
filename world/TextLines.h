// The lines of a data file read whole, each handed out zero-terminated in a
// fixed buffer. A line longer than the buffer is skipped whole and reading
// goes on; the line feed is not part of the line (a carriage return is).
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

template <size_t MaxLine, class OnLine>
void ForEachBoundedLine(const std::string& text, OnLine onLine) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t newline = text.find('\n', at);
    const size_t end = newline == std::string::npos ? text.size() : newline;
    const size_t length = end - at;
    if (length <= MaxLine) {
      char line[MaxLine + 1];
      memcpy(line, text.data() + at, length);
      line[length] = 0;
      onLine(line, length);
    }
    at = end + 1;
  }
}
