// Copies into fixed text fields that never overrun: the result is cut to fit
// and always zero-terminated (size counts the terminator).
#pragma once

#include <cstddef>

// Copies text into out; returns the length written.
inline size_t BoundedCopy(char* out, size_t size, const char* text) {
  if (size == 0) return 0;
  size_t n = 0;
  if (text) {
    while (n + 1 < size && text[n]) {
      out[n] = text[n];
      ++n;
    }
  }
  out[n] = '\0';
  return n;
}

// Appends text to the zero-terminated text in out; returns the new length.
inline size_t BoundedAppend(char* out, size_t size, const char* text) {
  size_t used = 0;
  while (used < size && out[used]) ++used;
  if (used >= size) return used;
  return used + BoundedCopy(out + used, size - used, text);
}
