/*
 * Cuts a command line into words for a parser and looks up the sentence stored for the word that
 * begins a chat line.
 */
#include "chat/EmoteMgr.h"

#include <cstring>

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

const char* CEmoteMgr::ParseSentence(const char* text) const {
  if (!text) return nullptr;
  const char* end = strchr(text, ' ');
  // The whole word must match a key, so a text without a blank is looked up entire and a leading
  // blank looks up an empty word.
  const std::string word = end ? std::string(text, end) : std::string(text);
  const auto found = m_Sentences.find(word);
  return found == m_Sentences.end() ? nullptr : found->second.c_str();
}
