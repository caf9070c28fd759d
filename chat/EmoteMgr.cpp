#include "chat/EmoteMgr.h"

SEmoteCursor& CEmoteMgr::NextWord(SEmoteCursor& cursor, char* buffer, int size) {
  if (!cursor.pText || !buffer || size <= 0) return cursor;
  int n = 0;
  while (n < size - 1 && *cursor.pText && *cursor.pText != ' ') buffer[n++] = *cursor.pText++;
  buffer[n] = '\0';
  if (*cursor.pText == ' ') cursor.pText++;
  return cursor;
}
