// CEmoteMgr: the emote commands of the game-wide object, read from
// "../data/help/emotion.xml", and the two expansions: a line the player
// types ("^wave you") becomes the command's sentence before it is sent, and
// a relayed emote line ("Ann: \wave Bob") becomes the sentence with the
// names highlighted before it is shown.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/XmlObj.h"

// A position in a NUL-terminated GBK text.
struct SEmoteCursor {
  const char* pText = nullptr;
};

// One sentence of an emote: its element's text.
class CEmoteSentence : public CXmlTextRecord {};

class CEmote : public CXmlObj {
  DECLARE_XML_ATTRS()

 public:
  enum { TO_NONE, TO_YOU, TO_ME, SENTENCES };
  void Clear() override;
  // "to_none", "to_you" and "to_me"; other children are ignored.
  bool InitChildElement(TiXmlElement* element) override;
  const char* Sentence(int n) const { return n >= 0 && n < SENTENCES ? m_Sentences[n].GetText() : ""; }

  std::string m_strChn, m_strEng;
  CEmoteSentence m_Sentences[SENTENCES];
};

class CEmoteMgr : public CXmlObj {
 public:
  static constexpr int kWordBytes = 64;     // a command word holds at most 63 bytes
  static constexpr int kResultBytes = 1024;  // an expansion holds at most 1,023 bytes

  // Reads the next word into the buffer: the bytes up to a blank (0x20) or
  // the end of the text, at most size - 1 of them, NUL-terminated; then one
  // blank after the word is stepped over. A longer word is cut and the cursor
  // stays inside it, so the next call reads the rest; two blanks in a row give
  // an empty word. With no text or no buffer nothing happens.
  static SEmoteCursor& NextWord(SEmoteCursor& cursor, char* buffer, int size);

  bool LoadFile(const char* path) { return LoadPlainFile(path); }
  void Clear() override;
  // Children named "emote", in file order.
  bool InitChildElement(TiXmlElement* element) override;

  // The emote of a word: its "Chn" word first, then its "Eng" word.
  const CEmote* FindEmote(const char* word) const;
  int Count() const { return static_cast<int>(m_Emotes.size()); }
  const CEmote* GetEmote(int i) const { return i >= 0 && i < Count() ? &m_Emotes[i] : nullptr; }
  // Whether a typed line may be sent: a line not starting with "\" always; an
  // emote command only when its first word is known.
  bool IsValid(const char* line) const;
  // Expands a relayed emote line ("name: \command target") in place; false
  // (the line unchanged) when it is none or its command is unknown. The
  // names are highlighted ("#Y#D...#n") and lose their own "#" codes.
  bool AnalyseCommand(std::string& line) const;
  // The sentence of a typed emote line ("^command", "^command u|you|i|me"):
  // $N becomes " speaker ", $n " target " (nothing without a target). False
  // (out untouched) for any other line.
  bool ParseSentence(const char* line, const char* speaker, const char* target, std::string& out) const;

 private:
  std::vector<CEmote> m_Emotes;
  std::map<std::string, int> m_ChnIndex, m_EngIndex;
};
