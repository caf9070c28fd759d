// CEmoteMgr: the emote commands of the game-wide object, and the word reader
// the commands are parsed with.
#pragma once

#include <map>
#include <string>

#include "data/XmlObj.h"

// A position in a NUL-terminated GBK text.
struct SEmoteCursor {
  const char* pText = nullptr;
};

class CEmoteMgr : public CXmlFileStandIn {
 public:
  // Reads the next word into the buffer: the bytes up to a blank (0x20) or
  // the end of the text, at most size - 1 of them, NUL-terminated; then one
  // blank after the word is stepped over. A longer word is cut and the cursor
  // stays inside it, so the next call reads the rest; two blanks in a row give
  // an empty word. With no text or no buffer nothing happens.
  static SEmoteCursor& NextWord(SEmoteCursor& cursor, char* buffer, int size);

  // Whether a typed line may be sent: a line not starting with "\" always; an
  // emote command only when it is known.
  bool IsValid(const char* line) const;
  // Expands a relayed emote line in place; false when the line is none.
  bool AnalyseCommand(std::string& line) const;
  // The emote sentence of a chat line that starts with an emote word (the
  // bytes up to the first blank), or none.
  const char* ParseSentence(const char* text) const;

  // The emote words and their sentences; filled with the chat's own data.
  std::map<std::string, std::string> m_Sentences;
};
