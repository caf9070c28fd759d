// Copies into fixed text fields that never overrun: the result is cut to fit
// and always zero-terminated (size counts the terminator). The text is GBK: a
// cut falls before a character that would not fit whole, and a lead byte
// whose second byte is missing is dropped, so a copy never ends in half a
// character on the screen or on the wire.
#pragma once

#include <climits>
#include <cstddef>

#include "engine/core/GbkText.h"

// Copies text into out; returns the length written.
inline size_t BoundedCopy(char* out, size_t size, const char* text) {
  if (size == 0) return 0;
  return static_cast<size_t>(BoundedGbkCopy(out, size > INT_MAX ? INT_MAX : static_cast<int>(size), text));
}

// Appends text to the zero-terminated text in out; returns the new length.
inline size_t BoundedAppend(char* out, size_t size, const char* text) {
  size_t used = 0;
  while (used < size && out[used]) ++used;
  if (used >= size) return used;
  return used + BoundedCopy(out + used, size - used, text);
}
