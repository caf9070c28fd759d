/*
 * Loads a file into a string chunk by chunk and splits such a string into lines. ReadTextLines
 * reads under the default limit, so a longer file gives false and no lines.
 */
#include "engine/core/TextFile.h"

#include <cstdio>

#include "platform/win32/FileName.h"

bool ReadDataFile(const char* path, std::string& out, size_t limit) {
  out.clear();
  FILE* file = path ? platform::OpenFile(path, "rb") : nullptr;
  if (!file) return false;
  char buf[4096];
  size_t n;
  bool fits = true;
  while ((n = fread(buf, 1, sizeof(buf), file)) > 0) {
    // Tested before appending, so a file of exactly limit bytes still passes.
    if (out.size() + n > limit) {
      fits = false;
      break;
    }
    out.append(buf, n);
  }
  fclose(file);
  if (!fits) out.clear();
  return fits;
}

bool ReadTextLines(const char* path, std::vector<std::string>& out) {
  out.clear();
  std::string text;
  if (!ReadDataFile(path, text)) return false;
  size_t start = 0;
  // A final line feed adds no empty line: "a\n\nb\n" gives "a", "" and "b".
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') stop--;
    out.push_back(text.substr(start, stop - start));
    start = end + 1;
  }
  return true;
}
