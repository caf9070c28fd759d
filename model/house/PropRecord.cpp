/*
 * Checks the arguments before touching the string, so a rejected call leaves it as it was.
 */
#include "model/house/PropRecord.h"

bool AppendPropRecord(std::string& out, WORD type, int length, const void* bytes) {
  if (length < 0 || length > 0xFFFF || (length > 0 && !bytes)) return false;
  // Type 0x0102 goes out as 02 01.
  const char head[4] = {static_cast<char>(type & 0xFF), static_cast<char>(type >> 8),
                        static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)};
  out.append(head, sizeof(head));
  out.append(static_cast<const char*>(bytes), static_cast<size_t>(length));
  return true;
}
