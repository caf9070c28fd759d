#include "chat/EmoteMgr.h"

SEmoteCursor& CEmoteMgr::NextWord(SEmoteCursor& cursor, char* buffer, int size) {
  if (!cursor.pText || !buffer || size <= 0) return cursor;
  int n = 0;
  while (n < size - 1 && *cursor.pText && *cursor.pText != ' ') buffer[n++] = *cursor.pText++;
  buffer[n] = '\0';
  if (*cursor.pText == ' ') cursor.pText++;
  return cursor;
}

// The emote table arrives with the chat's own data; without it no command is known.
bool CEmoteMgr::IsValid(const char* line) const { return !line || line[0] != '\\'; }

bool CEmoteMgr::AnalyseCommand(std::string&) const { return false; }
