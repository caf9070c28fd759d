/*
 * Splits a text one token per call: it scans ahead for the end byte, copies what lies before it
 * and moves the caller's cursor past that byte.
 */
#include "model/chat/ScriptToken.h"

#include <cstring>

#include "engine/core/GbkText.h"

bool ReadScriptToken(char* out, int size, const char** cursor, char delimiter) {
  if (out && size > 0) out[0] = '\0';
  if (!cursor || !*cursor) return false;
  const char* s = *cursor;
  if (!*s) return false;
  // Scanning starts at the second byte, so with delimiter "," the text ",a,b" gives ",a".
  const char* e = s + 1;
  bool atDelimiter = false;
  for (; *e; e++) {
    if (*e == delimiter) {
      atDelimiter = true;
      break;
    }
    if (*e == '\r' || *e == '\n' || *e == '<' || *e == '>') break;
  }
  if (out && size > 0) {
    const int length = static_cast<int>(e - s) < size - 1 ? static_cast<int>(e - s) : size - 1;
    memcpy(out, s, static_cast<size_t>(length));
    out[length] = '\0';
    if (length < e - s) CutGbkString(out, length);
  }
  *cursor = *e ? e + 1 : e;
  return atDelimiter;
}
