/*
 * Loads emotes into a vector with one word index per language, and turns command lines into
 * sentences. AnalyseCommand handles relayed lines and ParseSentence typed ones; both split off the
 * command word, look it up through FindEmote and let Expand fill in the names. Neither changes its
 * output string unless the emote exists and has text for the chosen sentence.
 */
#include "model/chat/EmoteMgr.h"

#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"

namespace {

const tagXmlAttr kEmoteAttrs[] = {
    XmlAttr<&CEmote::m_strChn>("Chn"),
    XmlAttr<&CEmote::m_strEng>("Eng"),
    kXmlAttrEnd,
};
// The order must match TO_NONE, TO_YOU and TO_ME, because InitChildElement uses the position here
// as the index into m_Sentences.
const char* const kSentenceNames[CEmote::SENTENCES] = {"to_none", "to_you", "to_me"};
const char kRelayMark[] = ": \\";
const char kTypedMark = '^';

// "#Y#D" name "#n": a name from outside loses its own "#" codes first, so
// that relayed text carries no markup of its own.
std::string Highlighted(const std::string& name) {
  std::string plain;
  const char* end = name.c_str() + name.size();
  for (const char* p = name.c_str(); p < end;) {
    const char* next = NextGbkCharIn(p, end);
    // The character after the "#" is dropped too, so "A#RB" becomes "AB"; a "#" at the very end
    // goes alone.
    if (next - p == 1 && *p == '#') {
      p = next < end ? NextGbkCharIn(next, end) : next;  // the code's letter goes with it
      continue;
    }
    plain.append(p, next);
    p = next;
  }
  return "#Y#D" + plain + "#n";
}

// The sentence with $N and $n replaced in one pass, cut to `limit` bytes on a
// character boundary.
std::string Expand(const char* sentence, const std::string& speaker, const std::string& target, size_t limit) {
  std::string out;
  for (const char* p = sentence; *p;) {
    if (p[0] == '$' && (p[1] == 'N' || p[1] == 'n')) {
      // The inserted name is not scanned again, so a "$n" inside a speaker's name stays plain
      // text.
      out += p[1] == 'N' ? speaker : target;
      p += 2;
      continue;
    }
    const char* next = NextGbkChar(p);
    // Without this stop, a position that does not advance would loop forever.
    if (next == p) break;
    out.append(p, next);
    p = next;
  }
  if (out.size() > limit) {
    // CutGbkString shortens a NUL-terminated buffer in place, hence the writable copy with its own
    // terminator.
    std::vector<char> cut(out.begin(), out.end());
    cut.push_back('\0');
    CutGbkString(cut.data(), static_cast<int>(limit));
    out = cut.data();
  }
  return out;
}

}  // namespace

const tagXmlAttrTable CEmote::s_AttrTable = {&CXmlObj::s_AttrTable, kEmoteAttrs};

void CEmote::Clear() {
  for (CEmoteSentence& s : m_Sentences) s.Clear();
}

bool CEmote::InitChildElement(TiXmlElement* element) {
  for (int i = 0; i < SENTENCES; i++) {
    if (CmpName(element, kSentenceNames[i], false)) return m_Sentences[i].Init(element);
  }
  return false;
}

SEmoteCursor& CEmoteMgr::NextWord(SEmoteCursor& cursor, char* buffer, int size) {
  if (!cursor.pText || !buffer || size <= 0) return cursor;
  int n = 0;
  while (n < size - 1 && *cursor.pText && *cursor.pText != ' ') buffer[n++] = *cursor.pText++;
  buffer[n] = '\0';
  if (*cursor.pText == ' ') cursor.pText++;
  return cursor;
}

void CEmoteMgr::Clear() {
  m_Emotes.clear();
  m_ChnIndex.clear();
  m_EngIndex.clear();
}

bool CEmoteMgr::InitChildElement(TiXmlElement* element) {
  if (!XmlReadChild(element, "emote", false, m_Emotes)) return false;
  // The indexes hold positions rather than pointers, because the vector may move its emotes as it
  // grows.
  const int index = Count() - 1;
  const CEmote& e = m_Emotes.back();
  // emplace keeps an existing key, so when two emotes share a word the earlier one in the file
  // answers for it.
  if (!e.m_strChn.empty()) m_ChnIndex.emplace(e.m_strChn, index);
  if (!e.m_strEng.empty()) m_EngIndex.emplace(e.m_strEng, index);
  return true;
}

const CEmote* CEmoteMgr::FindEmote(const char* word) const {
  if (!word || !*word) return nullptr;
  for (const std::map<std::string, int>* index : {&m_ChnIndex, &m_EngIndex}) {
    const auto found = index->find(word);
    if (found != index->end()) return GetEmote(found->second);
  }
  return nullptr;
}

bool CEmoteMgr::IsValid(const char* line) const {
  GUARD("CEmoteMgr::IsValid");
  if (!line || line[0] != '\\') return true;
  SEmoteCursor cursor{line + 1};
  char word[kWordBytes];
  // A lone "\" gives an empty word, which FindEmote does not know, so the line is refused.
  NextWord(cursor, word, sizeof word);
  return FindEmote(word) != nullptr;
}

bool CEmoteMgr::AnalyseCommand(std::string& line) const {
  GUARD("CEmoteMgr::AnalyseCommand");
  const size_t colon = line.find(':');
  // Only the first colon counts, and a blank and a backslash must follow it. In "Ann: \wave Bob"
  // it is at 3 and the command starts at 6; the - 1 leaves out the mark's terminator.
  if (colon == std::string::npos || line.compare(colon, sizeof kRelayMark - 1, kRelayMark) != 0) return false;
  const std::string speaker = line.substr(0, colon);
  SEmoteCursor cursor{line.c_str() + colon + sizeof kRelayMark - 1};
  char command[kWordBytes], target[kWordBytes], third[kWordBytes];
  NextWord(cursor, command, sizeof command);
  NextWord(cursor, target, sizeof target);
  NextWord(cursor, third, sizeof third);
  int sentence = -1;
  // The third word only helps to choose the sentence; its text is not used. "\wave" alone takes
  // TO_NONE.
  if (*target || *third) sentence = CEmote::TO_YOU;
  else if (*command) sentence = CEmote::TO_NONE;
  if (sentence < 0) return false;
  const CEmote* emote = FindEmote(command);
  if (!emote || !*emote->Sentence(sentence)) return false;
  line = Expand(emote->Sentence(sentence), Highlighted(speaker), Highlighted(target), kResultBytes - 1);
  return true;
}

bool CEmoteMgr::ParseSentence(const char* line, const char* speaker, const char* target, std::string& out) const {
  GUARD("CEmoteMgr::ParseSentence");
  if (!line || line[0] != kTypedMark) return false;
  const char* blank = strchr(line, ' ');
  std::string word;
  int sentence = CEmote::TO_NONE;
  // "^wave you" has its blank at 5, giving the word "wave" and the rest "you". A first blank at 64
  // or beyond goes to the other branch, where the length check refuses the line.
  if (blank && blank - line < kWordBytes) {
    word.assign(line + 1, blank);
    const std::string rest = blank + 1;
    // The rest is compared whole, so "^wave Bob" is no emote command, and neither is "^wave " with
    // nothing after the blank.
    if (rest == "u" || rest == "you") sentence = CEmote::TO_YOU;
    else if (rest == "i" || rest == "me") sentence = CEmote::TO_ME;
    else return false;
  } else {
    word = line + 1;
    if (word.size() >= static_cast<size_t>(kWordBytes)) return false;
  }
  const CEmote* emote = FindEmote(word.c_str());
  if (!emote || !*emote->Sentence(sentence)) return false;
  // The blanks come with the name, so that a missing target leaves nothing in place of $n.
  const std::string targetText = target && *target ? std::string(" ") + target + " " : std::string();
  out = Expand(emote->Sentence(sentence), std::string(" ") + (speaker ? speaker : "") + " ", targetText,
               kResultBytes - 1);
  return true;
}
